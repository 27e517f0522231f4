#!/usr/bin/env bash
# Measures the checker against schema validation on generated files of both
# kinds, clean and with about one mistake in a hundred units, at the given
# size in MB (default 100). For every file it times, in one run, the
# checker's text report and JSON report, `xmllint --noout --stream` (parsing
# only) and `xmllint --noout --stream --schema` with the format's XSD, and
# prints each time, its ratio to the schema validation and the peak memory.
# The memory budget column is 32 MB plus 200 bytes per unit and 256 bytes per
# recorded problem. Last, the two-file flow: a sets file of that size checked
# against an articles file of that size (--articles), with its budget of 32 MB
# plus 200 bytes per unit of both files and 500 bytes per catalog article.
#
# Each command runs BENCH_RUNS times (default 3), the commands taking turns
# round by round, and the time shown is the median of its runs (the peak
# memory the largest): one run on a shared virtual machine moves by 20-40%.
#
# Usage: bench/run.sh [megabytes] [checker] [schema folder] [second checker]
# The checker is built as a release build in build/release unless another
# checker program is given (the generators are then taken from the checker's
# folder). The XSDs are docs/schemas/hardware-articles.xsd and
# hardware-sets.xsd unless another folder is given ("" for the default);
# without them the schema column stays empty. A second checker (another build,
# to compare builds in one run) is timed on the same files right after the
# first. The files are generated into a temporary folder, removed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mb="${1:-100}"

"$root/scripts/install_dependencies.sh"
for tool in xmllint:libxml2-utils /usr/bin/time:time; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${tool#*:}"
  fi
done
if [ -n "${2:-}" ]; then
  checker="$(realpath "$2")"
  build="$(dirname "$checker")"  # the generators are built beside it
else
  build="$root/build/release"
  "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DKAVELO_TESTS=OFF >/dev/null
  checker="$build/KaveloXmlCheck"
fi
schemas="$(realpath -m "${3:-$root/docs/schemas}")"
second=""
[ -n "${4:-}" ] && second="$(realpath "$4")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs a command with standard output to the given file; prints
# "seconds cpu-seconds peak-KiB exit-code" (cpu: user and system time, which
# other work on a shared machine disturbs less than the elapsed time).
measure() {
  local out="$1"
  shift
  local code=0
  /usr/bin/time -o "$work/time.txt" -f "%e %U %S %M" "$@" >"$out" 2>"$work/stderr.txt" || code=$?
  read -r e u s m < <(tail -1 "$work/time.txt")
  echo "$e $(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }') $m $code"
}

# The median of numbers given as words.
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Runs a command as measure does and adds its figures to those of what.
record() {
  local what="$1" out="$2"
  shift 2
  local e c m code
  read -r e c m code < <(measure "$out" "$@")
  all_secs[$what]+=" $e"
  all_cpu[$what]+=" $c"
  if [ -z "${peak[$what]:-}" ] || [ "$m" -gt "${peak[$what]}" ]; then peak[$what]=$m; fi
  codes[$what]=$code
}

# A number of the JSON report's summary.
summary() { grep -m1 "\"$2\":" "$1" | tr -dc '0-9'; }

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), " \
  "$(free -g | awk '/Mem:/ {print $2}') GB; $(date '+%Y-%m-%d %H:%M'); load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Checker: $checker: $("$checker" --version | head -1 | cut -d' ' -f1-2)"
[ -n "$second" ] && echo "Second checker: $second: $("$second" --version | head -1 | cut -d' ' -f1-2)"
echo "xmllint: $(xmllint --version 2>&1 | head -1)"
echo "Each time: the median of ${BENCH_RUNS:-3} runs, the commands taking turns; peak: the largest"
printf '%-18s %-28s %8s %9s %8s %9s %9s %10s\n' file command seconds "vs xsd" "cpu s" "cpu/xsd" "peak MB" \
  "budget MB"

# The medians of the recorded runs of every command.
medians() {
  for what in $whats parse xsd; do
    secs[$what]="-"
    cpu[$what]="-"
    [ -n "${all_secs[$what]:-}" ] || { peak[$what]="-"; continue; }
    secs[$what]="$(median "${all_secs[$what]}")"
    cpu[$what]="$(median "${all_cpu[$what]}")"
  done
}

# Prints a row per command: its time and processor time, their ratios to the
# schema validation's, its peak memory and, for the checker, the budget given.
rows() {
  local budget="$1" what label ratio ratiocpu mem
  for what in $whats parse xsd; do
    case "$what" in
      text) label="KaveloXmlCheck (text)" ;;
      json) label="KaveloXmlCheck --format json" ;;
      text2) label="second checker (text)" ;;
      json2) label="second checker --format json" ;;
      parse) label="xmllint --stream" ;;
      xsd) label="xmllint --stream --schema" ;;
    esac
    ratio="-"
    ratiocpu="-"
    if [ "${secs[xsd]}" != "-" ]; then
      ratio="$(awk -v a="${secs[$what]}" -v b="${secs[xsd]}" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }')"
      ratiocpu="$(awk -v a="${cpu[$what]}" -v b="${cpu[xsd]}" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }')"
    fi
    mem="-"
    [ "${peak[$what]}" != "-" ] && mem="$(awk -v k="${peak[$what]}" 'BEGIN { printf "%.1f", k / 1024 }')"
    printf '%-18s %-28s %8s %9s %8s %9s %9s %10s\n' "" "$label" "${secs[$what]}" "$ratio" "${cpu[$what]}" \
      "$ratiocpu" "$mem" \
      "$([ "${what:0:1}" = t ] || [ "${what:0:4}" = json ] && echo "$budget" || echo)"
  done
  printf '%-18s %-28s %8s %9s %8s\n' "" "json / text" \
    "$(awk -v a="${secs[json]}" -v b="${secs[text]}" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }')" "" \
    "$(awk -v a="${cpu[json]}" -v b="${cpu[text]}" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }')"
}

