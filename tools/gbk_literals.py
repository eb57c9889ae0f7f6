#!/usr/bin/env python3
"""Copies C++ sources, writing every non-ASCII character inside a plain string literal as the
\\x escapes of its GBK bytes, for clang, whose execution character set can only be UTF-8.

    gbk_literals.py SOURCE_ROOT OUTPUT_ROOT FILE...   (FILE relative to SOURCE_ROOT)

The bytes come from iconv, the converter g++ -fexec-charset=GBK uses itself, and tools/fuzz.sh
proves for every file that g++ builds the same object from the copy as from the original.
Other files are copied unchanged. Comments keep their UTF-8, and so do prefixed, raw and
character literals (wide texts of the Win32 glue, which the fuzz build never compiles; were one
compiled, the proof would fail on it).
"""
import pathlib
import subprocess
import sys

HEX = set('0123456789abcdefABCDEF')


def gbk_bytes(chars):
    """Each character's GBK bytes, from one iconv call (GBK bytes never hold a line feed)."""
    chars = sorted(chars)
    if not chars:
        return {}
    out = subprocess.run(['iconv', '-f', 'UTF-8', '-t', 'GBK'], input='\n'.join(chars).encode(),
                         capture_output=True, check=True).stdout
    return dict(zip(chars, out.split(b'\n')))


def literal_end(src, i, quote):
    """Index just past the literal whose opening quote is at i."""
    j = i + 1
    while j < len(src) and src[j] != quote:
        j += 2 if src[j] == '\\' else 1
    return j + 1


def convert(src):
    # First pass: the non-ASCII characters inside plain string literals.
    pieces = []  # (is_plain_string, text)
    i, start = 0, 0
    while i < len(src):
        c = src[i]
        if src.startswith('//', i):
            j = src.find('\n', i)
            i = len(src) if j < 0 else j
        elif src.startswith('/*', i):
            i = src.index('*/', i) + 2
        elif c == '"':
            prefix_end = i
            while prefix_end > 0 and (src[prefix_end - 1].isalnum() or src[prefix_end - 1] == '_'):
                prefix_end -= 1
            prefix = src[prefix_end:i]
            if 'R' in prefix:
                delim = src[i + 1:src.index('(', i)]
                end = src.index(')' + delim + '"', i) + len(delim) + 2
            else:
                end = literal_end(src, i, '"')
            body = src[i:end]
            if not prefix:
                pieces.append((False, src[start:i]))
                pieces.append((True, body))
                start = end
            i = end
        elif c == "'" and not (i > 0 and src[i - 1] in HEX):  # not a digit separator
            i = literal_end(src, i, "'")
        else:
            i += 1
    pieces.append((False, src[start:]))
    table = gbk_bytes({ch for plain, text in pieces if plain for ch in text if ord(ch) > 127})

    out = []
    for plain, text in pieces:
        if not plain:
            out.append(text)
            continue
        lit, after_escape, k = [], False, 0
        while k < len(text):
            ch = text[k]
            if ch == '\\':
                lit.append(text[k:k + 2])
                k += 2
                after_escape = False
                continue
            if ord(ch) > 127:
                lit.append(''.join(f'\\x{b:02X}' for b in table[ch]))
                after_escape = True
            else:
                # A hex digit right after our escape would join it: close the literal and open another.
                if after_escape and ch in HEX:
                    lit.append('" "')
                lit.append(ch)
                after_escape = False
            k += 1
        out.append(''.join(lit))
    return ''.join(out)


def main():
    source, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    for rel in sys.argv[3:]:
        src_path, out_path = source / rel, output / rel
        out_path.parent.mkdir(parents=True, exist_ok=True)
        if src_path.suffix in ('.cpp', '.h'):
            text = convert(src_path.read_text(encoding='utf-8'))
        else:
            text = src_path.read_text(encoding='utf-8')
        if not out_path.exists() or out_path.read_text(encoding='utf-8') != text:
            out_path.write_text(text, encoding='utf-8')  # unchanged copies keep their time stamps


if __name__ == '__main__':
    main()
