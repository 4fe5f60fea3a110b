#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Makes ready the cross-built toolkit and GoogleTest of one platform (scripts/cross_toolkits.toml)
and prints their folders, the toolkit's on the first line and GoogleTest's on the second.

usage: build_toolkit.py PLATFORM

Debian ships no toolkit for Windows or the browser, so the first run fetches Debian's own source
of the host's toolkit (scripts/fetch_qt_source.sh; the host's moc, rcc and uic must match it) and
cross-builds a minimal static copy; it is kept in the cache folder, named after the toolkit's
version and a hash of everything that shapes it (the source, the platform's row, this builder,
the fetching script, the toolchain file and the toolchain's package versions), and later runs
reuse it. Builds take the cache's one lock, one at a time, each with every core it is given: a
second run that needs the same toolkit waits for the first and takes what it made.

The toolkit is installed under one fixed prefix whoever builds it and wherever the cache lies,
with the source's and the build folder's names mapped to fixed ones, so that its bytes, and
the program's, do not depend on who built it or where. Beside it go the licences of what it
carries, found from what its build compiled: the toolkit's own, and each third-party part's
licence texts that its attribution record names, listed in licenses/attribution.json, the one
index the program's licence pages and files are made from.

  NOMEROGRAF_QT_SOURCE  a qt6-base source folder (Debian's, unpacked with apt-get source, and
                        changed at will) to build the toolkit from, instead of fetching it
  NOMEROGRAF_QT_PREFIX  an installed toolkit for the platform to use, as it is, instead
  NOMEROGRAF_CACHE_DIR  where built toolkits are kept (default: ~/.cache/nomerograf)
  NOMEROGRAF_JOBS       parallel build jobs (default: the number of cores)
"""

import fcntl
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import tomllib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
FETCH = HERE / "fetch_qt_source.sh"
ROWS = HERE / "cross_toolkits.toml"
# Written into the toolkit's prefix, read by the program's build (packaging/CMakeLists.txt).
SOURCE_NOTE = "nomerograf-toolkit-source.txt"
RECORD = "qt_attribution.json"


def say(message):
    print(f"build_toolkit: {message}", file=sys.stderr, flush=True)


def run(*command, log=None, env=None):
    """Runs a command with its output on standard error, or into LOG, shown only if it fails."""
    if log is None:
        subprocess.run(command, check=True, stdout=sys.stderr, env=env)
        return
    with open(log, "w", encoding="utf-8") as out:
        done = subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, env=env)
    if done.returncode:
        sys.stderr.write("".join(open(log, encoding="utf-8").readlines()[-60:]))
        raise SystemExit(f"build_toolkit: failed: {command[0]} (the log: {log})")


def output(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def package_version(package):
    return output("dpkg-query", "-W", "-f=${Version}", package)


def folder_digest(folder):
    """One hash of every file of a folder, by name and content."""
    digest = hashlib.sha256()
    for path in sorted(p for p in folder.rglob("*") if p.is_file() and not p.is_symlink()):
        digest.update(path.relative_to(folder).as_posix().encode() + b"\0")
        digest.update(hashlib.sha256(path.read_bytes()).digest())
    return digest.hexdigest()


class Toolkit:
    def __init__(self, platform):
        rows = tomllib.loads(ROWS.read_text(encoding="utf-8"))
        if platform not in rows:
            raise SystemExit(f"build_toolkit: no platform {platform!r} in {ROWS.name}")
        self.platform = platform
        self.row = rows[platform]
        self.cache = pathlib.Path(os.environ.get("NOMEROGRAF_CACHE_DIR") or pathlib.Path(
            os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache") / "nomerograf")
        self.jobs = os.environ.get("NOMEROGRAF_JOBS") or str(os.cpu_count())
        self.toolchain = ROOT / self.row["toolchain_file"]
        self.qt_version = package_version("qt6-base-dev")
        self.qt_upstream = self.qt_version.split("+")[0]
        source = os.environ.get("NOMEROGRAF_QT_SOURCE")
        self.source = pathlib.Path(source).resolve() if source else None
        # Compiled into the toolkit's core library, and so into the program: the same for
        # everyone. The program's own qt.conf, where it has one, stands in for it at run time.
        self.install_prefix = f"/qt-{self.qt_upstream}"
        self.toolchain_versions = [f"{p} {package_version(p)}"
                                   for p in self.row["toolchain_packages"]]

    def configure_options(self):
        off = list(self.row["features_off"])
        if tuple(map(int, self.qt_upstream.split(".")[:2])) < (6, 8):
            off += self.row["before_6_8"]
        return (["-DBUILD_SHARED_LIBS=OFF", "-DCMAKE_BUILD_TYPE=Release",
                 "-DQT_BUILD_EXAMPLES=OFF", "-DQT_BUILD_TESTS=OFF", "-DQT_BUILD_BENCHMARKS=OFF"]
                + self.row["configure"] + [f"-DFEATURE_{f}=OFF" for f in off]
                + [f"-DFEATURE_{f}=ON" for f in self.row["features_on"]])

    def key(self):
        digest = hashlib.sha256()
        for part in (pathlib.Path(__file__).resolve().read_bytes(), FETCH.read_bytes(),
                     json.dumps(self.row, sort_keys=True).encode(),
                     "\n".join(self.configure_options()).encode(),
                     (folder_digest(self.source) if self.source else self.qt_version).encode(),
                     self.toolchain.read_bytes(), "\n".join(self.toolchain_versions).encode(),
                     output("cmake", "--version").splitlines()[0].encode()):
            digest.update(hashlib.sha256(part).digest())
        return digest.hexdigest()[:12]

    def build(self, prefix):
        # Beside the cache entry, so that the finished toolkit is moved into place in one
        # rename and an interrupted build never leaves a half-installed one where a later run
        # looks.
        work = pathlib.Path(tempfile.mkdtemp(prefix=".qt-build-", dir=self.cache))
        try:
            source = work / "source"
            if self.source:
                say(f"building the toolkit from {self.source}")
                shutil.copytree(self.source, source, symlinks=True)
                origin = "own"
            else:
                say(f"fetching Debian's qt6-base {self.qt_version} source")
                run(str(FETCH), str(work), self.qt_version)
                origin = "debian"
            version = "unknown"
            if (source / "debian/changelog").is_file():
                version = output("dpkg-parsechangelog", "-l", str(source / "debian/changelog"),
                                 "-S", "Version").strip()
            build = work / "build"
            say(f"building the toolkit for {self.platform} ({self.jobs} jobs)")
            paths = f"-ffile-prefix-map={source}=qtbase -ffile-prefix-map={build}=qtbase-build"
            run("cmake", "-S", str(source), "-B", str(build), "-G", "Ninja",
                f"-DCMAKE_TOOLCHAIN_FILE={self.toolchain}",
                f"-DCMAKE_INSTALL_PREFIX={self.install_prefix}",
                f"-DCMAKE_C_FLAGS={paths}", f"-DCMAKE_CXX_FLAGS={paths}",
                "-DQT_HOST_PATH=/usr", "-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake",
                *self.configure_options(), log=work / "configure.log")
            run("cmake", "--build", str(build), "--parallel", self.jobs)
            staged = work / "installed"
            run("cmake", "--install", str(build), log=work / "install.log",
                env=dict(os.environ, DESTDIR=str(staged)))
            installed = staged / self.install_prefix.lstrip("/")
            (installed / SOURCE_NOTE).write_text(
                f"version {version}\norigin {origin}\nrelease {host_release()}\n",
                encoding="utf-8")
            write_licences(source, build, installed / "licenses", self.row["tests_only"])
            installed.rename(prefix)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def googletest_prefix(self):
        digest = hashlib.sha256()
        for part in (self.toolchain.read_bytes(), "\n".join(self.toolchain_versions).encode(),
                     "\n".join(self.row["googletest"]).encode()):
            digest.update(hashlib.sha256(part).digest())
        return self.cache / (f"googletest-{package_version('googletest')}-{self.row['name']}-"
                             f"{digest.hexdigest()[:12]}")

    def ready(self):
        given = os.environ.get("NOMEROGRAF_QT_PREFIX")
        if given:
            prefix = pathlib.Path(given).resolve()
            if not (prefix / "lib/cmake/Qt6/Qt6Config.cmake").is_file():
                raise SystemExit(f"build_toolkit: {prefix} holds no installed Qt 6")
            say(f"using the toolkit in {prefix}")
        else:
            prefix = self.cache / f"qt-{self.qt_upstream}-{self.row['name']}-{self.key()}"
        googletest = self.googletest_prefix()
        # Entries appear whole, in one rename, and stay: a run that finds both needs no lock.
        # Building, one build at a time in the whole cache, each taking every core it is given.
        built = False
        if not (prefix.is_dir() and googletest.is_dir()):
            self.cache.mkdir(parents=True, exist_ok=True)
            with open(self.cache / ".lock", "w", encoding="utf-8") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                if not prefix.is_dir():
                    start = time.monotonic()
                    self.build(prefix)
                    say(f"toolkit built in {time.monotonic() - start:.0f} s: {prefix}")
                    built = True
                if not googletest.is_dir():
                    run(str(HERE / "build_googletest.sh"), str(self.toolchain), str(googletest),
                        self.jobs, *self.row["googletest"])
        if not given and not built:
            say(f"reusing the toolkit in {prefix}")
        return prefix, googletest


def host_release():
    """The Debian release whose archive the source came from: this system's."""
    fields = dict(line.split("=", 1) for line in
                  pathlib.Path("/etc/os-release").read_text().splitlines() if "=" in line)
    return fields.get("VERSION_ID", "").strip('"') or "unknown"


def ninja_tool(build, *arguments):
    return output("ninja", "-C", str(build), "-t", *arguments)


def compiled_files(build):
    """Each toolkit target's files its build read, sources and headers, by absolute path."""
    per_target = {}
    target = None
    for line in ninja_tool(build, "deps").splitlines():
        if not line.startswith(" ") and ": #deps" in line:
            found = re.search(r"CMakeFiles/([^/]+)\.dir/", line)
            target = per_target.setdefault(found.group(1), set()) if found else None
        elif target is not None and line.strip():
            target.add(os.path.normpath(build / line.strip()))
    # Generated sources (resources with fonts, say) stand for the files they were made from.
    made = {os.path.normpath(build / line.rsplit(": ", 1)[0]): line.rsplit(": ", 1)[0]
            for line in ninja_tool(build, "targets", "all").splitlines()}
    for files in per_target.values():
        generated = [made[f] for f in files if f in made]
        if generated:
            inputs = ninja_tool(build, "inputs", *generated).split()
            files.update(os.path.normpath(build / f) for f in inputs)
    return per_target


def entries(record):
    parts = json.loads(record.read_text(encoding="utf-8"), strict=False)
    return parts if isinstance(parts, list) else [parts]


def listed(value):
    if isinstance(value, list):
        return value
    return value.split() if value else []


def licence_texts(source, folder, entry):
    """The licence texts an attribution entry names: its own files, and for each licence of
    its SPDX expression the source's text of that licence, where the source has them."""
    named = (listed(entry.get("LicenseFiles")) or listed(entry.get("LicenseFile"))) + listed(
        entry.get("CopyrightFile"))
    texts = [pathlib.Path(os.path.normpath(folder / name)) for name in named]
    for licence in re.findall(r"[A-Za-z0-9.+-]+", entry.get("LicenseId", "")):
        if licence not in ("AND", "OR", "WITH"):
            texts.append(source / "LICENSES" / f"{licence}.txt")
    found = []
    for text in texts:
        if text.is_file() and source in text.parents and text not in found:
            found.append(text)
    return found


def write_licences(source, build, licences, tests_only):
    """The toolkit's licences and the attribution index of the third-party parts it compiled.

    A file belongs to the nearest record above it in the source's src/ tree; an entry of a
    record that names its files is kept only when one of them was compiled.
    """
    src = source / "src"
    users = {}
    for target, files in compiled_files(build).items():
        for name in files:
            path = pathlib.Path(name)
            if src not in path.parents:
                continue
            for folder in path.parents:
                if folder == src.parent:
                    break
                if (folder / RECORD).is_file():
                    users.setdefault(folder, {}).setdefault(target, set()).add(path)
                    break
    licences.mkdir(parents=True)
    for name in ("LGPL-3.0-only.txt", "GPL-3.0-only.txt"):
        shutil.copy(source / "LICENSES" / name, licences / name)
    index = []
    for folder, by_target in sorted(users.items()):
        shipped = set().union(*(f for t, f in by_target.items() if t not in tests_only))
        if not shipped:
            continue
        where = folder.relative_to(src)
        for entry in entries(folder / RECORD):
            covered = [folder / f for f in listed(entry.get("Files"))]
            if covered and not any(c == f or c in f.parents for c in covered for f in shipped):
                continue
            texts = []
            for text in licence_texts(source, folder, entry):
                # Kept where the source keeps it: beside its part, or among the source's
                # licence texts (LICENSES/), which the parts share.
                under = src if src in text.parents else source
                target = text.relative_to(under)
                (licences / target).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy(text, licences / target)
                texts.append(target.as_posix())
            copyright_lines = entry.get("Copyright", "")
            if isinstance(copyright_lines, list):
                copyright_lines = "\n".join(copyright_lines)
            index.append({"folder": where.as_posix(), "id": entry.get("Id", ""),
                          "name": entry.get("Name", ""), "version": entry.get("Version", ""),
                          "license": entry.get("License", ""),
                          "copyright": copyright_lines.strip(), "files": texts})
    (licences / "attribution.json").write_text(
        json.dumps(index, ensure_ascii=False, indent=1, sort_keys=True) + "\n", encoding="utf-8")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__.split("\n\n")[1])
    prefix, googletest = Toolkit(sys.argv[1]).ready()
    print(prefix)
    print(googletest)


if __name__ == "__main__":
    main()
