"""The trips: bonus level lists of three or more levels of their own, each in its city's look.

Prices grow along the list: the first city opens after a handful of regular levels, each next one
some levels later than the one before (about eleven regular levels apart on the whole).
The main scene's Bonus_Levels object is written from this table (patch_bonus_lists).
"""

import json

from levels import Level_Spec

# name (the list's identity everywhere), starting state, price in tickets; the theme is the name.
TRIPS = [
    ("Paris", "Buyable", 8),
    ("Tokyo", "Buyable", 10),
    ("New_York", "Buyable", 12),
    ("Rio", "Buyable", 15),
    ("London", "Buyable", 18),
    ("Cairo", "Buyable", 21),
    ("Amsterdam", "Buyable", 24),
    ("Spooky_Town", "RV_Locked", 0),  # the travel popup offers it for a video
]

LEVELS_PER_TRIP = 3


def level_names(trip):
    return ["Level_%s_%02d" % (trip, i + 1) for i in range(LEVELS_PER_TRIP)]


def trip_specs():
    """Three streets per city, a little harder each; no tickets on a trip (they pay in coins)."""
    out = []
    for t, (name, _, _) in enumerate(TRIPS):
        for i, level in enumerate(level_names(name)):
            d = 0.25 + 0.1 * i + 0.02 * t
            out.append(Level_Spec(level, name, 3000 + t * 101 + i * 13, d, round(21.0 + 1.5 * i + 0.3 * t, 1),
                                  2 + i, tickets=0, density=1.15,
                                  finish_kind="moving" if i == LEVELS_PER_TRIP - 1 else "ladder"))
    return out


def bonus_levels_object():
    refs = [{"ref": "Bonus_Levels/" + name, "component": "Bonus_Level_List"} for name, _, _ in TRIPS]
    children = [{"name": name, "components": [{"type": "Bonus_Level_List", "Image": "Trip_" + name,
                                                "Bonus_Levels": level_names(name), "State": state,
                                                "Price": price}]}
                for name, state, price in TRIPS]
    return {"name": "Bonus_Levels", "components": [{"type": "Bonus_Levels_Control", "Bonus_Level_Lists": refs}],
            "children": children}


def patch_bonus_lists(main_path, dumps):
    """Rewrites only the Bonus_Levels object of the main scene."""
    text = open(main_path).read()
    at = text.index('"name": "Bonus_Levels"')
    start = text.rfind("{", 0, at)
    end = start + json.JSONDecoder().raw_decode(text[start:])[1]
    line_start = text.rfind("\n", 0, start) + 1
    indent = start - line_start
    text = text[:start] + dumps(bonus_levels_object(), indent) + text[end:]
    with open(main_path, "w") as f:
        f.write(text)
