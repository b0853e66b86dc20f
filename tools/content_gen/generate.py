#!/usr/bin/env python3
"""Writes the city's props, finish lines and levels into content/.

    python3 tools/content_gen/generate.py [--content DIR] [--only NAME ...]

Deterministic: the same script writes the same files byte for byte. The output is committed and
looked at (screenshots), not made at build time. Each level comes from a seed, a theme and a
place on the difficulty curve (the tables at the end of this file).
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import finish  # noqa: E402
import landmarks  # noqa: E402
import levels  # noqa: E402
import prices  # noqa: E402
import props  # noqa: E402
import scenery  # noqa: E402
import trips  # noqa: E402
from levels import Level_Spec  # noqa: E402
from themes import REGULAR_ORDER, theme_materials  # noqa: E402


def dumps(value, indent=0, width=118):
    """JSON with small objects on one line, so a level reads one prop per line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + dumps(v, indent + 2, width) for v in value) + "\n" + pad + "]"
    return "{\n" + ",\n".join(inner + json.dumps(k) + ": " + dumps(v, indent + 2, width)
                              for k, v in value.items()) + "\n" + pad + "}"


def write(path, value):
    text = dumps(value) + "\n"
    old = open(path).read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w") as f:
            f.write(text)


def merge_materials(path, new):
    """Adds or updates the generated materials; every other entry stays as it is."""
    current = json.load(open(path)) if os.path.exists(path) else {}
    for k, v in new.items():
        current[k] = v
    lines = ["  %s: %s" % (json.dumps(k), json.dumps(v, separators=(", ", ": "))) for k, v in current.items()]
    text = "{\n" + ",\n".join(lines) + "\n}\n"
    with open(path, "w") as f:
        f.write(text)


# [SECTION] The levels

# Seven tutorial levels: hold and release, crushing, failing objects, fever, the finish line.
TUTORIALS = [
    Level_Spec("Level_Tutorial_01", "Suburb", 101, 0.0, 12.0, 0, fever_stars=0, tickets=0, finish_kind="line",
               density=0.6),
    Level_Spec("Level_Tutorial_02", "Downtown", 102, 0.0, 14.0, 0, fever_stars=0, tickets=1, finish_kind="line"),
    Level_Spec("Level_Tutorial_03", "Old_Town", 103, 0.05, 15.0, 1, fever_stars=0, tickets=1, finish_kind="line",
               hazard_kinds=["Oil_Slick"]),
    Level_Spec("Level_Tutorial_04", "Harbour", 104, 0.05, 17.0, 0, fever_stars=2, tickets=1, finish_kind="line",
               density=1.2),
    Level_Spec("Level_Tutorial_05", "Market", 105, 0.05, 16.0, 0, fever_stars=1, tickets=1, finish_kind="ladder"),
    Level_Spec("Level_Tutorial_06", "Suburb", 106, 0.1, 18.0, 1, fever_stars=2, tickets=1, finish_kind="ladder",
               hazard_kinds=["Manhole"]),
    Level_Spec("Level_Tutorial_07", "Downtown", 107, 0.1, 19.0, 1, fever_stars=2, tickets=1, finish_kind="ladder",
               hazard_kinds=["Power_Pylon"]),
]

REGULAR_COUNT = 44

# Regular streets whose crates dress her for a while when crushed (catalogue names).
WEAR_CRATES = {2: ["Shoes_Gold_Platforms"], 10: ["Hair_Gold_Waves", "Glasses_Star"], 25: ["Dress_Gold_Gala"],
               35: ["Sparkle_Steps", "Top_Gold_Jacket"]}

# Regular streets that end on the moving finish line (a slide of five blocks that each end the
# level), spread over the list once a player knows the finish, on streets that would end on the
# short line anyway.
MOVING_FINISH = (14, 24, 34, 39)


# An airport every fourth street (the second, the sixth, ...), so that with the special levels
# between them a player meets one at least every sixth level.
AIRPORT_EVERY = 4


def finish_kind(i):
    if i in MOVING_FINISH:
        return "moving"
    return "line" if i % 5 == 4 else "ladder"


def regular(i):
    """Level_01 .. Level_44 along the difficulty curve: longer streets, more failing objects."""
    d = i / (REGULAR_COUNT - 1)
    theme = REGULAR_ORDER[i % len(REGULAR_ORDER)]
    length = round(19.0 + 8.0 * d + (i % 3) * 1.0, 1)
    hazards = 2 + int(round(3.0 * d)) + (1 if i % 4 == 3 else 0)
    # The first street shows one failing object on the ground and one under it.
    kinds = ["Road_Barrier", "Manhole"] if i == 0 else None
    return Level_Spec("Level_%02d" % (i + 1), theme, 1000 + i * 37, d, length, hazards, hazard_kinds=kinds,
                      tickets=1 + (i % 3 == 0), finish_kind=finish_kind(i),
                      slot_machine=i % 3 == 0, shop_stand=i in (1, 8, 16, 27, 38),
                      airport=i % AIRPORT_EVERY == 1, wear_items=WEAR_CRATES.get(i, ()))


