#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The package installed where nothing but a Debian release's minimal base is: a fresh root made
by mmdebstrap (variant minbase) of this system's release or of the one named (the package built
for Debian 12 in a Debian 13 root, as a user upgrading the system meets it), the package installed in it by apt with its Depends and no
Recommends, so that a run-time need the package does not declare shows as a program that
cannot start. The program is then started from that root on a virtual desktop, answers a code
in its main window and shows its help, is closed (status 0), and the package is purged, leaving
none of its files.

Without its Recommends the root has neither Qt's Wayland plugin nor its Russian translations nor
the Liberation fonts, so this run is also the one that shows the program working without them.

Given a release's source tarball too, the same root then builds the package from it, as a
distribution would: the tarball is unpacked there, in a system that has no git, its
scripts/setup.sh installs what building needs and builds the program, its
scripts/build_package.sh builds the package, and that package must be DEB (built here from a
checkout) byte for byte. The root's packages are the archive's newest; where this machine
lags behind them, equal bytes cannot be asked of two builds, and the root builds a checkout of
the tarball's commit as well (with git installed for it) and compares the two.

    clean_root_install.py [--release CODENAME] DEB [TARBALL]

Needs root, network access to deb.debian.org, and mmdebstrap. Prints what it saw.
"""

import contextlib
import os
import subprocess
import sys
import tempfile

import desktop_session as ds


def mirrors(codename):
    return [f"deb http://deb.debian.org/debian {codename} main",
            f"deb http://deb.debian.org/debian {codename}-updates main",
            f"deb http://deb.debian.org/debian-security {codename}-security main"]


def system_codename():
    with open("/etc/os-release", encoding="utf-8") as release:
        return next(line.split("=", 1)[1].strip().strip('"') for line in release
                    if line.startswith("VERSION_CODENAME="))

# Where the main window's answer and help text appear, in its own pixels.
ANSWER = (16, 128, 337, 65)
HELP_TEXT = (8, 16, 353, 33)


# Commands in the root are found on the root's own PATH: the caller's may name folders the
# root does not have (CI runs with a PATH of its own).
ROOT_PATH = "PATH=/usr/sbin:/usr/bin:/sbin:/bin"


def in_root(root, *command, **popen):
    return subprocess.run(["chroot", root, "/usr/bin/env", ROOT_PATH, *command], check=True,
                          capture_output=True, text=True, **popen).stdout


def step_in_root(root, what, *command):
    """A command in the root with a bare environment, its output shown only when it fails."""
    done = subprocess.run(["chroot", root, "/usr/bin/env", "-i", ROOT_PATH, "HOME=/root",
                           "LANG=C.UTF-8", *command],
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.stdout.write(done.stdout + done.stderr)
        raise ds.Failure(f"{what} failed in the root (status {done.returncode})")
    return done.stdout


@contextlib.contextmanager
def mounted(root):
    """The kernel's file systems the program and apt expect, inside the root."""
    mounts = []
    try:
        for source, target, options in (("proc", "proc", ["-t", "proc"]),
                                        ("/dev", "dev", ["--rbind"]),
                                        ("tmpfs", "tmp", ["-t", "tmpfs"])):
            path = os.path.join(root, target)
            subprocess.run(["mount", *options, source, path], check=True)
            mounts.append(path)
        yield
    finally:
        for path in reversed(mounts):
            subprocess.run(["umount", "--recursive", "--lazy", path], check=False)


