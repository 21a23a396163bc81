#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the build's CPack configuration into a scratch directory.
#   check-package.sh deb BUILD_DIR SOURCE_DIR       what a player's apt would see, what Debian's
#                                                   package checker says, what is declared
#   check-package.sh refusals BUILD_DIR SOURCE_DIR  no package where its Depends cannot be known
set -eu
# Internal: runs a command with an empty, non-executable file bound over a program, in the
# private mount namespace the refusals make for it.
if [ "$1" = hiding ]; then
    mount --bind "$2" "$3"
    shift 3
    exec "$@"
fi
mode=$1 build=$2 source=$3
here=$(cd "$(dirname "$0")" && pwd)
id=org.quizarria.Quizarria

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# make_package OUT_DIR [COMMAND PREFIX] [CPACK ARGUMENTS...]: cpack's status; its output in
# OUT_DIR.log. Everything but the staging comes from the build's own CPack configuration.
make_package() {
    out=$1 prefix=$2
    shift 2
    # shellcheck disable=SC2086 # the prefix is a command of several words
    QUIZARRIA_BUILD=$build $prefix cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" \
        -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALL_SCRIPTS=$here/stage.cmake" "$@" \
        >"$out.log" 2>&1
}

check_deb() {
    make_package "$work/deb" "" || { cat "$work/deb.log" >&2; exit 1; }
    set -- "$work"/deb/quizarria_*.deb
    [ -f "$1" ] || { echo "FAIL: no quizarria_*.deb made" >&2; cat "$work/deb.log" >&2; exit 1; }
    deb=$1

    dpkg-deb -I "$deb"
    [ "$(dpkg-deb -f "$deb" Package)" = quizarria ] || fail "package is not named quizarria"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

    # dpkg-shlibdeps must have found the Qt libraries the executable links, with versions. A
    # library may carry the name its release gave it for 64-bit time (Debian 13: libqt6core6t64).
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation; do
        printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$library\(t64\)\?\( \|$\)" \
            || fail "Depends lacks $library: $depends"
    done
    printf '%s\n' "$depends" | grep -q 'libqt6widgets6 (>= ' || fail "Qt dependency has no version: $depends"

    contents=$(dpkg-deb -c "$deb")
    for path in ./usr/games/quizarria ./usr/share/applications/$id.desktop \
                ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png; do
        printf '%s\n' "$contents" | grep -q " $path\$" || fail "package lacks $path"
    done

    # Every file compiled into the program from outside this tree is declared: by name in a Files
    # stanza of the copyright file, and its source package, at the version built with, in
    # Built-Using. Qt's Spanish catalogue is one.
    dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/quizarria/copyright >"$work/copyright"
    built_using=$(dpkg-deb -f "$deb" Built-Using)
    # The resource lists qt_add_resources writes: in .rcc/ (Qt 6.4) or .qt/rcc/ (Qt 6.8).
    find "$build/.rcc" "$build/.qt/rcc" -maxdepth 1 -name '*.qrc' -exec \
        sed -n 's|.*<file[^>]*>\(.*\)</file>.*|\1|p' {} + 2>/dev/null >"$work/compiled-in" || true
    [ -s "$work/compiled-in" ] || fail "no resource list (*.qrc) in $build/.rcc or $build/.qt/rcc"
    foreign=0
    while read -r path; do
        case $path in "$source"/*) continue ;; esac
        foreign=$((foreign + 1))
        grep -q "^Files:.* $(basename "$path")\( \|\$\)" "$work/copyright" \
            || fail "$path is compiled in, and the copyright file has no Files stanza for it"
        owner=$(dpkg-query --search "$path" 2>/dev/null | sed 's/: .*//')
        origin=$(dpkg-query --show --showformat='${source:Package} (= ${source:Version})' "$owner" 2>/dev/null) \
            || { fail "$path is compiled in and belongs to no Debian package"; continue; }
        printf '%s\n' "$built_using" | tr ',' '\n' | sed 's/^ *//' | grep -qxF "$origin" \
            || fail "$path is compiled in, from $origin, which Built-Using does not name: $built_using"
    done <"$work/compiled-in"
    [ "$foreign" -gt 0 ] || fail "no file compiled in from outside the tree: where is Qt's catalogue?"

    # Debian holds its packages to no lintian tag at all; every tag, down to the pedantic ones,
    # fails here until it is fixed.
    status=0
    lintian --pedantic --display-info "$deb" >"$work/lintian" 2>&1 || status=$?
    cat "$work/lintian"
    [ "$status" -ne 1 ] || fail "lintian could not check the package"
    if grep -q '^[EWIPXCO]: ' "$work/lintian"; then
        fail "lintian tags the package"
    fi
}

# refusal NAME MESSAGE PREFIX [CPACK ARGUMENTS...]: cpack fails, says MESSAGE, and leaves no
# package behind.
refusal() {
    name=$1 message=$2
    shift 2
    mkdir "$work/$name"
    status=0
    make_package "$work/$name" "$@" || status=$?
    if [ "$status" -eq 0 ] || ! grep -qF "$message" "$work/$name.log"; then
        fail "$name: cpack exited $status, and wanted it to fail saying \"$message\":"
        cat "$work/$name.log" >&2
    fi
    left=$(find "$work/$name" -name '*.deb')
    [ -z "$left" ] || fail "$name: cpack left a package behind: $left"
}

check_refusals() {
    shlibdeps=$(command -v dpkg-shlibdeps) \
        || { fail "dpkg-shlibdeps (dpkg-dev) is not installed, so it cannot be hidden"; return; }
    : >"$work/not-a-program"
    chmod 644 "$work/not-a-program"
    # A mount namespace of its own hides dpkg-shlibdeps from cpack alone; one without root
    # needs its own user namespace too.
    private="unshare --mount"
    [ "$(id -u)" -eq 0 ] || private="$private --map-root-user"
    refusal no-shlibdeps "dpkg-shlibdeps  (Debian package dpkg-dev)" \
        "$private sh $here/check-package.sh hiding $work/not-a-program $shlibdeps"
    # However CPack came to skip the libraries, the made package is checked and removed.
    refusal shlibdeps-off "Depends names no libc or no Qt library" "" \
        -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF
}

case $mode in
deb) check_deb ;;
refusals) check_refusals ;;
*) echo "usage: check-package.sh deb|refusals BUILD_DIR SOURCE_DIR" >&2; exit 2 ;;
esac
exit $failed
