#!/usr/bin/env bash
# Each saver's XScreenSaver description is what its settings table gives, follows the format's
# elements, and offers only options that the saver takes, with the ranges and defaults that its
# --help lists.
# Usage: descriptions_test.sh DTD PROGRAM=GENERATED=COMMITTED...
set -euo pipefail
dtd=$1
shift
fail() { echo "FAIL: $*" >&2; status=1; }
status=0
export ZARVO_HOST=headless ZARVO_WINDIR=$(mktemp -d)
trap 'rm -rf "$ZARVO_WINDIR"' EXIT
for triple in "$@"; do
    IFS='=' read -r program generated committed <<<"$triple"
    name=$(basename "$committed")
    cmp -s "$generated" "$committed" ||
        fail "$name differs from what the settings table gives; \`cmake --build BUILD --target xml-descriptions\` writes it"
    xmllint --noout --dtdvalid "$dtd" "$committed" || fail "$name does not follow the format"
    usage=$("$program" --help)
    count=$(xmllint --xpath 'count(//number)' "$committed")
    sliders=$(grep -cE -- '^  --[a-z]+ N ' <<<"$usage")
    [ "$count" = "$sliders" ] || fail "$name has $count sliders, --help lists $sliders settings of a slider"
    for ((i = 1; i <= count; i++)); do
        value() { xmllint --xpath "string((//number)[$i]/@$1)" "$committed"; }
        id=$(value id) low=$(value low) high=$(value high) default=$(value default)
        [ "$(value arg)" = "--$id %" ] || fail "$name: the slider $id gives $(value arg)"
        grep -qE -- "^  --$id N +.*, $low to $high \(default $default\)\$" <<<"$usage" ||
            fail "$name: the slider $id ($low to $high, default $default) is not what --help lists"
        "$program" "--$id" "$high" --version >/dev/null || fail "$name: $program does not take --$id $high"
    done
    # Every argument a choice or a check box adds is taken (--version ends the program after the options).
    while read -r arg; do
        # shellcheck disable=SC2086
        "$program" $arg --version >/dev/null || fail "$name: $program does not take $arg"
    done < <(xmllint --xpath '//@arg-set | //@arg-unset' "$committed" | sed -E 's/^ *arg-(un)?set="([^"]*)"$/\2/')
    ! grep -qi pwprotected "$committed" || fail "$name offers the password option"
    if "$program" --effect sparkle --version 2>/dev/null; then fail "$program takes --effect sparkle"; fi
done
exit $status
