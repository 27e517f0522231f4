#!/usr/bin/env bash
# Checks generated files of both kinds, clean and with about one mistake in a
# hundred units, and compares a digest of every report (text and JSON, in
# English and in Romanian) with the digests in large_reports.sha256, which
# were taken from the reports of a known good build. The files are generated
# on the spot and are the same on every run: articles files of 1 and 2 MB
# (about 2,400 and 4,900 records), sets files of 1 and 2 MB (about 280 and
# 550 sets), and a sets file checked against an articles file.
#
# Usage: large_reports.sh <checker> <generate_articles> <generate_sets> [--update]
# With --update it rewrites the digests from the reports of this build.
set -euo pipefail
checker="$(realpath "$1")"
gen_articles="$(realpath "$2")"
gen_sets="$(realpath "$3")"
digests="$(cd "$(dirname "$0")" && pwd)/large_reports.sha256"
update="${4:-}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$gen_articles" articles_clean.xml 1 0
"$gen_articles" articles_mistakes.xml 2 10
"$gen_sets" sets_clean.xml 1 0 2400
"$gen_sets" sets_mistakes.xml 2 10 4800
"$gen_sets" sets_catalog.xml 1 10 2400

# One line per report: its name, the exit code and the digest of standard output.
run() {
  local name="$1"
  shift
  local code=0
  "$checker" "$@" >"$name.out" || code=$?
  echo "$(sha256sum <"$name.out" | cut -d' ' -f1)  $name exit $code"
}

{
  for kind in articles sets; do
    type="hardware-$kind"
    run "${kind}_clean.text" "$type" "${kind}_clean.xml"
    run "${kind}_clean.json" "$type" "${kind}_clean.xml" --format json
    for lang in en ro; do
      run "${kind}_mistakes.$lang.text" "$type" "${kind}_mistakes.xml" --lang "$lang"
      run "${kind}_mistakes.$lang.json" "$type" "${kind}_mistakes.xml" --lang "$lang" --format json
    done
  done
  run sets_catalog.text hardware-sets sets_catalog.xml --articles articles_mistakes.xml
  run sets_catalog.json hardware-sets sets_catalog.xml --articles articles_mistakes.xml --format json
  run sets_catalog.quiet.json hardware-sets sets_catalog.xml --articles articles_mistakes.xml --format json --quiet
} >actual.sha256

if [ "$update" = "--update" ]; then
  cp actual.sha256 "$digests"
  echo "digests written to $digests"
  exit 0
fi
if ! diff -u "$digests" actual.sha256; then
  echo "FAIL: the reports of the generated files changed (lines with - expected, + obtained)"
  exit 1
fi
echo "OK: $(wc -l <actual.sha256) reports unchanged"
