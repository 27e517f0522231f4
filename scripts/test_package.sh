#!/usr/bin/env bash
# Makes the Debian package from the given build folder, has lintian check it
# (no error, no warning), unpacks it into a scratch root and checks it: its
# name and version are the program's, it depends on the expat library with
# re-parse deferral, it holds both man pages, the schemas, the problem
# reference, the pipelines' guide, the README for users, the copyright and
# the Debian changelog, and the examples, and the packaged programs check the
# packaged examples with the same output as the programs of the build folder.
# Usage: scripts/test_package.sh <build folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
fail() { echo "FAIL package: $*" >&2; exit 1; }

rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
version="$("$build/KaveloXmlCheck" --version --format json | python3 -c 'import json, sys; print(json.load(sys.stdin)["version"])')"
deb="$build/package/kavelo-xml-check_${version/-/\~}-1_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in $build/package: $(ls "$build/package")"
dpkg-deb -f "$deb" Depends | grep -q 'libexpat1 (>= 2.5.0-1+deb12u3)' \
  || fail "the package does not depend on libexpat1 with re-parse deferral (2.5.0-1+deb12u3)"

# lintian: every error and warning fails; what it only informs about does not.
lintian_log="$build/package/lintian.log"
lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$lintian_log" 2>&1 \
  || { cat "$lintian_log" >&2; fail "lintian reports errors or warnings"; }
! grep -q '^[EW]: ' "$lintian_log" || { cat "$lintian_log" >&2; fail "lintian reports errors or warnings"; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
usr="$scratch/root/usr"
program="$usr/bin/KaveloXmlCheck"
[ -x "$program" ] || fail "no usr/bin/KaveloXmlCheck"
for name in KaveloXmlCheck KaveloXmlReport; do
  [ -x "$usr/bin/$name" ] || fail "no usr/bin/$name"
  gzip -t "$usr/share/man/man1/$name.1.gz" || fail "the man page of $name is not a gzip file"
done
# The converter's man page names every option of its --help.
for option in $("$build/KaveloXmlReport" --help | grep -o -- '--[a-z-]*' | sort -u); do
  zcat "$usr/share/man/man1/KaveloXmlReport.1.gz" | sed 's/\\-/-/g' | grep -q -- "$option" \
    || fail "the man page of KaveloXmlReport does not name $option"
done
doc="$usr/share/doc/kavelo-xml-check"
cmp -s "$doc/ci.md" "$root/docs/ci.md" || fail "the packaged ci.md differs from docs/ci.md"
cmp -s "$doc/README.md" "$root/packaging/debian/README.md" || fail "the packaged README is not the one for users"
cmp -s "$doc/copyright" "$root/packaging/debian/copyright" || fail "the packaged copyright differs"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -qF "kavelo-xml-check (${version/-/\~}-1)" \
  || fail "the Debian changelog is not of this version"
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
"$program" hardware-sets sets.xml --articles articles.xml --format json --quiet --report report.json >/dev/null \
  || true
for to in lines junit; do
  "$usr/bin/KaveloXmlReport" --to "$to" report.json > packaged.out || fail "the packaged KaveloXmlReport --to $to failed"
  "$build/KaveloXmlReport" --to "$to" report.json > built.out
  cmp -s packaged.out built.out || fail "KaveloXmlReport --to $to: output differs from the build's"
  runs=$((runs + 1))
done
echo "package: $(basename "$deb") checked by lintian and unpacked, $runs runs of the packaged programs as the build's"
