#!/usr/bin/env python3
"""Checks that the XSD of each kind of file agrees with the checker.

For every format-2 XML file given (fixtures and examples):
- a file the checker finds clean (no error, format error or warning) must
  validate against its XSD;
- every attribute that the checker refuses for its type, length, range,
  characters, a missing attribute or a value outside the list (and every
  value-outside-the-format format error) must make schema validation fail at
  the same element and attribute.

The JSON reports of the checker are kept in the reports folder, for the
validation of the JSON outputs.

Usage: xsd_agreement.py <checker> <schemas folder> <reports folder> <xml file>...
"""
import json
import os
import re
import subprocess
import sys
import xml.parsers.expat

CODES = {"notANumber", "outOfRange", "tooLong", "missing", "notAnAcceptedValue", "flagValue",
         "notAllowedHere", "unknownAttribute", "valueNotInFormat", "oldValueNotInFormat"}
# Needed by some kinds of the element only (Qty by the rows of an article, not
# by the size-range row): a schema cannot tell those kinds apart.
BY_KIND = {("missing", "Qty")}

ERROR = re.compile(r"^.*?:(\d+): (?:element \S+: )?Schemas validity error : Element '([^']+)'"
                   r"(?:, attribute '([^']+)')?: (.*)$")
REQUIRED = re.compile(r"The attribute '([^']+)' is required but missing")


def root_and_starts(path):
    """The root's attributes and the line where each element starts."""
    root = {}
    starts = []
    parser = xml.parsers.expat.ParserCreate()

    def start(name, attrs):
        if not starts:
            root.update(attrs)
            root["<name>"] = name
        starts.append(parser.CurrentLineNumber)

    parser.StartElementHandler = start
    with open(path, "rb") as f:
        parser.ParseFile(f)
    return root, sorted(set(starts))


def schema_errors(schemas, xsd, path, starts):
    """(line where the element starts, attribute) of every schema error."""
    r = subprocess.run(["xmllint", "--noout", "--schema", os.path.join(schemas, xsd), path],
                       capture_output=True, text=True)
    found = set()
    for line in r.stderr.splitlines():
        m = ERROR.match(line)
        if not m:
            continue
        at = int(m.group(1))
        # xmllint names the line where the start tag ends; the checker the one where it starts.
        start = max((s for s in starts if s <= at), default=at)
        attribute = m.group(3)
        if attribute is None:
            req = REQUIRED.search(m.group(4))
            attribute = req.group(1) if req else ""
        found.add((start, attribute))
    return r.returncode == 0, found


def main():
    checker, schemas, reports, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    os.makedirs(reports, exist_ok=True)
    failures = 0
    checked = 0
    matched = 0
    for path in files:
        try:
            root, starts = root_and_starts(path)
        except xml.parsers.expat.ExpatError:
            continue
        content = root.get("Content")
        if root.get("<name>") != "Base" or root.get("FormatVersion") != "2" or \
                content not in ("HardwareSets", "HardwareArticles"):
            continue
        kind = "hardware-sets" if content == "HardwareSets" else "hardware-articles"
        valid, errors = schema_errors(schemas, kind + ".xsd", path, starts)
        report = os.path.join(reports, f"{checked:02d}-{os.path.basename(path)}.json")
        subprocess.run([checker, kind, path, "--format", "json", "--quiet", "--report", report], capture_output=True)
        with open(report, encoding="utf-8") as f:
            result = json.load(f)
        checked += 1
        if result["fatal"]:
            continue
        s = result["summary"]
        if s["errors"] == 0 and s["formatErrors"] == 0 and s["warnings"] == 0 and not valid:
            print(f"FAIL {path}: clean for the checker, but not valid for {kind}.xsd: {sorted(errors)}")
            failures += 1
        for p in result["problems"]:
            if p["code"] not in CODES or p["severity"] != "error" or (p["code"], p["attribute"]) in BY_KIND:
                continue
            if p["code"] in ("notAllowedHere", "unknownAttribute") and not p["attribute"]:
                continue
            key = (p["line"], p["attribute"])
            if key not in errors:
                print(f"FAIL {path}: the checker refuses {p['attribute']} at line {p['line']} ({p['code']}: "
                      f"{p['text']}), {kind}.xsd does not; schema errors: {sorted(errors)}")
                failures += 1
            else:
                matched += 1
    print(f"xsd agreement: {checked} files, {matched} refused attributes found by the XSD too, {failures} failures")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
