#!/usr/bin/env bash
# Fuzzes the tool's whole run (both kinds of file, the two-file flow with
# --articles, quiet, JSON and text, --lang ro, --report) under AddressSanitizer
# and UndefinedBehaviorSanitizer with libFuzzer (clang), the library
# instrumented for coverage. tests/fuzz/check_fuzzer.cpp says how an input
# chooses the run. The seeds are tests/fuzz/corpus; what the fuzzer adds goes
# to build/fuzz/corpus, a finding to build/fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds]   (120 by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-120}"
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVELO_SANITIZE=ON -DKAVELO_TESTS=OFF -DKAVELO_BENCH=OFF -DKAVELO_FUZZ=ON >/dev/null
ninja -C "$build" check_fuzzer
mkdir -p "$build/corpus" "$build/findings"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/check_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=20 -print_final_stats=1 \
  -dict="$root/tests/fuzz/xml.dict" -artifact_prefix="$build/findings/" \
  "$build/corpus" "$root/tests/fuzz/corpus"
