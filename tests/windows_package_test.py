#!/usr/bin/env python3
"""Checks the Windows download made by scripts/package_windows.sh: the zip
holds the programs, README.txt with CR LF line breaks, the reference, the
schemas and the examples; what README.txt lists is what the zip holds; and
the Scoop and winget manifests parse and name the zip's real SHA-256, its
address and its version.

Usage: windows_package_test.py DIST [WEB_PAGE]
WEB_PAGE: the one-file page the zip must hold (absent: the zip holds none).
"""
import glob
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

import yaml

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def check_listing(readme, names):
    """The list under "What is in the folder" names each file and folder at
    the zip's top level, and nothing else; each file in a folder is named in
    its line."""
    section = readme.split("What is in the folder", 1)[1].split("\r\n\r\n\r\n", 1)[0]
    listed, descriptions = set(), {}
    for line in section.split("\r\n"):
        m = re.match(r"^  (\S+)  +(.*)$", line)
        if m:
            current = m.group(1).replace("\\", "/")
            listed.add(current)
            descriptions[current] = m.group(2)
        elif line.startswith("    ") and listed:
            descriptions[current] += " " + line.strip()
    top = {n.split("/")[0] + ("/" if "/" in n else "") for n in names}
    check(listed == top, f"README.txt lists {sorted(listed)}, the zip holds {sorted(top)}")
    for n in names:
        folder, _, base = n.rpartition("/")
        if folder and folder + "/" in descriptions and "examples" not in folder:
            check(base in descriptions[folder + "/"], f"README.txt does not say what {n} is")
    check("{page}" not in readme, "README.txt keeps a mark of its template")


def check_reference(page):
    """problems.html is a page of its own: headings, the tables, anchors to
    every code of the table at its top."""
    check(page.startswith("<!DOCTYPE html>") and "<table>" in page, "problems.html is not an HTML page with tables")
    for code in set(re.findall(r'href="#([A-Za-z]+)"', page)):
        check(f'id="{code}"' in page, f"problems.html links #{code}, which it does not hold")
    check("```" not in page and "| --- |" not in page, "problems.html holds Markdown that was not converted")


