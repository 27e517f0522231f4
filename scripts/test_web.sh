#!/usr/bin/env bash
# The browser leg of the suite: builds the page (scripts/build_web.sh) and
# drives it in headless Chromium, comparing what it shows and offers for
# download with the command line's output for the same files and options.
# Time on 2 cores: from a clean clone about 3 minutes when the machine is
# otherwise idle (expat about 30 s, the WebAssembly build about 130 s of CPU,
# the browser test about 45 s: the single page file from file:// on every
# check, the loop, drops, 375 px, the problem view, a few checks through the
# served index.html, and the 50 MB file in about 8 s); about a minute once
# built. Measured up to 8 minutes while other builds loaded the machine.
#
# Usage: scripts/test_web.sh [NATIVE_BUILD]   (defaults to build/test; brought up to date)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${1:-$root/build/test}"
"$root/scripts/install_dependencies.sh" web
# The command line the page is compared with, and the generator (nothing to do when up to date).
"$root/scripts/build.sh" "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
"$root/scripts/build_web.sh" "$root/build/web/page"
# Debian's python, the one python3-selenium installs for.
/usr/bin/python3 "$root/tests/web/web_test.py" "$root/build/web/page" "$native/KaveloXmlCheck" "$native/generate_articles"
