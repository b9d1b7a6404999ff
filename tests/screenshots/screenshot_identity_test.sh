#!/usr/bin/env bash
# screenshot_identity_test.sh VARNEX_SHOT QUORRA_SHOT OLVAST_SHOT REFERENCE_DIR [--update]
# Renders every view below and compares each picture with REFERENCE_DIR/NAME.png byte for byte;
# prints each view that differs and fails. With --update it writes the references instead.
set -uo pipefail
varnex="$1" quorra="$2" olvast="$3" reference="$4" update="${5:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Olvast's clock shows a fixed moment (2026-01-02 03:04:05 UTC) so that its picture is stable.
clock=1767323045

views=()
for language in en zh; do
  for tab in 0 1 2 3; do
    views+=("varnex-tab$tab-$language|$varnex --lang $language --tab $tab")
  done
  views+=("quorra-$language|$quorra --lang $language")
  views+=("quorra-about-$language|$quorra --lang $language --about")
done
for window in main logo status about; do
  views+=("olvast-$window|$olvast --window $window --clock $clock")
done

failed=0
for view in "${views[@]}"; do
  name="${view%%|*}"
  read -r -a command <<<"${view#*|}"
  if ! "${command[@]}" --out "$work/$name.png" >"$work/$name.log" 2>&1; then
    echo "$name: the screenshot tool failed:"
    cat "$work/$name.log"
    failed=1
    continue
  fi
  if [[ "$update" == "--update" ]]; then
    cp "$work/$name.png" "$reference/$name.png"
    echo "$name: reference written"
  elif ! cmp -s "$work/$name.png" "$reference/$name.png"; then
    kept="${TMPDIR:-/tmp}/screenshot-$name.png"
    cp "$work/$name.png" "$kept"
    echo "$name: differs from $reference/$name.png (this run's picture: $kept)"
    failed=1
  fi
done
if [[ "$failed" == 0 && "$update" != "--update" ]]; then
  echo "${#views[@]} views identical to their references"
fi
exit "$failed"
