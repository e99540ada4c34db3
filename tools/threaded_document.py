#!/usr/bin/env python3
"""Writes a document whose text blocks are laid out on worker threads, and
its format.ini, into a folder: a few thousand blocks of prose (the license
texts every Debian machine has) with optimal fill, justified and hyphenated,
in two widths, with now and then a word too big for its line (a message and
a pause), a forced line end, and a change of style between blocks.

Usage: threaded_document.py FOLDER [BLOCKS]   (writes doc.orv, format.ini)
"""
import glob
import os
import random
import sys

INI = """$ version = 1
% terminate = 1
% popup = 0
{ A
$ tab = "    "
{ body
$ type = text
% width = 64
$ align = just
$ fill = "optimal"
$ hyphenate = "en_US"
$() leftin = "    "
$() out = " "
}
{ narrow
$ type = text
% width = 28
$ align = just
$ fill = "optimal"
$ hyphenate = "en_US"
$ left = "| "
}
}
{ B
$ tab = "--"
{ body
$ type = text
% width = 50
$ align = just
$ fill = "optimal"
$ hyphenate = "en_US"
}
{ narrow
$ type = text
% width = 34
$ fill = "optimal"
}
}
"""


def main():
    folder = sys.argv[1]
    blocks = int(sys.argv[2]) if len(sys.argv) > 2 else 4000
    words = []
    for path in sorted(glob.glob("/usr/share/common-licenses/*")):
        if os.path.isfile(path) and not os.path.islink(path):
            words += open(path, encoding="latin-1").read().replace("\\", "/").split()
    if not words:
        sys.exit("no license texts in /usr/share/common-licenses")
    rng = random.Random(3)
    out = ["\\style{A}", "\\output{doc.txt}"]
    for k in range(blocks):
        if k % 700 == 699:
            out.append("\\style{B}" if k // 700 % 2 == 0 else "\\style{A}")
        out.append("\\narrow" if rng.randrange(4) == 0 else "\\body")
        start = rng.randrange(len(words) - 200)
        text = words[start:start + rng.randrange(10, 160)]
        if rng.randrange(50) == 0:
            text.insert(rng.randrange(len(text)), "w" * 70)
        if rng.randrange(20) == 0:
            text.insert(rng.randrange(len(text)), "\\line")
        out.append(" ".join(text))
        out.append("\\end")
    with open(os.path.join(folder, "doc.orv"), "w", encoding="latin-1") as f:
        f.write("\n".join(out) + "\n")
    with open(os.path.join(folder, "format.ini"), "w") as f:
        f.write(INI)


main()
