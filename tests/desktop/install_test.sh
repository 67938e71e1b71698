#!/usr/bin/env bash
# An install into a scratch DESTDIR, as `cmake --install --prefix /usr` makes it: exactly the
# expected files, stripped programs under --strip, XScreenSaver descriptions that follow the
# format, manual pages that render without a warning, valid desktop entries, and an uninstall
# that takes every file away again.
# Usage: install_test.sh BUILD_DIR DTD
set -euo pipefail
build=$1
dtd=$2
scratch=$(mktemp -d)
# Every install writes the build folder's install_manifest.txt: the user's own is put back after.
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp -p "$manifest" "$scratch/manifest"
restore() {
    if [ -e "$scratch/manifest" ]; then cp -p "$scratch/manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$scratch"
}
trap restore EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

savers=(trails moire clouds shapes)
expected=(/usr/bin/zarvo-capture /usr/share/man/man6/zarvo-capture.6.gz /usr/share/zarvo/control.hlp
    /usr/share/doc/zarvo/README.md /usr/share/doc/zarvo/copyright /usr/share/doc/zarvo/changelog.gz)
for saver in "${savers[@]}"; do
    expected+=(/usr/bin/zarvo-$saver
        /usr/share/xscreensaver/config/zarvo-$saver.xml
        /usr/share/man/man6/zarvo-$saver.6.gz
        /usr/share/applications/screensavers/zarvo-$saver.desktop
        /usr/share/applications/zarvo-$saver-setup.desktop)
done
# The display module, in the package's private folder, when the build has the display hosts.
module=
if [ -e "$build/platform/zarvo-display.so" ]; then
    libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
    module=/usr/$libdir/zarvo/modules/zarvo-display.so
    expected+=("$module")
fi
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -o -type l | sed 's/^\.//' | sort) ||
    fail "the installed files differ from the expected ones (< expected, > installed)"

for program in "$root"/usr/bin/*; do
    [ -x "$program" ] || fail "$program is not executable"
    file "$program" | grep -q ', stripped' || fail "$program was not stripped by --strip"
done

if [ -n "$module" ]; then
    file "$root$module" | grep -q ', stripped' || fail "$module was not stripped by --strip"
    [ "$(stat -c %a "$root$module")" = 644 ] || fail "$module is not mode 644"
    # An installed program finds the module of its own install; without it, it says so in one
    # line and ends with 1, as a display host that cannot start does.
    run_without_display() { env -u DISPLAY -u WAYLAND_DISPLAY ZARVO_WINDIR="$scratch/ini" "$root/usr/bin/zarvo-trails" /s 2>&1; }
    said=$(run_without_display) && fail "zarvo-trails /s without a display ended with 0"
    [[ $said != *"display module"* ]] || fail "the installed zarvo-trails did not load its module: $said"
    mv "$root$module" "$scratch/module"
    said=$(run_without_display) && fail "zarvo-trails /s without its display module ended with 0"
    [ $? -eq 1 ] || fail "zarvo-trails /s without its display module did not end with 1"
    [ "$(wc -l <<<"$said")" = 1 ] && [[ $said == *"cannot load the display module"*"$root/usr/bin/../$libdir/zarvo/modules/zarvo-display.so"* ]] ||
        fail "zarvo-trails /s without its display module said: $said"
    mv "$scratch/module" "$root$module"
fi

for saver in "${savers[@]}"; do
    xml=$root/usr/share/xscreensaver/config/zarvo-$saver.xml
    xmllint --noout --dtdvalid "$dtd" "$xml" || fail "$xml does not follow the format"
    [ "$(xmllint --xpath 'string(/screensaver/@name)' "$xml")" = "zarvo-$saver" ] || fail "$xml: name is not zarvo-$saver"
    [ "$(xmllint --xpath 'string(/screensaver/command/@arg)' "$xml")" = "--root" ] || fail "$xml: no --root command"
    [ "$(xmllint --xpath 'count(/screensaver/xscreensaver-updater)' "$xml")" = 1 ] || fail "$xml: no updater"
    first_paragraph=$(xmllint --xpath 'string(/screensaver/_description)' "$xml" | sed '/^$/d' | head -1)
    [[ $first_paragraph == Photosensitivity\ warning:* ]] || fail "$xml: the description does not open with the warning"
    grep -q "zarvo-$saver /c" "$xml" || fail "$xml does not say how to open the setup dialog"
done

for page in "$root"/usr/share/man/man6/*.6.gz; do
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
    [ "$(MANWIDTH=80 man -l "$page" 2>/dev/null | grep -c -E '^(NAME|SYNOPSIS|DESCRIPTION|OPTIONS|EXIT STATUS|SEE ALSO)$')" = 6 ] ||
        fail "$page lacks one of NAME, SYNOPSIS, DESCRIPTION, OPTIONS, EXIT STATUS, SEE ALSO"
done
for saver in "${savers[@]}"; do
    text=$(MANWIDTH=200 man -l "$root/usr/share/man/man6/zarvo-$saver.6.gz" 2>/dev/null)
    for heading in SETTINGS FILES ENVIRONMENT; do
        grep -q "^$heading\$" <<<"$text" || fail "zarvo-$saver.6.gz has no $heading section"
    done
done

for entry in $(find "$root/usr/share/applications" -name '*.desktop'); do
    problems=$(desktop-file-validate "$entry" | grep -E ': (error|warning): ' || true)
    [ -z "$problems" ] || fail "$problems"
    program=$(sed -n 's/^TryExec=//p' "$entry")
    [ -x "$root/usr/bin/$program" ] || fail "$entry starts $program, which is not installed"
done

# The uninstall target removes exactly what the install wrote, and the folders only zarvo uses.
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
mkdir -p "$root/usr/share/doc/other"
DESTDIR=$root cmake -DMANIFEST="$manifest" -P "$(dirname "$0")/../../cmake/Uninstall.cmake" >/dev/null
left=$(find "$root" -type f -o -name '*zarvo*')
[ -z "$left" ] || fail "uninstall left: $left"
[ -d "$root/usr/share/doc/other" ] && [ -d "$root/usr/share/man/man6" ] || fail "uninstall removed a shared folder"
echo "install: ${#expected[@]} files checked"
