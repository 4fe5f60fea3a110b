#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Writes the site around a program built for the browser: the page, its script, the service
worker with the list of files it keeps offline, the web app manifest, the icons, the licences
of everything the site carries, and a .gz and a .br copy beside each file.

usage: make_site.py OUT_DIR PROGRAM_DIR PROGRAM TITLE QT_LICENCES QT_VERSION SERIF_COPY SANS_COPY

PROGRAM_DIR holds PROGRAM.js and PROGRAM.wasm; QT_LICENCES is the toolkit's licences folder as
scripts/build_toolkit.py installs it; SERIF_COPY and SANS_COPY are the families of the
program's cut-down copies of the Liberation faces.
"""

import gzip
import hashlib
import html
import json
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent

ICONS = {"icon-32.png": "app_icon_32.png", "icon-192.png": "app_icon_192.png",
         "icon-256.png": "app_icon_256.png", "icon-512.png": "app_icon_512.png",
         "icon-maskable-512.png": "app_icon_maskable_512.png", "favicon.ico": "app_icon.ico"}

LICENCES_PAGE = """<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Nomerograf: лицензии</title>
<link rel="icon" href="favicon.ico">
<style>
  body {{ font: 16px/1.45 "DejaVu Sans", Verdana, sans-serif; max-width: 46em; margin: 1em auto;
         padding: 0 1em; }}
  td, th {{ text-align: left; vertical-align: top; padding: 0.2em 0.6em 0.2em 0; }}
  .copyright {{ font-size: 0.85em; white-space: pre-line; }}
</style>
</head>
<body>
<p><a href="./">← К программе</a></p>
<h1>Лицензии</h1>
<p>Страница несёт программу Nomerograf, собранную для браузера (WebAssembly), и всё, что в неё
вошло. Ниже названы части и их лицензии; полные тексты открываются по ссылкам.</p>

<h2>Nomerograf</h2>
<p>Свободная программа под лицензией MIT: <a href="licences/nomerograf/LICENSE.txt">текст
лицензии</a>.</p>

<h2>Qt {qt_version}</h2>
<p>Программа связана с библиотекой Qt (модули Core, Gui, Widgets и платформа для WebAssembly)
статически. Qt распространяется под лицензией
<a href="licences/qt/LGPL-3.0-only.txt">GNU LGPL 3.0</a> или
<a href="licences/qt/GPL-3.0-only.txt">GNU GPL 3.0</a>. Вы вправе изменить Qt и собрать
программу заново со своей версией: исходный код программы открыт, Qt взят {qt_source}, а
сценарии <code>scripts/build_toolkit.py</code> и <code>scripts/build_web.sh</code> из исходного кода
программы собирают из них эту страницу.</p>
<p>Части сторонних авторов, входящие в Qt:</p>
<table>
<tr><th>Часть</th><th>Лицензия</th><th>Правообладатели</th></tr>
{parts}
</table>

<h2>Шрифты</h2>
<p>Шрифты Liberation Serif и Liberation Sans (из пакета Debian <code>fonts-liberation2</code>)
встроены в программу под лицензией SIL Open Font License 1.1:
<a href="licences/fonts/liberation.txt">сведения и текст лицензии</a>. В программе они
изменены: в них оставлены только знаки, которые может показать её текст, и, так как лицензия
сохраняет название Liberation за шрифтами в том виде, в каком их выпустили авторы, изменённые
шрифты названы {serif_copy} и {sans_copy}. Шрифты DejaVu и
Bitstream Vera, встроенные в Qt, названы в таблице выше.</p>

