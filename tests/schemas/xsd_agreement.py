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

Besides the files given, it writes one file of each kind that uses every
form the XSD accepts besides the plain values: every value of every list
(the XML codes and the codes Kavelo stores), blank optional values, and every
ignored, withdrawn or older-export attribute with the value Kavelo passes
over. The checker must find those clean, and the XSD must accept them.

The JSON reports of the checker are kept in the reports folder, for the
validation of the JSON outputs.

Usage: xsd_agreement.py <checker> <schemas folder> <reports folder> <xml file>...
"""
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
import xml.parsers.expat
from xml.sax.saxutils import quoteattr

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


XS = "{http://www.w3.org/2001/XMLSchema}"
# The value each named type of the XSD passes over without a word.
SILENT = {"empty": "", "blank": " ", "xs:string": "2024-05-01 10:00"}


def accepted_forms(xsd):
    """Per element name: [(attribute, value)] for every enumeration value,
    and for every attribute of a named type its silent value."""
    forms = {}
    for element in ET.parse(xsd).iter(XS + "element"):
        pairs = forms.setdefault(element.get("name"), [])
        complex_type = element.find(XS + "complexType")
        if complex_type is None:
            continue
        for attribute in complex_type.findall(XS + "attribute"):
            name = attribute.get("name")
            if attribute.get("type") in SILENT:
                pairs.append((name, SILENT[attribute.get("type")]))
            for e in attribute.iter(XS + "enumeration"):
                pairs.append((name, e.get("value")))
            if any(m.get("memberTypes") == "blank" for m in attribute.iter(XS + "union")):
                pairs.append((name, " "))
            # A checkbox that takes other characters than X for yes.
            if any("[!-~" in p.get("value") for p in attribute.iter(XS + "pattern")):
                pairs.append((name, " 1 "))
    return forms


def attributes(fixed, pair=None):
    """The fixed attributes, the pair's attribute taking the place of one of
    them of the same name."""
    values = dict(fixed)
    if pair:
        values[pair[0]] = pair[1]
    return "".join(f" {n}={quoteattr(v)}" for n, v in values.items())


def every_form_articles(forms):
    lines = []
    for n, pair in enumerate(forms["Record"]):
        lines.append(f"  <Record{attributes({'Code': f'F{n:03d}', 'MU': 'pcs', 'ConsumptionCategory': 'FER'}, pair)}/>")
    return "\n".join(lines)


def every_form_sets(forms):
    rows = ['    <SetRecord Code="XY" MinX="300" MaxX="1600" MinY="400" MaxY="2400"/>']
    # A row of an article needs its code and quantity, a cam lock its index.
    for n, pair in enumerate(p for p in forms["SetRecord"] if p[0] not in ("Code", "Qty")):
        rows.append(f"    <SetRecord{attributes({'ItemNo': str(n + 1), 'Code': f'NF-H{n:03d}', 'Qty': '1'}, pair)}/>")
    locks = [f"        <CamLocksRecord{attributes({'DimensionIndex': str(n), 'Code': 'NF-B10'}, pair)}/>"
             for n, pair in enumerate(p for p in forms["CamLocksRecord"] if p[0] != "DimensionIndex")]
    rows.append('    <SetRecord Code="NF-E600" Qty="1">\n      <CamLocks>\n' + "\n".join(locks) +
                "\n      </CamLocks>\n    </SetRecord>")
    # The rows in a set of an opening with a hand, which rows for one hand need;
    # the forms of the set's own attributes in sets of two rows each.
    sets = ['  <Set Opening="TTX" WD="Window" Mark="Nordfer" HardwareSet="Rows">\n' + "\n".join(rows) + "\n  </Set>"]
    for n, pair in enumerate(forms["Set"]):
        key = {"Opening": "TTX", "WD": "Window", "Mark": "Nordfer", "HardwareSet": f"S{n:03d}"}
        sets.append(f"  <Set{attributes(key, pair)}>\n" + rows[0] + '\n    <SetRecord ItemNo="1" Code="NF-H100" Qty="1"/>' + "\n  </Set>")
    return "\n".join(sets)


def write_every_form_files(schemas, folder):
    paths = []
    for kind, content, body in (("hardware-sets", "HardwareSets", every_form_sets),
                                ("hardware-articles", "HardwareArticles", every_form_articles)):
        forms = accepted_forms(os.path.join(schemas, kind + ".xsd"))
        path = os.path.join(folder, f"every-form-{kind}.xml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<Base FormatVersion="2" Content="{content}"'
                    f'{attributes(p for p in forms["Base"] if p[0] not in ("FormatVersion", "Content"))}>\n{body(forms)}\n</Base>\n')
        paths.append(path)
    return paths


def main():
    checker, schemas, reports, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    os.makedirs(reports, exist_ok=True)
    every_form = write_every_form_files(schemas, reports)
    files = files + every_form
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
            if path in every_form:
                print(f"FAIL {path}: fatal for the checker: {result['fatalHeading']}")
                failures += 1
            continue
        s = result["summary"]
        if path in every_form and (s["errors"] or s["formatErrors"] or s["warnings"]):
            print(f"FAIL {path}: it uses only forms the XSD accepts silently, but the checker reports "
                  f"{[(p['line'], p['attribute'], p['text']) for p in result['problems']]}")
            failures += 1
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
