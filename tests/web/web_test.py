#!/usr/bin/env python3
"""Browser test of the checker's web page.

Opens the single page file (KaveloXmlCheck.html) from a file:// address, as a
user who double-clicks it does, drives it in headless Chromium through
chromedriver, and checks that for the same files and options the page shows
the report the command line writes to standard output, the exit code the
command line returns, and offers for download the file its --report writes.
A generated articles file of 50 MB shows the progress bar advance. Then the
edit-and-check-again loop, choosing another file, dropped files, a phone's
width, a problem's code link and its file excerpt; and the served variant
(index.html from 127.0.0.1) on a few of the checks.

Usage: web_test.py PAGE_DIR CLI GENERATOR [--screenshot PNG]
"""
import argparse
import functools
import http.server
import os
import pathlib
import shlex
import shutil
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

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CASES = os.path.join(ROOT, "tests", "cases")
EXAMPLES = os.path.join(ROOT, "examples")


class Page(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


class Check:
    """One check: the files, and the options as the page offers them."""

    def __init__(self, name, file, type_, articles=None, lang="en", fmt="text", declared=None):
        self.name = name
        self.file = file
        self.type = type_
        self.articles = articles
        self.lang = lang
        self.fmt = fmt
        # The type the page reads from the file's Content, when it declares one.
        self.declared = declared

    def args(self):
        """The command line the page builds for these choices."""
        base = os.path.basename(self.file)
        args = [self.type, base]
        if self.articles:
            args += ["--articles", os.path.basename(self.articles)]
        if self.lang != "en":
            args += ["--lang", self.lang]
        if self.fmt != "text":
            args += ["--format", self.fmt]
        args += ["--report", self.report_name()]
        return args

    def report_name(self):
        base = os.path.basename(self.file)
        stem = base[:-4] if base.lower().endswith(".xml") else base
        return stem + "-report" + (".json" if self.fmt == "json" else ".txt")


def case_file(case, name):
    return os.path.join(CASES, case, "files", name)


CHECKS = [
    Check("example articles", os.path.join(EXAMPLES, "articles.xml"), "hardware-articles",
          declared="hardware-articles"),
    Check("example sets with its articles", os.path.join(EXAMPLES, "sets.xml"), "hardware-sets",
          articles=os.path.join(EXAMPLES, "articles.xml"), declared="hardware-sets"),
    Check("example sets alone", os.path.join(EXAMPLES, "sets.xml"), "hardware-sets", declared="hardware-sets"),
    Check("clean", case_file("articles_clean", "clean.xml"), "hardware-articles", declared="hardware-articles"),
    Check("refused", case_file("articles_refused", "articles.xml"), "hardware-articles"),
    Check("fatal", case_file("fatal_not_well_formed", "broken.xml"), "hardware-articles"),
    Check("sets with articles", case_file("sets_with_articles", "sets.xml"), "hardware-sets",
          articles=case_file("sets_with_articles", "articles.xml")),
    Check("Romanian", case_file("lang_ro", "warnings.xml"), "hardware-articles", lang="ro"),
    Check("Romanian example", os.path.join(EXAMPLES, "articles.xml"), "hardware-articles", lang="ro"),
    Check("JSON", case_file("json_warnings_and_format_errors", "warnings.xml"), "hardware-articles", fmt="json"),
    Check("JSON sets with articles", os.path.join(EXAMPLES, "sets.xml"), "hardware-sets",
          articles=os.path.join(EXAMPLES, "articles.xml"), fmt="json"),
    Check("JSON fatal", case_file("fatal_not_well_formed", "broken.xml"), "hardware-articles", fmt="json"),
    Check("type changed by hand", os.path.join(EXAMPLES, "articles.xml"), "hardware-sets",
          declared="hardware-articles"),
]

BANNER = {0: "ok", 1: "errors", 2: "fatal"}


class Browser:
    def __init__(self, url, downloads):
        self.url = url
        self.downloads = downloads
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    "--window-size=1280,1000"):
            options.add_argument(arg)
        options.add_experimental_option("prefs", {
            "download.default_directory": downloads,
            "download.prompt_for_download": False,
        })
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})

    def quit(self):
        self.driver.quit()

    def by_id(self, id_):
        return self.driver.find_element(By.ID, id_)

    def prop(self, id_, name):
        return self.driver.execute_script("return document.getElementById(arguments[0])[arguments[1]];", id_, name)

    def open(self, url=None):
        self.driver.get(url or self.url)
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script("return document.readyState") == "complete")

    def start(self, check, url=None):
        """Fills the form for the check and presses the button."""
        d = self.driver
        self.open(url)
        self.by_id("file").send_keys(check.file)
        base = os.path.basename(check.file)
        WebDriverWait(d, 30).until(lambda _: self.by_id("type").get_attribute("data-read-from") == base)
        type_select = Select(self.by_id("type"))
        if check.declared:
            assert type_select.first_selected_option.get_attribute("value") == check.declared, \
                f"{check.name}: the type read from the file"
        type_select.select_by_value(check.type)
        if check.articles:
            self.by_id("articles-file").send_keys(check.articles)
        Select(self.by_id("lang")).select_by_value(check.lang)
        Select(self.by_id("format")).select_by_value(check.fmt)
        shown = self.by_id("command-line").text
        expected = "$ " + shlex.join(["KaveloXmlCheck"] + check.args())
        assert shown == expected, f"{check.name}: the page shows {shown!r}, expected {expected!r}"
        self.by_id("check").click()

    def state(self):
        return self.driver.execute_script("return document.getElementById('report').dataset.state || ''")

    def wait_finished(self, timeout):
        WebDriverWait(self.driver, timeout, poll_frequency=0.1).until(lambda _: self.state() in ("done", "failed"))
        return self.state()

    def wait_done(self, timeout):
        assert self.wait_finished(timeout) == "done", self.prop("messages", "textContent")

    def drop(self, paths, selector=None):
        """Drops files on the page (on the element of the selector, else on the body)."""
        d = self.driver
        d.execute_script("""
            const input = document.createElement('input');
            input.type = 'file'; input.multiple = true; input.id = 'test-drop-source';
            document.body.appendChild(input);""")
        self.by_id("test-drop-source").send_keys("\n".join(paths))
        d.execute_script("""
            const input = document.getElementById('test-drop-source');
            const data = new DataTransfer();
            for (const f of input.files) data.items.add(f);
            input.remove();
            const target = (arguments[0] && document.querySelector(arguments[0])) || document.body;
            for (const type of ['dragenter', 'dragover', 'drop'])
              target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: data }));
            """, selector)

    def downloaded(self, name):
        """Clicks the download link and returns the bytes of the file it saves."""
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))
        link = self.by_id("download")
        assert link.get_attribute("download") == name, link.get_attribute("download")
        link.click()
        path = os.path.join(self.downloads, name)
        WebDriverWait(self.driver, 30, poll_frequency=0.1).until(
            lambda _: os.path.exists(path) and not any(f.endswith(".crdownload") for f in os.listdir(self.downloads)))
        with open(path, "rb") as f:
            return f.read()


