#!/usr/bin/env bash
# The Windows leg of the suite: cross-builds the programs for Windows
# (scripts/build_windows.sh) and runs them under wine: the unit tests of both
# programs, then every end-to-end case of each with the build machine's
# runner. wine keeps its own Windows folder in the build folder (created on
# the first run, in seconds).
#
# Usage: scripts/test_windows.sh [NATIVE_BUILD]   (defaults to build/test; its e2e_runner is brought up to date)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${1:-$root/build/test}"
out="$root/build/windows"
"$root/scripts/build_windows.sh" "$out"
[ -f "$native/build.ninja" ] || cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$native" e2e_runner >/dev/null

wine=/usr/lib/wine/wine64
# wine reads the arguments and the names of files as UTF-8.
export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== a Windows folder for wine"
  "$wine" wineboot --init >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w
fi

echo "== unit tests of the Windows build, under wine"
ctest --test-dir "$out/app" --output-on-failure

echo "== end-to-end cases of the Windows build, under wine"
"$native/e2e_runner" --system windows --launcher "$wine" --helper "$out/app/windows_helper.exe" "$out/app/KaveloXmlCheck.exe" "$root/tests/cases"
"$native/e2e_runner" --system windows --launcher "$wine" "$out/app/KaveloXmlReport.exe" "$root/report/cases"

echo "== the Windows build in wine's console, code pages 1250 and 65001"
python3 "$root/tests/windows_console_test.py" "$out/app/KaveloXmlCheck.exe" "$root/examples/articles.xml"

echo "== the Windows build started from Explorer: a dropped file, a double-click"
python3 "$root/tests/windows_explorer_test.py" "$out/app/KaveloXmlCheck.exe" "$root/examples"

echo "== the version resource and the icon of both exes"
python3 "$root/tests/windows_resource_test.py" "$out/app/KaveloXmlCheck.exe" "$out/app/KaveloXmlReport.exe"

echo "== the Windows download and its Scoop and winget manifests"
# Once with a stand-in for the one-file page (scripts/build_web.sh), once without.
dist="$out/dist-test"
rm -rf "$dist"
mkdir -p "$dist"
page="$dist/KaveloXmlCheck.html"
printf '<!DOCTYPE html>\n<title>KaveloXmlCheck</title>\n' >"$page"
KAVELO_DIST="$dist/with-page" KAVELO_WEB_PAGE="$page" "$root/scripts/package_windows.sh" >/dev/null
python3 "$root/tests/windows_package_test.py" "$dist/with-page" "$page"
KAVELO_DIST="$dist/without-page" KAVELO_WEB_PAGE="" "$root/scripts/package_windows.sh" >/dev/null
python3 "$root/tests/windows_package_test.py" "$dist/without-page"
