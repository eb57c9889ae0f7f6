#!/usr/bin/env python3
"""Checks that every #include of the program points down the order of levels, never up or sideways.

    tools/check_includes.py [ROOT]

From the top: app/; commands/; launcher/, editors/ and shell/ side by side; catalogue/; icons/;
platform/. A file may include its own folder's files and those of any folder below it. Every
offending line is printed as "file:line: includes "x" (folder is above/beside folder)" and the
exit status is 1; with none it prints how many includes it checked.
"""
import pathlib
import re
import sys

LEVELS = {
    "app": 5,
    "commands": 4,
    "launcher": 3, "editors": 3, "shell": 3,
    "catalogue": 2,
    "icons": 1,
    "platform": 0,
}
SOURCE_SUFFIXES = {".h", ".cpp", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def includes(root):
    """Yields (file, line number, included path, its folder, the file's folder) for each include of a program folder."""
    for folder in sorted(LEVELS):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and "/" in match.group(1) and match.group(1).split("/", 1)[0] in LEVELS:
                    yield path.relative_to(root), number, match.group(1), match.group(1).split("/", 1)[0], folder


def offence(target, folder):
    """Why an include of target/ from folder/ is against the order, or None when it points down or stays home."""
    if target == folder or LEVELS[target] < LEVELS[folder]:
        return None
    return f"{target}/ is {'above' if LEVELS[target] > LEVELS[folder] else 'beside'} {folder}/"


def main(argv):
    root = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    checked = list(includes(root))
    found = [(file, number, included, why) for file, number, included, target, folder in checked
             if (why := offence(target, folder))]
    for file, number, included, why in found:
        print(f'{file}:{number}: includes "{included}" ({why})')
    if found:
        print(f"include direction: {len(found)} of {len(checked)} includes against the order of levels")
        return 1
    print(f"include direction: {len(checked)} includes checked, all pointing down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
