#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice
# (then the fuzzing leg, scripts/fuzz.sh, and the web page leg, scripts/test_web.sh):
# once as shipped, once under AddressSanitizer and UndefinedBehaviorSanitizer;
# between them the Windows build, cross-built and run under wine
# (scripts/test_windows.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_dependencies.sh" windows

echo "== build and test"
"$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build/test" --output-on-failure

echo "== schemas, reference and package"
"$root/scripts/test_schemas.sh" "$root/build/test"
"$root/scripts/test_package.sh" "$root/build/test"

echo "== report converter: SARIF validator, JUnit reader, pre-commit hook, docs/ci.md commands"
"$root/scripts/test_report_converter.sh" "$root/build/test"

echo "== the Windows build under wine: unit tests, end-to-end cases, the download"
"$root/scripts/test_windows.sh" "$root/build/test"

echo "== build and test under the sanitizers"
"$root/scripts/build.sh" "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DKAVELO_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build/sanitize" --output-on-failure

echo "== fuzzing the whole run for 60 seconds (libFuzzer, sanitizers)"
"$root/scripts/fuzz.sh" 60

echo "== the web page in headless Chromium"
"$root/scripts/test_web.sh" "$root/build/test"