SPECIALS = [
    Level_Spec("Level_Gold_Rush", "Night_City", 2001, 0.3, 22.0, 2, fever_stars=0, tickets=1, gold_rush=True,
               props={"Taxi": 3, "Car": 3, "Car_Sports": 2, "Billboard": 1, "Phone_Box": 1, "Hydrant": 2,
                      "Shop_Corner": 1, "Newspaper_Box": 2}),
    Level_Spec("Level_Slippery_Ground", "Snow_Town", 2002, 0.3, 22.0, 2, fever_stars=2, tickets=1, slippery=True,
               hazard_kinds=["Ice_Patch", "Manhole"]),
    Level_Spec("Level_ASMR", "Pastel_Park", 2003, 0.1, 21.0, 1, fever_stars=2, tickets=1, density=1.3,
               hazard_kinds=["Road_Barrier"]),
]


def all_specs():
    return TUTORIALS + [regular(i) for i in range(REGULAR_COUNT)] + SPECIALS + trips.trip_specs()


TUTORIAL_NAMES = [s.name for s in TUTORIALS]
REGULAR_NAMES = ["Level_%02d" % (i + 1) for i in range(REGULAR_COUNT)]


def level_list_a():
    """The first order: along the difficulty curve, the gold rush and the ASMR level early on."""
    regular = list(REGULAR_NAMES)
    regular.insert(4, "Level_Gold_Rush")
    regular.insert(9, "Level_ASMR")
    return TUTORIAL_NAMES + regular


def level_list_b():
    """The second order: neighbours swapped in pairs (the same curve, other streets first), with
    the special levels where a shuffle would put them."""
    regular = []
    for i in range(0, REGULAR_COUNT, 2):
        regular += REGULAR_NAMES[i:i + 2][::-1]
    regular.insert(7, "Level_ASMR")
    regular.insert(5, "Level_Gold_Rush")
    regular.insert(10, "Level_Slippery_Ground")
    return TUTORIAL_NAMES + regular


def patch_level_lists(main_path):
    """Rewrites only the Levels arrays of Level_List_A and Level_List_B in the main scene."""
    text = open(main_path).read()
    for list_name, names in (("Level_List_A", level_list_a()), ("Level_List_B", level_list_b())):
        at = text.index('"name": "%s"' % list_name)
        start = text.index('"Levels": [', at)
        end = text.index("]", start) + 1
        line_start = text.rfind("\n", 0, start) + 1
        pad = " " * (start - line_start)
        body = ",\n".join(pad + "  " + json.dumps(n) for n in names)
        text = text[:start] + '"Levels": [\n' + body + "\n" + pad + "]" + text[end:]
    with open(main_path, "w") as f:
        f.write(text)


def places_alike(names, span=10):
    """Pairs of levels fewer than span apart in a list that look like one place: the same theme
    walked through the same places."""
    specs = {s.name: s for s in all_specs()}

    def look(name):
        s = specs[name]
        return s.theme, tuple(k for k, _, _ in levels.Builder(s).stretches(-4.0, s.length + 6))

    looks = [look(n) for n in names]
    return [(names[i], names[j]) for i in range(len(looks)) for j in range(i + 1, min(i + span, len(looks)))
            if looks[i] == looks[j]]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true",
                    help="write nothing; fail if ten levels in a row of a list do not look like ten places")
    ap.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    ap.add_argument("--only", nargs="*", help="write only these levels (and every prefab)")
    args = ap.parse_args()
    content = os.path.abspath(args.content)
    alike = places_alike(level_list_a()) + places_alike(level_list_b())
    if alike:
        sys.exit("generate: levels close together in a list look alike: %s" % alike)
    if args.check:
        print("generate: every ten levels in a row of both lists are ten places")
        return

    mats = dict(props.PROP_MATERIALS)
    mats.update(finish.FINISH_MATERIALS)
    mats.update(landmarks.LANDMARK_MATERIALS)
    mats.update(theme_materials())
    merge_materials(os.path.join(content, "materials.json"), mats)

    for name, prefab in props.all_props().items():
        write(os.path.join(content, "prefabs", name + ".json"), prefab)
    for name, prefab in list(scenery.all_scenery().items()) + list(landmarks.all_landmarks().items()):
        write(os.path.join(content, "prefabs", name + ".json"), prefab)
    write(os.path.join(content, "prefabs", "Finish_Line.json"), finish.finish_line())
    write(os.path.join(content, "prefabs", "Finish_Ladder.json"), finish.finish_ladder())
    moving = os.path.join(content, "prefabs", "Finish_Line_Moving.json")
    with open(moving) as f:
        write(moving, finish.label_moving_line(json.load(f)))

    for spec in all_specs():
        if args.only and spec.name not in args.only:
            continue
        write(os.path.join(content, "scenes", spec.name + ".json"), levels.build(spec))
    patch_level_lists(os.path.join(content, "scenes", "Main.json"))
    trips.patch_bonus_lists(os.path.join(content, "scenes", "Main.json"), dumps)
    prices.main(content)
    print("wrote %d prefabs and %d levels" % (len(props.all_props()) + 2, len(all_specs())))


if __name__ == "__main__":
    main()
