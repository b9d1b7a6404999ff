# Bash completion for printer-setting: commands, each command's options, the setting names and
# their list values (read from the tool itself, so they are always the tool's own), ports and
# files.

_printer_setting_words() {
  local IFS=$'\n'
  COMPREPLY=($(compgen -W "$1" -- "$2"))
}

_printer_setting() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  local tool=${COMP_WORDS[0]}
  local command=${COMP_WORDS[1]}
  local offset=2
  if [[ $command == logo ]]; then
    command="logo ${COMP_WORDS[2]}"
    offset=3
  fi

  if ((COMP_CWORD == 1)); then
    _printer_setting_words $'ports\nsend\nlogo\napply\nstatus\nquery-network\ndiscover\n--help\n--version' "$cur"
    return
  fi
  if [[ $command == logo* ]] && ((COMP_CWORD == 2)); then
    _printer_setting_words $'download\nprint\nclear' "$cur"
    return
  fi

  case $prev in
    --port)
      local ports
      ports=$("$tool" ports 2>/dev/null | cut -f1 | tr 'A-Z' 'a-z' | sort -u)
      _printer_setting_words "$ports"$'\nusb\nlpt1\nlpt2\ntcp:' "$cur"
      compopt -o nospace 2>/dev/null
      return ;;
    --baud)
      _printer_setting_words $'1200\n2400\n4800\n9600\n19200\n38400\n57600\n115200\n230400\n460800\n921600' "$cur"
      return ;;
    --paper)
      _printer_setting_words $'POS58\nPOS80' "$cur"
      return ;;
    --size)
      _printer_setting_words $'normal\ndouble-width\ndouble-height\ndouble-width-height' "$cur"
      return ;;
    --hosts)
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
    --wait | --parallel)
      return ;;
  esac

  local options
  case $command in
    ports) options=$'--json' ;;
    send) options=$'--list\n--port\n--baud\n--dry-run\n--json' ;;
    "logo download") options=$'--paper\n--port\n--baud\n--dry-run\n--json' ;;
    "logo print") options=$'--size\n--port\n--baud\n--dry-run\n--json' ;;
    "logo clear") options=$'--port\n--baud\n--dry-run\n--json' ;;
    apply) options=$'--hosts\n--port\n--parallel\n--baud\n--dry-run\n--json' ;;
    status) options=$'--port\n--baud\n--json' ;;
    query-network) options=$'--port\n--json' ;;
    discover) options=$'--wait\n--json' ;;
  esac
  if [[ $cur == -* ]]; then
    _printer_setting_words "$options"$'\n--help' "$cur"
    return
  fi

  # The words before the cursor that are neither options nor option values.
  local -a positional=()
  local i
  for ((i = offset; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --port | --baud | --paper | --size | --hosts | --wait | --parallel) ((i++)) ;;
      -*) ;;
      *) positional+=("${COMP_WORDS[i]}") ;;
    esac
  done

  case $command in
    send)
      if ((${#positional[@]} == 0)); then
        _printer_setting_words "$("$tool" send --list 2>/dev/null | cut -f1)" "$cur"
      elif ((${#positional[@]} == 1)); then
        local choices
        choices=$("$tool" send --list 2>/dev/null |
          awk -F'\t' -v name="${positional[0]}" '$1 == name && $3 ~ / \| / {
            n = split($3, c, / \| /); for (i = 1; i <= n; i++) print c[i] }')
        _printer_setting_words "$choices" "$cur"
        # Values such as "Black Mark" go on the command line quoted.
        compopt -o filenames 2>/dev/null
      fi ;;
    "logo download")
      COMPREPLY=($(compgen -f -X '!*.[bB][mM][pP]' -- "$cur") $(compgen -d -- "$cur")) ;;
    apply)
      COMPREPLY=($(compgen -f -- "$cur")) ;;
  esac
}

complete -F _printer_setting printer-setting
