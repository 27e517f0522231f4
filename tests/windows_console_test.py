#!/usr/bin/env python3
"""The Windows build in wine's console: the report's Romanian letters reach
the console unchanged whatever its code page, since the checker writes to a
console with the wide console write. wine runs headless on a terminal of its
own (a pseudo-terminal), which its console renders to as UTF-8; cmd sets the
console's code page with chcp, to 1250 and to 65001.

As a control, cmd's own type of a UTF-8 file shows that the code page is in
force: under 1250 its bytes come out as other letters.

Usage: windows_console_test.py KaveloXmlCheck.exe EXAMPLE_ARTICLES_XML
(WINEPREFIX from the environment)
"""
import os
import pty
import re
import shutil
import sys
import tempfile

WINE = "/usr/lib/wine/wine64"
NAME = "prețuri-ăâîșț.xml"
LETTERS = "litere: ăâîșț"


def run_in_console(folder, exe, code_page):
    command = (f"chcp {code_page} & type litere.txt & "
               f"{exe} --lang ro hardware-articles {NAME}")
    env = dict(os.environ, WINEDEBUG="-all", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execve(WINE, [WINE, "cmd", "/c", command], env)
    out = b""
    while True:
        try:
            data = os.read(fd, 65536)
        except OSError:  # the terminal is closed when the last program ends
            break
        if not data:
            break
        out += data
    os.close(fd)
    os.waitpid(pid, 0)
    text = out.decode("utf-8", "replace")
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text).replace("\r", "")
    return text.split("\n")


def main():
    exe, example = sys.argv[1], sys.argv[2]
    failures = []
    folder = tempfile.mkdtemp(prefix="kavelo-console-")
    try:
        shutil.copy(example, os.path.join(folder, NAME))
        with open(os.path.join(folder, "litere.txt"), "wb") as f:
            f.write((LETTERS + "\r\n").encode("utf-8"))
        windows_exe = "Z:" + os.path.abspath(exe).replace("/", "\\")
        for code_page in (1250, 65001):
            lines = run_in_console(folder, windows_exe, code_page)
            def expect(condition, what):
                if not condition:
                    failures.append(f"code page {code_page}: {what}")
            expect(f"Active code page: {code_page}" in lines, "chcp did not set the code page")
            # The control: bytes written as they are follow the code page.
            expect((LETTERS in lines) == (code_page == 65001), "type did not follow the code page")
            # The checker: right under every code page.
            expect(f"hardware-articles: {NAME}" in lines, "the file name's letters are wrong")
            expect(any(l.endswith("apare de 2 ori în fișier") for l in lines), "the Romanian message's letters are wrong")
            if failures:
                print("\n".join(lines))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for f in failures:
        print("FAIL", f)
    print("console under wine:", "FAILED" if failures else "ok (code pages 1250 and 65001)")
    sys.exit(1 if failures else 0)


main()
