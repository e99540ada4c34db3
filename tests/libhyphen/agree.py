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
and two more dictionaries that change with the day of the year, a word
list of more than 200,000 words thinned to every n-th word. Exits 77
when no dictionary is installed, 1 when any differ. libhyphen leaks what a
pattern given twice replaced: a leak check of the sanitizers is turned off
for the program."""

import datetime
import os
import subprocess
import sys
import tempfile

FOLDER = "/usr/share/hyphen"
MOST_SAMPLED = 200000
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
    environment = dict(os.environ)
    environment["ASAN_OPTIONS"] = (environment.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    thinned = tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False)
    thinned.close()
    for language in languages:
        command = [program, os.path.join(FOLDER, "hyph_%s.dic" % language)]
        words = os.path.join("/usr/share/dict", WORDS.get(language, "-"))
        if os.path.isfile(words):
            if sample:
                with open(words, encoding="utf-8", errors="replace") as source:
                    lines = source.read().split("\n")
                step = max(1, len(lines) // MOST_SAMPLED)
                with open(thinned.name, "w", encoding="utf-8") as out:
                    out.write("\n".join(lines[::step]))
                words = thinned.name
            command.append(words)
        result = subprocess.run(command, capture_output=True, text=True, errors="replace",
                                env=environment)
        sys.stdout.write(result.stdout + result.stderr)
        last = result.stdout.strip().split("\n")[-1].split() if result.stdout.strip() else []
        known = KNOWN.get(language)
        if known is not None and len(last) == 4 and last[3] == str(known):
            continue
        failed += result.returncode != 0
    os.unlink(thinned.name)
    print("%d passed, %d failed" % (len(languages) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
