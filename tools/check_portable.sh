#!/usr/bin/env bash
# The engine reaches the system through src/platform/backend/ only (so it can run on a phone or in
# a browser); the program's own folder src/app/ is desktop tooling, except Game_App.cpp, which
# every build runs. Fails on:
# - the desktop's own file, process or environment functions outside those folders;
# - probing the file system (exists, is_directory, ...) outside them: content may sit inside an
#   app package, so only the host can tell what is there (the store's own files are the
#   exception: they live in the player's data folder, a plain folder everywhere);
# - reading a picture, font or sound by path instead of through Host::Read_File;
# - absolute system paths (/usr/..., /etc/...), which no phone or browser has.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() {
  if [ -n "$2" ]; then
    echo "check_portable: $1:" >&2
    echo "$2" >&2
    status=1
  fi
}
sources() { grep -rnE "$1" src --include='*.cpp' --include='*.h' || true; }
outside_tooling='^src/(platform/backend|app)/'
game_app='^src/app/Game_App\.cpp:'

calls='posix_spawn|getenv\("HOME"\)|[^_a-z]fopen\(|std::ifstream|std::ofstream|std::fstream|<unistd\.h>|<spawn\.h>|"/proc'
report "desktop-only calls outside src/platform/backend/ and src/app/" \
  "$(sources "$calls" | grep -E "$game_app" ; sources "$calls" | grep -vE "$outside_tooling")"

probes='(std::filesystem|fs)::(exists|is_directory|is_regular_file|is_other|file_size|status|directory_iterator|recursive_directory_iterator)\b'
report "file system probes outside the host (use Host::Path_Kind or Host::Read_File)" \
  "$(sources "$probes" | grep -E "$game_app" ; sources "$probes" | grep -vE "$outside_tooling" | grep -vE '^src/platform/store/')"

by_path='[^_a-z](stbi_load|TTF_OpenFont|Mix_LoadWAV|SDL_LoadBMP|Mix_LoadMUS)\('
report "content read by path instead of through Host::Read_File" "$(sources "$by_path")"

system_paths='"/(usr|etc|opt|home|var|tmp|lib|sys|dev|root)/'
report "absolute system paths" "$(sources "$system_paths")"

if [ "$status" -eq 0 ]; then echo "check_portable: ok"; fi
exit "$status"
