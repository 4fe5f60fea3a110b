#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Runs a command as it would run on a fresh Debian (this system's release) after
`setup.sh --TIER`, however much more this machine has: PATH holds only the commands of the
packages that tier names, of what they depend on, and of a minimal Debian base (its essential
and required packages) with git. Every file the given build folders' CMake caches found on the
system (a program, a library, a header) must come from those packages too, since CMake looks in
/usr whatever PATH says; a folder's cache is checked before the command where it is already
there, after it where the command configures it. A stage that needs something only a
developer's or CI's machine has then fails here, not on a newcomer's machine.

    only_tier_packages.py TIER [BUILD_DIR...] -- COMMAND...

TIER is a tier of scripts/setup.sh without its dashes (tests, sanitize, package...); any tier
setup.sh knows works, `run` for the one without an option. Every tier a CI stage runs with has
python3, and so has every machine CI runs on.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
USAGE = "usage: only_tier_packages.py TIER [BUILD_DIR...] -- COMMAND..."
# Paths dpkg may know by their names from before /usr was merged.
UNMERGED = re.compile(r"^/(s?bin|lib[^/]*)/")
# CMake's own modules look for three files whatever the project asks, which nothing uses:
# CTest's memory checker (the tests never run ctest -T memcheck), the GLU library FindOpenGL
# adds, and a linker beside the compiler (ld.lld where clang is the compiler), while the
# compiler itself links every target.
UNUSED_CACHE_ENTRIES = re.compile(r"^(MEMORYCHECK_COMMAND|OPENGL_glu_LIBRARY|CMAKE_LINKER):")
SYSTEM_PATH = re.compile(r"^/(usr|bin|sbin|lib[^/]*|etc|opt)/")


def say(message):
    print(f"only_tier_packages: {message}", file=sys.stderr)


