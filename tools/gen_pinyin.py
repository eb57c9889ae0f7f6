#!/usr/bin/env python3
"""Writes the pinyin table of every GBK double-byte character as a C++ source, at build time.

Usage: gen_pinyin.py UNIHAN OUTPUT.cpp

UNIHAN is Unihan_Readings.txt from Debian's unicode-data package, plain, bz2-compressed or
inside Unihan.zip. The readings of a character are its modern ones: those of kMandarin,
kXHC1983 and kTGHZ2013 together. The last two are the modern dictionaries of simplified
Chinese; without them 乐 would lack yue and 长 chang. kHanyuPinyin lists every reading ever
recorded (是 tí, 件 móu), so it serves only a character that has none of the others. The common
reading is the first of kMandarin (for a character without one, the first reading found). Tones
are dropped and ü is written "v" (lü -> lv); the search code also accepts the "u" spelling.

The output (see platform/pinyin_table.h for the types):
- the syllables, sorted, as one text of zero-terminated pieces and their start offsets;
- one record per GBK character that has a reading, sorted by its GBK code: the code and a
  16-bit reference into a pool of syllable numbers (offset << count bits | count - 1), its
  common reading first, then the others in alphabetical order. Reading lists share their
  places in the pool;
- the GBK codes of the double-byte characters that are neither letters nor digits (punctuation,
  symbols, blanks), as ranges: search ignores them.

Python's standard library only; the same input gives the same bytes.
"""
import bz2
import io
import os
import sys
import unicodedata
import zipfile

MODERN = ("kMandarin", "kXHC1983", "kTGHZ2013")
FIELDS = MODERN + ("kHanyuPinyin",)

# Characters of GBK that the Han database does not list but that are read as a syllable.
SUPPLEMENT = {"\u3007": ["ling"]}  # 〇, the ideographic zero


def open_readings(path):
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as z:
            return io.StringIO(z.read("Unihan_Readings.txt").decode("utf-8"))
    if path.endswith(".bz2"):
        return bz2.open(path, "rt", encoding="utf-8")
    return open(path, encoding="utf-8")


def toneless(reading):
    """lǜ -> lv, xíng -> xing, ê̄ -> e, ńg -> ng."""
    out = []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch == "\u0308":  # the diaeresis of ü
            out[-1] = "v"
        elif not unicodedata.combining(ch):
            out.append(ch)
    syllable = "".join(out)
    if not syllable.isascii() or not syllable.isalpha():
        raise ValueError("unexpected reading %r" % reading)
    return syllable


def field_readings(field, value):
    if field == "kMandarin":
        return value.split()
    # "20811.060:háng,xìng" entries, or "0442.080:háng" in the two modern dictionaries.
    return [r for entry in value.split() for r in entry.split(":", 1)[1].split(",")]


def read_unihan(path):
    by_field = {}
    with open_readings(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in FIELDS:
                by_field[(chr(int(code[2:], 16)), field)] = value
    readings = {}
    for (ch, field), value in by_field.items():
        readings.setdefault(ch, {})[field] = [toneless(r) for r in field_readings(field, value)]
    result = {}
    for ch, fields in readings.items():
        chosen = [f for f in MODERN if fields.get(f)] or ["kHanyuPinyin"]
        found = [s for f in chosen for s in fields.get(f, [])]
        if found:
            # The first found is kMandarin's first when there is one: the common reading.
            result[ch] = [found[0]] + sorted(set(found) - {found[0]})
    result.update(SUPPLEMENT)
    return result


def gbk_characters():
    """(code, character) for every double-byte GBK code that decodes."""
    trails = list(range(0x40, 0x7F)) + list(range(0x80, 0xFF))
    for lead in range(0x81, 0xFF):
        for trail in trails:
            try:
                ch = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            yield lead << 8 | trail, ch


def ranges(codes):
    out = []
    for c in codes:
        if out and out[-1][1] + 1 == c:
            out[-1][1] = c
        else:
            out.append([c, c])
    return out


def build(readings):
    chars = list(gbk_characters())
    table = [(code, readings[ch]) for code, ch in chars if readings.get(ch)]
    ignorable = [code for code, ch in chars if unicodedata.category(ch)[0] not in "LN"]
    syllables = sorted({s for _, rs in table for s in rs})
    number = {s: i for i, s in enumerate(syllables)}

    most = max(len(rs) for _, rs in table)
    count_bits = max(1, (most - 1).bit_length())
    offset_bits = 16 - count_bits

    # The pool starts with every syllable number once, so a character with one reading points
    # at its syllable's own place. Longer lists go first and a list that already occurs in the
    # pool as a stretch is not added again.
    pool = []
    place = {}

    def append(numbers):
        start = len(pool)
        pool.extend(numbers)
        for i in range(max(0, start - most + 1), len(pool)):
            for j in range(max(i, start) + 1, min(len(pool), i + most) + 1):
                place.setdefault(tuple(pool[i:j]), i)

    append(range(len(syllables)))
    lists = {code: tuple(number[s] for s in rs) for code, rs in table}
    for numbers in sorted(set(lists.values()), key=lambda t: (-len(t), t)):
        if numbers not in place:
            append(numbers)
    records = []
    for code, _ in table:
        numbers = lists[code]
        offset = place[numbers]
        records.append((code, offset << count_bits | (len(numbers) - 1)))
    if len(pool) > 1 << offset_bits:
        raise SystemExit("gen_pinyin: the pool of %d entries needs more than %d offset bits" % (len(pool), offset_bits))
    return syllables, records, pool, count_bits, most, ranges(ignorable)


def lines_of(values, per_line, fmt):
    items = [fmt % v for v in values]
    return ["    " + ", ".join(items[i:i + per_line]) + "," for i in range(0, len(items), per_line)]


def write(path, syllables, records, pool, count_bits, most, ignorable):
    starts, text = [], ""
    for s in syllables:
        starts.append(len(text))
        text += s + "\0"
    out = [
        "// Generated by tools/gen_pinyin.py from the Unicode Han database; do not edit.",
        '#include "platform/pinyin_table.h"',
        "",
        "namespace platform::pinyin_table {",
        "",
        "const int kMostReadings = %d;" % most,
        "const int kCountBits = %d;" % count_bits,
        "const int kSyllableCount = %d;" % len(syllables),
        "const char kSyllableText[] =",
    ]
    out += ['    "%s"' % text[i:i + 96].replace("\0", "\\0") for i in range(0, len(text), 96)]
    out[-1] += ";"
    out += ["const std::uint16_t kSyllableStart[] = {"] + lines_of(starts, 16, "%d") + ["};", ""]
    out += ["const int kRecordCount = %d;" % len(records), "const Record kRecords[] = {"]
    out += lines_of(records, 8, "{0x%04X, %d}") + ["};", ""]
    out += ["const int kPoolSize = %d;" % len(pool), "const std::uint16_t kPool[] = {"]
    out += lines_of(pool, 16, "%d") + ["};", ""]
    out += ["const int kIgnorableCount = %d;" % len(ignorable), "const CodeRange kIgnorable[] = {"]
    out += lines_of([tuple(r) for r in ignorable], 8, "{0x%04X, 0x%04X}") + ["};", ""]
    out += ["}  // namespace platform::pinyin_table", ""]
    with open(path + ".tmp", "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out))
    os.replace(path + ".tmp", path)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    write(sys.argv[2], *build(read_unihan(sys.argv[1])))


if __name__ == "__main__":
    main()
