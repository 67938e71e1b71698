#!/usr/bin/env bash
# XScreenSaver's settings window reads each saver's description and takes a command line that
# sets every one of its controls away from its default without a warning (it warns of any
# argument that no control of the description matches), and its preview runs the saver with
# those options. The window reads only /usr/share/xscreensaver/config, so the test lays a copy
# of that folder with the four descriptions over it in a mount namespace of its own; it refuses
# root, so it runs as nobody, on an Xvfb of its own.
# Usage: xscreensaver_settings_test.sh PROGRAM=DESCRIPTION...   (exit 77: cannot be run here)
set -euo pipefail
skip() { echo "SKIP: $*" >&2; exit 77; }
[ "$(id -u)" = 0 ] || skip "needs root for a mount namespace"
command -v xscreensaver-settings >/dev/null || skip "xscreensaver-settings is not installed"
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
unshare -m true 2>/dev/null || skip "no mount namespaces here"

scratch=$(mktemp -d /tmp/zarvo-xss-settings.XXXXXX)
server=
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
chmod 755 "$scratch"
mkdir -p "$scratch/config" "$scratch/bin" "$scratch/home"
cp /usr/share/xscreensaver/config/*.xml "$scratch/config/" 2>/dev/null || true
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The command line that sets every control of a description away from its default.
every_control_set() {
    local xml=$1 line="" count i low high default
    count=$(xmllint --xpath 'count(//number)' "$xml")
    for ((i = 1; i <= count; i++)); do
        low=$(xmllint --xpath "string((//number)[$i]/@low)" "$xml")
        high=$(xmllint --xpath "string((//number)[$i]/@high)" "$xml")
        default=$(xmllint --xpath "string((//number)[$i]/@default)" "$xml")
        line+=" $(xmllint --xpath "string((//number)[$i]/@arg)" "$xml" | sed "s/%/$([ "$high" = "$default" ] && echo "$low" || echo "$high")/")"
    done
    line+=" $(xmllint --xpath 'string((//select/option[@arg-set])[1]/@arg-set)' "$xml")"
    while read -r arg; do line+=" $arg"; done < <(xmllint --xpath '//boolean/@arg-set | //boolean/@arg-unset' "$xml" |
        sed -E 's/^ *arg-(un)?set="([^"]*)"$/\2/')
    echo "$line"
}

programs=""
names=()
for pair in "$@"; do
    program=${pair%%=*}
    xml=${pair#*=}
    name=$(basename "$xml" .xml)
    cp "$program" "$scratch/bin/$name"
    cp "$xml" "$scratch/config/"
    names+=("$name")
    programs+="  \"$name\" $name --root$(every_control_set "$xml") \\n\\"$'\n'
done
[ -z "${ZARVO_TEST_DISPLAY_MODULE:-}" ] || cp "$ZARVO_TEST_DISPLAY_MODULE" "$scratch/bin/"
chmod -R a+rX "$scratch/bin" "$scratch/config"
chown nobody "$scratch/home"

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ server <&3
read -r -t 30 display <&3 || skip "Xvfb did not start"

for ((selected = 0; selected < ${#names[@]}; selected++)); do
    name=${names[$selected]}
    printf 'mode:\t\tone\nselected:\t%d\nprograms:\t\t\t\t\t\t\t\t      \\\n%s' "$selected" "$programs" \
        >"$scratch/home/.xscreensaver"
    chown nobody "$scratch/home/.xscreensaver"
    log=$scratch/settings-$name.log
    unshare -m sh -c 'mount --bind "$1/config" /usr/share/xscreensaver/config &&
        exec runuser -u nobody -- env -i HOME="$1/home" PATH="$1/bin:/usr/bin:/bin" DISPLAY=":$2" \
            ZARVO_WINDIR="$1/home" XDG_RUNTIME_DIR="$1/home" xscreensaver-settings --debug' \
        sh "$scratch" "$display" >"$log" 2>&1 &
    settings=$!
    for ((tries = 0; tries < 300; tries++)); do
        grep -qE "forked [0-9]+ \($name\)" "$log" && break
        kill -0 "$settings" 2>/dev/null || break
        sleep 0.1
    done
    grep -qE "forked [0-9]+ \($name\)" "$log" || fail "$name: the settings window never started its preview"
    grep -qF "reading /usr/share/xscreensaver/config/$name.xml" "$log" || fail "$name: its description was not read"
    if grep -E "WARNING.*($name|no match)" "$log" >&2; then fail "$name: the settings window warned"; fi
    preview=$(grep -oE "forked [0-9]+ \($name\)" "$log" | head -1 | grep -oE '[0-9]+' || true)
    # The forked child becomes the saver with the options of its line.
    command=""
    for ((tries = 0; tries < 100; tries++)); do
        [ -n "$preview" ] && [ -r "/proc/$preview/cmdline" ] || break
        command=$(tr '\0' ' ' <"/proc/$preview/cmdline")
        [[ $command == *"$name "* ]] && break
        sleep 0.1
    done
    [[ $command == *"$name --root"*" --fps"* ]] || fail "$name: the preview runs \"$command\", not the saver with its options"
    pkill -TERM -P "$settings" 2>/dev/null || true
    kill -TERM "$settings" 2>/dev/null || true
    wait "$settings" 2>/dev/null || true
done
exit $status
