#!/usr/bin/env bash
# Cross-builds KaveloXmlCheck.exe (and KaveloXmlReport.exe) for 64-bit
# Windows with Debian's mingw-w64, linked statically. expat is built from the
# source of Debian's package (scripts/expat_source.sh) once, and kept in
# OUT/expat. GoogleTest is built from Debian's libgtest-dev sources for the
# unit tests.
#
# Usage: scripts/build_windows.sh [OUT] [cmake options...]   (OUT defaults to build/windows)
# The programs are then OUT/app/KaveloXmlCheck.exe and OUT/app/KaveloXmlReport.exe.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/windows}"
[ $# -gt 0 ] && shift
"$root/scripts/install_dependencies.sh" windows
mkdir -p "$out"
out="$(cd "$out" && pwd)"
toolchain="$root/cmake/windows_x64_toolchain.cmake"

expat_prefix="$out/expat"
expat_src="$("$root/scripts/expat_source.sh" "$root/build/expat-source" | tail -n1)"
if [ "$(cat "$expat_prefix/SOURCE" 2>/dev/null)" != "$expat_src" ]; then
  echo "== expat for Windows: $expat_src"
  rm -rf "$out/expat-build" "$expat_prefix"
  # The patched sources test "#if XML_DTD == 1", as Debian's own build defines
  # it; expat's CMake would define it empty.
  cmake -S "$expat_src" -B "$out/expat-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=OFF -DCMAKE_C_FLAGS=-DXML_DTD=1 \
    -DCMAKE_INSTALL_PREFIX="$expat_prefix" >/dev/null
  nice ninja -C "$out/expat-build" install >/dev/null
  echo "$expat_src" >"$expat_prefix/SOURCE"
fi

echo "== KaveloXmlCheck for Windows"
if [ ! -f "$out/app/build.ninja" ]; then
  cmake -S "$root" -B "$out/app" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DKAVELO_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 -DEXPAT_INCLUDE_DIR="$expat_prefix/include" -DEXPAT_LIBRARY="$expat_prefix/lib/libexpat.a" \
    "$@" >/dev/null
fi
# The build runs version_resource under wine (the version the exe's resource
# shows), in the Windows folder the tests use.
export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w
fi
nice ninja -C "$out/app"
