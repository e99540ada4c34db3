#!/usr/bin/env python3
"""Measures what laying text blocks out on worker threads costs: one or more
orvex binaries run on one document with ORVEX_THREADS=0, 1, 2, 4 and 8,
pinned to the given cores, interleaved (each round runs every binary at
every count once, so a change in the machine's load falls on all alike).

Printed for each binary and count, medians over the rounds: the wall time,
the CPU time (user + system) and its system part, the CPU time against the
same binary's on 0 threads, the minor page faults and the context switches.
The output file is written beside the document, as a run writes it.

Usage: bench/thread_cpu.py CORES ROUNDS FORMAT_INI DOCUMENT BINARY...
  e.g. bench/thread_cpu.py 2-9 9 hyphen.ini prose-50MB.orv build/orvex old/orvex
(CORES as taskset takes them; FORMAT_INI is given as ORVEX_FORMAT.)
"""
import os
import resource
import statistics
import subprocess
import sys
import time

THREADS = [0, 1, 2, 4, 8]


def run_once(cores, binary, document, style, threads):
    """Runs binary once; returns (wall, cpu, system, page faults, switches)."""
    env = dict(os.environ, ORVEX_THREADS=str(threads), ORVEX_FORMAT=style,
               SOURCE_DATE_EPOCH="0")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    subprocess.run(["taskset", "-c", cores, binary, document], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    system = after.ru_stime - before.ru_stime
    return (wall, after.ru_utime - before.ru_utime + system, system,
            after.ru_minflt - before.ru_minflt,
            after.ru_nvcsw - before.ru_nvcsw + after.ru_nivcsw - before.ru_nivcsw)


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    cores, rounds, style, document = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    binaries = [os.path.abspath(b) for b in sys.argv[5:]]
    runs = {(b, t): [] for b in binaries for t in THREADS}
    for _ in range(rounds):
        for threads in THREADS:
            for binary in binaries:
                runs[(binary, threads)].append(
                    run_once(cores, binary, document, style, threads))
    for binary in binaries:
        def median(threads, field):
            return statistics.median(run[field] for run in runs[(binary, threads)])
        alone = median(0, 1)
        print(f"{binary}: cores {cores}, {rounds} rounds, medians")
        print("threads  wall ms  cpu ms  sys ms  cpu/0 threads  page faults  switches")
        for threads in THREADS:
            print(f"{threads:7d}  {median(threads, 0) * 1000:7.0f}  "
                  f"{median(threads, 1) * 1000:6.0f}  {median(threads, 2) * 1000:6.0f}  "
                  f"{median(threads, 1) / alone:13.3f}  {median(threads, 3):11.0f}  "
                  f"{median(threads, 4):8.0f}")


if __name__ == "__main__":
    main()
