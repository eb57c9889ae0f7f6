"""The release zip: `make dist`, then the same from scratch in another build folder, must give the same
bytes; the zip holds the exe, the two usage texts and a checksum file that checks; the exe's version
resource holds the text of VERSION."""
import hashlib
import os
import shutil
import struct
import subprocess
import zipfile
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
VERSION = (ROOT / "VERSION").read_text().strip()
NAMES = ["Tessarin.exe", "使用说明.txt", "README.txt", "SHA256SUMS"]
BOM = b"\xef\xbb\xbf"


def run(*args, cwd=ROOT):
    # Run from make test, the outer make's flags (jobserver, -s, overrides) must not reach the inner one.
    env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "MAKEOVERRIDES")}
    done = subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True, errors="replace")
    assert done.returncode == 0, f"{' '.join(map(str, args))}:\n{done.stdout[-4000:]}\n{done.stderr[-4000:]}"
    return done.stdout


def sha256(data):
    return hashlib.sha256(data).hexdigest()


@pytest.fixture(scope="module")
def release():
    """`make dist` as a person runs it, then a second build of only the exe, from scratch in another folder."""
    tree_differs = subprocess.run(["git", "diff", "--quiet", "HEAD", "--"], cwd=ROOT).returncode != 0
    product = VERSION + ("-dirty" if tree_differs else "")
    printed = run("make", "-s", "dist").strip().splitlines()[-2:]
    rebuild = ROOT / "build" / "dist-rebuild"
    shutil.rmtree(rebuild, ignore_errors=True)
    run("make", "-s", "dist", f"WIN32={rebuild}", f"DIST={rebuild / 'out'}")
    name = f"Tessarin-{product}.zip"
    return {"product": product, "printed": printed, "zip": ROOT / "build" / "dist" / name,
            "second": rebuild / "out" / name}


def test_two_builds_give_the_same_bytes_and_make_dist_prints_their_sha256(release):
    first, second = release["zip"].read_bytes(), release["second"].read_bytes()
    assert sha256(first) == sha256(second), "two builds of one tree gave different zips"
    assert release["printed"] == [f"build/dist/Tessarin-{release['product']}.zip", f"SHA-256: {sha256(first)}"]


def test_zip_holds_the_exe_the_usage_texts_and_a_checksum_file_that_checks(release, tmp_path):
    with zipfile.ZipFile(release["zip"]) as z:
        assert z.testzip() is None
        infos = z.infolist()
        assert [i.filename for i in infos] == NAMES
        # Without the UTF-8 flag, Explorer would read the Chinese name in the local code page.
        assert infos[1].flag_bits & 0x800
        assert z.read("Tessarin.exe") == (ROOT / "build" / "win32" / "app" / "Tessarin.exe").read_bytes()
        z.extractall(tmp_path)
    # A second reader of the names: Info-ZIP's, which has its own ideas about where a zip came from.
    assert run("unzip", "-Z1", str(release["zip"])).splitlines() == NAMES
    assert run("sha256sum", "-c", "SHA256SUMS", cwd=tmp_path) == "Tessarin.exe: OK\n"
    (tmp_path / "Tessarin.exe").write_bytes(b"MZ not the program")
    assert subprocess.run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=tmp_path,
                          capture_output=True).returncode != 0


@pytest.mark.parametrize("name, heading, inner_heading", [
    ("README.txt", "## Using it on Windows", "### Keys"),
    ("使用说明.txt", "## 使用说明", "### 按键"),
])
def test_usage_text_is_the_whole_readme_section_as_notepad_reads_it(release, name, heading, inner_heading):
    with zipfile.ZipFile(release["zip"]) as z:
        raw = z.read(name)
    assert raw.startswith(BOM)
    text = raw[len(BOM):].decode("utf-8")
    assert "\n" not in text.replace("\r\n", ""), "a line ends without CR; old Notepad runs such lines together"
    body = text.replace("\r\n", "\n")
    assert body.startswith(heading + "\n") and inner_heading in body
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    at = readme.find("\n" + body)
    assert at >= 0, "the text is not a run of whole README lines"
    after = readme[at + 1 + len(body):].lstrip("\n")
    assert after == "" or after.startswith("## "), "the text stops before the end of its section"
    assert "\n## " not in body, "the text runs into the next section"


