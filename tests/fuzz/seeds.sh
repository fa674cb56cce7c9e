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
# The frames of the corpus's Source demos, when it lies beside the project,
# each after a byte that chooses its protocol for the Source fuzzer.
corpus_folder="$(dirname "$0")/../../../shared/corpus/source"
if [ -d "$corpus_folder" ]; then
  for demo in "$corpus_folder"/*.dem; do
    protocol=$(od -An -tu4 -j8 -N8 "$demo" | awk '{print $1 "/" $2}')
    case "$protocol" in
      3/7) selector=0 ;; 3/14) selector=1 ;; 3/15) selector=2 ;; 3/24) selector=3 ;; 4/37) selector=4 ;;
      4/1040) selector=5 ;; 4/2001) selector=6 ;; 4/2012) selector=7 ;; *) selector=8 ;;
    esac
    seed="$out/source-$(basename "$demo")"
    { printf "\\$(printf '%03o' "$selector")"; tail -c +1073 "$demo"; } > "$seed"
    truncate -s '<131072' "$seed"
  done
fi
# The frames of a few of the corpus's Half-Life 1 demos, after a byte that
# chooses their mod for the Half-Life 1 fuzzer (0: cstrike, 1: valve).
hl1_folder="$(dirname "$0")/../../../shared/corpus/hl1"
if [ -d "$hl1_folder" ]; then
  for demo in "$hl1_folder"/khsup-hldm.dem "$hl1_folder"/uds-ClearDemos3_DemoPack4_cs-rulit-de_alexandra.dem \
      "$hl1_folder"/uds-hltvdemo_demotesttestste.dem-2405171129-cs_assault.dem "$hl1_folder"/dars-274_dcj_Desu.dem; do
    [ -f "$demo" ] || continue
    selector=0
    case "$(basename "$demo")" in khsup-*) selector=1 ;; esac
    seed="$out/hl1-$(basename "$demo")"
    { printf "\\$(printf '%03o' "$selector")"; tail -c +545 "$demo"; } > "$seed"
    truncate -s '<131072' "$seed"
  done
fi
