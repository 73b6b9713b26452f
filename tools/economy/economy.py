#!/usr/bin/env python3
"""The game's economy in one table: what each level pays and what each car costs.

A run that reaches the finish pays 50 cash for every crushed body part plus the level's bonus. The
table below gives each of the 15 levels of the map its bonus and the parts a player who wrecks the
car well crushes there (about half of a car's breakable parts early on, more later), and each car
of the catalogue its price. Everything else follows from them: the cash a player has after each
level (the start cash of the defaults data asset included), and the level after which each car is
affordable for a player who buys the cars in catalogue order as soon as the cash allows.

The tuning: the second car is affordable after about three levels, the last one near the end of the
map, never only after the last level.

Who reads it:
  tools/vehicles/generate_vehicles.py  takes the prices (PRICES)
  the level catalogue                  takes LEVEL_BONUS as each level's `levelBonus`
  this script                          writes docs/economy.md; with --scene it also writes each
                                       level's `levelBonus` into the main scene's level catalogue
                                       (each entry's line, in place; the rest stays byte-identical)

Run it from anywhere: python3 tools/economy/economy.py [--scene]
Standard library only; the output is deterministic.
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
SCENE = CONTENT / "Scenes/01_MainMenu.json"
DOC = ROOT / "docs/economy.md"

# Cash per crushed part (paid by the complete panel; fixed by the game's rules).
CASH_PER_CRUSHED_PART = 50

# Per level of the map, in map order: (bonus, parts a player who wrecks the car well crushes).
LEVELS = [
    (150, 3), (175, 3), (200, 4), (250, 4), (300, 5),
    (350, 5), (400, 5), (450, 6), (500, 6), (550, 6),
    (600, 7), (650, 7), (700, 7), (750, 8), (800, 8),
]
LEVEL_BONUS = [bonus for bonus, _ in LEVELS]

# The price of each car, by the vehicle table's id, in catalogue order; the first car is free.
PRICES = {"DustyHatch": 0, "HaulerVan": 1400, "RidgePickup": 1600, "BrutusV8": 2000,
          "Boulder4x4": 2600, "CometGT": 2700}


def start_cash():
    """The cash of a new player: the defaults data asset's figure."""
    data = json.loads((CONTENT / "GameDataAssets/GameDefaultData.json").read_text())
    return data["fields"]["defaultPlayerCash"]


def level_pay(level):
    bonus, crushed = LEVELS[level]
    return bonus + CASH_PER_CRUSHED_PART * crushed


def cumulative_cash():
    """The cash earned up to and including each level, start cash included."""
    total, result = start_cash(), []
    for level in range(len(LEVELS)):
        total += level_pay(level)
        result.append(total)
    return result


def affordable_after():
    """Per car: the number of levels after which a player who buys in catalogue order can buy it
    (0: at the start), or None when not even the whole map pays for it."""
    earned = cumulative_cash()
    spent, result = 0, {}
    for car, price in PRICES.items():
        spent += price
        if spent <= start_cash():
            result[car] = 0
        else:
            result[car] = next((i + 1 for i, cash in enumerate(earned) if cash >= spent), None)
    return result


def document():
    earned = cumulative_cash()
    lines = ["# Economy", "",
             "What each level pays and what each car costs. Written by `tools/economy/economy.py` from its",
             "table; change the table there and run it again (`--scene` also writes the level bonuses into",
             "the level catalogue), then `tools/vehicles/generate_vehicles.py --catalogue` for the prices.",
             "",
             f"A finished run pays {CASH_PER_CRUSHED_PART} cash per crushed part plus the level's bonus; a failed "
             "run pays nothing. A new player starts with " f"{start_cash()} cash. \"Crushed\" is what a player who "
             "wrecks the car well crushes on the level.", "",
             "| level | bonus | crushed | pays | cash after it |", "|---|---|---|---|---|"]
    for i, cash in enumerate(earned):
        bonus, crushed = LEVELS[i]
        lines.append(f"| {i + 1} | {bonus} | {crushed} | {level_pay(i)} | {cash} |")
    lines += ["", "Cars, in catalogue order, bought one after the other as soon as the cash allows:", "",
              "| car | price | spent by then | affordable after level |", "|---|---|---|---|"]
    spent = 0
    for car, level in affordable_after().items():
        spent += PRICES[car]
        when = "start (owned)" if PRICES[car] == 0 else (str(level) if level else "never")
        lines.append(f"| {car} | {PRICES[car]} | {spent} | {when} |")
    lines += ["", "The second car comes after about three levels and the last one before the last level;",
              "tests/game/vehicles/EconomyTest.cpp checks that on the shipped catalogues.", ""]
    return "\n".join(lines)


def write_scene_bonuses():
    """Sets `levelBonus` on each level entry of the main scene's catalogue (one entry a line)."""
    text = SCENE.read_text()
    out = []
    for line in text.split("\n"):
        if '"levelProperty"' in line:
            body = line.strip()
            comma = "," if body.endswith(",") else ""
            entry = json.loads(body.rstrip(","))
            entry["levelProperty"]["levelBonus"] = LEVEL_BONUS[entry["levelProperty"]["levelIndex"]]
            line = line[:len(line) - len(line.lstrip())] + json.dumps(entry) + comma
        out.append(line)
    result = "\n".join(out)
    if result != text:
        SCENE.write_text(result)


def main():
    missing = [car for car, level in affordable_after().items() if level is None or level >= len(LEVELS)]
    if missing:
        sys.exit(f"economy: {', '.join(missing)} not affordable before the last level")
    text = document()
    if not DOC.exists() or DOC.read_text() != text:
        DOC.write_text(text)
    if "--scene" in sys.argv[1:]:
        write_scene_bonuses()


if __name__ == "__main__":
    main()
