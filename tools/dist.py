#!/usr/bin/env python3
"""Packs a built Tessarin.exe into the release zip: tools/dist.py <Windows build folder> <output folder>.

The zip holds the exe, the README's English and Chinese usage sections as texts Notepad shows right
(UTF-8 with a byte-order mark, CRLF) and SHA256SUMS with the exe's checksum. Its bytes depend only on
those files: the entries' dates are the last commit's, their order and attributes are fixed.
Prints the zip's path and its SHA-256.
"""
import datetime
import hashlib
import os
import re
import subprocess
import sys
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (file in the zip, heading of its README section)
USAGE_TEXTS = [("使用说明.txt", "## 使用说明"), ("README.txt", "## Using it on Windows")]


def readme_section(readme, heading):
    """The lines from the heading up to the next heading of its level, without the blank lines at its end."""
    lines = readme.split("\n")
    if heading not in lines:
        sys.exit(f"dist: README.md has no line '{heading}'")
    start = lines.index(heading)
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
    return "\n".join(lines[start:end]).rstrip("\n") + "\n"


def notepad_text(text):
    return ("\ufeff" + text.replace("\n", "\r\n")).encode("utf-8")


def product_version(build_dir):
    header = os.path.join(build_dir, "app", "version", "tessarin_version.h")
    with open(header, encoding="utf-8") as f:
        found = re.search(r'#define TESSARIN_PRODUCT_VERSION "([^"]+)"', f.read())
    if not found:
        sys.exit(f"dist: no product version in {header}")
    return found.group(1)


def entry_date():
    """The last commit's time (UTC); outside a git checkout the earliest date a zip can hold."""
    try:
        stamp = subprocess.run(["git", "log", "-1", "--format=%ct"], cwd=ROOT, check=True,
                               capture_output=True, text=True).stdout.strip()
        return datetime.datetime.fromtimestamp(int(stamp), datetime.timezone.utc).timetuple()[:6]
    except (OSError, subprocess.CalledProcessError, ValueError):
        return (1980, 1, 1, 0, 0, 0)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: tools/dist.py <Windows build folder> <output folder>")
    build_dir, out_dir = sys.argv[1], sys.argv[2]
    with open(os.path.join(build_dir, "app", "Tessarin.exe"), "rb") as f:
        exe = f.read()
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        readme = f.read().replace("\r\n", "\n")
    version = product_version(build_dir)

    entries = [("Tessarin.exe", exe)]
    entries += [(name, notepad_text(readme_section(readme, heading))) for name, heading in USAGE_TEXTS]
    entries.append(("SHA256SUMS", f"{hashlib.sha256(exe).hexdigest()}  Tessarin.exe\n".encode("ascii")))

    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, f"Tessarin-{version}.zip")
    date = entry_date()
    with zipfile.ZipFile(path + ".part", "w") as zf:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date)
            info.compress_type = zipfile.ZIP_DEFLATED
            # A Unix-made regular file, whichever system packs it. Not MS-DOS: Info-ZIP's unzip then reads the
            # names in the DOS code page despite their UTF-8 flag.
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            zf.writestr(info, data, compresslevel=9)
    os.replace(path + ".part", path)

    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    print(path)
    print(f"SHA-256: {digest}")
    if version.endswith("-dirty"):
        print(f"dist: the tree differs from the last commit, so the exe says {version}; commit before a release",
              file=sys.stderr)


if __name__ == "__main__":
    main()
