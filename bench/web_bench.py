#!/usr/bin/env python3
"""The page against the command line on the same generated files.

For each file and report format: the command line's elapsed time and peak
memory (/usr/bin/time), and the page's time from pressing Check to the report
shown (data-state="done") in headless Chromium, with the growth of the
browser's busiest process over the check (its resident memory sampled every
50 ms, less what it held before). The page is the single file
KaveloXmlCheck.html opened from file://, as a user opens it. Every measurement
runs BENCH_RUNS times (default 3), taking turns; the table shows medians (and
the largest memory).

Usage: web_bench.py PAGE_DIR CLI GENERATOR_FOLDER MB [MB ...]
"""
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

RUNS = int(os.environ.get("BENCH_RUNS", "3"))


def make_files(gen, folder, mb):
    """The three kinds: clean articles; articles with a warning on every record
    (a space before each code); sets with three warnings each (a space before
    the codes of rows 2 to 4)."""
    clean = os.path.join(folder, f"articles-clean-{mb}.xml")
    subprocess.run([os.path.join(gen, "generate_articles"), clean, str(mb), "0"], check=True, capture_output=True)
    warned = os.path.join(folder, f"articles-warnings-{mb}.xml")
    with open(clean, "rb") as src, open(warned, "wb") as dst:
        for line in src:
            dst.write(line.replace(b'<Record Code="', b'<Record Code=" ', 1) if b"<Record Code=" in line else line)
    plain = os.path.join(folder, f"sets-plain-{mb}.xml")
    subprocess.run([os.path.join(gen, "generate_sets"), plain, str(mb), "0"], check=True, capture_output=True)
    sets = os.path.join(folder, f"sets-warnings-{mb}.xml")
    with open(plain, "rb") as src, open(sets, "wb") as dst:
        for line in src:
            for item in (b"2", b"3", b"4"):
                line = line.replace(b'<SetRecord ItemNo="' + item + b'" Code="', b'<SetRecord ItemNo="' + item + b'" Code=" ')
            dst.write(line)
    os.remove(plain)
    return [("articles, clean", clean, "hardware-articles"),
            ("articles, a warning on every record", warned, "hardware-articles"),
            ("sets, 3 warnings per set", sets, "hardware-sets")]


def run_cli(cli, path, type_, fmt, folder):
    report = os.path.join(folder, "cli-report." + ("json" if fmt == "json" else "txt"))
    args = [cli, type_, path, "--report", report] + (["--format", "json"] if fmt == "json" else [])
    started = time.monotonic()
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + args, capture_output=True)
    elapsed = time.monotonic() - started
    peak_kb = int(done.stderr.decode().strip().split("\n")[-1])
    return elapsed, peak_kb * 1024, done.returncode


def rss_of(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


def browser_pids(root):
    """The browser's processes: the driver's descendants."""
    parent = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
                parent[int(entry)] = int(stat[stat.rindex(")") + 2:].split()[1])
            except (OSError, ValueError):
                pass
    pids = set()
    for pid in parent:
        p = pid
        while p in parent and p != root and p > 1:
            p = parent[p]
        if p == root and pid != root:
            pids.add(pid)
    return pids


class Page:
    def __init__(self, url):
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    "--window-size=1280,1000"):
            options.add_argument(arg)
        self.service = Service("/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self.url = url

    def pids(self):
        return browser_pids(self.service.process.pid)

    def measure(self, path, type_, fmt):
        d = self.driver
        d.get(self.url)
        d.find_element(By.ID, "file").send_keys(path)
        WebDriverWait(d, 60).until(
            lambda _: d.find_element(By.ID, "type").get_attribute("data-read-from") == os.path.basename(path))
        Select(d.find_element(By.ID, "type")).select_by_value(type_)
        Select(d.find_element(By.ID, "format")).select_by_value(fmt)
        time.sleep(0.5)
        pids = self.pids()
        base = {p: rss_of(p) for p in pids}
        peak = {p: 0 for p in pids}
        stop = threading.Event()

        def sample():
            while not stop.is_set():
                for p in list(self.pids()):
                    peak[p] = max(peak.get(p, 0), rss_of(p))
                    base.setdefault(p, 0)
                time.sleep(0.05)

        sampler = threading.Thread(target=sample)
        sampler.start()
        started = time.monotonic()
        d.find_element(By.ID, "check").click()
        state = None
        while state not in ("done", "failed"):
            time.sleep(0.02)
            state = d.execute_script("return document.getElementById('report').dataset.state")
        elapsed = time.monotonic() - started
        stop.set()
        sampler.join()
        if state != "done":
            raise RuntimeError(d.execute_script("return document.getElementById('messages').textContent"))
        growth = max(peak[p] - base[p] for p in peak)
        checker = int(d.execute_script("return document.getElementById('report').dataset.checkerMs")) / 1000
        return elapsed, growth, checker

    def quit(self):
        self.driver.quit()


def main():
    page_dir, cli, gen = (os.path.abspath(a) for a in sys.argv[1:4])
    sizes = sys.argv[4:] or ["30"]
    url = pathlib.Path(os.path.join(page_dir, "KaveloXmlCheck.html")).as_uri()
    work = tempfile.mkdtemp(prefix="kavelo-web-bench-")
    rows = []
    try:
        page = Page(url)
        for mb in sizes:
            for name, path, type_ in make_files(gen, work, mb):
                for fmt in ("text", "json"):
                    cli_t, cli_m, page_t, page_m, checker_t = [], [], [], [], []
                    for _ in range(RUNS):
                        t, m, code = run_cli(cli, path, type_, fmt, work)
                        cli_t.append(t)
                        cli_m.append(m)
                        t, m, c = page.measure(path, type_, fmt)
                        page_t.append(t)
                        checker_t.append(c)
                        page_m.append(m)
                    row = (f"{mb} MB {name}", fmt, statistics.median(cli_t), statistics.median(page_t),
                           max(cli_m), max(page_m), statistics.median(checker_t))
                    rows.append(row)
                    print("| %s | %s | %.2f s | %.2f s | %.2f s | %.1fx | %d MB | %d MB | %.1fx |" % (
                        row[0], row[1], row[2], row[3], row[6], row[3] / row[2], row[4] >> 20, row[5] >> 20,
                        row[5] / (2 * row[4] + (64 << 20))), flush=True)
                os.remove(path)
        page.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    print("| file | report | command line | page | of which the checker in the worker | page / command line"
          " | command line peak | page growth | growth / (2 x peak + 64 MB) |")
    print("|---|---|---|---|---|---|---|---|---|")
    main()
