#!/usr/bin/env bash
# The Debian package from `cpack -G DEB`: everything under /usr, every name its own, and an
# install with dpkg into a scratch root whose package database is this machine's, so that it
# meets xscreensaver-data-extra's files (its moire among them) and would be refused by any clash.
# Usage: package_test.sh BUILD_DIR [DEB]   (DEB: a package made already, else cpack makes one)
set -euo pipefail
build=$1
made=${2:-}
skip=77
scratch=$(mktemp -d)
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp -p "$manifest" "$scratch/manifest"
restore() {
    if [ -e "$scratch/manifest" ]; then cp -p "$scratch/manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$scratch"
}
trap restore EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -n "$made" ]; then
    deb=$made
else
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
    deb=$(find "$scratch/out" -maxdepth 1 -name 'zarvo_*.deb')
    [ -n "$deb" ] || fail "cpack made no zarvo_*.deb"
fi

files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's/^\.//')
outside=$(grep -v '^/usr/' <<<"$files" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
unnamed=$(grep -v -e '/zarvo[^/]*$' -e '^/usr/share/zarvo/' -e '^/usr/share/doc/zarvo/' <<<"$files" || true)
[ -z "$unnamed" ] || fail "files neither named zarvo... nor in /usr/share/zarvo or /usr/share/doc/zarvo: $unnamed"
for program in capture trails moire clouds shapes; do
    grep -qx "/usr/bin/zarvo-$program" <<<"$files" || fail "the package lacks /usr/bin/zarvo-$program"
done

# The contents are right; what follows needs dpkg as root and Debian's package to meet.
if ! dpkg-query -W -f='${Status}' xscreensaver-data-extra 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP (contents checked): xscreensaver-data-extra is not installed (scripts/install-deps test installs it)"
    exit $skip
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP (contents checked): dpkg installs into the scratch root only as root"
    exit $skip
fi

# A scratch root with this machine's package database (the file lists, not the scripts).
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
touch "$root/var/lib/dpkg/available"
cp /var/lib/dpkg/info/*.list "$root/var/lib/dpkg/info/"

dpkg --root="$root" -i "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -i failed"; }
[ -x "$root/usr/bin/zarvo-moire" ] || fail "dpkg -i did not install zarvo-moire"
dpkg --root="$root" -r zarvo >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -r failed"; }
[ -z "$(find "$root/usr" -type f 2>/dev/null)" ] || fail "dpkg -r left files behind"

# The same root refuses a package that does clash, so the install above did meet the lists.
mkdir -p "$scratch/clash/DEBIAN" "$scratch/clash/usr/share/xscreensaver/config"
echo clash >"$scratch/clash/usr/share/xscreensaver/config/moire.xml"
printf 'Package: zarvo-clash\nVersion: 1\nArchitecture: all\nMaintainer: test <test@localhost>\nDescription: clash\n' \
    >"$scratch/clash/DEBIAN/control"
dpkg-deb --root-owner-group -b "$scratch/clash" "$scratch/clash.deb" >/dev/null
if dpkg --root="$root" -i "$scratch/clash.deb" >"$scratch/dpkg.log" 2>&1; then
    fail "a package with moire.xml installed beside xscreensaver-data-extra: the check is blind"
fi
grep -q "trying to overwrite" "$scratch/dpkg.log" || { cat "$scratch/dpkg.log" >&2; fail "the clash was refused for another reason"; }
echo "package: $(basename "$deb"), $(wc -l <<<"$files") files, installs beside xscreensaver-data-extra"
