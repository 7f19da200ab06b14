# bash completion for vexlo-cli: its commands, the files each takes by
# extension, and the MIDI ports as vexlo-cli itself lists them.

# The words of the list that begin with what is typed.
_vexlo_cli_words() {
  mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
}

# The port names of one side ("in" or "out") that begin with what is typed.
_vexlo_cli_ports() {
  local typed=${cur//\\/} name
  typed=${typed#[\"\']}
  local -a names
  mapfile -t names < <("${COMP_WORDS[0]}" ports "$1" 2>/dev/null)
  for name in "${names[@]}"; do
    [[ $name == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
  done
}

_vexlo_cli() {
  local cur prev words cword
  _init_completion || return

  local all_files='zsb|zmb|zss|zsm|zsl|zml|syx|wvu|wtu|zwt|zvt|ztt|zpt|vxp|dat'
  case $prev in
    --midi-in) _vexlo_cli_ports in; return ;;
    --midi-out) _vexlo_cli_ports out; return ;;
    --device | --delay | --seed | --keep | -n | --category) return ;;
    --data-dir) _filedir -d; return ;;
    --db) _filedir sqlite; return ;;
    --svg) _filedir svg; return ;;
    --png) _filedir png; return ;;
    --waves) _filedir 'wvu|dat|syx'; return ;;
  esac

  # The command is the first word that is no option nor an option's value.
  local i command='' command_at=0
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      --midi-in | --midi-out | --device) ((i++)) ;;
      -*) ;;
      *) command=${words[i]} command_at=$i; break ;;
    esac
  done
  local operand=$((cword - command_at))

  case $command in
    '')
      if [[ $cur == -* ]]; then
        _vexlo_cli_words '--midi-in --midi-out --device --help --version'
      else
        _vexlo_cli_words 'info params convert wave export-names breed library receive send monitor ports'
      fi
      ;;
    info)
      if [[ $cur == -* ]]; then
        _vexlo_cli_words '--data-dir'
      else
        _filedir "$all_files"
      fi
      ;;
    params) _filedir 'zss|zsb|zsl|syx|dat' ;;
    convert) _filedir "$all_files" ;;
    wave)
      if [[ $cur == -* ]]; then
        _vexlo_cli_words '--svg --png --waves'
      else
        _filedir 'wvu|wtu|zwt|zvt|ztt|syx|dat'
      fi
      ;;
    export-names)
      case $operand in
        1) _vexlo_cli_words 'cubase cakewalk' ;;
        2) _filedir 'zsb|syx|dat' ;;
        3) _filedir 'zmb|syx|dat' ;;
        *) _filedir ;;
      esac
      ;;
    breed)
      if ((operand == 1)); then
        _vexlo_cli_words 'mix morph mutate random'
      elif [[ $cur == -* ]]; then
        _vexlo_cli_words '--seed --chaos --keep'
      else
        _filedir 'zss|zsb|zsl'
      fi
      ;;
    library)
      local sub='' j
      for ((j = command_at + 1; j < cword; j++)); do
        case ${words[j]} in
          --db) ((j++)) ;;
          *) sub=${words[j]}; break ;;
        esac
      done
      case $sub in
        '')
          _vexlo_cli_words '--db import search export duplicates similar categorize' ;;
        import) _filedir "$all_files" ;;
        search) _vexlo_cli_words '--category --favourite --json' ;;
        export)
          if [[ $cur == -* ]]; then
            _vexlo_cli_words '--category --favourite'
          else
            _filedir 'zsl|zsb'
          fi
          ;;
        similar)
          if [[ $cur == -* ]]; then
            _vexlo_cli_words '-n'
          else
            _filedir 'zss|zsb|zsl|syx'
          fi
          ;;
      esac
      ;;
    receive)
      case $operand in
        1) _vexlo_cli_words 'sounds multis global sound multi waves wavetables' ;;
        *) _filedir 'zsb|zmb|zss|zsm|syx|wvu|wtu' ;;
      esac
      ;;
    send)
      if [[ $cur == -* ]]; then
        _vexlo_cli_words '--delay --to --verify'
      else
        _filedir 'zsb|zmb|zss|zsm|syx|wvu|wtu|zwt'
      fi
      ;;
    monitor) [[ $cur == -* ]] && _vexlo_cli_words '--raw' ;;
    ports) ((operand == 1)) && _vexlo_cli_words 'in out' ;;
  esac
}
complete -F _vexlo_cli vexlo-cli