def make_root(root, deb, codename):
    name = os.path.basename(deb)
    done = subprocess.run(
        ["mmdebstrap", "--variant=minbase", "--quiet",
         f"--customize-hook=copy-in {deb} /var/tmp",
         "--customize-hook=chroot \"$1\" apt-get install --yes --no-install-recommends "
         f"/var/tmp/{name}",
         f"--customize-hook=rm \"$1\"/var/tmp/{name}",
         codename, root, *mirrors(codename)],
        capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.stdout.write(done.stdout + done.stderr)
        raise ds.Failure("mmdebstrap could not make the root with the package in it")
    packages = in_root(root, "dpkg-query", "-W", "-f", "${Package}\n").split()
    print(f"a minimal {codename} root with the package: {len(packages)} packages")
    for missing in ("qt6-wayland", "qt6-translations-l10n", "fonts-liberation2"):
        if missing in packages:
            raise ds.Failure(f"{missing} is in the root, so its absence is not tested")


def use_program(root, desktop):
    """The installed program on the desktop: its main window, an answer, its help, closed."""
    env = desktop.env
    program_env = ["/usr/bin/env", "-i", f"DISPLAY={env['DISPLAY']}", "HOME=/root",
                   "XDG_RUNTIME_DIR=/tmp", "QT_QPA_PLATFORM=xcb"]
    with ds.running("chroot", env, root, *program_env, "/usr/bin/nomerograf",
                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT) as process:
        try:
            window = ds.only_window(env, "main")
            ds.wait_for_focus(env, window)
            subprocess.run(["xdotool", "type", "--delay", "20", "77"], env=env, check=True)
            subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
            ds.wait_for_ink(env, window, "the answer", ANSWER, ds.blue)
            ds.click(env, window, ds.MAIN_HELP)
            ds.wait_for_ink(env, window, "the help text", HELP_TEXT,
                            lambda pixel: pixel[0] > 200 > pixel[1])
            print("main window shown: a code answered, the help text shown")
            ds.close_ends_program(env, process, "a close request for the main window")
        except ds.Failure:
            sys.stdout.write(ds.output_of_killed(process).decode(errors="replace"))
            raise
    print("closed: the program ended with status 0")


def purge(root):
    files = [path for path in in_root(root, "dpkg", "-L", "nomerograf").split("\n")
             if path and path != "/."]
    in_root(root, "apt-get", "purge", "--yes", "nomerograf")
    left = [path for path in files if os.path.isfile(os.path.join(root, path.lstrip("/")))]
    if left:
        raise ds.Failure("the purge left " + ", ".join(left))
    print(f"purged: none of the package's {len(files)} paths' files are left")


def package_versions(*chroot):
    """Every installed package with its version, here or (given the command that enters it)
    in the root."""
    listed = subprocess.run([*chroot, "dpkg-query", "-W", "-f",
                             "${db:Status-Status} ${Package}:${Architecture} ${Version}\n"],
                            capture_output=True, text=True, check=True).stdout
    return dict(line.split()[1:] for line in listed.splitlines()
                if line.startswith("installed "))


def show_difference(deb, other):
    subprocess.run(["diffoscope", "--max-report-size", "200000", deb, other], check=False)


def require_same(checkout_build, tarball_build, whose):
    """Fails unless the package built from the tarball in the root has the bytes of whose."""
    print(f"cmp {checkout_build} {tarball_build}")
    if subprocess.run(["cmp", checkout_build, tarball_build], check=False).returncode != 0:
        show_difference(checkout_build, tarball_build)
        raise ds.Failure(f"the package built from the tarball in the root is not {whose}")
    print(f"the package built from the tarball in the root is {whose}, byte for byte")


def build_from_tarball(root, tarball, deb):
    """The tarball unpacked in the root, set up and built there; its package must be DEB, or,
    where the root's packages are not this machine's, the one a checkout gives in the root."""
    if os.path.exists(os.path.join(root, "usr/bin/git")):
        raise ds.Failure("git is in the root, so a build there does not show it needs none")
    subprocess.run(["tar", "-xJf", tarball, "-C", os.path.join(root, "var/tmp")], check=True)
    source = "/var/tmp/" + os.path.basename(tarball).removesuffix(".tar.xz")
    step_in_root(root, "scripts/setup.sh", f"{source}/scripts/setup.sh")
    # The package build's two tools of set-up's CI tier, without the rest of that tier (the
    # sanitizer toolchain, the test desktops), which this build does not use.
    step_in_root(root, "installing dpkg-dev and file", "apt-get", "install", "--yes",
                 "--no-install-recommends", "dpkg-dev", "file")
    built = step_in_root(root, "scripts/build_package.sh",
                         f"{source}/scripts/build_package.sh", "/var/tmp/package").strip()
    built_here = os.path.join(root, built.lstrip("/"))
    print(f"built from {os.path.basename(tarball)} in the root: {os.path.basename(built)}")

    # The root has the archive's newest packages; this machine may have older ones, and then
    # its compiler's or C library's bytes differ from the root's, not the build.
    here, there = package_versions(), package_versions("chroot", root, "/usr/bin/env", ROOT_PATH)
    differing = sorted(f"{name} {there[name]} (here {here.get(name, 'none')})"
                       for name in there if here.get(name) != there[name])
    if not differing:
        print(f"the root's {len(there)} packages are this machine's")
        require_same(deb, built_here, "the one built from the checkout here")
        return

    print(f"{len(differing)} of the root's packages are not this machine's versions, so the "
          f"checkout is built in the root too: " + ", ".join(differing[:8]) +
          (", ..." if len(differing) > 8 else ""))
    stamp = subprocess.run(["tar", "-xOJf", tarball, source.removeprefix("/var/tmp/") +
                            "/release-stamp"], capture_output=True, text=True, check=True).stdout
    commit = next(line.split()[1] for line in stamp.splitlines() if line.startswith("commit "))
    checkout = os.path.join(root, "var/tmp/checkout")
    repository = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    subprocess.run(["git", "clone", "-q", "--no-checkout", repository, checkout], check=True)
    subprocess.run(["git", "-C", checkout, "checkout", "-q", commit], check=True)
    step_in_root(root, "installing git", "apt-get", "install", "--yes",
                 "--no-install-recommends", "git")
    from_checkout = step_in_root(root, "scripts/build_package.sh from the checkout",
                                 "/var/tmp/checkout/scripts/build_package.sh",
                                 "/var/tmp/package-checkout").strip()
    from_checkout = os.path.join(root, from_checkout.lstrip("/"))
    require_same(from_checkout, built_here, "the one built from the checkout in the root")


def main():
    arguments = sys.argv[1:]
    codename = system_codename()
    if arguments[:1] == ["--release"]:
        codename, arguments = arguments[1], arguments[2:]
    deb = os.path.abspath(arguments[0])
    tarball = os.path.abspath(arguments[1]) if len(arguments) > 1 else None
    if tarball and codename != system_codename():
        raise ds.Failure("the tarball is built only in a root of this system's own release, "
                         "whose package it must give again")
    with tempfile.TemporaryDirectory(prefix="nomerograf-root-") as root:
        make_root(root, deb, codename)
        with mounted(root), ds.VirtualDesktop() as desktop:
            use_program(root, desktop)
        purge(root)
        if tarball:
            with mounted(root):
                build_from_tarball(root, tarball, deb)


if __name__ == "__main__":
    ds.exit_on_failure(main)
