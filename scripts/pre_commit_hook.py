#!/usr/bin/env python3
"""Pre-commit hook: checks staged Kavelo hardware XML files with KaveloXmlCheck.

Each file is checked as what its root element says it is: Content="HardwareSets"
as hardware-sets, anything else as hardware-articles; without Content, a file
whose first unit is a Set is a sets file. XML files whose root element is not
Base are not hardware files and are left alone. KaveloXmlCheck must be on the
PATH, or named by the environment variable KAVELO_XML_CHECK.

Options before the files go to the checker: --articles FILE (for sets files),
--lang en|ro, --quiet.
"""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def file_type(path):
    """hardware-sets, hardware-articles, or None for an XML file of another kind."""
    depth = 0
    content = None
    try:
        for event, element in ElementTree.iterparse(path, events=("start", "end")):
            if event == "end":
                depth -= 1
                continue
            depth += 1
            if depth == 1:
                if element.tag != "Base":
                    return None
                content = element.get("Content")
                if content is not None:
                    break
            elif depth == 2:
                content = "HardwareSets" if element.tag == "Set" else "HardwareArticles"
                break
    except ElementTree.ParseError:
        if content is None and depth == 0:
            return "hardware-articles"  # unreadable: the checker says why
    return "hardware-sets" if content == "HardwareSets" else "hardware-articles"


def main(argv):
    options, articles, files = [], [], []
    i = 0
    while i < len(argv):
        arg = argv[i]
        if arg in ("--articles", "--lang") and i + 1 < len(argv):
            (articles if arg == "--articles" else options).extend([arg, argv[i + 1]])
            i += 2
            continue
        if arg == "--quiet":
            options.append(arg)
        else:
            files.append(arg)
        i += 1

    checker = os.environ.get("KAVELO_XML_CHECK") or shutil.which("KaveloXmlCheck")
    if not checker:
        print("KaveloXmlCheck is not on the PATH: install it, or name it in KAVELO_XML_CHECK", file=sys.stderr)
        return 2
    worst = 0
    for path in files:
        kind = file_type(path)
        if kind is None:
            continue
        args = [checker, kind, path] + (articles if kind == "hardware-sets" else []) + options
        sys.stdout.flush()
        worst = max(worst, subprocess.call(args))
    return worst


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
