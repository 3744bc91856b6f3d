#!/usr/bin/env bash
# The Debian package CPack makes: it holds the installed layout under /usr,
# depends on the libraries the program links and the fonts of its font map,
# and unpacks to a program and a desktop entry that validates.
#
# usage: package_test.sh BUILD_FOLDER WORK_FOLDER
set -u
build=$1
work=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack failed: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/quirelta4817_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "cpack made no package: $(ls "$work")"

[ "$(dpkg-deb -f "$deb" Package)" = quirelta4817 ] || fail "the package is not named quirelta4817"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libgtk-3-0 libcurl4 fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2; do
    [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed ($depends)"
done

dpkg-deb -x "$deb" "$work/root" || fail "the package does not unpack"
for f in usr/bin/quirelta4817 usr/share/applications/quirelta4817.desktop \
         usr/share/icons/hicolor/48x48/apps/quirelta4817.png usr/share/doc/quirelta4817/README.md; do
    [ -e "$work/root/$f" ] || fail "the package has no /$f"
done
[ -x "$work/root/usr/bin/quirelta4817" ] || fail "the packaged program is not executable"
desktop-file-validate "$work/root/usr/share/applications/quirelta4817.desktop" || fail "the packaged entry does not validate"
# Nothing outside /usr, and no list of default handlers.
[ -z "$(cd "$work/root" && find . -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "the package installs outside /usr"
[ -z "$(find "$work/root" -name mimeapps.list -o -name defaults.list)" ] || fail "the package names default handlers"
echo "package: all checks passed"
