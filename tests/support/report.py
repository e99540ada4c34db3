"""The report every end-to-end script prints: a line for each case
("ok", "FAIL" with the problems indented under it, or "skip"), then the
closing line "N passed, N failed". The script fails when a case failed or
when none passed."""
import sys


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def case(self, name, problems, skipped=False):
        """Records one case; `problems` is a list of texts, empty when it
        passed."""
        if skipped:
            print("skip " + name)
        elif problems:
            self.failed += 1
            print("FAIL " + name)
            for problem in problems:
                for line in str(problem).rstrip("\n").split("\n"):
                    print("  " + line)
        else:
            self.passed += 1
            print("ok   " + name)

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failed))
        sys.exit(1 if self.failed or not self.passed else 0)
