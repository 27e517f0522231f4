#!/usr/bin/env python3
"""Checks that the XSD of each kind of file agrees with the checker.

For every format-2 XML file given (fixtures and examples):
- a file the checker finds clean (no error, format error or warning) must
  validate against its XSD;
- every attribute that the checker refuses for its type, length, range,
  characters, a missing attribute or a value outside the list (and every
  value-outside-the-format format error) must make schema validation fail at
  the same element and attribute;
- and the other way round, every schema error must be something the checker
  reports at the same element and attribute (an error, a format error or a
  warning), unless it lies in a set or article the checker refuses, whose
  warnings are not reported.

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


UNIT_LINE = re.compile(r"^\S+ \d+ \((\d+):\d+\)")


def root_and_starts(path, units=None):
    """The root's attributes and the line where each element starts (and
    where each unit, a child of the root, starts)."""
    root = {}
    starts = []
    depth = [0]
    parser = xml.parsers.expat.ParserCreate()

    def start(name, attrs):
        if not starts:
            root.update(attrs)
            root["<name>"] = name
        elif depth[0] == 1 and units is not None:
            units.append(parser.CurrentLineNumber)
        starts.append(parser.CurrentLineNumber)
        depth[0] += 1

    def end(name):
        depth[0] -= 1

    parser.StartElementHandler = start
    parser.EndElementHandler = end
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
        units = []
        try:
            root, starts = root_and_starts(path, units)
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
        found = {(p["line"], p["attribute"]) for p in result["problems"]}
        refused = set()
        for p in result["problems"]:
            m = UNIT_LINE.match(p["unit"])
            if p["severity"] == "error" and p["kaveloSeverity"] == "error" and m:
                refused.add(int(m.group(1)))
        for line, attribute in sorted(errors - found):
            if max((u for u in units if u <= line), default=0) in refused:
                continue
            print(f"FAIL {path}: {kind}.xsd rejects {attribute or 'the element'} at line {line}, "
                  f"the checker reports nothing there")
            failures += 1
    print(f"xsd agreement: {checked} files, {matched} refused attributes found by the XSD too, {failures} failures")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
