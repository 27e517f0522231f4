#!/usr/bin/env bash
# Makes the Windows download: dist/KaveloXmlCheck-<version>-windows-x64.zip
# (KaveloXmlCheck.exe, KaveloXmlReport.exe, README.txt for Windows users, the
# reference of the problems as an HTML page, the XSDs with their catalog and
# editor settings, the JSON Schemas, the examples, and the one-file web page
# dist/web/KaveloXmlCheck.html, made by scripts/build_web.sh when missing), and
# from that very zip the Scoop manifest (dist/scoop/KaveloXmlCheck.json) and
# the winget manifests (dist/winget/), their URL and SHA-256 filled in. The
# version is the exe's own, read from its --version --format json under wine.
#
# Usage: scripts/package_windows.sh [URL_BASE]
# URL_BASE is the address of the folder the zip is published in; the
# default, http://localhost:8000/, serves a local trial of the manifests
# (python3 -m http.server -d dist). KAVELO_WEB_PAGE names another one-file
# page to pack (an empty value packs none).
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

# The one-file page belongs in the download: made here when nobody has made
# it yet (unless KAVELO_WEB_PAGE says which page, or none).
if [ -z "${KAVELO_WEB_PAGE+set}" ] && [ ! -f "$root/dist/web/KaveloXmlCheck.html" ]; then
  "$root/scripts/build_web.sh" >/dev/null
fi
web_page="${KAVELO_WEB_PAGE-$root/dist/web/KaveloXmlCheck.html}"
[ -n "$web_page" ] && [ -f "$web_page" ] || web_page=""

# Debian's own Python, with python3-markdown (scripts/install_dependencies.sh).
/usr/bin/python3 - "$zip" "$root" "$build/app" "$web_page" <<'PY'
# The zip, made the same way each time: fixed order, fixed dates, text files
# with CR LF line breaks. README.txt keeps its lines marked "{page}" only when
# the page is in the zip.
import html, re, sys, zipfile
import markdown
zip_path, root, app, web_page = sys.argv[1:]

def reference():
    text = open(f"{root}/docs/problems.md", encoding="utf-8").read()
    body = markdown.markdown(text, extensions=["tables", "fenced_code"], output_format="html")
    title = html.escape(re.search(r"^# (.*)$", text, re.M).group(1))
    return (f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
body {{ font-family: Segoe UI, Arial, sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em; line-height: 1.45; }}
pre {{ background: #f4f4f4; padding: .6em; overflow-x: auto; }}
code {{ font-family: Consolas, monospace; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #ccc; padding: .2em .6em; text-align: left; }}
h2 {{ border-top: 1px solid #ccc; padding-top: .6em; }}
</style>
</head>
<body>
{body}
</body>
</html>
""").encode("utf-8")

def readme():
    lines = []
    for line in open(f"{root}/packaging/README-windows.txt", encoding="utf-8").read().split("\n"):
        if line.startswith("{page}"):
            if not web_page:
                continue
            line = line[len("{page}"):]
        lines.append(line)
    return "\n".join(lines).encode("utf-8")

def editor_settings():
    # The settings name the schemas where the Debian package puts them; in
    # the zip they name the folder README.txt unpacks it into.
    text = open(f"{root}/docs/schemas/editor-settings.json", encoding="utf-8").read()
    return text.replace("/usr/share/kavelo-xml-check/", "C:/Kavelo/KaveloXmlCheck/").encode("utf-8")

def file(path):
    return open(path, "rb").read()

entries = [
    ("KaveloXmlCheck.exe", file(f"{app}/KaveloXmlCheck.exe"), False),
    ("KaveloXmlReport.exe", file(f"{app}/KaveloXmlReport.exe"), False),
    ("README.txt", readme(), True),
]
if web_page:
    entries.append(("KaveloXmlCheck.html", file(web_page), False))
entries += [
    ("problems.html", reference(), True),
    ("report.schema.json", file(f"{root}/docs/report.schema.json"), True),
    ("version.schema.json", file(f"{root}/docs/version.schema.json"), True),
    ("schemas/hardware-sets.xsd", file(f"{root}/docs/schemas/hardware-sets.xsd"), True),
    ("schemas/hardware-articles.xsd", file(f"{root}/docs/schemas/hardware-articles.xsd"), True),
    ("schemas/catalog.xml", file(f"{root}/docs/schemas/catalog.xml"), True),
    ("schemas/editor-settings.json", editor_settings(), True),
    ("examples/articles.xml", file(f"{root}/examples/articles.xml"), False),
    ("examples/sets.xml", file(f"{root}/examples/sets.xml"), False),
]
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name, data, text in entries:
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
