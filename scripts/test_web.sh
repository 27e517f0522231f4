#!/usr/bin/env bash
# The browser leg of the suite: builds the page (scripts/build_web.sh) and
# drives it in headless Chromium, comparing what it shows and offers for
# download with the command line's output for the same files and options.
# Takes about 4 minutes on 2 cores from a clean clone (most of it the
# WebAssembly build), well under a minute once built.
#
# Usage: scripts/test_web.sh [NATIVE_BUILD]   (defaults to build/test, built when missing)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${1:-$root/build/test}"
"$root/scripts/install_dependencies.sh" web
if [ ! -x "$native/KaveloXmlCheck" ] || [ ! -x "$native/generate_articles" ]; then
  "$root/scripts/build.sh" "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
"$root/scripts/build_web.sh" "$root/build/web/page"
# Debian's python, the one python3-selenium installs for.
/usr/bin/python3 "$root/tests/web/web_test.py" "$root/build/web/page" "$native/KaveloXmlCheck" "$native/generate_articles"
