#!/usr/bin/env bash
# Fuzzes the tool's whole run (both kinds of file, the two-file flow with
# --articles, quiet, JSON and text, --lang ro, --report) under AddressSanitizer
# and UndefinedBehaviorSanitizer with libFuzzer (clang), the library
# instrumented for coverage. tests/fuzz/check_fuzzer.cpp says how an input
# chooses the run. The seeds are tests/fuzz/corpus; what the fuzzer adds goes
# to build/fuzz/corpus, a finding to build/fuzz/findings/.
#
# With --large it fuzzes large generated files with the input's bytes spliced
# in (tests/fuzz/large_fuzzer.cpp), each run compared with the parser's own
# first pass: an input that takes longer than the time limit is a finding.
# Its corpus is build/fuzz/corpus_large, its findings build/fuzz/findings_large/.
# Usage: scripts/fuzz.sh [--large] [seconds]   (120 by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
large=""
if [ "${1:-}" = "--large" ]; then
  large=1
  shift
fi
seconds="${1:-120}"
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVELO_SANITIZE=ON -DKAVELO_TESTS=OFF -DKAVELO_BENCH=OFF -DKAVELO_FUZZ=ON >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -n "$large" ]; then
  ninja -C "$build" large_fuzzer
  mkdir -p "$build/corpus_large" "$build/findings_large"
  # A check of the larger file, twice (with the quick look and with the
  # parser's first pass), takes some 15 processor seconds under the sanitizers;
  # the target stops on a minute of processor time (a quick look that read the
  # file over again for every unit would take many), and its work is bounded
  # by a count besides. On a busy machine the clock's time is much longer:
  # libFuzzer's own limit only catches what hangs.
  "$build/large_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=1200 -print_final_stats=1 \
    -dict="$root/tests/fuzz/xml.dict" -artifact_prefix="$build/findings_large/" "$build/corpus_large" \
    "$root/tests/fuzz/corpus_large"
  exit
fi
ninja -C "$build" check_fuzzer
mkdir -p "$build/corpus" "$build/findings"
"$build/check_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=20 -print_final_stats=1 \
  -dict="$root/tests/fuzz/xml.dict" -artifact_prefix="$build/findings/" \
  "$build/corpus" "$root/tests/fuzz/corpus"
