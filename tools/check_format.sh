#!/usr/bin/env bash
# The tree keeps one format (.clang-format): any file that clang-format would change fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
find src tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | sort | xargs clang-format --dry-run -Werror
echo "check_format: ok"
