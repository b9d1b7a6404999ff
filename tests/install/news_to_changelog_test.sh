#!/usr/bin/env bash
# The Debian changelog written from NEWS: a well-formed NEWS gives the exact changelog, and each
# kind of mistake in NEWS is refused, naming the line, with no changelog left behind.
#   news_to_changelog_test.sh SCRIPT
set -euo pipefail
script="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
maintainer="Jo Maintainer <jo@example.org>"

# Two releases, newest first; a change continued over two lines; blank lines anywhere.
cat >"$scratch/NEWS" <<'EOF'
2.1.0 (2026-12-13)

- The label page learns the sensor type.
- Serial writes are bounded in time, so a printer that stops taking data
  gives a message instead of a frozen window.


2.0.9 (2026-11-02)
- First release.
EOF
cat >"$scratch/expected" <<'EOF'
printer-pkg (2.1.0) bookworm; urgency=medium

  * The label page learns the sensor type.
  * Serial writes are bounded in time, so a printer that stops taking data
    gives a message instead of a frozen window.

 -- Jo Maintainer <jo@example.org>  Sun, 13 Dec 2026 00:00:00 +0000

printer-pkg (2.0.9) bookworm; urgency=medium

  * First release.

 -- Jo Maintainer <jo@example.org>  Mon, 02 Nov 2026 00:00:00 +0000
EOF
if "$script" "$scratch/NEWS" "$scratch/changelog" printer-pkg 2.1.0 bookworm "$maintainer"; then
  diff -u "$scratch/expected" "$scratch/changelog" || fail "the changelog differs from the expected one"
else
  fail "a well-formed NEWS was refused"
fi

# Refused NEWS texts: name | version being packaged | NEWS (printf format) | expected message.
long_line=$(printf 'x%.0s' $(seq 79))
cases=(
  "another newest version|2.1.0|2.0.9 (2026-11-02)\n- A change.\n|1: the newest release is 2.0.9, but the package is version 2.1.0"
  "versions going up|2.1.0|2.1.0 (2026-12-13)\n- A change.\n2.2.0 (2026-11-02)\n- A change.\n|3: release 2.2.0 is not older than 2.1.0"
  "dates going up|2.1.0|2.1.0 (2026-11-02)\n- A change.\n2.0.9 (2026-12-13)\n- A change.\n|3: release 2.0.9 is dated after 2.1.0"
  "a line too long|2.1.0|2.1.0 (2026-12-13)\n- ${long_line}\n|2: line longer than 78 characters"
  "a stray line|2.1.0|2.1.0 (2026-12-13)\n* A change.\n|2: neither a release line"
  "no such date|2.1.0|2.1.0 (2026-02-30)\n- A change.\n|1: no such date: 2026-02-30"
  "a release without changes|2.1.0|2.1.0 (2026-12-13)\n2.0.9 (2026-11-02)\n- A change.\n|2: release 2.1.0 lists no change"
  "the last release without changes|2.1.0|2.1.0 (2026-12-13)\n- A change.\n2.0.9 (2026-11-02)\n|3: release 2.0.9 lists no change"
  "a continuation without a change|2.1.0|2.1.0 (2026-12-13)\n  continued\n|2: a continued line with no change before it"
  "a change before any release|2.1.0|- A change.\n2.1.0 (2026-12-13)\n|1: a change before the first release line"
  "no release at all|2.1.0|\n|1: no release"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name version news message <<<"$row"
  # shellcheck disable=SC2059 # the NEWS column is a printf format on purpose
  printf -- "$news" >"$scratch/NEWS"
  rm -f "$scratch/changelog"
  if "$script" "$scratch/NEWS" "$scratch/changelog" printer-pkg "$version" bookworm "$maintainer" \
    2>"$scratch/error"; then
    fail "$name: accepted"
  elif ! grep -qF "$scratch/NEWS:$message" "$scratch/error"; then
    fail "$name: expected \"NEWS:$message\", got \"$(cat "$scratch/error")\""
  elif [ -e "$scratch/changelog" ] || [ -e "$scratch/changelog.tmp" ]; then
    fail "$name: a changelog was left behind"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures of $((${#cases[@]} + 1)) cases failed" >&2
  exit 1
fi
echo "$((${#cases[@]} + 1)) cases passed"
