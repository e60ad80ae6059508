#!/usr/bin/env bash
# Fails when an include runs against the layers. Each include of a project file is resolved
# as the compiler would (beside the including file, then the include roots: src/ for the layers
# named by their folder, src/app for the app) and the layer of the file it names must be
# one the including layer may use; Qt headers are for the backend and the shell alone.
#   runtime   runtime
#   store     store, runtime
#   app       app, runtime
#   platform  platform, store, runtime, Qt
#   shell     anything
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

allowed() {  # layer of the including file, layer of the included one
  case "$1:$2" in
    runtime:runtime | store:store | store:runtime | app:app | app:runtime) return 0 ;;
    platform:platform | platform:store | platform:runtime) return 0 ;;
    shell:*) return 0 ;;
  esac
  return 1
}

layer_of() {  # a path below src/
  case "$1" in
    src/runtime/*) echo runtime ;;
    src/store/*) echo store ;;
    src/app/*) echo app ;;
    src/platform/*) echo platform ;;
    src/shell/*) echo shell ;;
    *) echo outside ;;
  esac
}

# Qt's headers: <QString>, <QtCore/QString>, <qglobal.h> and the like.
qt_header='^(Q[A-Za-z0-9]+|Qt[A-Za-z]+/.*|q[a-z0-9_]+\.h)$'

faults=0
fault() {
  echo "layers: $1" >&2
  faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
  from=$(layer_of "$file")
  dir=$(dirname "$file")
  while IFS= read -r line; do
    num=${line%%:*}
    text=${line#*:}
    candidates=()
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      name=${BASH_REMATCH[1]}
      if [[ $name =~ $qt_header ]]; then
        case $from in
          platform | shell) ;;
          *) fault "$file:$num: the $from layer includes Qt's <$name>" ;;
        esac
        continue
      fi
      # <...> is searched on the include roots alone; a file of the project found there
      # is held to the layers as a quoted include is. Anything else is the system's.
      [ -f "src/$name" ] || [ -f "src/app/$name" ] || continue
      candidates=("src/$name" "src/app/$name")
    elif [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      name=${BASH_REMATCH[1]}
      candidates=("$dir/$name" "src/$name" "src/app/$name")
    else
      continue
    fi
    target=""
    for candidate in "${candidates[@]}"; do
      if [ -f "$candidate" ]; then
        target=$candidate
        [[ $name == *..* ]] && target=$(realpath -m --relative-to="$here" "$candidate")
        break
      fi
    done
    if [ -z "$target" ]; then
      # A header generated at configure time belongs to the layer that holds its template.
      if [ -n "$(find "$(echo "$file" | cut -d/ -f1-2)" -name "$(basename "$name").in" -print -quit)" ]; then
        continue
      fi
      fault "$file:$num: \"$name\" names no file of the project"
      continue
    fi
    to=$(layer_of "$target")
    allowed "$from" "$to" || fault "$file:$num: the $from layer includes \"$name\" of the $to layer"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find src -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.in' \) -print0)

if [ "$faults" -gt 0 ]; then
  echo "layers: $faults include(s) against the layers" >&2
  exit 1
fi
echo "layers: every include keeps to its layer"
