"""The texts the program prints in many places, held here once: the banner
every run opens with, the pause, and the usage text with its question.

In a golden transcript the placeholders {banner}, {pause} and {usage} stand
for these texts, and {dictionaries} for the system's folder of hyphenation
dictionaries: /usr/share/hyphen, or under a launcher (wine) share/orvex/hyphen
in the work folder, beside the program. A placeholder stands for its text without the text's final
line break, so {banner} and {pause} each sit on a line of their own."""
import os

from support import launcher

BANNER = ("\n** Orvex Dider\n"
          "** by the Orvex authors\n"
          "** email : orvex@example.org\n"
          "** web   : https://orvex.example.org\n"
          "\n\n")
PAUSE = "\nPress any key to continue . . . \n"
USAGE = ("usage: orvex <input Orvex file>\n\n"
         "Orvex can generate a default, ready to use file for you:\n\n"
         "Enter the name under which you want it to be created: ")

PLACEHOLDERS = {
    "{banner}": BANNER[:-1],
    "{pause}": PAUSE[:-1],
    "{usage}": USAGE,
}


def expand(data, work=None):
    """`data` (bytes) with the placeholders replaced by their texts and,
    when `work` is given, "{dir}" by that folder's absolute path."""
    for name, text in PLACEHOLDERS.items():
        data = data.replace(name.encode(), text.encode())
    if work is not None:
        folder = (os.path.join(work, "share", "orvex", "hyphen") if launcher.active()
                  else "/usr/share/hyphen")
        data = data.replace(b"{dictionaries}", os.fsencode(folder))
        data = data.replace(b"{dir}", os.fsencode(work))
    return data


def pauses(data):
    """How many pauses the bytes `data` hold."""
    return data.count(PAUSE.encode())