<h2>Среда выполнения emscripten</h2>
<p>Код программы собран компилятором emscripten {emscripten_version}, который добавляет в него
свою среду выполнения на JavaScript и библиотеки C и C++ (musl, libc++, libc++abi,
compiler-rt и другие) под лицензиями MIT, University of Illinois/NCSA и Apache 2.0 с
исключением LLVM: <a href="licences/emscripten/copyright.txt">сведения о правах и тексты
лицензий</a> (из пакета Debian <code>emscripten</code>).</p>
</body>
</html>
"""


def attribution_rows(qt_licences, out):
    """The table rows of the toolkit's third-party parts, their licence texts copied.

    The parts are those of the index scripts/build_toolkit.py wrote from what the toolkit's
    build compiled (licenses/attribution.json).
    """
    rows = []
    index = json.loads((qt_licences / "attribution.json").read_text(encoding="utf-8"))
    for part in index:
        links = []
        for name in part["files"]:
            # Served as text, whatever the source calls the file.
            target = pathlib.Path("licences/qt") / (name if name.endswith(".txt")
                                                    else name + ".txt")
            (out / target).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(qt_licences / name, out / target)
            links.append(f'<a href="{html.escape(target.as_posix())}">'
                         f'{html.escape(pathlib.Path(name).name)}</a>')
        licence = html.escape(part["license"])
        if links:
            licence += " (" + ", ".join(links) + ")"
        rows.append(f"<tr><td>{html.escape(part['name'] or part['folder'])}</td><td>{licence}</td>"
                    f"<td class=\"copyright\">{html.escape(part['copyright'])}</td></tr>")
    return "\n".join(rows)


def qt_source(qt_licences, qt_version):
    """Where the toolkit came from, as scripts/build_toolkit.py recorded it beside its licences."""
    note = qt_licences.parent / "nomerograf-toolkit-source.txt"
    fields = dict(line.split(" ", 1) for line in
                  (note.read_text(encoding="utf-8").splitlines() if note.is_file() else [])
                  if " " in line)
    if fields.get("origin") == "debian":
        return (f"из исходного пакета Debian {html.escape(fields.get('release', ''))} "
                f"<code>qt6-base</code> {html.escape(fields.get('version', ''))} без изменений")
    return f"из исходного кода Qt {html.escape(qt_version)}, выбранного сборщиком"


def write_licences(out, qt_licences, qt_version, copies):
    licences = out / "licences"
    for folder in ("nomerograf", "qt", "fonts", "emscripten"):
        (licences / folder).mkdir(parents=True, exist_ok=True)
    shutil.copyfile(ROOT / "LICENSE", licences / "nomerograf" / "LICENSE.txt")
    for name in ("LGPL-3.0-only.txt", "GPL-3.0-only.txt"):
        shutil.copyfile(qt_licences / name, licences / "qt" / name)
    shutil.copyfile("/usr/share/doc/fonts-liberation2/copyright",
                    licences / "fonts" / "liberation.txt")
    shutil.copyfile("/usr/share/doc/emscripten/copyright",
                    licences / "emscripten" / "copyright.txt")
    emscripten_version = subprocess.run(
        ["dpkg-query", "-W", "-f=${Version}", "emscripten"], capture_output=True, text=True,
        check=True).stdout.split("~")[0]
    (out / "licences.html").write_text(LICENCES_PAGE.format(
        qt_version=html.escape(qt_version), qt_source=qt_source(qt_licences, qt_version),
        emscripten_version=html.escape(emscripten_version),
        serif_copy=html.escape(copies[0]), sans_copy=html.escape(copies[1]),
        parts=attribution_rows(qt_licences, out)), encoding="utf-8")


def compress(path):
    """The file's .gz and .br copies beside it, each only where it is smaller."""
    data = path.read_bytes()
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    if len(packed) < len(data):
        path.with_name(path.name + ".gz").write_bytes(packed)
    brotli = path.with_name(path.name + ".br")
    subprocess.run(["brotli", "--best", "--force", f"--output={brotli}", str(path)],
                   check=True)
    if brotli.stat().st_size >= len(data):
        brotli.unlink()


def main():
    out, program_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    program, title, qt_licences, qt_version = sys.argv[3:7]
    copies = sys.argv[7:9]
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)

    # Contents only: the site's files are data, none of them executable, whatever mode the
    # linker gave its output.
    for suffix in (".js", ".wasm"):
        shutil.copyfile(program_dir / (program + suffix), out / (program + suffix))
    shutil.copyfile(HERE / "page.js", out / "page.js")
    shutil.copyfile(HERE / "manifest.webmanifest", out / "manifest.webmanifest")
    for name, source in ICONS.items():
        shutil.copyfile(ROOT / "assets" / source, out / name)
    write_licences(out, pathlib.Path(qt_licences), qt_version, copies)

    # The build's name: a hash of every file the site serves, the page's source with them.
    page = (HERE / "index.html").read_text(encoding="utf-8")
    files = sorted(path for path in out.rglob("*") if path.is_file())
    digest = hashlib.sha256(page.encode())
    for path in files:
        digest.update(path.relative_to(out).as_posix().encode() + b"\0" + path.read_bytes())
    version = digest.hexdigest()[:12]

    wasm_size = (out / (program + ".wasm")).stat().st_size
    for key, value in (("@TITLE@", html.escape(title)), ("@VERSION@", version),
                       ("@PROGRAM@", program), ("@WASM_SIZE@", str(wasm_size))):
        page = page.replace(key, value)
    (out / "index.html").write_text(page, encoding="utf-8")

    # The page's own files carry the build's name, as the page asks for them.
    versioned = {"page.js", program + ".js", program + ".wasm"}
    kept = ["./", "index.html"] + [
        path.relative_to(out).as_posix() + (f"?v={version}"
                                            if path.relative_to(out).as_posix() in versioned
                                            else "")
        for path in files]
    worker = (HERE / "sw.js").read_text(encoding="utf-8")
    from_page = [f"{program}.wasm?v={version}"]
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(kept, indent=2))
    worker = worker.replace("@FROM_PAGE@", json.dumps(from_page))
    (out / "sw.js").write_text(worker, encoding="utf-8")

    for path in sorted(path for path in out.rglob("*") if path.is_file()):
        compress(path)
    print(f"make_site: {out} ({version}): {program}.wasm {wasm_size} bytes")


if __name__ == "__main__":
    main()
