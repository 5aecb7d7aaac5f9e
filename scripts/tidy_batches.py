#!/usr/bin/env python3
"""Runs clang-tidy over every source under ROOT/src with the compile commands of a build folder (where
the build compiles its sources in unity batches, those of each batch with the batch's command).

Each source on its own would have clang-tidy parse and match the Qt headers again, which is nine
tenths of its time: the sources that share one compile command are checked in batches instead, each
batch one translation unit that includes its sources in turn. Findings keep the file and line of the
source they are in. Two sources of a batch may not compile together (two file-local helpers of one
name): a batch with a compile error is split in two and each part checked again, down to the single
source if need be, so that nothing is checked less than on its own and a real compile error is still
reported.

usage: tidy_batches.py BUILD-DIR JOBS [ROOT]
Prints the findings, sorted and without repeats; exits 1 when there is any, 2 on bad usage.
"""

import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

# Sources per batch at most: larger batches save little more parsing, and lengthen both the last
# batch a machine waits for and the batches that must be split.
BATCH_SIZE = 20
FINDING = re.compile(r"(warning|error): ")
COMPILE_ERROR = re.compile(r"error: .*\[clang-diagnostic-error\]$")


def compile_arguments(entry):
    """The entry's arguments without its output, dependency files and gcc's precompiled header,
    which clang cannot read (the sources include what they use)."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept = []
    skip = 0
    for i, arg in enumerate(args):
        if skip:
            skip -= 1
            continue
        if arg in ("-o", "-MT", "-MF", "-MQ"):
            skip = 1
        elif arg == "-c" or arg in ("-MD", "-MMD", "-Winvalid-pch"):
            continue
        elif arg == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            skip = 1
        elif os.path.abspath(os.path.join(entry["directory"], arg)) == entry["file_abs"]:
            continue
        else:
            kept.append(arg)
    return kept


UNITY_SOURCE = re.compile(r"[/\\]Unity[/\\]unity_[^/\\]*\.cxx$")
UNITY_INCLUDE = re.compile(r'^#include "(.*)"$')


def entry_sources(entry):
    """The sources an entry compiles: its file, or the sources a unity build's unit includes."""
    path = entry["file_abs"]
    if not UNITY_SOURCE.search(path):
        return [path]
    with open(path, encoding="utf-8") as f:
        return [os.path.abspath(m.group(1)) for m in map(UNITY_INCLUDE.match, f.read().splitlines()) if m]


def sources_by_command(build, root):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        database = json.load(f)
    src = os.path.join(os.path.abspath(root), "src") + os.sep
    groups = {}
    seen = set()
    for entry in database:
        entry["file_abs"] = os.path.abspath(os.path.join(entry["directory"], entry["file"]))
        for path in entry_sources(entry):
            if not path.startswith(src) or not path.endswith(".cpp") or path in seen:
                continue
            seen.add(path)
            key = (entry["directory"], tuple(compile_arguments(entry)))
            groups.setdefault(key, []).append(path)
    return groups


class Units:
    """The translation units clang-tidy checks, each with a compile database of its own (a unit is
    added while others are being checked)."""

    def __init__(self, build):
        self.folder = os.path.join(os.path.abspath(build), "tidy")
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.count = 0

    def add(self, directory, arguments, sources):
        """The unit for these sources (the source itself when alone) and its database folder."""
        folder = os.path.join(self.folder, "%03d" % self.count)
        self.count += 1
        os.makedirs(folder)
        if len(sources) == 1:
            unit = sources[0]
        else:
            unit = os.path.join(folder, "batch.cpp")
            with open(unit, "w", encoding="utf-8") as f:
                for source in sources:
                    f.write('#include "%s" // NOLINT(bugprone-suspicious-include)\n' % source)
        entry = {"directory": directory, "file": unit, "arguments": list(arguments) + ["-c", unit]}
        with open(os.path.join(folder, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump([entry], f, indent=1)
        return folder, unit


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    build, jobs = sys.argv[1], int(sys.argv[2])
    root = sys.argv[3] if len(sys.argv) == 4 else os.path.join(os.path.dirname(__file__), "..")
    groups = sources_by_command(build, root)
    units = Units(build)
    config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".clang-tidy")
    work = []  # (directory, arguments, sources), checked as one unit each
    for (directory, arguments), sources in sorted(groups.items()):
        sources.sort()
        for i in range(0, len(sources), BATCH_SIZE):
            work.append((directory, arguments, sources[i:i + BATCH_SIZE]))

    findings = set()
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        running = {}

        def start(item):
            folder, unit = units.add(*item)
            running[pool.submit(check, config, folder, unit)] = item

        for item in work:
            start(item)
        while running:
            done, _ = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                directory, arguments, sources = running.pop(future)
                status, lines = future.result()
                errors = [line for line in lines if COMPILE_ERROR.search(line)]
                if len(sources) > 1 and errors:
                    for part in split(sources, errors):
                        start((directory, arguments, part))
                    continue
                found = [line for line in lines if FINDING.search(line)]
                findings.update(found)
                if status != 0 and not found:
                    failures.append("tidy: clang-tidy failed on %s:\n%s" % (", ".join(sources), "\n".join(lines)))
    for line in sorted(findings):
        print(line)
    for failure in failures:
        print(failure)
    if findings or failures:
        print("tidy: findings above")
        return 1
    print("tidy: ok")
    return 0


def split(sources, errors):
    """Two parts of a batch that did not compile: the sources the errors are in apart from the
    others (a helper defined again is reported in the second source that defines it), or else
    two halves."""
    culprits = [source for source in sources if any(line.startswith(source + ":") for line in errors)]
    if 0 < len(culprits) < len(sources):
        return [[source for source in sources if source not in culprits], culprits]
    half = len(sources) // 2
    return [sources[:half], sources[half:]]


def check(config, folder, unit):
    result = subprocess.run(["clang-tidy", "--config-file=" + config, "-p", folder, "--quiet", unit],
                            stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, check=False)
    lines = [line for line in result.stdout.splitlines()
             if not re.search(r"\d+ warnings? generated", line) and not line.startswith("Error while processing")]
    return result.returncode, lines


if __name__ == "__main__":
    sys.exit(main())
