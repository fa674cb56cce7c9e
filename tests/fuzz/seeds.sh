#!/usr/bin/env bash
# Seeds for the fuzzers: a few headers and fix patterns.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
printf 'HLDEMO\0\0\5\0\0\0de_dust2' > "$out/hl"
printf 'HL2DEMO\0' > "$out/hl2"
printf '\\name\\Alpha\\name\\\\nname\\x' > "$out/names"
printf '\0\5++showscores condumpcondump adjust_adjust_crosshair' > "$out/fix"
printf '"libraryfolders" { "0" { "path" "C:\\\\Steam" "apps" { "10" "1" } } } // x' > "$out/vdf"
