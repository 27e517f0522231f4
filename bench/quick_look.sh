#!/usr/bin/env bash
# Measures the check of the two shapes of file that once made the first pass's
# quick look read a file over and over, each against its clean twin: a sets
# file with a quote left open in its first row (Code="XY"", a value cut off by
# an export), and a sets file with every set on its third line (minified, as
# many exporters write). The twins are the same generated file without the
# quote, and with its line breaks. Each time is the median of BENCH_RUNS runs
# (default 5), the commands taking turns; "vs twin" is a time over its twin's.
#
# Usage: bench/quick_look.sh [megabytes] [checker] [second checker]
# The default size is 4 MB. The checker is built as a release build in
# build/release unless another checker program is given (generate_sets is then
# taken from its folder). A second checker (another build) is timed on the
# same files in the same rounds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mb="${1:-4}"
if [ -n "${2:-}" ]; then
  checker="$(realpath "$2")"
  build="$(dirname "$checker")"
else
  build="$root/build/release"
  "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DKAVELO_TESTS=OFF >/dev/null
  checker="$build/KaveloXmlCheck"
fi
second=""
[ -n "${3:-}" ] && second="$(realpath "$3")"
runs="${BENCH_RUNS:-5}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/generate_sets" "$work/clean.xml" "$mb"
python3 - "$work" <<'EOF'
import sys
work = sys.argv[1]
with open(work + '/clean.xml', 'rb') as f:
    clean = f.read()
row = clean.index(b'Code="', clean.index(b'<SetRecord'))
end = clean.index(b'"', row + 6) + 1
with open(work + '/quote_left_open.xml', 'wb') as f:
    f.write(clean[:end] + b'"' + clean[end:])
lines = clean.split(b'\n')
with open(work + '/one_line.xml', 'wb') as f:
    f.write(b'\n'.join(lines[:2]) + b'\n' + b''.join(l.strip() for l in lines[2:-2]) + b'\n' + b'\n'.join(lines[-2:]))
# The twin of the file on one line: its sets one a line, as they are in the clean file.
with open(work + '/one_line_twin.xml', 'wb') as f:
    f.write(b'\n'.join(lines[:2]) + b'\n' + b'\n'.join(l.strip() for l in lines[2:-2]) + b'\n' + b'\n'.join(lines[-2:]))
EOF

# Elapsed and processor seconds and the exit code of one check.
measure() {
  local code=0
  /usr/bin/time -o "$work/time.txt" -f "%e %U %S" "$@" >/dev/null 2>&1 || code=$?
  read -r e u s < <(tail -1 "$work/time.txt")
  echo "$e $(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }') $code"
}
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

echo "Machine: $(nproc) cores; $(date '+%Y-%m-%d %H:%M'); load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Checker: $checker; second checker: ${second:--}; each time the median of $runs runs"
printf '%-20s %10s %5s %-16s %8s %8s %8s\n' file bytes exit checker seconds "cpu s" "vs twin"
declare -A secs=() cpu=() code=()
files="clean quote_left_open one_line_twin one_line"
checkers="first"
[ -n "$second" ] && checkers="first second"
for ((run = 1; run <= runs; run++)); do
  for f in $files; do
    for c in $checkers; do
      program="$checker"
      [ "$c" = second ] && program="$second"
      read -r e u x < <(measure "$program" hardware-sets "$work/$f.xml")
      secs[$f.$c]+=" $e"
      cpu[$f.$c]+=" $u"
      code[$f.$c]=$x
    done
  done
done
for f in $files; do
  twin=$f
  [ "$f" = quote_left_open ] && twin=clean
  [ "$f" = one_line ] && twin=one_line_twin
  for c in $checkers; do
    s="$(median "${secs[$f.$c]}")"
    t="$(median "${secs[$twin.$c]}")"
    printf '%-20s %10s %5s %-16s %8s %8s %8s\n' "$f" "$(stat -c %s "$work/$f.xml")" "${code[$f.$c]}" \
      "$([ "$c" = first ] && echo checker || echo "second checker")" "$s" "$(median "${cpu[$f.$c]}")" \
      "$(awk -v a="$s" -v b="$t" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }')"
  done
done
