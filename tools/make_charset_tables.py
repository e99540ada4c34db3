#!/usr/bin/env python3
"""Writes language/charset_tables.cpp: for each 8-bit character set that
hyphenation dictionaries name on their first line, the Unicode code point of
each of its 256 bytes (0 where the set defines none), as Python's codecs
(made from the sets' published mapping tables) give them. Run it from the
repository's root after adding a set; the output is committed, so that no
build needs iconv, a locale or Python."""

import codecs

# The name the dictionaries write, the other spellings accepted, the codec.
SETS = [
    ("ISO8859-1", ["ISO-8859-1", "LATIN1"], "iso8859_1"),
    ("ISO8859-2", ["ISO-8859-2", "LATIN2"], "iso8859_2"),
    ("ISO8859-3", ["ISO-8859-3"], "iso8859_3"),
    ("ISO8859-4", ["ISO-8859-4"], "iso8859_4"),
    ("ISO8859-5", ["ISO-8859-5"], "iso8859_5"),
    ("ISO8859-7", ["ISO-8859-7"], "iso8859_7"),
    ("ISO8859-9", ["ISO-8859-9"], "iso8859_9"),
    ("ISO8859-10", ["ISO-8859-10"], "iso8859_10"),
    ("ISO8859-13", ["ISO-8859-13"], "iso8859_13"),
    ("ISO8859-14", ["ISO-8859-14"], "iso8859_14"),
    ("ISO8859-15", ["ISO-8859-15", "LATIN9"], "iso8859_15"),
    ("ISO8859-16", ["ISO-8859-16"], "iso8859_16"),
    ("KOI8-R", [], "koi8_r"),
    ("KOI8-U", [], "koi8_u"),
    ("CP1250", ["WINDOWS-1250", "MICROSOFT-CP1250"], "cp1250"),
    ("CP1251", ["WINDOWS-1251", "MICROSOFT-CP1251"], "cp1251"),
    ("CP1252", ["WINDOWS-1252", "MICROSOFT-CP1252"], "cp1252"),
    ("TIS-620", ["TIS620"], "tis_620"),
]


def points(codec):
    out = []
    for byte in range(256):
        try:
            text = codecs.decode(bytes([byte]), codec)
            out.append(ord(text) if len(text) == 1 else 0)
        except UnicodeDecodeError:
            out.append(0)
    return out


def main():
    lines = [
        "// Written by tools/make_charset_tables.py from Python's codecs; do not edit.",
        '#include "language/charsets.h"',
        "",
        "namespace orvex {",
        "",
        "const Charset EIGHT_BIT_CHARSETS[] = {",
    ]
    for name, aliases, codec in SETS:
        table = points(codec)
        for byte in range(128):
            assert table[byte] == byte, (name, byte)
        names = ", ".join('"%s"' % n for n in [name] + aliases)
        lines.append("    {{%s},\n     {" % names)
        high = table[128:]
        for row in range(0, 128, 8):
            cells = ", ".join("0x%04X" % p for p in high[row:row + 8])
            lines.append("      " + cells + ",")
        lines.append("     }},")
    lines += ["};", "", "const std::size_t EIGHT_BIT_CHARSET_COUNT = %d;" % len(SETS),
              "", "}  // namespace orvex", ""]
    with open("language/charset_tables.cpp", "w", encoding="ascii") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
