#!/usr/bin/env bash
# Checks the layers of src/ against scripts/layers.txt: every source file belongs to a layer, every
# #include "..." of a file reaches its own layer or one its layer may include, and the table
# "What each layer includes" in docs/ARCHITECTURE.md shows exactly the layers of scripts/layers.txt.
#
#   scripts/check-layers.sh           check; exit status 1 with the list of faults
#   scripts/check-layers.sh --print   print the "may" lines the includes need today, then the rows
#                                     of the table in docs/ARCHITECTURE.md for scripts/layers.txt
#                                     as it stands
set -euo pipefail
set -f  # the table's globs are patterns for [[ == ]], never file names to expand
cd "$(dirname "$0")/.."

table=scripts/layers.txt
doc=docs/ARCHITECTURE.md
print=0
[[ "${1:-}" == --print ]] && print=1

globs=()
glob_layer=()
layers=()
declare -A may=() files_of=()
while read -r kind layer rest; do
  case "$kind" in
    '' | '#'*) ;;
    files)
      layers+=("$layer")
      for g in $rest; do
        globs+=("$g")
        glob_layer+=("$layer")
        files_of[$layer]+="${files_of[$layer]:+, }\`${g#src/Headers/}\`"
      done
      ;;
    may) may[$layer]=" $rest " ;;
    *)
      echo "$table: unknown line \"$kind $layer $rest\"" >&2
      exit 2
      ;;
  esac
done <"$table"

faults=()
for l in "${layers[@]}"; do
  [[ -n "${may[$l]:-}" ]] || faults+=("$table: layer $l has no \"may\" line")
done
for l in "${!may[@]}"; do
  [[ -n "${files_of[$l]:-}" ]] || faults+=("$table: \"may\" line for $l, which has no files")
  for o in ${may[$l]}; do
    [[ "$o" == - || -n "${files_of[$o]:-}" ]] || faults+=("$table: $l may include $o, which has no files")
  done
done

layer_of() {
  local i
  for i in "${!globs[@]}"; do
    if [[ "$1" == ${globs[$i]} ]]; then
      echo "${glob_layer[$i]}"
      return
    fi
  done
}

declare -A needed=() file_layer=()
mapfile -t sources < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)
for f in "${sources[@]}"; do
  l=$(layer_of "$f")
  [[ -n "$l" ]] || faults+=("$f: in no layer of $table")
  file_layer[$f]=$l
done
for f in "${sources[@]}"; do
  l=${file_layer[$f]}
  [[ -n "$l" ]] || continue
  while read -r inc; do
    [[ -n "$inc" ]] || continue
    cible=
    for base in "$(dirname "$f")" src src/Headers; do
      if [[ -f "$base/$inc" ]]; then
        cible="$base/$inc"
        break
      fi
    done
    [[ -n "$cible" ]] || continue  # not one of ours (a generated or outside header)
    [[ "$cible" == *..* ]] && cible=$(realpath -m --relative-to=. "$cible")
    li=${file_layer[$cible]:-}
    [[ -n "$li" && "$li" != "$l" ]] || continue
    needed[$l]+=" $li"
    [[ "${may[$l]:-}" == *" $li "* ]] || faults+=("$f ($l) includes $inc ($li), which $l may not include")
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$f")
done

# The "may" list a layer's includes need, in the table's order.
besoin() {
  local out="" o
  for o in "${layers[@]}"; do
    [[ " ${needed[$1]:-} " == *" $o "* ]] && out+=" $o"
  done
  echo "${out# }"
}
# The row of the table in docs/ARCHITECTURE.md for a layer.
ligne() {
  local autres=${may[$1]:-}
  autres=$(echo $autres)
  [[ "$autres" == - || -z "$autres" ]] && autres="nothing" || autres=${autres// /, }
  echo "| $1 | ${files_of[$1]} | $autres |"
}

if ((print)); then
  for l in "${layers[@]}"; do
    b=$(besoin "$l")
    echo "may $l ${b:--}"
  done
  # What the table allows and no include uses (allowed all the same: a layer may drop an include).
  for l in "${layers[@]}"; do
    for o in ${may[$l]:-}; do
      [[ "$o" == - || " ${needed[$l]:-} " == *" $o "* ]] || echo "# $l may include $o, and no file of $l does"
    done
  done
  echo
  for l in "${layers[@]}"; do ligne "$l"; done
  exit 0
fi

for l in "${layers[@]}"; do
  row=$(ligne "$l")
  grep -qxF -- "$row" "$doc" || faults+=("$doc: the table \"What each layer includes\" lacks the row: $row")
done

if ((${#faults[@]})); then
  printf '%s\n' "${faults[@]}" >&2
  echo "check-layers: ${#faults[@]} fault(s); scripts/check-layers.sh --print shows the table the includes need" >&2
  exit 1
fi
echo "Layer check: ${#sources[@]} files of src/ include only what their layers may"
