#!/usr/bin/env python3
"""Writes the benchmark cities from the first regular level as it ships: its street laid end to
end until the path holds 150 or 272 props, with its scenery, ground and finish along.

A prop is a prefab on the walker's path (Level_Control/Objects, and the props a hidden slot
machine leaves on its stretch). The first stretch is the level itself, slot machine included;
the ones after it repeat its props, the slot machine's stretch with its props in place. The last
stretch ends one metre after its last prop, where the level's finish stands. Neither city is in
the level lists: the benchmarks put them in place of Level_01 in a copy of the content.

  python3 bench/make_bench_levels.py          rewrites bench/content/Bench_City_*.json
  python3 bench/make_bench_levels.py --check  exits 1 when they differ from what it would write
  --root DIR                                   another checkout's cities from its own first level
"""
import argparse
import copy
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join("content", "scenes", "Level_01.json")
SIZES = (150, 272)


def child(node, name):
    return next(c for c in node.get("children", []) if c["name"] == name)


def shifted(obj, dz, suffix):
    o = copy.deepcopy(obj)
    p = o.get("position", [0, 0, 0])
    o["position"] = [p[0], p[1], round(p[2] + dz, 4)]
    if suffix:
        o["name"] = o["name"] + suffix
    return o


def city(level, props):
    level = copy.deepcopy(level)
    control, ground, scenery = level["objects"]
    objects = child(control, "Objects")
    finish = child(control, "Finish")
    length = finish["position"][2]
    slot = next((c for c in control["children"] if c["name"] == "Slot_Machine"), None)
    # One stretch's props in walking order: the level's own, and its slot machine's stand-ins.
    stretch = list(objects["children"])
    if slot:
        slot_z = slot["position"][2]
        stretch += [shifted(o, slot_z, "") for o in child(slot, "Level_Elements")["children"]]
    stretch.sort(key=lambda o: o["position"][2])
    own = len(stretch)
    if props < own:
        raise SystemExit("make_bench_levels: %s has %d props, more than %d" % (SOURCE, own, props))
    laid = own
    k = 1
    while laid < props:
        for o in stretch[: props - laid]:
            objects["children"].append(shifted(o, k * length, "_%d" % k))
        laid = min(props, laid + len(stretch))
        k += 1
    stretches = k
    last_z = max(o["position"][2] for o in objects["children"])
    end = round(last_z + 1.0, 2) if stretches > 1 else length
    finish["position"] = [finish["position"][0], finish["position"][1], end]

    # Scenery: the level's stretch again beside every stretch, and what stands past its finish
    # past the new one.
    own_scenery = scenery["children"]
    laid_scenery = [o for o in own_scenery if o["position"][2] < length]
    for s in range(1, stretches):
        for o in own_scenery:
            z = o["position"][2]
            if 0 <= z < length and z + s * length < end:
                laid_scenery.append(shifted(o, s * length, "_%d" % s))
    laid_scenery += [shifted(o, end - length, "_End") for o in own_scenery if o["position"][2] >= length]
    scenery["children"] = laid_scenery

    # The ground and its road reach as far past the new finish as past the level's.
    grow = end - length
    ground["position"] = [ground["position"][0], ground["position"][1], round(ground["position"][2] + grow / 2, 4)]
    for c in ground.get("components", []):
        if c.get("type") == "Box_Collider":
            c["Size"] = [c["Size"][0], c["Size"][1], round(c["Size"][2] + grow, 4)]
    for c in ground.get("children", []):
        c["scale"] = [c["scale"][0], c["scale"][1], round(c["scale"][2] + grow, 4)]
    return level


def outputs(root):
    with open(os.path.join(root, SOURCE)) as f:
        level = json.load(f)
    for n in SIZES:
        text = json.dumps(city(level, n), indent=1) + "\n"
        yield os.path.join(root, "bench", "content", "Bench_City_%d.json" % n), text


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only check that the cities are current")
    ap.add_argument("--root", default=ROOT, help="the checkout to read and write (default: this one)")
    args = ap.parse_args()
    stale = []
    for path, text in outputs(args.root):
        if args.check:
            try:
                with open(path) as f:
                    current = f.read() == text
            except OSError:
                current = False
            if not current:
                stale.append(os.path.relpath(path, args.root))
            continue
        with open(path, "w") as f:
            f.write(text)
        print(path)
    if stale:
        print("make_bench_levels: %s not made from today's %s; run python3 bench/make_bench_levels.py"
              % (", ".join(stale), SOURCE), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