def version_resource(res):
    """The fixed file version and the strings of a VS_VERSIONINFO resource."""
    def align(n):
        return (n + 3) & ~3

    strings = {}

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", res, at)
        end = at + length
        key_end = at + 6
        while res[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = res[at + 6:key_end].decode("utf-16-le")
        start = align(key_end + 2)
        value = res[start:min(end, start + value_length * (2 if kind == 1 else 1))]
        if kind == 1 and value_length:
            strings[key] = value.decode("utf-16-le").split("\0")[0]
        child = align(start + len(value))
        while child < end:
            child = align(node(child)[0])
        return end, key, value

    _, key, fixed = node(0)
    assert key == "VS_VERSION_INFO"
    signature, _, ms, ls = struct.unpack_from("<IIII", fixed)
    assert signature == 0xFEEF04BD
    return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF), strings


def test_version_resource_holds_the_version_text(release, tmp_path):
    exe = tmp_path / "Tessarin.exe"
    with zipfile.ZipFile(release["zip"]) as z:
        exe.write_bytes(z.read("Tessarin.exe"))
    res = subprocess.run(["wrestool", "-x", "--raw", "--type=16", str(exe)], capture_output=True, check=True).stdout
    numbers, strings = version_resource(res)
    assert numbers == tuple(int(n) for n in VERSION.split(".")) + (0,)
    assert strings["FileVersion"] == VERSION
    assert strings["ProductVersion"] == release["product"]
    assert strings["ProductName"] == "Tessarin"
    assert strings["OriginalFilename"] == "Tessarin.exe"
    assert strings["FileDescription"]


def stamp(tree, tmp_path):
    """Runs the build's version stamp on a tree; returns the header's defines, or None when it refuses."""
    header = tmp_path / "tessarin_version.h"
    done = subprocess.run(["cmake", f"-DSOURCE_DIR={tree}", f"-DOUTPUT={header}", "-P",
                           str(ROOT / "cmake" / "version_stamp.cmake")], capture_output=True, text=True)
    if done.returncode != 0:
        assert "VERSION" in done.stderr or "git" in done.stderr, done.stderr
        return None
    return dict(line.split(" ", 2)[1:] for line in header.read_text().splitlines())


def git(tree, *args):
    subprocess.run(["git", "-c", "user.name=t", "-c", "user.email=t@t", *args], cwd=tree, check=True,
                   capture_output=True)


@pytest.mark.parametrize("change, dirty", [
    (lambda t: None, False),
    (lambda t: (t / "main.cpp").write_text("int main() { return 1; }\n"), True),
    (lambda t: ((t / "main.cpp").write_text("changed\n"), git(t, "add", "main.cpp")), True),
    (lambda t: (t / "main.cpp").unlink(), True),
    (lambda t: (t / "VERSION").write_text("1.2.4\n"), True),
    (lambda t: (t / "notes.txt").write_text("not tracked\n"), False),
], ids=["committed", "edited", "staged", "deleted", "version edited", "untracked file"])
def test_product_version_says_dirty_while_tracked_files_differ_from_the_last_commit(tmp_path, change, dirty):
    tree = tmp_path / "tree"
    tree.mkdir()
    (tree / "VERSION").write_text("1.2.3\n")
    (tree / "main.cpp").write_text("int main() {}\n")
    git(tree, "init", "-q")
    git(tree, "add", ".")
    git(tree, "commit", "-q", "-m", "first")
    change(tree)
    version = (tree / "VERSION").read_text().strip()
    defines = stamp(tree, tmp_path)
    assert defines["TESSARIN_FILE_VERSION"] == f'"{version}"'
    assert defines["TESSARIN_PRODUCT_VERSION"] == (f'"{version}-dirty"' if dirty else f'"{version}"')


@pytest.mark.parametrize("text, numbers", [
    ("0.9.0\n", "0,9,0,0"),
    (" 65535.0.10\r\n", "65535,0,10,0"),  # CRLF from a Windows editor; each number at most 65535
    ("0.9", None),
    ("v0.9.0", None),
    ("0.9.0.1", None),
    ("0.9.0-beta", None),
    ("0.65536.0", None),
    ("1.010.0", None),  # windres reads a leading zero as octal
    ("", None),
])
def test_version_file_must_hold_three_numbers(tmp_path, text, numbers):
    tree = tmp_path / "tree"  # not a git checkout: the version alone, never dirty
    tree.mkdir()
    (tree / "VERSION").write_text(text)
    defines = stamp(tree, tmp_path)
    if numbers is None:
        assert defines is None
    else:
        assert defines["TESSARIN_VERSION_NUMBERS"] == numbers
        assert defines["TESSARIN_PRODUCT_VERSION"] == f'"{text.strip()}"'
