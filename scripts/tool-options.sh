# Sourced by every script once it has set $usage (its usage text) and $root
# (the source tree): answers --help, -h and --version, and gives
# usage_error for a call the script cannot run, the way the programs do.
script_name=$(basename "$0")

# usage_error [REASON]: the reason and the usage on standard error, status 2.
usage_error() {
  [ $# -eq 0 ] || echo "$script_name: $*" >&2
  printf '%s\n' "$usage" >&2
  exit 2
}

for argument in "$@"; do
  case "$argument" in
    -h|--help) printf '%s\n' "$usage"; exit 0 ;;
    --version) echo "$script_name $(tr -d '[:space:]' <"$root/VERSION")"; exit 0 ;;
  esac
done
unset argument