def run_cli(cli, check, work):
    """The command line's own run, in a folder holding the same files."""
    folder = tempfile.mkdtemp(dir=work)
    for f in (check.file, check.articles):
        if f:
            shutil.copy(f, folder)
    done = subprocess.run([cli] + check.args(), cwd=folder, capture_output=True)
    report = os.path.join(folder, check.report_name())
    report_bytes = open(report, "rb").read() if os.path.exists(report) else None
    return done, report_bytes


def compare(browser, cli, check, work):
    done, report = run_cli(cli, check, work)
    text = browser.prop("report", "textContent")
    stdout = done.stdout.decode("utf-8")
    assert text == stdout, f"{check.name}: the page's report differs from the command line's:\n" \
        f"--- page\n{text!r}\n--- command line\n{stdout!r}"
    assert text, f"{check.name}: empty report"
    code = browser.prop("exit-code", "textContent")
    assert code == str(done.returncode), f"{check.name}: exit code {code}, the command line's {done.returncode}"
    banner = browser.by_id("banner").get_attribute("class")
    assert banner == BANNER[done.returncode], f"{check.name}: banner {banner}"
    if check.fmt == "text":
        result = [l for l in stdout.split("\r\n") if l.startswith("Result: ")][-1]
        assert browser.by_id("result-line").text == result, f"{check.name}: banner text"
    assert report is not None, f"{check.name}: the command line wrote no report file"
    saved = browser.downloaded(check.report_name())
    assert saved == report, f"{check.name}: the downloaded report differs from the --report file"


