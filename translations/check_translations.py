#!/usr/bin/env python3
"""The catalogues are complete and up to date with the code.

Runs lupdate on the game's sources into a copy of each committed .ts file and fails on any
message without a finished translation, any that vanished from the code or is obsolete, and any
difference between the copy and the committed file (a new tr() without its English, a changed
source text, a file not brought up to date).
"""
import argparse
import difflib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def unfinished(ts_path):
    faults = []
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            empty = translation is None or (
                not translation.text and not any(form.text for form in translation.iter("numerusform")))
            if kind in ("unfinished", "vanished", "obsolete", "missing") or empty:
                faults.append(f"{name}: {message.findtext('source')!r} is {kind or 'empty'}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", required=True, help="a file naming one source a line")
    parser.add_argument("ts_files", nargs="+")
    args = parser.parse_args()
    failed = False
    for committed in map(Path, args.ts_files):
        with tempfile.TemporaryDirectory() as folder:
            copy = Path(folder) / committed.name
            shutil.copyfile(committed, copy)
            run = subprocess.run(
                [args.lupdate, "-silent", "-locations", "none", "-no-obsolete",
                 "@" + args.sources, "-ts", str(copy)],
                capture_output=True, text=True)
            if run.returncode != 0:
                print(f"lupdate failed on {committed.name}:\n{run.stdout}{run.stderr}")
                failed = True
                continue
            for fault in unfinished(copy):
                print(f"{committed.name}: {fault}")
                failed = True
            before = committed.read_text(encoding="utf-8").splitlines()
            after = copy.read_text(encoding="utf-8").splitlines()
            if before != after:
                print(f"{committed.name} is not up to date with the code; run "
                      "'cmake --build build --target update_translations' and translate:")
                print("\n".join(difflib.unified_diff(before, after, "committed", "from the code",
                                                     lineterm="")))
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
