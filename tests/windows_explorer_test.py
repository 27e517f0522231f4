#!/usr/bin/env python3
"""The Windows build started as Explorer starts it: alone on a console of its
own, with a dropped file as its only argument, or with none (a
double-click). wine runs the exe straight on a terminal of its own (a
pseudo-terminal), which gives it a console no other process shares, as
Explorer's new window does; the test reads what the window shows and presses
Enter when the program asks for it.

Each case expects what a command line with the type says for the same file
(the type its root's Content declares), then an empty line and the request
for Enter; the program must still be running when the request is shown, and
end once Enter is pressed, with the check's exit code. The same argument
from cmd (a console shared with its parent) gives the command line's error,
with no request and no wait.

Usage: windows_explorer_test.py KaveloXmlCheck.exe EXAMPLES_FOLDER
(WINEPREFIX from the environment)
"""
import fcntl
import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unicodedata

WINE = "/usr/lib/wine/wine64"
PROMPT = "Press Enter to close this window."
TIMEOUT = 180  # seconds for one run, on a busy machine

failures = []


def environment(ui_language):
    # wine takes the user interface's language from LC_ALL; with a locale the
    # build machine does not have, its terminal gets ASCII only.
    return dict(os.environ, WINEDEBUG="-all", LANG="C.UTF-8",
                LC_ALL="ro_RO.UTF-8" if ui_language == "ro" else "C.UTF-8")


def windows_name(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def lines_of(text, whole=False):
    """The lines of a window, without the empty ones around them; whole: the
    lines a program wrote, its empty last lines too."""
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text).replace("\r", "")
    lines = [line.rstrip() for line in text.split("\n")]
    if whole:
        return lines[:-1] if lines and not lines[-1] else lines
    while lines and not lines[-1]:
        lines.pop()
    while lines and not lines[0]:
        lines.pop(0)
    return lines


def in_window(command, ui_language, answer):
    """Runs the command on a terminal of its own. With answer, presses Enter
    once the request for it is shown. Returns the lines shown, the exit code,
    and whether the program was still waiting when the request was shown."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(WINE, [WINE] + command, environment(ui_language))
    # Wide enough that no line of a report wraps.
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 200, 1000, 0, 0))
    out = b""
    waited = False
    pressed = False
    start = time.time()
    while time.time() - start < TIMEOUT:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if ready:
            try:
                data = os.read(fd, 65536)
            except OSError:  # the terminal is closed when the program ends
                break
            if not data:
                break
            out += data
        if answer and not pressed and PROMPT.encode() in out:
            time.sleep(1)
            waited = os.waitpid(pid, os.WNOHANG) == (0, 0)
            os.write(fd, b"\r")
            pressed = True
    else:
        os.kill(pid, 9)
        failures.append(f"{command}: no end after {TIMEOUT} s (output so far: {out!r})")
    os.close(fd)
    _, status = os.waitpid(pid, 0)
    return lines_of(out.decode("utf-8", "replace")), os.waitstatus_to_exitcode(status), waited


def on_command_line(exe, args, ui_language):
    """What the command line says for these arguments: the lines and the exit code."""
    run = subprocess.run([WINE, exe] + args, capture_output=True, env=environment(ui_language), timeout=TIMEOUT)
    # A console shows a tab as spaces up to the next stop of eight.
    return [line.expandtabs(8) for line in lines_of((run.stdout + run.stderr).decode("utf-8"), whole=True)], run.returncode


def ascii_match(shown, expected):
    """The terminal of an ASCII locale: wine writes a letter with a mark as
    the letter without it where it can (ă as a), else as "?"."""
    def fold(line):
        return "".join(c for c in unicodedata.normalize("NFD", line) if not unicodedata.combining(c))
    if len(shown) != len(expected):
        return False
    for a, b in zip(shown, expected):
        b = fold(b)
        if len(a) != len(b) or any(x != y and x != "?" for x, y in zip(a, b)):
            return False
    return True


def check_window(name, exe, dropped, expected_args, ui_language="en"):
    shown, code, waited = in_window([exe] + dropped, ui_language, answer=True)
    expected, expected_code = on_command_line(exe, expected_args, ui_language)
    expected += ["", PROMPT]
    if not (ascii_match(shown, expected) if ui_language == "ro" else shown == expected):
        failures.append(f"{name}: the window shows\n  " + "\n  ".join(shown) +
                        "\nexpected\n  " + "\n  ".join(expected))
    if code != expected_code:
        failures.append(f"{name}: exit code {code}, expected {expected_code}")
    if not waited:
        failures.append(f"{name}: the program did not wait for Enter")
    return shown


def main():
    exe, examples = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="kavelo-explorer-")
    try:
        articles = os.path.join(folder, "my articles.xml")
        sets = os.path.join(folder, "sets.xml")
        other = os.path.join(folder, "notes.xml")
        shutil.copy(os.path.join(examples, "articles.xml"), articles)
        shutil.copy(os.path.join(examples, "sets.xml"), sets)
        with open(other, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<project name="notes"/>\n')
        a, s, o = windows_name(articles), windows_name(sets), windows_name(other)

        shown = check_window("dropped articles file", exe, [a], ["hardware-articles", a])
        if not any(line.startswith("Result: ") for line in shown):
            failures.append("dropped articles file: no report in the window")
        check_window("dropped sets file", exe, [s], ["hardware-sets", s])
        check_window("dropped file of another kind", exe, [o], [o])
        check_window("double-click, no argument", exe, [], [])
        check_window("dropped articles file, Windows in Romanian", exe, [a], ["hardware-articles", a, "--lang", "ro"],
                     ui_language="ro")

        # From cmd the console is shared: the command line's own error, no wait.
        shown, code, _ = in_window(["cmd", "/c", exe, s], "en", answer=False)
        expected, expected_code = on_command_line(exe, [s], "en")
        if shown != expected or code != expected_code:
            failures.append("started from cmd: the window shows\n  " + "\n  ".join(shown) +
                            f"\n(exit code {code}), expected\n  " + "\n  ".join(expected) +
                            f"\n(exit code {expected_code})")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main()
for f in failures:
    print("FAIL", f)
print("Started from Explorer:", "FAILED" if failures else "ok")
sys.exit(1 if failures else 0)