def check_folding(browser):
    """A warning group folds shut and opens again; the report's text stays whole."""
    d = browser.driver
    before = browser.prop("report", "textContent")
    groups = d.find_elements(By.CSS_SELECTOR, "#report details")
    assert groups, "no foldable warning group"
    group = groups[0]
    summary = group.find_element(By.TAG_NAME, "summary")
    was_open = group.get_attribute("open") is not None
    summary.click()
    assert (group.get_attribute("open") is not None) != was_open, "the warning group did not fold"
    summary.click()
    assert (group.get_attribute("open") is not None) == was_open
    assert browser.prop("report", "textContent") == before


def check_large(browser, cli, generator, work):
    """A generated 50 MB articles file: the progress bar advances, then the report."""
    path = os.path.join(work, "large-articles.xml")
    subprocess.run([generator, path, "50"], check=True, capture_output=True)
    check = Check("50 MB generated", path, "hardware-articles", declared="hardware-articles")
    browser.start(check)
    seen = []
    while browser.driver.execute_script("return document.getElementById('report').dataset.state") == "running":
        value = browser.driver.execute_script("return document.getElementById('progress').value")
        if not seen or seen[-1] != value:
            seen.append(value)
        time.sleep(0.05)
    browser.wait_done(10)
    between = [v for v in seen if 0 < v < 1]
    assert len(between) >= 3, f"the progress bar did not advance: {seen}"
    assert seen == sorted(seen), f"the progress bar went back: {seen}"
    compare(browser, cli, check, work)
    return len(between)


def wait_for(browser, what, timeout=30):
    WebDriverWait(browser.driver, timeout, poll_frequency=0.1).until(lambda _: what())


def check_loop(browser, cli, work):
    """Check, rewrite the file, check again: the page checks the file as it is
    now, or says it changed and takes it when it is chosen again."""
    folder = tempfile.mkdtemp(dir=work)
    path = os.path.join(folder, "loop.xml")
    shutil.copy(os.path.join(EXAMPLES, "articles.xml"), path)
    check = Check("loop", path, "hardware-articles", declared="hardware-articles")
    browser.start(check)
    browser.wait_done(120)
    compare(browser, cli, check, work)
    shutil.copy(case_file("articles_clean", "clean.xml"), path)
    later = time.time() + 5
    os.utime(path, (later, later))
    browser.by_id("check").click()
    state = browser.wait_finished(120)
    if state == "failed":
        message = browser.prop("messages", "textContent")
        assert message == '"loop.xml": the file changed on disk: choose it again', message
        assert browser.prop("file", "value") == "", "the changed file is still shown as chosen"
        assert browser.prop("report", "textContent") == "", "the old report is still shown"
        browser.by_id("file").send_keys(path)
        wait_for(browser, lambda: not browser.prop("check", "disabled"))
        browser.by_id("check").click()
        browser.wait_done(120)
    compare(browser, cli, check, work)
    return "checked again" if state == "done" else "chosen again after the message"