whats="text json"
[ -n "$second" ] && whats="text json text2 json2"

for kind in articles sets; do
  xsd="$schemas/hardware-$kind.xsd"
  for mistakes in 0 10; do
    name="${kind}_$([ "$mistakes" = 0 ] && echo clean || echo 1pct)"
    file="$work/$name.xml"
    "$build/generate_$kind" "$file" "$mb" "$mistakes"

    declare -A secs=() cpu=() peak=() all_secs=() all_cpu=() codes=()
    for ((run = 1; run <= ${BENCH_RUNS:-3}; run++)); do
      [ -f "$xsd" ] && record xsd /dev/null xmllint --noout --stream --schema "$xsd" "$file"
      record parse /dev/null xmllint --noout --stream "$file"
      record text /dev/null "$checker" "hardware-$kind" "$file"
      record json "$work/report.json" "$checker" "hardware-$kind" "$file" --format json
      if [ -n "$second" ]; then
        record text2 /dev/null "$second" "hardware-$kind" "$file"
        record json2 /dev/null "$second" "hardware-$kind" "$file" --format json
      fi
    done
    medians
    code="${codes[text]}"

    units="$(summary "$work/report.json" units)"
    problems=$(($(summary "$work/report.json" errors) + $(summary "$work/report.json" formatErrors) +
      $(summary "$work/report.json" warnings)))
    budget="$(awk -v u="$units" -v p="$problems" 'BEGIN { printf "%.1f", 32 + (200 * u + 256 * p) / 1048576 }')"
    echo "$name: $(stat -c %s "$file") bytes, $units units, $problems problems, exit code $code"
    rows "$budget"
    rm -f "$file" "$work/report.json"
    unset secs cpu peak all_secs all_cpu codes
  done
done

# The two-file flow: a sets file checked against an articles file of the same
# size (--articles), with about one mistake in a hundred units each; the
# articles become the catalog the sets are checked against. The schema rows
# validate (parse) both files, one after the other.
articles="$work/pair_articles.xml"
sets="$work/pair_sets.xml"
"$build/generate_articles" "$articles" "$mb" 10
"$build/generate_sets" "$sets" "$mb" 10 "$(grep -c '<Record ' "$articles")"
declare -A secs=() cpu=() peak=() all_secs=() all_cpu=() codes=()
for ((run = 1; run <= ${BENCH_RUNS:-3}; run++)); do
  if [ -f "$schemas/hardware-articles.xsd" ] && [ -f "$schemas/hardware-sets.xsd" ]; then
    record xsd /dev/null bash -c 'xmllint --noout --stream --schema "$1" "$2" >/dev/null 2>&1;
      xmllint --noout --stream --schema "$3" "$4"' xsd "$schemas/hardware-articles.xsd" "$articles" \
      "$schemas/hardware-sets.xsd" "$sets"
  fi
  record parse /dev/null bash -c 'xmllint --noout --stream "$1" >/dev/null 2>&1; xmllint --noout --stream "$2"' \
    parse "$articles" "$sets"
  record text /dev/null "$checker" hardware-sets "$sets" --articles "$articles"
  record json "$work/report.json" "$checker" hardware-sets "$sets" --articles "$articles" --format json
  if [ -n "$second" ]; then
    record text2 /dev/null "$second" hardware-sets "$sets" --articles "$articles"
    record json2 /dev/null "$second" hardware-sets "$sets" --articles "$articles" --format json
  fi
done
medians
# The report's first summary is the sets', the second the articles'.
nth() { grep "\"$2\":" "$1" | sed -n "${3}p" | tr -dc '0-9'; }
setUnits="$(nth "$work/report.json" units 1)"
articleUnits="$(nth "$work/report.json" units 2)"
catalog="$(nth "$work/report.json" accepted 2)"
problems=0
for n in 1 2; do
  for k in errors formatErrors warnings; do problems=$((problems + $(nth "$work/report.json" $k $n))); done
done
# The budget of the two-file flow: 32 MB plus 200 bytes per unit of both
# files and 500 bytes per article of the catalog (the accepted articles).
budget="$(awk -v u="$((setUnits + articleUnits))" -v a="$catalog" \
  'BEGIN { printf "%.1f", 32 + (200 * u + 500 * a) / 1048576 }')"
echo "articles+sets_1pct: $(stat -c %s "$articles") + $(stat -c %s "$sets") bytes, $articleUnits articles" \
  "($catalog in the catalog) + $setUnits sets, $problems problems, exit code ${codes[text]}"
rows "$budget"
