"""What the end-to-end scripts share: the texts the program prints in many
places (texts.py), golden comparison and the work folder of a case
(golden.py), the report every script prints (report.py), and how the
program is started, through a launcher such as wine64 or not
(launcher.py)."""
