#!/usr/bin/env bash
# Measures the checker against schema validation on generated files of both
# kinds, clean and with about one mistake in a hundred units, at the given
# size in MB (default 100). For every file it times, in one run, the
# checker's text report and JSON report, `xmllint --noout --stream` (parsing
# only) and `xmllint --noout --stream --schema` with the format's XSD, and
# prints each time, its ratio to the schema validation and the peak memory.
# The memory budget column is 32 MB plus 200 bytes per unit and 256 bytes per
# recorded problem.
#
# Usage: bench/run.sh [megabytes] [work folder]
# The generated files go to the work folder (default: a temporary folder,
# removed at the end). The checker is built as a release build in build/release.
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
build="$root/build/release"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DKAVELO_TESTS=OFF >/dev/null

if [ -n "${2:-}" ]; then
  work="$2"
  mkdir -p "$work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi

# Runs a command with standard output to the given file; prints
# "seconds peak-KiB exit-code".
measure() {
  local out="$1"
  shift
  local code=0
  /usr/bin/time -o "$work/time.txt" -f "%e %M" "$@" >"$out" 2>"$work/stderr.txt" || code=$?
  echo "$(tail -1 "$work/time.txt") $code"
}

# A number of the JSON report's summary.
summary() { grep -m1 "\"$2\":" "$1" | tr -dc '0-9'; }

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), " \
  "$(free -g | awk '/Mem:/ {print $2}') GB; $(date '+%Y-%m-%d %H:%M'); load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Checker: $("$build/KaveloXmlCheck" --version | head -1)"
echo "xmllint: $(xmllint --version 2>&1 | head -1)"
printf '%-18s %-28s %8s %9s %9s %10s\n' file command seconds "vs xsd" "peak MB" "budget MB"

for kind in articles sets; do
  xsd="$root/docs/schemas/hardware-$kind.xsd"
  for mistakes in 0 10; do
    name="${kind}_$([ "$mistakes" = 0 ] && echo clean || echo 1pct)"
    file="$work/$name.xml"
    "$build/generate_$kind" "$file" "$mb" "$mistakes"

    declare -A secs=() peak=()
    read -r secs[xsd] peak[xsd] _ < <(if [ -f "$xsd" ]; then
      measure /dev/null xmllint --noout --stream --schema "$xsd" "$file"
    else echo "- - -"; fi)
    read -r secs[parse] peak[parse] _ < <(measure /dev/null xmllint --noout --stream "$file")
    read -r secs[text] peak[text] code < <(measure /dev/null "$build/KaveloXmlCheck" "hardware-$kind" "$file")
    read -r secs[json] peak[json] _ < <(measure "$work/report.json" "$build/KaveloXmlCheck" "hardware-$kind" "$file" \
      --format json)

    units="$(summary "$work/report.json" units)"
    problems=$(($(summary "$work/report.json" errors) + $(summary "$work/report.json" formatErrors) +
      $(summary "$work/report.json" warnings)))
    budget="$(awk -v u="$units" -v p="$problems" 'BEGIN { printf "%.1f", 32 + (200 * u + 256 * p) / 1048576 }')"
    echo "$name: $(stat -c %s "$file") bytes, $units units, $problems problems, exit code $code"
    for what in text json parse xsd; do
      case "$what" in
        text) label="KaveloXmlCheck (text)" ;;
        json) label="KaveloXmlCheck --format json" ;;
        parse) label="xmllint --stream" ;;
        xsd) label="xmllint --stream --schema" ;;
      esac
      ratio="-"
      if [ "${secs[xsd]}" != "-" ]; then
        ratio="$(awk -v a="${secs[$what]}" -v b="${secs[xsd]}" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }')"
      fi
      mem="-"
      [ "${peak[$what]}" != "-" ] && mem="$(awk -v k="${peak[$what]}" 'BEGIN { printf "%.1f", k / 1024 }')"
      printf '%-18s %-28s %8s %9s %9s %10s\n' "" "$label" "${secs[$what]}" "$ratio" "$mem" \
        "$([ "${what:0:1}" = t ] || [ "$what" = json ] && echo "$budget" || echo)"
    done
    printf '%-18s %-28s %8s\n' "" "json / text" \
      "$(awk -v a="${secs[json]}" -v b="${secs[text]}" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }')"
    rm -f "$file" "$work/report.json"
    unset secs peak
  done
done
