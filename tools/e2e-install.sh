#!/usr/bin/env bash
# Installs the built game into a temporary prefix and starts the installed copy headless from
# there, as a person who installed it would: from another folder and with no VORNASK_ASSETS. The
# game's log must show that its assets came from the prefix, not from the source tree it was built
# in. Checks the desktop entry, the icons and the metainfo too.
#   tools/e2e-install.sh [BUILD_DIR]
set -uo pipefail
BUILD=$(realpath -m "${1:-$(dirname "$0")/../build}")
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
fail() { echo "e2e-install: FAILED $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX/usr" >"$PREFIX/install.log" 2>&1 || { cat "$PREFIX/install.log" >&2; fail "cmake --install"; }
game="$PREFIX/usr/bin/vornask"
[ -x "$game" ] || fail "no executable at $game"
for f in share/applications/org.vornask.Vornask.desktop share/metainfo/org.vornask.Vornask.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.vornask.Vornask.svg share/icons/hicolor/48x48/apps/org.vornask.Vornask.png \
         share/icons/hicolor/256x256/apps/org.vornask.Vornask.png share/vornask/assets/strings.csv; do
    [ -s "$PREFIX/usr/$f" ] || fail "the install has no $f"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/usr/share/applications/org.vornask.Vornask.desktop" || fail "the desktop entry is not valid"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$PREFIX/usr/share/metainfo/org.vornask.Vornask.metainfo.xml" \
        >"$PREFIX/appstream.log" 2>&1 || { cat "$PREFIX/appstream.log" >&2; fail "the metainfo is not valid"; }
fi

version=$(cd / && env -u VORNASK_ASSETS "$game" --version) || fail "--version failed"
[[ $version =~ ^vornask\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

mkdir -p "$PREFIX/run"
(cd "$PREFIX/run" && env -u VORNASK_ASSETS SDL_AUDIODRIVER=dummy "$game" --headless --frames 30 \
    --data-dir "$PREFIX/data" --screenshot shot.png >"$PREFIX/out" 2>"$PREFIX/err")
rc=$?
[ $rc -eq 0 ] || { tail -n 20 "$PREFIX/err" >&2; fail "the installed game exited with code $rc"; }
grep -q "Assets from $PREFIX/usr/share/vornask/assets" "$PREFIX/err" ||
    { grep -m1 'Assets from' "$PREFIX/err" >&2; fail "the installed game did not take its assets from the prefix"; }
grep -q '^\[error\]' "$PREFIX/err" && { grep '^\[error\]' "$PREFIX/err" >&2; fail "the installed game logged errors"; }
python3 "$(dirname "$0")/png_colours.py" "$PREFIX/run/shot.png" >/dev/null || fail "the installed game's screenshot is blank"
echo "e2e-install: ok, $version installed under a temporary prefix and started headless from there"