def check_batch_example(zip_path):
    """The batch file of README.txt, saved in a folder of its own, finds the
    checker on the PATH and says what its exit code means; without the
    checker on the PATH it says so, with cmd's 9009."""
    wine = "/usr/lib/wine/wine64"
    with zipfile.ZipFile(zip_path) as z:
        readme = z.read("README.txt").decode("utf-8")
        folder = tempfile.mkdtemp(prefix="kavelo-batch-")
        try:
            program = os.path.join(folder, "KaveloXmlCheck")
            z.extractall(program)
            batch = readme.split("\r\n  @echo off\r\n", 1)[1].split("\r\n\r\n", 1)[0]
            lines = ["@echo off"] + [line[2:] for line in batch.split("\r\n")]
            scripts = os.path.join(folder, "scripts")
            os.mkdir(scripts)
            with open(os.path.join(scripts, "check-articles.bat"), "w", encoding="ascii", newline="\r\n") as f:
                f.write("\n".join(lines) + "\n")
            shutil.copy(os.path.join(program, "examples", "articles.xml"), os.path.join(scripts, "articles.xml"))
            env = dict(os.environ, WINEDEBUG="-all")
            env.pop("KAVELO_XML_CHECK", None)

            def run(path):
                run_env = dict(env, WINEPATH=path) if path else env
                r = subprocess.run([wine, "cmd", "/c", "check-articles.bat", "articles.xml"], cwd=scripts,
                                   env=run_env, capture_output=True, timeout=300)
                return r.returncode, r.stdout.decode("utf-8", "replace")

            code, out = run("Z:" + program.replace("/", "\\"))
            # The example has refused articles: exit code 1.
            check(code == 1 and '"articles.xml" has refused articles or format errors' in out,
                  f"the batch example with the checker on the PATH: exit code {code}, output {out!r}")
            check(os.path.exists(os.path.join(scripts, "articles.xml.report.txt")),
                  "the batch example wrote no report file")
            code, out = run(None)
            # The build machine keeps the low eight bits of a Windows exit code.
            check(code == 9009 % 256 and "was not found" in out,
                  f"the batch example without the checker: exit code {code}, output {out!r}")
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    dist = sys.argv[1]
    zips = glob.glob(os.path.join(dist, "KaveloXmlCheck-*-windows-x64.zip"))
    check(len(zips) == 1, f"one zip expected in {dist}, found {zips}")
    if len(zips) != 1:
        return
    zip_path = zips[0]
    zip_name = os.path.basename(zip_path)
    version = zip_name[len("KaveloXmlCheck-"):-len("-windows-x64.zip")]
    sha256 = hashlib.sha256(open(zip_path, "rb").read()).hexdigest()

    with zipfile.ZipFile(zip_path) as z:
        names = set(z.namelist())
        for needed in ["KaveloXmlCheck.exe", "KaveloXmlReport.exe", "README.txt", "examples/articles.xml",
                       "examples/sets.xml", "problems.html", "report.schema.json", "version.schema.json",
                       "schemas/hardware-sets.xsd", "schemas/hardware-articles.xsd", "schemas/catalog.xml",
                       "schemas/editor-settings.json"]:
            check(needed in names, f"{needed} is not in the zip")
        page = sys.argv[2] if len(sys.argv) > 2 else None
        if page:
            check(z.read("KaveloXmlCheck.html") == open(page, "rb").read() if "KaveloXmlCheck.html" in names
                  else False, "the zip does not hold the page " + page)
        else:
            check("KaveloXmlCheck.html" not in names, "the zip holds a page nobody built")
        check_listing(z.read("README.txt").decode("utf-8"), names)
        check_reference(z.read("problems.html").decode("utf-8"))
        settings = json.loads(z.read("schemas/editor-settings.json"))
        check("/usr/share" not in json.dumps(settings), "the editor settings name the Debian package's folders")
        exe = z.read("KaveloXmlCheck.exe")
        check(exe[:2] == b"MZ", "KaveloXmlCheck.exe is not a Windows program")
        readme = z.read("README.txt")
        check(b"\n" not in readme.replace(b"\r\n", b""), "README.txt has line breaks other than CR LF")
        check(b"--report" in readme and b"PowerShell" in readme, "README.txt does not explain --report and PowerShell")

    check_batch_example(zip_path)

    scoop = json.load(open(os.path.join(dist, "scoop", "KaveloXmlCheck.json"), encoding="utf-8"))
    x64 = scoop["architecture"]["64bit"]
    check(scoop["version"] == version, f"Scoop version {scoop['version']} is not {version}")
    check(x64["hash"] == sha256, f"Scoop hash {x64['hash']} is not the zip's {sha256}")
    check(x64["url"].endswith("/" + zip_name), f"Scoop URL {x64['url']} does not name {zip_name}")
    check("KaveloXmlCheck.exe" in scoop["bin"], "Scoop bin does not list KaveloXmlCheck.exe")

    winget = {}
    for path in glob.glob(os.path.join(dist, "winget", "*.yaml")):
        manifest = yaml.safe_load(open(path, encoding="utf-8"))
        winget[manifest["ManifestType"]] = manifest
    check(set(winget) == {"version", "installer", "defaultLocale"}, f"winget manifests: {sorted(winget)}")
    for kind, manifest in winget.items():
        check(manifest["PackageIdentifier"] == "Kavelo.KaveloXmlCheck", f"winget {kind}: identifier")
        check(str(manifest["PackageVersion"]) == version, f"winget {kind}: version {manifest['PackageVersion']}")
    if "installer" in winget:
        installers = winget["installer"]["Installers"]
        check(len(installers) == 1, "winget: one installer expected")
        check(installers[0]["InstallerSha256"] == sha256.upper(),
              f"winget hash {installers[0]['InstallerSha256']} is not the zip's {sha256.upper()}")
        check(installers[0]["InstallerUrl"].endswith("/" + zip_name), "winget URL does not name the zip")
        for nested in winget["installer"]["NestedInstallerFiles"]:
            check(nested["RelativeFilePath"] in names, f"winget names {nested['RelativeFilePath']}, not in the zip")


main()
for f in failures:
    print("FAIL", f)
print("Windows package:", "FAILED" if failures else "ok")
sys.exit(1 if failures else 0)
