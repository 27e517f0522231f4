#!/usr/bin/env python3
"""Checks the Windows download made by scripts/package_windows.sh: the zip
holds the programs, README.txt with CR LF line breaks and the examples, and
the Scoop and winget manifests parse and name the zip's real SHA-256, its
address and its version.

Usage: windows_package_test.py DIST
"""
import glob
import hashlib
import json
import os
import sys
import zipfile

import yaml

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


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
                       "examples/sets.xml"]:
            check(needed in names, f"{needed} is not in the zip")
        exe = z.read("KaveloXmlCheck.exe")
        check(exe[:2] == b"MZ", "KaveloXmlCheck.exe is not a Windows program")
        readme = z.read("README.txt")
        check(b"\n" not in readme.replace(b"\r\n", b""), "README.txt has line breaks other than CR LF")
        check(b"--report" in readme and b"PowerShell" in readme, "README.txt does not explain --report and PowerShell")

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