def check_second_file(browser, cli, work):
    """Choosing another file takes the old report away."""
    browser.start(Check("first", os.path.join(EXAMPLES, "articles.xml"), "hardware-articles"))
    browser.wait_done(120)
    second = Check("second", case_file("articles_clean", "clean.xml"), "hardware-articles")
    browser.by_id("file").send_keys(second.file)
    wait_for(browser, lambda: browser.by_id("type").get_attribute("data-read-from") == "clean.xml")
    assert browser.prop("report", "textContent") == "", "the first file's report is still shown"
    assert browser.state() == "", browser.state()
    for id_ in ("banner", "download", "problems"):
        assert browser.prop(id_, "hidden"), f"#{id_} of the first file is still shown"
    browser.by_id("check").click()
    browser.wait_done(120)
    compare(browser, cli, second, work)


def check_drop(browser, cli, work):
    """A file dropped anywhere; a sets file and its articles file dropped together;
    an articles file dropped on its field."""
    articles = os.path.join(EXAMPLES, "articles.xml")
    sets = os.path.join(EXAMPLES, "sets.xml")
    cases = [
        (Check("dropped", articles, "hardware-articles"), [([articles], None)]),
        (Check("dropped pair", sets, "hardware-sets", articles=articles), [([articles, sets], None)]),
        (Check("dropped on the articles field", sets, "hardware-sets", articles=articles),
         [([sets], None), ([articles], "#articles-field")]),
    ]
    for check, drops in cases:
        browser.open()
        for paths, selector in drops:
            browser.drop(paths, selector)
        expected = "$ " + shlex.join(["KaveloXmlCheck"] + check.args())
        wait_for(browser, lambda: browser.by_id("command-line").text == expected)
        names = browser.driver.execute_script(
            "return [document.getElementById('file').files[0].name,"
            " (document.getElementById('articles-file').files[0] || {}).name || null];")
        assert names == [os.path.basename(check.file), check.articles and os.path.basename(check.articles)], names
        browser.by_id("check").click()
        browser.wait_done(120)
        compare(browser, cli, check, work)


def overflow(browser):
    return browser.driver.execute_script(
        "const e = document.documentElement; return e.scrollWidth > e.clientWidth ? [e.scrollWidth, e.clientWidth] : null;")


def check_narrow(browser):
    """At a phone's width (375 px) nothing scrolls sideways: the form, the
    report, the problems with an excerpt open, the reference."""
    d = browser.driver
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": 375, "height": 800, "deviceScaleFactor": 1, "mobile": True})
    try:
        d.execute_script("document.getElementById('reference').open = true;")
        assert d.execute_script("const e = document.querySelector('#problem-list .excerpt');"
                                " return e !== null && !e.hidden;"), "no excerpt open"
        wide = overflow(browser)
        assert wide is None, f"at 375 px the page is {wide[0]} px wide"
    finally:
        d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def check_problems(browser, check):
    """The problems one by one: a code links to its entry of the bundled
    reference; a position opens the file's lines around it, the line marked."""
    d = browser.driver
    items = d.find_elements(By.CSS_SELECTOR, "#problem-list .problem")
    assert items, "no problem shown"
    link = d.find_element(By.CSS_SELECTOR, "#problem-list a.code")
    code = link.text
    link.click()
    assert browser.prop("reference", "open"), "the reference did not open"
    entry = d.execute_script("const e = document.getElementById('problem-' + arguments[0]);"
                             " return e && e.closest('#reference') !== null;", code)
    assert entry, f"no entry for {code} in the reference"
    d.execute_script("document.getElementById('reference').open = false;")
    position = d.find_element(By.CSS_SELECTOR, "#problem-list a.position")
    name, line, column = position.text.rsplit(":", 2)
    position.click()
    wait_for(browser, lambda: d.execute_script(
        "const e = document.querySelector('#problem-list .excerpt'); return e && e.dataset.state === 'done';"))
    marked = d.execute_script("return document.querySelector('#problem-list .excerpt .line.marked').textContent;")
    with open(check.file, encoding="utf-8") as f:
        wanted = f.read().split("\n")[int(line) - 1].rstrip("\r")
    assert marked.lstrip().startswith(line + " ") and marked.endswith(wanted), \
        f"excerpt line {marked!r}, the file's line {line}: {wanted!r}"
    assert d.execute_script("return document.querySelector('#problem-list .excerpt mark') !== null;"), "no mark"


