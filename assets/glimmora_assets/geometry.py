"""Where the game draws the art: the points and offsets the images must fit.

Design units, 1024 x 768, origin bottom-left, y up. Images are drawn centred
on these points unless an anchor is given.
"""

import re
from pathlib import Path

SCREEN_W, SCREEN_H = 1024, 768

# The cars' points are written once, in the game's car table (shell/car_table.h, one row per
# car); the art is drawn from those same rows, so the pictures fit the points the game uses.
_ROOT = Path(__file__).resolve().parents[2]
CAR_TABLE = _ROOT / "shell" / "car_table.h"
CATALOGUE = _ROOT / "shell" / "catalogue.h"


def _tokens(text):
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    return re.findall(r"[{}=,]|\.(?=[A-Za-z_])|-?\d+(?:\.\d*)?f?|[A-Za-z_]\w*", text)


def _value(tokens, i):
    """The value starting at tokens[i] (a number or a braced list, whose items may be
    `.name = value`) and the index after it. A braced list of named items reads as a dict."""
    if tokens[i] != "{":
        number = float(tokens[i].rstrip("f"))
        return (int(number) if number.is_integer() else number), i + 1
    i += 1
    items, named = [], {}
    while tokens[i] != "}":
        if tokens[i] == ".":
            name = tokens[i + 1]
            if tokens[i + 2] != "=":
                raise ValueError(f"{CAR_TABLE}: expected '=' after .{name}")
            named[name], i = _value(tokens, i + 3)
        else:
            item, i = _value(tokens, i)
            items.append(item)
        if tokens[i] == ",":
            i += 1
    return (named if named else items), i + 1


def count(name):
    """A count of the game's catalogue (shell/catalogue.h), such as kCarCount."""
    found = re.search(rf"\b{name}\s*=\s*(\d+)\s*;", CATALOGUE.read_text())
    if not found:
        raise ValueError(f"{CATALOGUE} names no {name}")
    return int(found.group(1))


def _car_rows():
    text = CAR_TABLE.read_text()
    start = re.search(r"\bkCars\s*=\s*std::to_array<CarRow>\s*\(", text)
    if not start:
        raise ValueError(f"{CAR_TABLE}: kCars = std::to_array<CarRow>(...) not found")
    rows, _ = _value(_tokens(text[start.end():]), 0)
    cars = rows[1:]  # row 0 is unused
    if len(cars) != count("kCarCount") or any(not isinstance(r, dict) for r in cars):
        raise ValueError(f"{CAR_TABLE} has {len(cars)} car rows after row 0 but {CATALOGUE} "
                         f"says kCarCount = {count('kCarCount')}: give every car one row")
    return {k: row for k, row in enumerate(cars, start=1)}


CARS = _car_rows()
CAR_COUNT = len(CARS)
TOOL_COUNT = count("kToolCount")

# Car wash: body point of each car and the points of its three dirt layers.
CAR_BODY = {k: tuple(row["body"]) for k, row in CARS.items()}
DIRT_POINT = {k: {n: tuple(row[f"dirt{n}"]) for n in (1, 2, 3)}
              for k, row in CARS.items()}

# Main menu cars: wheel and ornament positions inside the car images
# (image-local, origin bottom-left).
MENU_CAR_SIZE = (620, 340)
MENU_WHEELS = {1: [(507, 77), (105, 77)], 2: [(123, 83), (498, 84)]}
MENU_ORNAMENTS = {1: [(581, 182), (171, 170)],
                  2: [(73, 186), (400, 93), (483, 328)]}
