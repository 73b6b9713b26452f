#!/usr/bin/env python3
"""The game's economy in one table: what each level pays and what each car costs.

A run that reaches the finish pays 50 cash for every crushed body part plus the level's bonus. The
table below gives each of the 15 levels of the map its bonus, and each car of the catalogue its
price. A player who wrecks the car well crushes the parts the level asks for (its `maxCrashParts`
in the level catalogue, which tools/levels/generate_levels.py writes), at most
every breakable part of the car in use but its chassis frame (which would fail the run), and buys
the next car of the catalogue as soon as the cash allows. From that follow the cash after each level
(from the start cash of the defaults data asset) and the level after which each car is bought.

The tuning: the second car after about three levels, the last one near the end of the map, never
only after the last level. tests/game/vehicles/EconomyTest.cpp plays the same player over the
shipped catalogues.

Who reads it:
  tools/vehicles/generate_vehicles.py  takes the prices (PRICES)
  tools/levels/generate_levels.py      writes LEVEL_BONUS as each level's `levelBonus` into the
                                       main scene's level catalogue
  this script                          writes docs/economy.md

Run it from anywhere: python3 tools/economy/economy.py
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

# The bonus of each level of the map, in map order.
LEVEL_BONUS = [150, 175, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800]

# The price of each car, by the vehicle table's id, in catalogue order; the first car is free.
PRICES = {"DustyHatch": 0, "HaulerVan": 1500, "RidgePickup": 1800, "BrutusV8": 2400,
          "Boulder4x4": 3000, "CometGT": 3400}


def start_cash():
    """The cash of a new player: the defaults data asset's figure."""
    data = json.loads((CONTENT / "GameDataAssets/GameDefaultData.json").read_text())
    return data["fields"]["defaultPlayerCash"]


def catalogue_levels():
    """The level catalogue's entries in the main scene (one entry a line), by level number."""
    result = {}
    for line in SCENE.read_text().split("\n"):
        if '"levelProperty"' in line:
            entry = json.loads(line.strip().rstrip(","))
            result[entry["levelProperty"]["levelIndex"]] = entry
    return result


def level_tasks():
    """Per level: the parts it asks to crush."""
    built = catalogue_levels()
    missing = [i + 1 for i in range(len(LEVEL_BONUS)) if i not in built]
    if missing:
        sys.exit(f"economy: levels {missing} are not in the level catalogue")
    return [built[i]["levelProperty"]["trailModeLevel"].get("maxCrashParts", 0) for i in range(len(LEVEL_BONUS))]


def breakable_parts(car):
    """The breakable parts of a car (chassis frame included), from its configuration asset."""
    data = json.loads((CONTENT / f"VehicleConfigurations/{car}.json").read_text())
    return data["fields"]["maxDamageableParts"]


def play():
    """The player of the docstring over the 15 levels: per level (car driven, parts crushed, pay,
    cash after it), and per car the levels played when it was bought (None: never)."""
    cars = list(PRICES)
    cash, in_use = start_cash(), 0
    bought = {cars[0]: 0}
    rows = []
    for level, task in enumerate(level_tasks() + [0]):
        while in_use + 1 < len(cars) and cash >= PRICES[cars[in_use + 1]]:
            in_use += 1
            cash -= PRICES[cars[in_use]]
            bought[cars[in_use]] = level
        if level == len(LEVEL_BONUS):
            break
        crushed = min(task, breakable_parts(cars[in_use]) - 1)
        pay = LEVEL_BONUS[level] + CASH_PER_CRUSHED_PART * crushed
        cash += pay
        rows.append((cars[in_use], crushed, pay, cash))
    return rows, {car: bought.get(car) for car in cars}


def document():
    rows, bought = play()
    tasks = level_tasks()
    lines = ["# Economy", "",
             "What each level pays and what each car costs. Written by `tools/economy/economy.py` from its",
             "table; change the table there and run it again, then `tools/levels/generate_levels.py` for the",
             "level bonuses and `tools/vehicles/generate_vehicles.py --catalogue` for the prices.",
             "",
             f"A finished run pays {CASH_PER_CRUSHED_PART} cash per crushed part plus the level's bonus; a failed",
             f"run pays nothing. A new player starts with {start_cash()} cash. The player below wrecks the car",
             "well: crushes the parts the level asks for (at most every part of the car but its chassis",
             "frame) and buys the next car as soon as the cash allows (the cash column is after buying).", "",
             "| level | bonus | task | car driven | crushed | pays | cash after it |", "|---|---|---|---|---|---|---|"]
    spent = 0
    for i, (car, crushed, pay, cash) in enumerate(rows):
        lines.append(f"| {i + 1} | {LEVEL_BONUS[i]} | {tasks[i]} | {car} | {crushed} | {pay} | {cash} |")
    lines += ["", "Cars, in catalogue order:", "",
              "| car | price | spent by then | bought after level |", "|---|---|---|---|"]
    for car, level in bought.items():
        spent += PRICES[car]
        when = "start (owned)" if PRICES[car] == 0 else ("never" if level is None else str(level))
        lines.append(f"| {car} | {PRICES[car]} | {spent} | {when} |")
    lines += ["", "tests/game/vehicles/EconomyTest.cpp plays the same player over the shipped catalogues.", ""]
    return "\n".join(lines)


def main():
    _, bought = play()
    late = [car for car, level in bought.items() if level is None or level >= len(LEVEL_BONUS)]
    if late:
        sys.exit(f"economy: {', '.join(late)} not affordable before the last level")
    text = document()
    if not DOC.exists() or DOC.read_text() != text:
        DOC.write_text(text)


if __name__ == "__main__":
    main()
