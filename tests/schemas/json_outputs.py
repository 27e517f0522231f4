#!/usr/bin/env python3
"""Validates every JSON output of the end-to-end cases against its JSON Schema:
the standard output of each case run with --format json (the report, or the
version object with --version) and every .json file the case expects. Also
checks that the problem reference has a section, headed by its own anchor,
for exactly the codes the report's schema allows.

Usage: json_outputs.py <docs folder> <cases folder> [more JSON files...]
"""
import json
import os
import re
import sys

from jsonschema import Draft202012Validator


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def main():
    docs, cases, extra = sys.argv[1], sys.argv[2], sys.argv[3:]
    schemas = {}
    for name in ("report", "version"):
        schema = load(os.path.join(docs, name + ".schema.json"))
        Draft202012Validator.check_schema(schema)
        schemas[name] = Draft202012Validator(schema)
    failures = 0
    codes = set(schemas["report"].schema["$defs"]["code"]["enum"])
    with open(os.path.join(docs, "problems.md"), encoding="utf-8") as f:
        sections = set(re.findall(r'^<a id="([A-Za-z0-9]+)"></a>\n\n## \1$', f.read(), re.M))
    for code in sorted(codes - sections):
        print(f"FAIL problems.md has no section for the code {code}")
        failures += 1
    for code in sorted(sections - codes):
        print(f"FAIL problems.md has a section for {code}, which report.schema.json does not allow")
        failures += 1
    outputs = []
    for case in sorted(os.listdir(cases)):
        folder = os.path.join(cases, case)
        args_path = os.path.join(folder, "args")
        args = open(args_path, encoding="utf-8").read().split("\n") if os.path.exists(args_path) else []
        lowered = [a.lower() for a in args]
        json_format = "--format=json" in lowered or any(
            a == "--format" and i + 1 < len(lowered) and lowered[i + 1] == "json" for i, a in enumerate(lowered))
        stdout = os.path.join(folder, "stdout")
        if json_format and os.path.exists(stdout) and os.path.getsize(stdout) > 0:
            outputs.append((stdout, "version" if "--version" in lowered else "report"))
        expected = os.path.join(folder, "expected")
        if os.path.isdir(expected):
            for name in sorted(os.listdir(expected)):
                if name.endswith(".json"):
                    outputs.append((os.path.join(expected, name), "report"))
    outputs += [(path, "report") for path in extra]
    for path, kind in outputs:
        errors = sorted(schemas[kind].iter_errors(load(path)), key=lambda e: list(e.path))
        for e in errors:
            print(f"FAIL {path}: {'/'.join(str(p) for p in e.path)}: {e.message}")
        failures += len(errors)
    print(f"json outputs: {len(outputs)} validated, {failures} failures")
    return 1 if failures or not outputs else 0


if __name__ == "__main__":
    sys.exit(main())
