#!/usr/bin/env bash
# The engine reaches the system through src/platform/backend/ only (so it can run on a phone);
# the program's own folder src/app/ is desktop tooling. Anything else that calls the desktop's
# own file, process or environment functions fails this check.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='posix_spawn|getenv\("HOME"\)|[^_a-z]fopen\(|std::ifstream|std::ofstream|std::fstream|<unistd\.h>|<spawn\.h>|"/proc'
found=$(grep -rnE "$pattern" src --include='*.cpp' --include='*.h' | grep -vE '^src/(platform/backend|app)/' || true)
if [ -n "$found" ]; then
  echo "check_portable: desktop-only calls outside src/platform/backend/ and src/app/:" >&2
  echo "$found" >&2
  exit 1
fi
echo "check_portable: ok"
