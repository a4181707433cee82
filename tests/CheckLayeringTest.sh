#!/usr/bin/env bash
# Runs scripts/check-layering on small made-up source trees and checks what it says.
set -euo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/scripts/check-layering"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

# A tree of three folders in the order low, mid, high, with the given "file: include" lines.
tree() {
  local root="$tmp/$1"; shift
  mkdir -p "$root/low" "$root/mid" "$root/high"
  printf '| Folder | Owns |\n|---|---|\n| `low/` | a |\n| `mid/` | b |\n| `high/` | c |\n' > "$root/README.md"
  local entry
  for entry in "$@"; do
    mkdir -p "$(dirname "$root/${entry%%:*}")"
    printf '#include "%s"\n' "${entry#*: }" >> "$root/${entry%%:*}"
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
  "$(tree clean 'high/a.cpp: mid/b.h' 'high/a.cpp: low/c.h' 'mid/b.h: low/c.h' 'mid/sub/d.cpp: mid/b.h' 'low/c.h: std/none.h')"
expect "an include up the order names the file and line" 1 \
  "$(tree up 'mid/b.h: low/c.h' 'low/c.h: mid/b.h')" \
  "low/c.h:1 includes mid/, which comes after low/ in the folder order" \
  "the folders include each other in a circle: low -> mid -> low"
expect "a folder of a subfolder counts as its top folder" 1 \
  "$(tree deep 'low/x/y.cpp: high/z/w.h')" "low/x/y.cpp:1 includes high/"
expect "a folder missing from the order fails" 1 \
  "$(tree stray 'extra/e.cpp: low/c.h')" "src/extra/ is not in the folder order"
mkdir -p "$tmp/noorder/low"
expect "a README without the order fails" 1 "$tmp/noorder" "no folder order found"

exit "$failures"
