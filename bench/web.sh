#!/usr/bin/env bash
# The page against the command line: bench/web_bench.py on generated files of
# the given sizes in MB (default 30), with the page built by
# scripts/build_web.sh and the release build's checker and generators.
# Usage: bench/web.sh [MB ...]   (BENCH_RUNS=1 for a quick look)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_dependencies.sh" web
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
"$root/scripts/build_web.sh" "$root/build/web/page" >/dev/null
/usr/bin/python3 "$root/bench/web_bench.py" "$root/build/web/page" "$root/build/release/KaveloXmlCheck" \
  "$root/build/release" "${@:-30}"