def check_cannot_start(browser):
    """A browser without workers or without WebAssembly: the page says so at once
    and what to do, and Check stays greyed out."""
    d = browser.driver
    for removed, words in (("Worker", "does not let the page start its checker"),
                           ("WebAssembly", "WebAssembly is missing or turned off")):
        script = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": f"delete globalThis.{removed};"})
        try:
            browser.open()
            browser.by_id("file").send_keys(os.path.join(EXAMPLES, "articles.xml"))
            wait_for(browser, lambda: browser.by_id("command-line").text != "")
            message = browser.prop("messages", "textContent")
            assert words in message and not browser.prop("messages", "hidden"), f"without {removed}: {message!r}"
            assert browser.prop("check", "disabled"), f"without {removed}: Check can be pressed"
        finally:
            d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})


def check_served_from_file(browser, page):
    """index.html opened from the folder says to open KaveloXmlCheck.html instead."""
    browser.open(pathlib.Path(os.path.abspath(os.path.join(page, "index.html"))).as_uri())
    message = browser.prop("messages", "textContent")
    assert "Open KaveloXmlCheck.html instead" in message, message
    assert not browser.prop("messages", "hidden")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("cli")
    parser.add_argument("generator")
    parser.add_argument("--screenshot")
    parser.add_argument("--skip-large", action="store_true")
    options = parser.parse_args()
    options.cli = os.path.abspath(options.cli)
    options.generator = os.path.abspath(options.generator)

    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Page, directory=os.path.abspath(options.page)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    served = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    single = pathlib.Path(os.path.abspath(os.path.join(options.page, "KaveloXmlCheck.html"))).as_uri()
    work = tempfile.mkdtemp(prefix="kavelo-web-test-")
    downloads = os.path.join(work, "downloads")
    os.mkdir(downloads)
    browser = Browser(single, downloads)
    # A name with a space and letters beyond ASCII, as the command line gets it.
    named = os.path.join(work, "named")
    os.mkdir(named)
    odd = os.path.join(named, "articole noi ș'ț.xml")
    shutil.copy(os.path.join(EXAMPLES, "articles.xml"), odd)
    checks = CHECKS + [Check("name beyond ASCII", odd, "hardware-articles", lang="ro", declared="hardware-articles")]
    failures = 0

    def step(name, action):
        nonlocal failures
        started = time.monotonic()
        try:
            said = action()
            print(f"ok   {name}{', ' + said if said else ''} ({time.monotonic() - started:.1f} s)")
        except (AssertionError, Exception) as e:  # a step that fails leaves the others to run
            failures += 1
            print(f"FAIL {name}: {type(e).__name__}: {e}")

    def one(check, url=None):
        def action():
            browser.start(check, url)
            browser.wait_done(120)
            compare(browser, options.cli, check, work)
            if check.name == "example articles" and url is None:
                if options.screenshot:
                    browser.driver.set_window_size(1280, 1500)
                    browser.driver.execute_script("window.scrollTo(0, 0);")
                    browser.driver.save_screenshot(options.screenshot)
                    browser.driver.set_window_size(1280, 1000)
                check_folding(browser)
                check_problems(browser, check)
                check_narrow(browser)
        return action

    try:
        for check in checks:
            step(check.name, one(check))
        for check in (CHECKS[0], CHECKS[10]):
            step("served: " + check.name, one(check, served))
        step("index.html from the folder", lambda: check_served_from_file(browser, options.page))
        step("a browser that cannot run the check", lambda: check_cannot_start(browser))
        step("check, rewrite the file, check again", lambda: check_loop(browser, options.cli, work))
        step("another file chosen", lambda: check_second_file(browser, options.cli, work))
        step("files dropped", lambda: check_drop(browser, options.cli, work))
        if not options.skip_large:
            step("50 MB generated", lambda: f"{check_large(browser, options.cli, options.generator, work)} progress steps")
    finally:
        browser.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    print("web test: " + ("all passed" if failures == 0 else f"{failures} failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
