#!/usr/bin/env bash
# Packs the programs of a build tree into the Debian package, as
# scripts/package does with its release build, and checks its file list, its
# control fields and dependencies, and that the pieces of the desktop
# integration agree. The tree is packed as it is built: packing is what is
# tested here, and a second build of everything would cost minutes.
# usage: check_package.sh TREE WORK_DIR VERSION
set -euo pipefail
tree=$1 build=$2 version=$3

for tool in cpack dpkg-deb dpkg-shlibdeps python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (scripts/setup installs it)"
        exit 77
    fi
done
errors=0
fail() {
    echo "FAIL: $*" >&2
    errors=$((errors + 1))
}

# CPack's own folder and the package go into the work folder, not the tree.
rm -rf "$build"
mkdir -p "$build"
log=$build/cpack.log
if ! cpack -G DEB --config "$tree/CPackConfig.cmake" -B "$build" >"$log" 2>&1; then
    cat "$log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
fi
deb=$(ls "$build"/velmora_*.deb)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "velmora_${version}_${arch}.deb" ] || fail "package named $(basename "$deb")"

# Files: exactly these, owned by root, programs executable.
expected="-rwxr-xr-x ./usr/bin/velmora
-rwxr-xr-x ./usr/bin/velmora-dump
-rw-r--r-- ./usr/share/applications/velmora.desktop
-rw-r--r-- ./usr/share/mime/packages/velmora-dbc.xml
-rw-r--r-- ./usr/share/man/man1/velmora.1.gz
-rw-r--r-- ./usr/share/man/man1/velmora-dump.1.gz
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/velmora.svg"
for size in 16 22 24 32 48 64 128 256; do
    expected+=$'\n'"-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/velmora.png"
done
listing=$(dpkg-deb -c "$deb")
actual=$(awk '$1 !~ /^d/ {print $1, $6}' <<<"$listing" | sort)
if [ "$actual" != "$(sort <<<"$expected")" ]; then
    fail "file list differs (< expected, > packaged):"
    diff <(sort <<<"$expected") <(echo "$actual") >&2 || true
fi
awk '$2 != "root/root" {print "FAIL: not owned by root: " $6; exit 1}' <<<"$listing" >&2 || errors=$((errors + 1))

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "Description has no long part: $description"
awk 'length > 80 {exit 1}' <<<"$description" || fail "Description lines longer than 80 columns"
# Dependencies come from the shared libraries the programs link, with versions.
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
    [[ ", $depends," == *", $lib (>= "* ]] || fail "Depends lacks $lib: $depends"
done

# Unpacked: the programs run, and the desktop entry, MIME type, icons and
# manual pages agree with one another.
root=$(mktemp -d "$build/unpacked.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
usage=$("$root/usr/bin/velmora-dump" --help) || fail "velmora-dump --help failed"
desktop=$root/usr/share/applications/velmora.desktop
value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(value Exec)" = "velmora %f" ] || fail "desktop Exec: $(value Exec)"
[ "$(value Icon)" = velmora ] || fail "desktop Icon: $(value Icon)"
mime=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$root/usr/share/mime/packages/velmora-dbc.xml")
[ "$(value MimeType)" = "$mime;" ] || fail "desktop MimeType $(value MimeType) is not the packaged type $mime"
grep -q '<glob pattern="\*\.dbc"/>' "$root/usr/share/mime/packages/velmora-dbc.xml" || fail "MIME type misses *.dbc"
python3 - "$root/usr/share/icons/hicolor" <<'PY' || fail "icons"
import pathlib, struct, sys
for png in pathlib.Path(sys.argv[1]).glob('*x*/apps/velmora.png'):
    data = png.read_bytes()
    size = int(png.parent.parent.name.split('x')[0])
    if data[:8] != b'\x89PNG\r\n\x1a\n' or struct.unpack('>II', data[16:24]) != (size, size):
        sys.exit(f'{png} is not a {size}x{size} PNG')
PY
for page in velmora velmora-dump; do
    man=$root/usr/share/man/man1/$page.1.gz
    if command -v groff >/dev/null; then
        warnings=$(gzip -dc "$man" | groff -man -ww -z 2>&1)
        [ -z "$warnings" ] || fail "$page.1: $warnings"
    fi
done
# Every option velmora-dump knows is in its manual page.
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$usage" | sort -u); do
    gzip -dc "$root/usr/share/man/man1/velmora-dump.1.gz" | grep -q -- "\\\\-\\\\-${option#--}" ||
        fail "velmora-dump.1 does not describe $option"
done

# And every option of the viewer's --help in its own (one dash or two alike).
viewer_usage=$("$root/usr/bin/velmora" --help) || fail "velmora --help failed"
for option in $(grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' <<<"$viewer_usage" | tr -d ' ,' | sed 's/^-*//' | sort -u); do
    gzip -dc "$root/usr/share/man/man1/velmora.1.gz" | grep -q -- "\\\\-${option//-/\\\\-}" ||
        fail "velmora.1 does not describe --$option"
done

[ "$errors" = 0 ] || exit 1
echo "ok: $deb"
