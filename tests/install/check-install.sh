#!/bin/sh
# Installs the build into a scratch DESTDIR the way a packager would, then checks the result.
#   check-install.sh files BUILD_DIR SOURCE_DIR  what is installed, by the desktop's validators
#   check-install.sh names  BUILD_DIR SOURCE_DIR  one application id names everything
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
usr/bin/quizarria
usr/share/applications/$id.desktop
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/metainfo/$id.metainfo.xml
END
    (cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/actual"
    diff -u "$work/expected" "$work/actual" || fail "installed files differ from the list"

    [ -x "$usr/bin/quizarria" ] || fail "bin/quizarria is not executable"

    # Warnings and hints are printed for a look; only errors fail.
    desktop-file-validate "$usr/share/applications/$id.desktop" \
        || fail "desktop-file-validate found errors"
    appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml" \
        || fail "appstreamcli validate found errors"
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

    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$usr/bin/$exec_name" ] || fail "desktop entry runs $exec_name, not installed in bin"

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

case $mode in
files) check_files ;;
names) check_names ;;
*) echo "usage: check-install.sh files|names BUILD_DIR SOURCE_DIR" >&2; exit 2 ;;
esac
exit $failed
