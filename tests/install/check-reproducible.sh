#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package twice from a clean clone of the last commit, in two folders of
# different names and depths, one after the other, building with a different umask, time zone and
# locale, and wants the two packages identical byte for byte.  Usage: check-reproducible.sh SOURCE_DIR
set -eu
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$source" rev-parse HEAD) \
    || { echo "FAIL: $source is not a git clone; the check builds from its last commit" >&2; exit 1; }

# build_package FOLDER UMASK TZ LOCALE: the package as a packager makes it from a fresh clone.
build_package() {
    folder=$1
    mkdir -p "$folder"
    (
        umask "$2"
        export TZ="$3" LC_ALL="$4"
        unset SOURCE_DATE_EPOCH
        git clone --quiet --no-hardlinks "$source" "$folder/src"
        cd "$folder/src"
        git checkout --quiet "$commit"
        cmake --preset package
        cmake --build --preset package --parallel "$(nproc)"
        cd build-package
        # CPack gives the package's three members the modes its umask leaves them (dpkg reads
        # none of them), so the package itself is made with Debian's umask.
        umask 022
        cpack -G DEB
    ) >"$folder.log" 2>&1 || { cat "$folder.log" >&2; echo "FAIL: building in $folder" >&2; exit 1; }
    set -- "$folder"/src/build-package/quizarria_*.deb
    [ -f "$1" ] || { echo "FAIL: no package made in $folder" >&2; exit 1; }
    echo "$1"
}

first=$(build_package "$work/a" 022 UTC C.UTF-8)
second=$(build_package "$work/elsewhere/b/quite-a-longer-folder" 002 XST-14 C)

if cmp "$first" "$second"; then
    echo "reproducible: $(sha256sum <"$first" | cut -d' ' -f1)  $(basename "$first")"
    exit 0
fi
echo "FAIL: two builds of $commit differ" >&2
for deb in "$first" "$second"; do
    dpkg-deb -c "$deb" >"$deb.contents"
done
diff -u "$first.contents" "$second.contents" >&2 || true
if command -v diffoscope >/dev/null; then
    diffoscope "$first" "$second" >&2 || true
else
    echo "(diffoscope, from Debian, shows where the files inside differ)" >&2
fi
exit 1
