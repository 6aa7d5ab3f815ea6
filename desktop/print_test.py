#!/usr/bin/env python3
"""Prints puzzles with the real game from a plain terminal, with no display, and reads the PDF
back as a player's search would: each puzzle's title and its given digits row by row, then the
wrong options and the files that cannot be written.

    desktop/print_test.py --game build/irodorin
"""

import argparse
import os
import stat
import subprocess
import sys
import tempfile

DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                     "XDG_SESSION_TYPE")
# The stored problem 1 and its solution.
GIVENS = "002430000000596000080070000010204030000000090000000008003010409000000600940700000"
SOLUTION = "692438157174596382385172964519284736468357291237961548823615479751849623946723815"


def page_text(pdf, page):
    return subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout


def digit_rows(text):
    """The lines of a page that hold only digits, each as its digits."""
    rows = []
    for line in text.splitlines():
        digits = line.split()
        if digits and all(d.isdigit() and len(d) == 1 for d in digits):
            rows.append("".join(digits))
    return rows


def grid_rows(grid):
    rows = [grid[r * 9:(r + 1) * 9].replace("0", "") for r in range(9)]
    return [row for row in rows if row]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    args = parser.parse_args()
    home = tempfile.mkdtemp()
    env = {k: v for k, v in os.environ.items() if k not in DISPLAY_VARIABLES}
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_RUNTIME_DIR=home)
    failures = []

    def run(arguments):
        return subprocess.run([args.game, *arguments], env=env, capture_output=True, text=True,
                              timeout=120)

    def expect(name, condition, detail=""):
        if not condition:
            failures.append(f"{name}: {detail}")

    # The stored book, remembered by default, with its answers.
    pdf = os.path.join(home, "stored.pdf")
    result = run(["--print", pdf, "--count", "5", "--answers", "--language", "ja"])
    expect("stored book", result.returncode == 0, result.stderr)
    if result.returncode == 0:
        for page in range(1, 11):
            text = page_text(pdf, page)
            number = (page - 1) % 5 + 1
            expect(f"page {page} title", f"標準 第{number}問" in text, text)
            expect(f"page {page} code", f"irodorin:standard:{number}" in text, text)
        expect("problem 1's givens in their rows", digit_rows(page_text(pdf, 1)) ==
               grid_rows(GIVENS), page_text(pdf, 1))
        expect("problem 1's answer in its rows", digit_rows(page_text(pdf, 6)) ==
               grid_rows(SOLUTION), page_text(pdf, 6))

    # A graded book, six a page, in English.
    pdf = os.path.join(home, "hard.pdf")
    result = run(["--print", pdf, "--book", "hard", "--from", "999995", "--count", "6",
                  "--per-page", "6", "--language", "en"])
    expect("graded book", result.returncode == 0, result.stderr)
    if result.returncode == 0:
        text = page_text(pdf, 1)
        for number in range(999995, 1000001):
            expect(f"hard {number}", f"Hard, puzzle {number}" in text, text)
            expect(f"code {number}", f"irodorin:hard:{number}" in text, text)

    # A puzzle file's puzzles by their numbers in it; a missing or broken one is named.
    puzzles = os.path.join(home, "puzzles.sdm")
    with open(puzzles, "w", encoding="utf-8") as out:
        out.write("# two puzzles\n" + GIVENS + "\n" + "4" + GIVENS[1:] + "\n")
    pdf = os.path.join(home, "file.pdf")
    result = run([puzzles, "--print", pdf, "--language", "ja"])
    expect("file", result.returncode == 0, result.stderr)
    if result.returncode == 0:
        text = page_text(pdf, 1)
        expect("file title", "puzzles.sdm 第1問" in text, text)
        expect("file givens", digit_rows(text) == grid_rows(GIVENS), text)
        expect("file has no code", "irodorin:" not in text, text)
    for extra, part in ((["--from", "2"], "line 3"), (["--from", "3"], "no puzzle 3"),
                        (["--book", "hard"], "'--book'")):
        pdf = os.path.join(home, "file-wrong.pdf")
        result = run([puzzles, "--print", pdf, *extra])
        name = "file " + " ".join(extra)
        expect(name, result.returncode == 2, f"status {result.returncode}")
        expect(name, part in result.stderr, result.stderr)
        expect(name, not os.path.exists(pdf), "a file was left")

    # Wrong options: status 2, a line naming what is wrong, and no file.
    wrong = [
        (["--count", "0"], "'--count'"),
        (["--count", "101"], "'--count'"),
        (["--per-page", "3"], "'--per-page'"),
        (["--from", "6"], "not all in the book"),
        (["--from", "5", "--count", "2"], "not all in the book"),
        (["--book", "hard", "--from", "999999", "--count", "3"], "not all in the book"),
        (["--book", "hard", "--from", "0"], "not all in the book"),
        (["--from", "x"], "not all in the book"),
        (["--daily"], "'--daily'"),
    ]
    for extra, part in wrong:
        pdf = os.path.join(home, "wrong.pdf")
        if os.path.exists(pdf):
            os.remove(pdf)
        result = run(["--print", pdf, *extra])
        name = " ".join(extra)
        expect(name, result.returncode == 2, f"status {result.returncode}")
        expect(name, part in result.stderr, result.stderr)
        expect(name, not os.path.exists(pdf), "a file was left")
    result = run(["--count", "3"])
    expect("--count alone", result.returncode == 2 and "'--print'" in result.stderr,
           result.stderr)

    # A folder that cannot be written: status 1 and nothing left in it.
    locked = os.path.join(home, "locked")
    os.mkdir(locked)
    os.chmod(locked, stat.S_IRUSR | stat.S_IXUSR)
    if os.access(locked, os.W_OK):
        print("skipping the locked folder: this user writes anywhere")
    else:
        result = run(["--print", os.path.join(locked, "out.pdf")])
        expect("locked folder", result.returncode == 1, f"status {result.returncode}")
        expect("locked folder", "cannot write" in result.stderr, result.stderr)
        expect("locked folder", os.listdir(locked) == [], str(os.listdir(locked)))
    result = run(["--print", os.path.join(home, "no such folder", "out.pdf")])
    expect("missing folder", result.returncode == 1, f"status {result.returncode}")

    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
