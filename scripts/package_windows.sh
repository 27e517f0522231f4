#!/usr/bin/env bash
# Makes the Windows download: dist/KaveloXmlCheck-<version>-windows-x64.zip
# (KaveloXmlCheck.exe, KaveloXmlReport.exe, README.txt for Windows users and
# the examples), and from that very zip the Scoop manifest
# (dist/scoop/KaveloXmlCheck.json) and the winget manifests (dist/winget/),
# their URL and SHA-256 filled in. The version is the exe's own, read from
# its --version --format json under wine.
#
# Usage: scripts/package_windows.sh [URL_BASE]
# URL_BASE is the address of the folder the zip is published in; the
# default, http://localhost:8000/, serves a local trial of the manifests
# (python3 -m http.server -d dist).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
url_base="${1:-http://localhost:8000/}"
case "$url_base" in */) ;; *) url_base="$url_base/" ;; esac
build="$root/build/windows"
dist="${KAVELO_DIST:-$root/dist}"  # the tests make theirs elsewhere
"$root/scripts/build_windows.sh" "$build" >/dev/null

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
version_json="$(/usr/lib/wine/wine64 "$build/app/KaveloXmlCheck.exe" --version --format json 2>/dev/null)"
version="$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["version"])' "$version_json")"
name="KaveloXmlCheck-$version-windows-x64"
zip="$dist/$name.zip"
mkdir -p "$dist"

python3 - "$zip" "$root" "$build/app" <<'PY'
# The zip, made the same way each time: fixed order, fixed dates, README.txt
# with CR LF line breaks.
import sys, zipfile
zip_path, root, app = sys.argv[1:]
entries = [
    ("KaveloXmlCheck.exe", f"{app}/KaveloXmlCheck.exe", False),
    ("KaveloXmlReport.exe", f"{app}/KaveloXmlReport.exe", False),
    ("README.txt", f"{root}/packaging/README-windows.txt", True),
    ("examples/articles.xml", f"{root}/examples/articles.xml", False),
    ("examples/sets.xml", f"{root}/examples/sets.xml", False),
]
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name, path, text in entries:
        data = open(path, "rb").read()
        if text:
            data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
        info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        z.writestr(info, data)
PY

sha256="$(sha256sum "$zip" | cut -d' ' -f1)"
url="$url_base$name.zip"
fill() { # template output
  sed -e "s|@VERSION@|$version|g" -e "s|@URL_BASE@|$url_base|g" -e "s|@URL@|$url|g" \
    -e "s|@SHA256@|$sha256|g" -e "s|@SHA256_UPPER@|${sha256^^}|g" "$1" >"$2"
}
mkdir -p "$dist/scoop" "$dist/winget"
fill "$root/packaging/scoop/KaveloXmlCheck.json.in" "$dist/scoop/KaveloXmlCheck.json"
for t in "$root"/packaging/winget/*.yaml.in; do
  fill "$t" "$dist/winget/$(basename "${t%.in}")"
done
echo "$zip"
echo "SHA-256 $sha256"
