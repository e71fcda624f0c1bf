#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as the desktop and a user meet it:
# the layout, the menu entry and metainfo (validated by the desktop's own tools), the manual
# page, and the installed program's answers on the terminal.
# Usage: check_install.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build="$1" version="$2" id="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/kalvo libexec/kalvo/Updater.exe \
         share/kalvo/forms/bldgperm.rtf share/kalvo/labels share/kalvo/wrk \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" \
         "share/icons/hicolor/48x48/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png" \
         share/man/man1/kalvo.1 share/doc/kalvo/README.md; do
    [ -e "$prefix/$f" ] || fail "$f is missing"
done
[ -x "$prefix/bin/kalvo" ] && [ -x "$prefix/libexec/kalvo/Updater.exe" ] || fail "programs not executable"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo names no release $version"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry's icon is not $id"
if command -v groff >/dev/null; then
    warnings="$(groff -man -Tutf8 -ww -z "$prefix/share/man/man1/kalvo.1" 2>&1)"
    [ -z "$warnings" ] || fail "manual page: $warnings"
fi
grep -q "^\.TH KALVO 1 .*kalvo $version" "$prefix/share/man/man1/kalvo.1" || fail "manual page version"

# The installed program answers on the terminal without a display and without its resources
# from the build.
unset KALVO_RESOURCES KALVO_HOME
out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kalvo" --version)"
[ "$out" = "kalvo $version" ] || fail "--version printed '$out'"
help="$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kalvo" --help)"
for option in --help --version "--home <folder>"; do
    grep -q -- "$option" <<<"$help" || fail "--help does not name $option"
done
set +e
err="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kalvo" 2>&1 >/dev/null)"
rc=$?
wrong="$(env -u DISPLAY "$prefix/bin/kalvo" --no-such-option 2>&1 >/dev/null)"
wrong_rc=$?
set -e
[ "$rc" -eq 1 ] || fail "without a display the exit code is $rc"
[ "$(wc -l <<<"$err")" -eq 1 ] && grep -q "^kalvo: cannot open the display" <<<"$err" ||
    fail "without a display it said: $err"
[ "$wrong_rc" -eq 2 ] && grep -q "no-such-option" <<<"$wrong" || fail "a wrong option: $wrong"
echo "install: $prefix laid out and valid"
