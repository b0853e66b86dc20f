#!/usr/bin/env python3
"""Writes the benchmark cities: the first regular level with scenery along both sides.

Bench_City_272.json has 272 props (the level's own 11, parked props beside the road and static
buildings behind them); Bench_City_150.json has 150. Neither is in the level lists: the
benchmarks put them in place of Level_01 in a copy of the content.
Run from the repository: python3 bench/make_bench_levels.py
"""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SIDE_PROPS = ["Car", "Taxi", "Bench", "Street_Sign", "Kiosk", "Bus", "House", "Power_Pylon"]
WALLS = ["Brick", "Concrete", "Sign_Blue", "Kiosk_Green", "Wood"]


def building(i, x, z):
    height = 1.6 + (i * 7 % 5) * 0.6
    wall = WALLS[i % len(WALLS)]
    return {
        "name": "Building_%d" % i,
        "static": True,
        "position": [x, 0, z],
        "children": [
            {"name": "Body", "position": [0, height / 2, 0], "scale": [2.2, height, 2.6],
             "components": [{"type": "Mesh_Renderer", "Mesh": "box", "Materials": [wall]}]},
            {"name": "Windows", "position": [-x / abs(x) * 1.11, height * 0.55, 0], "scale": [0.02, height * 0.6, 2.0],
             "components": [{"type": "Mesh_Renderer", "Mesh": "box", "Materials": ["Glass"], "Cast_Shadow": False}]},
            {"name": "Roof", "position": [0, height + 0.05, 0], "scale": [2.3, 0.1, 2.7],
             "components": [{"type": "Mesh_Renderer", "Mesh": "box", "Materials": ["Roof_Tile"]}]},
        ],
    }


def city(props):
    with open(os.path.join(ROOT, "content", "scenes", "Level_01.json")) as f:
        level = json.load(f)
    level_root = level["objects"][0]
    objects = next(c for c in level_root["children"] if c["name"] == "Objects")
    own = len(objects["children"])
    extra = props - own
    buildings = extra * 30 // 100
    parked = extra - buildings
    for i in range(parked):
        side = -1 if i % 2 else 1
        row = i // 2
        x = side * (1.8 + (row % 3) * 0.7)
        z = -4 + row * 0.62
        objects["children"].append({"prefab": SIDE_PROPS[i % len(SIDE_PROPS)], "name": "Parked_%d" % i,
                                    "position": [round(x, 2), 0, round(z, 2)],
                                    "rotation": [0, 90 if side > 0 else -90, 0]})
    scenery = {"name": "Scenery", "static": True, "children": []}
    for i in range(buildings):
        side = -1 if i % 2 else 1
        row = i // 2
        x = side * (4.5 + (row % 2) * 2.8)
        z = -6 + (row // 2) * 3.0
        scenery["children"].append(building(i, x, round(z, 2)))
    level["objects"].append(scenery)
    ground = next(o for o in level["objects"] if o["name"] == "Ground")
    ground["scale"] = [24, 1, 140]
    ground["position"] = [0, 0, 60]
    return level


for n in (150, 272):
    path = os.path.join(HERE, "content", "Bench_City_%d.json" % n)
    with open(path, "w") as f:
        json.dump(city(n), f, indent=1)
        f.write("\n")
    print(path)
