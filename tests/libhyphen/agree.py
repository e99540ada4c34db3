#!/usr/bin/env python3
"""Runs hyphen_agreement (tests/libhyphen/agreement.cpp) on the hyphenation
dictionaries installed in /usr/share/hyphen (Debian's hyphen-* packages and
those of myspell-*/hunspell-* that ship one; a link is taken once, at its
target), each with the word list of Debian's w* package for its language
where one is installed, else with words drawn from its own patterns.
Prints one line a dictionary: file, encoding, words compared, differences.

    agree.py [--sample] HYPHEN_AGREEMENT

--sample (the CTest case) keeps the run short: German, French, Polish,
Russian and Hungarian (two levels, three 8-bit encodings, replacements)
and two more dictionaries that change with the day of the year. Exits 77
when no dictionary is installed, 1 when any differ."""

import datetime
import os
import subprocess
import sys

FOLDER = "/usr/share/hyphen"
WORDS = {
    "de_DE": "ngerman", "fr": "french", "pl_PL": "polish", "uk_UA": "ukrainian",
    "bg_BG": "bulgarian", "da_DK": "danish", "nl_NL": "dutch", "sv_SE": "swedish",
    "nb_NO": "bokmaal", "nn_NO": "nynorsk", "it_IT": "italian", "es_ES": "spanish",
    "pt_PT": "portuguese", "pt_BR": "brazilian", "ca_ES": "catalan",
    "gl_ES": "galician-minimos", "en_GB": "british-english", "en_US": "american-english",
}
ALWAYS = ["de_DE", "fr", "pl_PL", "ru_RU", "hu_HU"]
# Differences that are libhyphen 2.8.8's faults, the count a run must find,
# no more and no fewer. hyph_be_BY.dic has comment lines longer than 99
# bytes: 2.8.8 reads them in pieces of 99 and takes the pieces after the
# first for patterns; later libhyphen discards such lines whole ("discard
# lines that don't fit in buffer" in hnj_hyphen_load_file), as the engine
# passes comments over.
KNOWN = {"be_BY": 3}


def dictionaries():
    found = []
    for name in sorted(os.listdir(FOLDER)) if os.path.isdir(FOLDER) else []:
        path = os.path.join(FOLDER, name)
        if name.startswith("hyph_") and name.endswith(".dic") and not os.path.islink(path):
            found.append(name[5:-4])
    return found


def main():
    args = sys.argv[1:]
    sample = "--sample" in args
    program = [a for a in args if a != "--sample"][0]
    languages = dictionaries()
    if not languages:
        print("no hyphenation dictionary installed in " + FOLDER)
        return 77
    if sample:
        rest = [l for l in languages if l not in ALWAYS]
        day = datetime.date.today().timetuple().tm_yday
        extra = [rest[(day + k * 7) % len(rest)] for k in range(2)] if rest else []
        languages = [l for l in languages if l in ALWAYS] + sorted(set(extra))
    failed = 0
    for language in languages:
        command = [program, os.path.join(FOLDER, "hyph_%s.dic" % language)]
        words = os.path.join("/usr/share/dict", WORDS.get(language, "-"))
        if os.path.isfile(words):
            command.append(words)
        result = subprocess.run(command, capture_output=True, text=True, errors="replace")
        sys.stdout.write(result.stdout + result.stderr)
        last = result.stdout.strip().split("\n")[-1].split() if result.stdout.strip() else []
        known = KNOWN.get(language)
        if known is not None and len(last) == 4 and last[3] == str(known):
            continue
        failed += result.returncode != 0
    print("%d passed, %d failed" % (len(languages) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
