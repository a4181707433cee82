#!/usr/bin/env bash
# Runs scripts/check-layering on small made-up repositories and checks what it says.
set -euo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/scripts/check-layering"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

# A repository whose src/ has three folders in the order low, mid, high, and tools/ between mid
# and high, with the given "file: line" entries: a line that ends in ".h" is included, any
# other is written as it stands.
tree() {
  local root="$tmp/$1"; shift
  mkdir -p "$root/src/low" "$root/src/mid" "$root/src/high"
  printf '| Folder | Owns |\n|---|---|\n| `low/` | a |\n| `mid/` | b |\n| `tools/` | t |\n| `high/` | c |\n' \
    > "$root/src/README.md"
  local entry file text
  for entry in "$@"; do
    file="$root/${entry%%:*}"
    text="${entry#*: }"
    mkdir -p "$(dirname "$file")"
    if [[ "$text" == *.h ]]; then printf '#include "%s"\n' "$text" >> "$file"; else printf '%s\n' "$text" >> "$file"; fi
  done
  echo "$root"
}

# expect <name> <exit code> <tree> [texts the output must hold...]
expect() {
  local name="$1" code="$2" root="$3"; shift 3
  local out rc=0
  out="$("$check" "$root" 2>&1)" || rc=$?
  local ok=1 text
  (( rc == code )) || ok=0
  for text in "$@"; do grep -qF -- "$text" <<<"$out" || ok=0; done
  if (( ok )); then echo "ok: $name"; else echo "FAILED: $name (exit $rc)"; echo "$out"; failures=1; fi
}

expect "includes down the order and in the own folder pass" 0 \
  "$(tree clean 'src/high/a.cpp: mid/b.h' 'src/high/a.cpp: low/c.h' 'src/mid/b.h: low/c.h' 'src/mid/sub/d.cpp: mid/b.h' \
     'src/low/c.h: std/none.h')"
expect "an include up the order names the file and line" 1 \
  "$(tree up 'src/mid/b.h: low/c.h' 'src/low/c.h: mid/b.h')" \
  "src/low/c.h:1 includes mid/, which comes after low/ in the folder order" \
  "the folders depend on each other in a circle: low -> mid -> low"
expect "a folder of a subfolder counts as its top folder" 1 \
  "$(tree deep 'src/low/x/y.cpp: high/z/w.h')" "src/low/x/y.cpp:1 includes high/"
expect "a folder missing from the order fails" 1 \
  "$(tree stray 'src/extra/e.cpp: low/c.h')" "src/extra/ is not in the folder order"
mkdir -p "$tmp/noorder/src/low"
expect "a README without the order fails" 1 "$tmp/noorder" "no folder order found"

# A type declared ahead is a use of the folder that defines it, wherever that is.
expect "declaring ahead a type of a folder below, or of its own, passes" 0 \
  "$(tree ahead 'src/low/Clock.h: class Clock {' 'src/mid/Timer.h: class Clock;' 'src/mid/Timer.h: struct Lap;' \
     'src/mid/Lap.h: struct Lap final : Base {' 'src/mid/Names.h: class Unknown;')"
expect "declaring ahead a type of a folder above names the type and the line" 1 \
  "$(tree ahead-up 'src/high/Screens.h: struct Screens {' 'src/low/Game.h: #pragma once' 'src/low/Game.h: struct Screens;')" \
  "src/low/Game.h:2 declares Screens of high/, which comes after low/ in the folder order"
expect "a type declared ahead in a namespace or as a template counts too" 1 \
  "$(tree ahead-ns 'src/high/View.h: template <class T>' 'src/high/View.h: class View : public Base<T> {' \
     'src/mid/Uses.h: namespace ui {' 'src/mid/Uses.h: template <class T> class View;' 'src/mid/Uses.h: }')" \
  "src/mid/Uses.h:2 declares View of high/"
expect "a name defined below the declaring folder is taken to be that one" 0 \
  "$(tree ahead-twice 'src/high/Settings.h: struct Settings {' 'src/low/Settings.h: struct Settings {' \
     'src/mid/Client.h: struct Settings;')"

# tools/ takes its place in the order: its files are read, and a tool's folder counts as tools/.
expect "a tool using folders below it, and used from above, passes" 0 \
  "$(tree tools 'tools/box/Box.h: mid/b.h' 'tools/box/main.cpp: Box.h' 'tools/cli/main.cpp: box/Box.h' \
     'src/high/Run.cpp: box/Box.h' 'src/high/Run.h: class Box;' 'tools/box/Box.h: class Box {')"
expect "a tool including a folder above it fails" 1 \
  "$(tree tools-up 'tools/box/main.cpp: high/a.h')" "tools/box/main.cpp:1 includes high/, which comes after tools/"
expect "a folder below the tools including a tool fails" 1 \
  "$(tree tools-down 'src/low/a.cpp: box/Box.h' 'tools/box/Box.h: class Box {')" \
  "src/low/a.cpp:1 includes tools/, which comes after low/"
expect "a folder below the tools declaring a tool's type ahead fails" 1 \
  "$(tree tools-ahead 'src/mid/a.h: class Box;' 'tools/box/Box.h: class Box {')" \
  "src/mid/a.h:1 declares Box of tools/, which comes after mid/"
expect "a tools/ folder missing from the order fails" 1 \
  "$(tree tools-stray 'tools/box/main.cpp: low/c.h' && sed -i '/tools/d' "$tmp/tools-stray/src/README.md")" \
  "tools/ is not in the folder order"

exit "$failures"
