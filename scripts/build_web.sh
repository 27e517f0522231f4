#!/usr/bin/env bash
# Builds the checker for the browser (WebAssembly, Debian's emscripten) and
# puts the page into dist/web/: KaveloXmlCheck.html, one file that needs
# nothing beside it (opened by double-click, offline), and the served variant
# (index.html, its scripts and the module as files of their own, for a static
# web host that caches them). expat is built from the source of Debian's package
# (scripts/expat_source.sh) once, and kept in build/web/expat.
#
# Usage: scripts/build_web.sh [OUT]   (OUT defaults to dist/web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/dist/web}"
"$root/scripts/install_dependencies.sh" web

# emscripten's optimiser needs Debian's acorn, which a node from elsewhere
# on the PATH does not find by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

build="$root/build/web"
expat_prefix="$build/expat"
expat_src="$("$root/scripts/expat_source.sh" "$root/build/expat-source" | tail -n1)"
if [ "$(cat "$expat_prefix/SOURCE" 2>/dev/null)" != "$expat_src" ]; then
  echo "== expat for WebAssembly: $expat_src"
  rm -rf "$build/expat-build" "$expat_prefix"
  # The patched sources test "#if XML_DTD == 1", as Debian's own build defines
  # it; expat's CMake would define it empty.
  emcmake cmake -S "$expat_src" -B "$build/expat-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=OFF -DCMAKE_C_FLAGS=-DXML_DTD=1 \
    -DCMAKE_INSTALL_PREFIX="$expat_prefix" >/dev/null
  nice ninja -C "$build/expat-build" install >/dev/null
  echo "$expat_src" >"$expat_prefix/SOURCE"
fi

echo "== KaveloXmlCheck for WebAssembly"
if [ ! -f "$build/wasm/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVELO_TESTS=OFF \
    -DEXPAT_INCLUDE_DIR="$expat_prefix/include" -DEXPAT_LIBRARY="$expat_prefix/lib/libexpat.a" >/dev/null
fi
nice ninja -C "$build/wasm" KaveloXmlCheck

rm -rf "$out"
mkdir -p "$out"
/usr/bin/python3 "$root/scripts/make_web_page.py" "$root/web" "$build/wasm" "$root/docs/problems.md" "$out"
echo "The page is in $out: KaveloXmlCheck.html opens by itself from any folder (double-click);"
echo "index.html and the files beside it are for a web server (python3 -m http.server -d $out)"