def output(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout


def merged(path):
    return UNMERGED.sub(r"/usr/\1/", path)


def allowed_packages(tier):
    """The packages apt would install for the tier: the named ones and, recursively, what they
    depend on (alternatives and virtual packages included, whichever of them is installed
    counts), with the minimal base, git and, where the stage is not run as root, sudo, which
    is how set-up reaches apt there and is the machine's."""
    option = [] if tier == "run" else [f"--{tier}"]
    named = subprocess.run([os.path.join(ROOT, "scripts/setup.sh"), *option, "--list"],
                           capture_output=True, text=True, check=True).stdout.split()
    if not named:
        say(f"setup.sh {' '.join(option)} names no packages")
        sys.exit(2)
    base = [fields[0] for fields in
            (line.split() for line in output("dpkg-query", "-W", "-f",
                                             "${Package} ${Essential} ${Priority}\n").splitlines())
            if len(fields) == 3 and (fields[1] == "yes" or fields[2] == "required")]
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    depends = output("apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests",
                     "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances",
                     *named, *base, "git", *sudo)
    allowed = set()
    for line in depends.splitlines():
        found = re.match(r"^<?([^ >]*)>?$", line)
        if found:
            allowed.add(found[1].split(":")[0])
    return allowed, option


class Owners:
    """Which package each file comes from, with dpkg's diversions followed: where a package
    not allowed (binutils-multiarch over the binutils, say) put its own file at a path, the
    original, moved aside, is what the allowed package installed and what a fresh machine has
    at that path."""

    def __init__(self, allowed):
        self.allowed = allowed
        self.diverted_to, self.diverted_by, self.diverted_from = {}, {}, {}
        for line in output("dpkg-divert", "--list").splitlines():
            words = line.split()
            if words[:1] == ["local"]:
                words = words[1:]
            if len(words) < 5:
                continue
            source, target = merged(words[2]), merged(words[4])
            self.diverted_to[source] = target
            self.diverted_by[source] = words[6] if len(words) > 6 else ""
            self.diverted_from[target] = source

    def of(self, paths):
        """Each path with its package ("" for none) and the file a machine with only the
        allowed packages has there."""
        owners = {}
        asked = set()
        for path in {os.path.realpath(path) for path in paths if os.path.lexists(path)}:
            path = self.diverted_from.get(path, path)
            asked.add(path)
            found = re.match(r"^/usr(/(s?bin|lib[^/]*)/.*)$", path)
            if found:
                asked.add(found[1])
        asked = sorted(asked)
        for start in range(0, len(asked), 500):
            for line in output("dpkg-query", "-S", *asked[start:start + 500]).splitlines():
                if line.startswith(("diversion by", "local diversion")):
                    continue
                found = re.match(r"^(.*): (/.*)$", line)
                if found:
                    packages = [package.strip().split(":")[0]
                                for package in found[1].split(",")]
                    listed = owners.setdefault(merged(found[2]), [])
                    listed.extend(package for package in packages if package not in listed)

        def original_owner(path):
            return next((package for package in owners.get(path, [])
                         if package != self.diverted_by.get(path)), "")

        for path in paths:
            real = os.path.realpath(path)
            file, owner = path, ""
            if real in self.diverted_from:
                owner = original_owner(self.diverted_from[real])
            elif real in self.diverted_to:
                owner = self.diverted_by[real]
                if owner not in self.allowed:
                    owner, file = original_owner(real), self.diverted_to[real]
            else:
                owner = next(iter(owners.get(real, [])), "")
            yield path, owner, file


def cache_uses_only_allowed(build_dir, owners, tier_paths, option):
    """The system's files a build folder's CMake cache found (commands found on PATH too,
    through the links below), each of which must come from an allowed package. Files elsewhere
    (the Windows build's toolkit in the user's cache, say) are the project's own scripts'
    making."""
    cache = os.path.join(build_dir, "CMakeCache.txt")
    if not os.path.isfile(cache):
        say(f"{build_dir} has no CMakeCache.txt to check")
        return False
    found = []
    with open(cache, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            if UNUSED_CACHE_ENTRIES.match(line):
                continue
            entry = re.match(r"^[^#/]*:FILEPATH=(/.*)$", line.rstrip("\n"))
            if entry and (SYSTEM_PATH.match(entry[1]) or entry[1].startswith(tier_paths + "/")) \
                    and os.path.isfile(entry[1]):
                found.append(entry[1])
    good = True
    for path, package, _ in owners.of(found):
        if package not in owners.allowed:
            say(f"{build_dir} uses {path} ({package or 'from no package'}), which setup.sh "
                f"{' '.join(option)} does not install")
            good = False
    return good


def links(folder):
    if not os.path.isdir(folder):
        return None
    return sorted((name, os.readlink(os.path.join(folder, name))) for name in os.listdir(folder))


def tier_path(tier, owners, tier_paths):
    """One folder of links stands for PATH: each command of an allowed package, by the name it
    is called by (alternatives such as c++ or x-terminal-emulator included). CMake keeps the
    paths it finds there in the caches of the folders the command configures, so the folder
    stays, one a tier, in the user's cache; it is replaced only when its links change."""
    folder = os.path.join(tier_paths, tier)
    os.makedirs(tier_paths, exist_ok=True)
    fresh = tempfile.mkdtemp(prefix=f"{tier}.", dir=tier_paths)
    try:
        commands = sorted(glob.glob("/usr/bin/*")) + sorted(glob.glob("/usr/sbin/*"))
        for command, package, file in owners.of(commands):
            if package in owners.allowed and os.path.isfile(file) and os.access(file, os.X_OK):
                link = os.path.join(fresh, os.path.basename(command))
                if os.path.lexists(link):
                    os.remove(link)
                os.symlink(file, link)
        if links(fresh) != links(folder):
            shutil.rmtree(folder, ignore_errors=True)
            os.rename(fresh, folder)
    finally:
        shutil.rmtree(fresh, ignore_errors=True)
    return folder


def main():
    arguments = sys.argv[1:]
    if "--" not in arguments or arguments.index("--") < 1 or arguments[-1] == "--":
        print(USAGE, file=sys.stderr)
        return 2
    split = arguments.index("--")
    tier, build_dirs, command = arguments[0], arguments[1:split], arguments[split + 1:]

    allowed, option = allowed_packages(tier)
    owners = Owners(allowed)
    tier_paths = os.path.join(os.environ.get("XDG_CACHE_HOME") or
                              os.path.expanduser("~/.cache"), "nomerograf/tier-path")

    unchecked = [folder for folder in build_dirs
                 if not os.path.isfile(os.path.join(folder, "CMakeCache.txt"))]
    checked = [folder for folder in build_dirs if folder not in unchecked]
    if not all([cache_uses_only_allowed(build_dir, owners, tier_paths, option)
                for build_dir in checked]):
        return 1

    folder = tier_path(tier, owners, tier_paths)
    status = subprocess.run(command, env={**os.environ, "PATH": folder}, check=False).returncode
    if status < 0:
        status = 128 - status
    if not all([cache_uses_only_allowed(build_dir, owners, tier_paths, option)
                for build_dir in unchecked]):
        status = status or 1
    return status


if __name__ == "__main__":
    sys.exit(main())
