#!/usr/bin/env bash
# Checks that every include of src/ points down the stack the README's Architecture section
# draws: a file may include its own folder and the folders ranked below it, nothing else.
# Prints each include that runs the other way and fails when there is one.
#   include_order.sh SOURCE_ROOT
set -euo pipefail
src=${1:?usage: include_order.sh SOURCE_ROOT}/src

# Rank 0 is the top. Folders of one rank may not include each other.
declare -A rank=(
  [driver]=0 [cli]=0 [game]=1 [scene]=2 [input]=3 [audio]=3 [graphics]=4 [core]=5
  [gpu/d3dx]=6 [gpu/device]=7 [gpu/simd]=7 [gpu/pipeline]=8 [gpu/values]=9
  [math]=10
  [platform/sdl]=11 [platform/scripted]=11 [platform/x11]=12 [platform/ffmpeg]=12 [platform/bmp]=12
  [platform/mixer]=13 [platform]=14
)

# The folder a path (from src/) belongs to: the longest one the table knows.
folder_of() {
  local dir=${1%/*}
  while [[ $dir == */* && -z ${rank[$dir]+x} ]]; do dir=${dir%/*}; done
  [[ -n ${rank[$dir]+x} ]] && echo "$dir"
}

wrong=0
while IFS= read -r file; do
  from=$(folder_of "${file#"$src"/}") || { echo "no rank for ${file#"$src"/}"; wrong=1; continue; }
  while IFS= read -r target; do
    to=$(folder_of "$target") || continue
    if [[ $to != "$from" && ${rank[$to]} -le ${rank[$from]} ]]; then
      echo "${file#"$src"/} includes $target: $from may not include $to"
      wrong=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) | sort)
exit $wrong
