#!/usr/bin/env python3
"""Reads converted reports back and compares them with the JSON report they
were made from: the JUnit file with Debian's JUnit reader (suites, cases,
failures, warnings, and each unit named by the checker's label without its
position), the code-quality list (its documented fields, one entry per
problem, unique fingerprints), the annotation lines (levels, cap) and the
compiler-style lines (one per problem, with its place, level and code).

Usage: converted_reports_check.py REPORT.json JUNIT.xml CODEQUALITY.json ANNOTATIONS.txt CAP LINES.txt
"""
import json
import re
import sys

from junitparser import Failure, JUnitXml


def files_of(report):
    files = [report["articles"]] if "articles" in report else []
    return files + [report]


def reported_path(file):
    path = file.replace("\\", "/")
    while path.startswith("./") and len(path) > 2:
        path = path[2:]
    return path


def check_junit(report, path, fail):
    xml = JUnitXml.fromfile(path)
    suites = list(xml)
    files = files_of(report)
    if len(suites) != len(files):
        fail(f"{len(suites)} test suites for {len(files)} files")
    for suite, f in zip(suites, files):
        if suite.name != reported_path(f["file"]):
            fail(f"suite {suite.name!r} for file {f['file']!r}")
        cases = list(suite)
        s = f["summary"]
        if len(cases) != s["units"] + 1:
            fail(f"{suite.name}: {len(cases)} test cases for {s['units']} units and the whole file")
        failures = sum(1 for c in cases for r in c.result if isinstance(r, Failure))
        expected = s["errors"] + s["formatErrors"] + (1 if f["fatal"] else 0)
        if failures != expected or suite.failures != expected:
            fail(f"{suite.name}: {failures} failures ({suite.failures} counted), expected {expected}")
        warnings = sum((c.system_out or "").count("\nwarning ") + (c.system_out or "").startswith("warning ")
                       for c in cases)
        if warnings != s["warnings"]:
            fail(f"{suite.name}: {warnings} warnings in system-out, expected {s['warnings']}")
        # The file is at hand: every unit is named by its element, ordinal and key, as the checker labels it.
        names = {c.name for c in cases}
        for p in f["problems"]:
            name = re.sub(r" \(\d+:\d+\)", "", p["unit"], count=1)
            if p["unit"] and name not in names:
                fail(f"{suite.name}: no test case named {name!r}")


def check_code_quality(report, path, fail):
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    problems = [p for f in files_of(report) for p in f["problems"]]
    if len(entries) != len(problems):
        fail(f"{len(entries)} code-quality entries for {len(problems)} problems")
    severities = {"info", "minor", "major", "critical", "blocker"}
    for e, p in zip(entries, problems):
        ok = (isinstance(e.get("description"), str) and e["description"] and e.get("check_name") == p["code"]
              and isinstance(e.get("fingerprint"), str) and e.get("severity") in severities
              and isinstance(e.get("location", {}).get("path"), str)
              and isinstance(e["location"].get("lines", {}).get("begin"), int) and e["location"]["lines"]["begin"] >= 1)
        if not ok:
            fail(f"code-quality entry without its documented fields: {e}")
    if len({e["fingerprint"] for e in entries}) != len(entries):
        fail("code-quality fingerprints are not unique")


def check_annotations(report, path, cap, fail):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    levels = [line.split(" ", 1)[0].split("::")[1] for line in lines if line.startswith("::")]
    if len(levels) != len(lines):
        fail("an annotation line is not a workflow command")
    problems = [p for f in files_of(report) for p in f["problems"]]
    errors = sum(1 for p in problems if p["severity"] != "warning")
    warnings = len(problems) - errors
    if levels.count("error") != min(errors, cap) or levels.count("warning") != min(warnings, cap):
        fail(f"{levels.count('error')} error and {levels.count('warning')} warning annotations "
             f"for {errors} errors and {warnings} warnings (cap {cap})")
    if levels.count("notice") != (1 if errors > cap or warnings > cap else 0):
        fail("the summary line of annotations past the cap is wrong")


def check_lines(report, path, fail):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    expected = []
    for f in files_of(report):
        file = re.escape(reported_path(f["file"]))
        if not f["checked"]:
            expected.append(rf"{file}: note: not checked: .*")
        for p in f["problems"]:
            where = f":{p['line']}" + (f":{p['column']}" if p["column"] else "") if p["line"] else ""
            level = "warning" if p["severity"] == "warning" else "error"
            expected.append(rf"{file}{where}: {level}: .* \[{p['code']}\]")
            if p["severity"] != "fatal":
                expected += [rf"{file}(:\d+:\d+)?: note: {re.escape(d)}" for d in p["details"]]
    if len(lines) != len(expected):
        fail(f"{len(lines)} lines for {len(expected)} problems and details")
    for line, pattern in zip(lines, expected):
        if not re.fullmatch(pattern, line):
            fail(f"line {line!r} is not {pattern!r}")


def main(argv):
    report_path, junit, code_quality, annotations, cap, lines = argv
    with open(report_path, encoding="utf-8") as f:
        report = json.load(f)
    failed = []

    def fail(message):
        failed.append(message)
        print(f"FAIL {report_path}: {message}", file=sys.stderr)

    check_junit(report, junit, fail)
    check_code_quality(report, code_quality, fail)
    check_annotations(report, annotations, int(cap), fail)
    check_lines(report, lines, fail)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
