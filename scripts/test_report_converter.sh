#!/usr/bin/env bash
# The converter's own leg: KaveloXmlReport on the JSON reports of real checks
# (the examples and every end-to-end fixture, checked as both types). The
# SARIF passes the SARIF validator, JUnit, code-quality and annotations are read
# back against the report (JUnit naming every unit by its key, as the checker
# does, read from the checked file), bad input leaves no output, the pre-commit hook runs
# through pre-commit, and the commands of docs/ci.md run as written.
# Usage: scripts/test_report_converter.sh [build folder, default build/test]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)"
"$root/scripts/install_report_test_tools.sh"
export PATH="$build:$PATH"
export DOTNET_SYSTEM_GLOBALIZATION_INVARIANT=1  # the validator needs no ICU then
python=/usr/bin/python3                          # Debian's, with Debian's JUnit reader
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*" >&2; failures=$((failures + 1)); }

echo "-- reports of real checks, converted and read back"
mkdir -p "$work/reports" "$work/sarif"
cd "$root"
n=0
check() {  # name, checker arguments...
  local name="$1"
  shift
  KaveloXmlCheck "$@" --format json --quiet --report "$work/reports/$name.json" >/dev/null || true
  [ -s "$work/reports/$name.json" ] || { fail "$name: no JSON report"; return; }
  n=$((n + 1))
}
check examples_articles hardware-articles examples/articles.xml
check examples_sets hardware-sets examples/sets.xml
check examples_sets_with_articles hardware-sets examples/sets.xml --articles examples/articles.xml
check examples_sets_with_sets hardware-sets examples/sets.xml --articles examples/sets.xml
check missing hardware-articles no/such/file.xml
for f in tests/cases/*/files/*.xml; do
  case_name="$(basename "$(dirname "$(dirname "$f")")")_$(basename "$f" .xml)"
  check "${case_name}_articles" hardware-articles "$f"
  check "${case_name}_sets" hardware-sets "$f"
done
for r in "$work"/reports/*.json; do
  name="$(basename "$r" .json)"
  out="$work/$name"
  KaveloXmlReport --to sarif "$r" --output "$work/sarif/$name.sarif" || fail "$name: sarif"
  KaveloXmlReport --to junit "$r" --output "$out.junit.xml" || fail "$name: junit"
  KaveloXmlReport --to codequality "$r" --output "$out.codequality.json" || fail "$name: codequality"
  KaveloXmlReport --to github --max-annotations 5 "$r" >"$out.annotations.txt" || fail "$name: github"
  KaveloXmlReport --to lines "$r" >"$out.lines.txt" || fail "$name: lines"
  $python "$root/report/converted_reports_check.py" "$r" "$out.junit.xml" "$out.codequality.json" \
    "$out.annotations.txt" 5 "$out.lines.txt" || fail "$name: read back"
done
echo "$n reports converted and read back"
# The regular expression docs/ci.md gives for the lines, and its editor task's copy, read every line.
$python - "$root/docs/ci.md" "$work"/*.lines.txt <<'PY' || fail "the regular expression of the lines in docs/ci.md"
import json, re, sys
doc = open(sys.argv[1], encoding="utf-8").read()
regexp = re.search(r"<!-- regexp of the lines -->\n```\n(.*)\n```", doc).group(1)
task = json.loads(re.search(r"```json\n(\{\n  \"version\": \"2.0.0\".*?)\n```", doc, re.S).group(1))
assert task["tasks"][0]["problemMatcher"]["pattern"]["regexp"] == regexp, "the task's copy differs"
n = 0
for path in sys.argv[2:]:
    for line in open(path, encoding="utf-8").read().splitlines():
        m = re.fullmatch(regexp, line)
        assert m and (m.group(6) or m.group(4) == "note"), line
        n += 1
print(f"{n} lines read by the regular expression of docs/ci.md")
PY

echo "-- SARIF validator"
# One file spoiled on purpose, to see the validator find an error.
sed 's/"startLine": [0-9]*/"startLine": 0/' "$work/sarif/examples_articles.sarif" >"$work/sarif/spoiled.sarif"
validator="$root/build/npm/node_modules/.bin/sarif-multitool"
"$validator" validate "$work"/sarif/*.sarif --output "$work/validation.sarif" --log ForceOverwrite \
  >"$work/validator.log" 2>&1 || { cat "$work/validator.log"; fail "the SARIF validator did not run"; }
$python - "$work/validation.sarif" <<'PY' || fail "SARIF validation"
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))["runs"][0].get("results", [])
def spoiled(r):
    return "spoiled.sarif" in json.dumps(r.get("locations", []))
errors = [r for r in results if r.get("level") == "error" and not spoiled(r)]
for r in errors:
    print("  ", r["ruleId"], r["message"].get("arguments"), file=sys.stderr)
caught = any(r.get("level") == "error" and spoiled(r) for r in results)
if not caught:
    print("the validator found no error in the spoiled file", file=sys.stderr)
print(f"{len(results)} validator findings, {len(errors)} errors (warnings: no informationUri, no $schema)")
sys.exit(1 if errors or not caught else 0)
PY

echo "-- bad input: exit code 2, a message, no output"
printf '%s' '{"tool": "KaveloXmlCheck", "version": "x", "formatVersion": 2}' >"$work/version.json"
sed 's/"formatVersion": 2/"formatVersion": 3/' "$work/reports/examples_articles.json" >"$work/format3.json"
KaveloXmlCheck hardware-articles examples/articles.xml --format json --quiet >"$work/quiet.json" || true
KaveloXmlCheck hardware-articles examples/articles.xml >"$work/text.json" || true
: >"$work/empty.json"
size=$(wc -c <"$work/reports/examples_sets_with_articles.json")
for cut in 1 100 $((size / 2)) $((size - 3)); do
  head -c "$cut" "$work/reports/examples_sets_with_articles.json" >"$work/cut_$cut.json"
done
for bad in version format3 quiet text empty cut_1 cut_100 cut_$((size / 2)) cut_$((size - 3)); do
  for to in sarif junit codequality github lines; do
    rm -f "$work/out"
    set +e
    KaveloXmlReport --to "$to" --output "$work/out" "$work/$bad.json" 2>"$work/err" >"$work/stdout"
    code=$?
    set -e
    [ "$code" = 2 ] || fail "$bad ($to): exit code $code"
    [ ! -e "$work/out" ] && [ ! -e "$work/out.partial" ] || fail "$bad ($to): an output file was written"
    [ -s "$work/err" ] && [ ! -s "$work/stdout" ] || fail "$bad ($to): no message, or something on standard output"
  done
done

echo "-- pre-commit hook"
repo="$work/hook_repo"
mkdir -p "$repo"
cp examples/articles.xml "$repo/bad.xml"
cp tests/cases/articles_clean/files/*.xml "$repo/"
printf '<?xml version="1.0"?>\n<project/>\n' >"$repo/other.xml"
(
  cd "$repo"
  git init -q && git add . 
  export PRE_COMMIT_HOME="$root/build/pre-commit"
  clean=$(ls ./*.xml | grep -v -e "/bad.xml$" -e "/other.xml$")
  pre-commit try-repo "$root" kavelo-xml-check --files $clean other.xml >"$work/hook_clean.log" 2>&1 \
    || { cat "$work/hook_clean.log"; exit 1; }
  if pre-commit try-repo "$root" kavelo-xml-check --files bad.xml >"$work/hook_bad.log" 2>&1; then exit 1; fi
  grep -q "hardware-articles: bad.xml" "$work/hook_bad.log"
  grep -q "^Record 01 (4:3) \[Code=\"NF-H100\"\]" "$work/hook_bad.log"
) || fail "pre-commit hook"
# The hook's arguments as docs/ci.md shows them: the committer sees the problems, not counts alone.
args=$(sed -n 's/^ *args: \[\(.*\)\]$/\1/p' docs/ci.md | tr -d ',')
[ -n "$args" ] || fail "docs/ci.md shows no arguments of the hook"
mkdir -p "$repo/hardware"
cp examples/articles.xml "$repo/hardware/articles.xml"
cp examples/sets.xml "$repo/sets.xml"
# shellcheck disable=SC2086
(cd "$repo" && KAVELO_XML_CHECK="$build/KaveloXmlCheck" python3 "$root/scripts/pre_commit_hook.py" $args sets.xml) \
  >"$work/hook_documented.log" 2>&1 && fail "the hook with the documented arguments passed the examples"
grep -q "^Set 3 (17:3) \[TX|Window|Nordfer|TT standard\]" "$work/hook_documented.log" \
  || fail "the hook with the documented arguments ($args) does not show the problems"

echo "-- docs/ci.md: the commands every pipeline runs, on the examples"
ci="$work/ci"
mkdir -p "$ci"
cp -r examples "$ci/"
awk '/<!-- commands of every pipeline -->/{take=1; next} take && /^```sh/{inside=1; next} inside && /^```/{exit} inside' \
  "$root/docs/ci.md" >"$work/ci.sh"
[ -s "$work/ci.sh" ] || fail "docs/ci.md has no commands block"
set +e
(cd "$ci" && bash -e "$work/ci.sh") >"$work/ci.log" 2>&1
code=$?
set -e
# The examples have refused units: the commands end with the checker's exit code 1.
[ "$code" = 1 ] || { cat "$work/ci.log"; fail "docs/ci.md commands: exit code $code, expected 1"; }
for f in kavelo-report.json kavelo.sarif kavelo-junit.xml kavelo-codequality.json; do
  [ -s "$ci/$f" ] || fail "docs/ci.md commands did not write $f"
done
grep -q '^::error file=examples/sets.xml,' "$work/ci.log" || fail "docs/ci.md commands wrote no annotations"
grep -q '^hardware-sets: examples/sets.xml' "$work/ci.log" || fail "docs/ci.md commands: no readable report in the log"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "report converter leg: 0 failed"
