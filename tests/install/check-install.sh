#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch DESTDIR the way a packager would, then checks the result.
#   check-install.sh files BUILD_DIR SOURCE_DIR  what is installed, by the desktop's validators
#   check-install.sh names  BUILD_DIR SOURCE_DIR  one application id names everything
#   check-install.sh manual BUILD_DIR SOURCE_DIR  the manual pages render without a warning
#   check-install.sh hardening BUILD_DIR SOURCE_DIR  the program is built as Debian hardens
set -eu
mode=$1 build=$2 source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

check_files() {
    id=org.quizarria.Quizarria
    # Exactly these: anything more (a tool, a test library) would end up in the package too.
    cat >"$work/expected" <<END
usr/games/quizarria
usr/share/applications/$id.desktop
usr/share/doc/quizarria/changelog.gz
usr/share/doc/quizarria/copyright
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/lintian/overrides/quizarria
usr/share/man/es/man6/quizarria.6.gz
usr/share/man/man6/quizarria.6.gz
usr/share/metainfo/$id.metainfo.xml
END
    (cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/actual"
    diff -u "$work/expected" "$work/actual" || fail "installed files differ from the list"

    [ -x "$usr/games/quizarria" ] || fail "games/quizarria is not executable"
    # Debian's place for games is its own; under another prefix the program stays in bin/.
    DESTDIR=$work/local cmake --install "$build" --prefix /usr/local >/dev/null
    [ -x "$work/local/usr/local/bin/quizarria" ] && [ ! -e "$work/local/usr/local/games" ] \
        || fail "an install under /usr/local does not put the program in bin/"
    grep -qx 'Exec=/usr/local/bin/quizarria' "$work/local/usr/local/share/applications/$id.desktop" \
        || fail "the desktop entry of an install under /usr/local does not run its bin/quizarria"

    # Compressed as Debian's are: at most, and without a name or time in the header.
    for compressed in $(cd "$root" && find . -name '*.gz'); do
        header=$(od -An -tx1 -N10 "$root/$compressed" | tr -d ' \n')
        [ "$header" = 1f8b0800000000000203 ] \
            || fail "$compressed is not gzip -9n (header $header)"
    done

    # Warnings and hints are printed for a look; only errors fail.
    desktop-file-validate "$usr/share/applications/$id.desktop" \
        || fail "desktop-file-validate found errors"
    appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml" \
        || fail "appstreamcli validate found errors or warnings"
    # The tree as a whole: the launchable desktop entry is there, and so is its icon.
    appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree found errors"

    for size in 16 32 48; do
        icon=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
        [ -f "$icon" ] || continue
        file -b "$icon" | grep -q "^PNG image data, $size x $size," \
            || fail "$icon is not a ${size}x$size PNG but: $(file -b "$icon")"
    done
    svg=$usr/share/icons/hicolor/scalable/apps/$id.svg
    [ ! -f "$svg" ] || file -b "$svg" | grep -q "SVG" || fail "$svg is not SVG: $(file -b "$svg")"
}

# Takes the id from the one installed desktop entry and asks everything else to agree with it.
check_names() {
    set -- "$usr"/share/applications/*.desktop
    [ $# -eq 1 ] && [ -f "$1" ] || { fail "want one desktop entry, found: $*"; return; }
    desktop=$1
    id=$(basename "$desktop" .desktop)

    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon" = "$id" ] || fail "desktop entry Icon=$icon, its file is $id.desktop"
    for size in 16x16 32x32 48x48; do
        [ -f "$usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon named $icon"
    done
    [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"

    # By its full path: /usr/games is on no PATH of root's nor of some session managers.
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ "$program" = /usr/games/quizarria ] \
        || fail "desktop entry runs $program, not the installed /usr/games/quizarria"
    [ -x "$root$program" ] || fail "desktop entry runs $program, which is not installed"
    exec_name=$(basename "$program")

    metainfo=$usr/share/metainfo/$id.metainfo.xml
    if [ -f "$metainfo" ]; then
        meta_id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
        [ "$meta_id" = "$id" ] || fail "metainfo id is $meta_id, not $id"
        launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
        [ "$launchable" = "$id.desktop" ] || fail "metainfo launches $launchable, not $id.desktop"
        binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
        [ "$binary" = "$exec_name" ] || fail "metainfo provides binary $binary, the entry runs $exec_name"
    else
        fail "no metainfo named $id.metainfo.xml"
    fi

    # Window managers match the running windows to the entry by this name.
    grep -q "setDesktopFileName(QStringLiteral(\"$id\"))" "$source/app/application.cpp" \
        || fail "the application does not call itself $id (setDesktopFileName)"
}

# Each page renders without a warning from groff or man, as lintian renders it, has a name line
# that whatis can index, and has every section a player looks for.
check_manual() {
    for page_sections in \
        "man/man6/quizarria.6.gz:NAME:SYNOPSIS:DESCRIPTION:KEYS:EXIT STATUS:ENVIRONMENT:FILES" \
        "man/es/man6/quizarria.6.gz:NOMBRE:SINOPSIS:DESCRIPCIÓN:TECLAS:ESTADO DE SALIDA:ENTORNO:ARCHIVOS"
    do
        page=$usr/share/${page_sections%%:*}
        [ -f "$page" ] || { fail "no manual page $page"; continue; }
        LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/warnings"
        if [ -s "$work/warnings" ]; then
            fail "$page renders with warnings:"
            cat "$work/warnings" >&2
        fi
        lexgrog "$page" | grep -q ': "quizarria - ' || fail "whatis cannot read the name of $page"
        LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null >"$work/text"
        sections=${page_sections#*:}
        while [ -n "$sections" ]; do
            section=${sections%%:*}
            grep -qx "$section" "$work/text" || fail "$page has no section $section"
            [ "$sections" = "$section" ] && sections="" || sections=${sections#*:}
        done
    done
}

# What Debian's hardening-check reads from the installed program: position independent, stack
# protector, fortified functions, read-only relocations bound at once. Control-flow protection
# is checked by its instructions: Debian 12's C start files lack the mark, so the linker cannot
# set the program's, and hardening-check looks only for that. Its later releases (Debian 13)
# look for ARM's branch protection mark on every machine, which only an ARM program can have.
# Their stack clash check finds the probing loop that only a variable-sized stack allocation
# makes, and the quiz has none: "unknown" there is no fault (the flag is in every build).
check_hardening() {
    program=$usr/games/quizarria
    not_here=--nocfprotection
    if [ "$(uname -m)" != aarch64 ] && hardening-check --help | grep -q -- --nobranchprotection; then
        not_here="$not_here --nobranchprotection"
    fi
    # shellcheck disable=SC2086 # one word per option
    hardening-check $not_here "$program" || fail "hardening-check: not hardened"
    if [ "$(uname -m)" = x86_64 ]; then
        objdump -d --no-show-raw-insn "$program" | grep -A1 '^[0-9a-f]* <main>:$' \
            | grep -q endbr64 || fail "main() does not begin with endbr64: no -fcf-protection"
    fi
}

case $mode in
files) check_files ;;
names) check_names ;;
manual) check_manual ;;
hardening) check_hardening ;;
*) echo "usage: check-install.sh files|names|manual|hardening BUILD_DIR SOURCE_DIR" >&2; exit 2 ;;
esac
exit $failed
