"""The command line every end-to-end script shares: the game, the small helper programs the
script is given (each required), and the folder where a failed run leaves its screenshots and
the game's output."""

import argparse


def parser(doc, *helpers, formatter_class=argparse.HelpFormatter):
    """A parser of --game, --artifacts and --HELPER for each helper named ("bell-watch",
    "ping-window", ...), to which a script adds its own options."""
    parsed = argparse.ArgumentParser(description=doc, formatter_class=formatter_class)
    parsed.add_argument("--game", required=True)
    for helper in helpers:
        parsed.add_argument("--" + helper, required=True)
    parsed.add_argument("--artifacts", required=True)
    return parsed


def parse(doc, *helpers):
    """The arguments of a script with no options of its own."""
    return parser(doc, *helpers).parse_args()
