#!/usr/bin/env bash
# The bash completion of printer-setting, as bash runs it when Tab is pressed: each case sets
# the words of the command line and the word under the cursor, and checks what is offered.
set -uo pipefail
script=$1
tool=$2
source "$script"
failures=0

# complete_words WORD... : the completions offered for the last word, one a line.
complete_words() {
  COMP_WORDS=("$tool" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _printer_setting
  printf '%s\n' "${COMPREPLY[@]}"
}

expect_offered() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  if ! grep -qxF -- "$want" <<<"$got"; then
    echo "FAILED: '$*' offers no '$want'; it offers: $(tr '\n' ' ' <<<"$got")"
    failures=$((failures + 1))
  fi
}

expect_not_offered() {
  local unwanted=$1
  shift
  if complete_words "$@" | grep -qxF -- "$unwanted"; then
    echo "FAILED: '$*' offers '$unwanted'"
    failures=$((failures + 1))
  fi
}

expect_offered send s
expect_offered query-network q
expect_offered download logo d
expect_offered receipt.buzzer send receipt.b
expect_offered network.mac send net
expect_offered OFF send receipt.buzzer O
expect_offered "Black Mark" send label.media-sensor B
expect_not_offered "A.B.C.D" send network.ip ""
expect_offered --dry-run send receipt.buzzer OFF --d
expect_offered --hosts apply profile --h
expect_offered usb send receipt.buzzer OFF --port u
expect_offered lpt1 send receipt.buzzer OFF --port l
expect_offered POS80 logo download --paper P
expect_offered double-width logo print --size double-w
expect_offered 115200 status --port com1 --baud 11
expect_offered --wait discover --w
# The value after an option is not taken for the setting name.
expect_offered ON send --port usb receipt.cutter O

if [ "$failures" -ne 0 ]; then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "every completion case passed"
