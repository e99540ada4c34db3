"""What the end-to-end scripts share: the texts the program prints in many
places (texts.py), golden comparison and the work folder of a case
(golden.py), and the report every script prints (report.py)."""
