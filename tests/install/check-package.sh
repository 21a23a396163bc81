#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the build's CPack configuration into a scratch directory and
# checks what a player's apt would see, and what Debian's package checker says of it.
# Usage: check-package.sh BUILD_DIR
set -eu
build=$1
id=org.quizarria.Quizarria

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Everything but the staging comes from the build's own CPack configuration.
QUIZARRIA_BUILD=$build cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" \
    -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALL_SCRIPTS=$(dirname "$0")/stage.cmake" \
    >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; exit 1; }
set -- "$work"/quizarria_*.deb
[ -f "$1" ] || { echo "FAIL: no quizarria_*.deb made" >&2; cat "$work/cpack.log" >&2; exit 1; }
deb=$1
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

dpkg-deb -I "$deb"
[ "$(dpkg-deb -f "$deb" Package)" = quizarria ] || fail "package is not named quizarria"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

# dpkg-shlibdeps must have found the Qt libraries the executable links, with versions.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$library\( \|$\)" \
        || fail "Depends lacks $library: $depends"
done
printf '%s\n' "$depends" | grep -q 'libqt6widgets6 (>= ' || fail "Qt dependency has no version: $depends"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/games/quizarria ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png; do
    printf '%s\n' "$contents" | grep -q " $path\$" || fail "package lacks $path"
done

# Debian holds its packages to no lintian tag at all; every tag, down to the pedantic ones,
# fails here until it is fixed.
status=0
lintian --pedantic --display-info "$deb" >"$work/lintian" 2>&1 || status=$?
cat "$work/lintian"
[ "$status" -ne 1 ] || fail "lintian could not check the package"
if grep -q '^[EWIPXCO]: ' "$work/lintian"; then
    fail "lintian tags the package"
fi

exit $failed
