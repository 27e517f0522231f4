#!/usr/bin/env python3
"""Puts the web page together from web/, the WebAssembly build and the problem reference.

OUT gets the served variant (index.html, its style, scripts and worker, the
checker as KaveloXmlCheck.js and KaveloXmlCheck.wasm, the reference as
reference.js) and the single page file KaveloXmlCheck.html: the same page with
its style and scripts inline, the worker's script and the checker's module
embedded (the module as base64), which opens from any folder by double-click.

Usage: make_web_page.py WEB_DIR WASM_BUILD_DIR PROBLEMS_MD OUT
"""
import base64
import html
import json
import os
import re
import shutil
import sys

PAGE_FILES = ["index.html", "style.css", "worker.js"]


def inline(text):
    """Markdown's inline forms used by the reference: code, bold, links."""
    out = []
    for i, part in enumerate(re.split(r"(`[^`]*`)", text)):
        if i % 2:
            out.append("<code>" + html.escape(part[1:-1]) + "</code>")
            continue
        part = html.escape(part, quote=False)
        part = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", part)
        out.append(part)
    joined = "".join(out)

    def link(m):
        target = m.group(2)
        if target.startswith("#"):
            target = "#problem-" + target[1:]
        return '<a href="' + html.escape(target) + '">' + m.group(1) + "</a>"

    return re.sub(r"\[(.+?)\]\(([^)\s]+)\)", link, joined)


def reference_html(markdown):
    """The problem reference as HTML, its anchors prefixed with problem-."""
    lines = markdown.split("\n")
    out = []
    para = []
    i = 0

    def end_para():
        if para:
            out.append("<p>" + inline(" ".join(para)) + "</p>")
            para.clear()

    while i < len(lines):
        line = lines[i]
        if line.startswith("<!--"):
            end_para()
            while "-->" not in lines[i]:
                i += 1
            i += 1
            continue
        m = re.match(r'^<a id="([^"]+)"></a>$', line)
        if m:
            end_para()
            out.append('<a id="problem-' + html.escape(m.group(1)) + '"></a>')
        elif line.startswith("```"):
            end_para()
            i += 1
            block = []
            while i < len(lines) and not lines[i].startswith("```"):
                block.append(lines[i])
                i += 1
            out.append("<pre><code>" + html.escape("\n".join(block)) + "</code></pre>")
        elif line.startswith("|"):
            end_para()
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                cells = [c.strip() for c in lines[i].strip().strip("|").split("|")]
                if not all(re.fullmatch(r":?-+:?", c) for c in cells):
                    rows.append(cells)
                i += 1
            i -= 1
            table = ["<table>"]
            for n, cells in enumerate(rows):
                tag = "th" if n == 0 else "td"
                table.append("<tr>" + "".join(f"<{tag}>{inline(c)}</{tag}>" for c in cells) + "</tr>")
            table.append("</table>")
            out.append("".join(table))
        elif re.match(r"^#{1,4} ", line):
            end_para()
            level, text = line.split(" ", 1)
            out.append(f"<h{len(level) + 1}>{inline(text)}</h{len(level) + 1}>")
        elif line.startswith("- "):
            end_para()
            items = []
            while i < len(lines) and lines[i].startswith("- "):
                items.append("<li>" + inline(lines[i][2:]) + "</li>")
                i += 1
            i -= 1
            out.append("<ul>" + "".join(items) + "</ul>")
        elif line.strip() == "":
            end_para()
        else:
            para.append(line.strip())
        i += 1
    end_para()
    return "\n".join(out)


def script_text(code):
    """Script text safe inside an HTML script element."""
    return code.replace("</script", "<\\/script").replace("<!--", "<\\!--")


def main():
    web, wasm_build, problems, out = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    reference = "window.Kavelo = window.Kavelo || {};\nKavelo.referenceHtml = " + json.dumps(
        reference_html(open(problems, encoding="utf-8").read())) + ";\n"
    with open(os.path.join(out, "reference.js"), "w", encoding="utf-8") as f:
        f.write(reference)
    index = open(os.path.join(web, "index.html"), encoding="utf-8").read()
    scripts = re.findall(r'<script src="([^"]+)"></script>', index)
    for name in PAGE_FILES + [s for s in scripts if s != "reference.js"]:
        shutil.copy(os.path.join(web, name), out)
    for name in ("KaveloXmlCheck.js", "KaveloXmlCheck.wasm"):
        shutil.copy(os.path.join(wasm_build, name), out)

    # The single file.
    def read(name):
        return open(os.path.join(out, name), encoding="utf-8").read()

    wasm = base64.b64encode(open(os.path.join(out, "KaveloXmlCheck.wasm"), "rb").read()).decode("ascii")
    embedded = "window.KaveloEmbedded = " + json.dumps(
        {"worker": read("KaveloXmlCheck.js") + "\n" + read("worker.js"), "wasm": wasm}) + ";"
    single = index.replace('<link rel="stylesheet" href="style.css">', "<style>\n" + read("style.css") + "</style>")
    first = True
    for name in scripts:
        tag = f'<script src="{name}"></script>'
        code = script_text(read(name))
        if first:
            code = script_text(embedded) + "\n</script>\n<script>\n" + code
            first = False
        single = single.replace(tag, "<script>\n" + code + "</script>")
    if "src=" in re.sub(r"<script>.*?</script>", "", single, flags=re.S) or 'href="style.css"' in single:
        sys.exit("make_web_page.py: the single page still refers to a file beside it")
    with open(os.path.join(out, "KaveloXmlCheck.html"), "w", encoding="utf-8") as f:
        f.write(single)


if __name__ == "__main__":
    main()
