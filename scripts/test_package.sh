#!/usr/bin/env bash
# Makes the Debian package from the given build folder, unpacks it into a
# scratch root and checks it: its name and version are the program's, it
# depends on the expat library, it holds the man page, the schemas, the
# problem reference and the examples, and the packaged program checks the
# packaged examples with the same output as the program of the build folder.
# Usage: scripts/test_package.sh <build folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
fail() { echo "FAIL package: $*" >&2; exit 1; }

rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
version="$("$build/KaveloXmlCheck" --version --format json | python3 -c 'import json, sys; print(json.load(sys.stdin)["version"])')"
deb="$build/package/kavelo-xml-check_${version/-/\~}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in $build/package: $(ls "$build/package")"
dpkg-deb -f "$deb" Depends | grep -q 'libexpat1' || fail "the package does not depend on libexpat1"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
usr="$scratch/root/usr"
program="$usr/bin/KaveloXmlCheck"
[ -x "$program" ] || fail "no usr/bin/KaveloXmlCheck"
gzip -t "$usr/share/man/man1/KaveloXmlCheck.1.gz" || fail "the man page is not a gzip file"
for f in hardware-sets.xsd hardware-articles.xsd; do
  cmp -s "$usr/share/kavelo-xml-check/schemas/$f" "$root/docs/schemas/$f" || fail "the packaged $f differs from docs/schemas"
done
for f in catalog.xml editor-settings.json; do
  [ -f "$usr/share/kavelo-xml-check/schemas/$f" ] || fail "no schemas/$f"
done
for f in report.schema.json version.schema.json; do
  cmp -s "$usr/share/kavelo-xml-check/$f" "$root/docs/$f" || fail "the packaged $f differs from docs"
done
cmp -s "$usr/share/doc/kavelo-xml-check/problems.md" "$root/docs/problems.md" || fail "the packaged problems.md differs"

# The packaged program on the packaged examples, beside the build's on the same files.
mkdir "$scratch/run"
cp "$usr/share/doc/kavelo-xml-check/examples/"*.xml "$scratch/run/"
cd "$scratch/run"
runs=0
while IFS= read -r line; do
  read -r -a args <<< "$line"
  set +e
  "$program" "${args[@]}" > packaged.out 2>&1; packaged=$?
  "$build/KaveloXmlCheck" "${args[@]}" > built.out 2>&1; built=$?
  set -e
  [ "$packaged" = "$built" ] || fail "exit code $packaged, the build's $built: ${args[*]}"
  cmp -s packaged.out built.out || fail "output differs from the build's: ${args[*]}"
  [ -s packaged.out ] || fail "no output: ${args[*]}"
  runs=$((runs + 1))
done <<'EOF_RUNS'
hardware-articles articles.xml
hardware-sets sets.xml --articles articles.xml
hardware-sets sets.xml --format json --lang ro
--version --format json
EOF_RUNS
echo "package: $(basename "$deb") checked, $runs runs of the packaged program as the build's"
