#!/usr/bin/env bash
# Completes vantrel command lines with packaging/vantrel.bash-completion and compares what is
# offered. With the built vantrel given, also checks that every option of its --help is offered.
#   completion_test.sh COMPLETION_FILE [VANTREL]
set -uo pipefail
completion=$1
vantrel=${2:-}
[ -z "$vantrel" ] || vantrel=$(realpath "$vantrel")
# shellcheck source=/dev/null
source "$completion"

failures=0

# offered WORD... : what completing the command line WORD... (the last word is completed,
# "" for a fresh word) offers, sorted, on one line.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _vantrel
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

# expect "WANTED" WORD... : the completion of WORD... offers exactly WANTED.
expect() {
    local wanted=$1
    shift
    local got
    got=$(offered "$@")
    if [ "$got" != "$wanted" ]; then
        echo "FAIL: $*"
        echo "  wanted: $wanted"
        echo "  got:    $got"
        failures=$((failures + 1))
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p "area" "area old" "classes"
touch "area/limbo.are" "area/area.lst" "notes.txt"

# Values of the options, by their short and long names and in the --name=value form.
expect "area class herb player race skill" vantrel -t ""
expect "area class herb player race skill" vantrel --type ""
expect "player" vantrel --type p
expect "race" vantrel --type = r
expect "area class herb player race skill" vantrel --type =
expect "1.02a 1.4 k1 k2" vantrel -f ""
expect "1.02a 1.4" vantrel --from 1.
expect "k1 k2" vantrel --to k
expect "dir file list" vantrel -s ""
expect "list" vantrel --select l
expect ".are .class .dat .race" vantrel -e ""
expect ".class" vantrel --ext .c
# Folders after --output, files after --report, files and folders as INPUT.
expect "area area old" vantrel -o ar
expect "area area old classes" vantrel --output ""
expect "notes.txt" vantrel --report no
expect "notes.txt" vantrel --skills no
expect "notes.txt" vantrel migrate --skills no
expect "--skills --skip-unknown-sections" vantrel --sk
expect "--skills --skip-unknown-sections" vantrel migrate --sk
expect "area area old" vantrel -t class ar
expect "area/area.lst area/limbo.are" vantrel -t area area/
expect "area/limbo.are" vantrel --type=area -s file area/li
# Options; a value already given is no option name.
expect "--check" vantrel --ch
expect "--to --type" vantrel --t
expect "--select --skills --skip-unknown-sections" vantrel -t area --s
expect "--interactive" vantrel -o area --int
expect "1.02a 1.4 k1 k2" vantrel -o area -i --check --from ""

# migrate, as the first word, has options of its own and takes folders.
expect "1.02a 1.4 k1" vantrel migrate --from ""
expect "1.02a k1" vantrel migrate --players-from ""
expect "" vantrel migrate -j ""
expect "--players-from" vantrel migrate --pl
expect "--check --force --from --help --interactive --jobs --players-from --report --skills --skip-unknown-sections" vantrel migrate --
expect "--force --from" vantrel migrate --f
expect "--force" vantrel migrate --check --fo
expect "migrate" vantrel mig
expect "area area old" vantrel migrate old/ ar
expect "area area old" vantrel migrate --check ar
expect "notes.txt" vantrel migrate --report no
# Elsewhere the word is an INPUT like any other.
expect "" vantrel -t area mig
expect "--type" vantrel -t area migrate --ty

# Every option the program lists in its help is offered.
if [ -n "$vantrel" ]; then
    all=" $(offered vantrel -) "
    for option in $("$vantrel" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
        case "$all" in
            *" $option "*) ;;
            *) echo "FAIL: $option of vantrel --help is not offered"; failures=$((failures + 1)) ;;
        esac
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures completion case(s) failed"
    exit 1
fi
echo "completion: all cases passed"
