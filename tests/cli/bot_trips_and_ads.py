#!/usr/bin/env python3
"""bot_trips_and_ads.py STOMP CONTENT SAVE_ROOT: the bot plays the shipped content and the loops
hold up: no interstitial while it learns on the tutorial levels and at most one for every two
levels completed after them; every regular level is played in turn (a street left at its
airport counts as passed, none is jumped over); and it travels to several cities, each on
streets of its own that the regular list does not have."""
import json
import os
import shutil
import subprocess
import sys

stomp, content, root = sys.argv[1:4]


def attempts(seed, count):
    save = os.path.join(root, "seed_%d" % seed)
    shutil.rmtree(save, ignore_errors=True)
    out = subprocess.run([stomp, "--headless", "--autoplay", "--levels", str(count), "--seed", str(seed),
                          "--content", content, "--save-dir", save], stdout=subprocess.PIPE, text=True, check=True)
    return [dict(kv.split("=", 1) for kv in line.split(": ", 1)[1].split())
            for line in out.stdout.splitlines() if line.startswith("attempt ")]


def regular_names():
    with open(os.path.join(content, "scenes", "Main.json")) as f:
        main = json.load(f)
    names = set()

    def walk(o):
        if isinstance(o, dict):
            for k, v in o.items():
                if k == "Levels" and isinstance(v, list):
                    names.update(v)
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    walk(main)
    return names


faults = []
# Ads: the first thirty attempts of one seed.
first = attempts(1, 30)
tutorial = [a for a in first if a["scene"].startswith("Level_Tutorial_")]
after = first[len(tutorial):]
if sum(int(a["interstitials"]) for a in tutorial):
    faults.append("an interstitial during the tutorial levels")
completed = sum(a["outcome"] == "completed" for a in after)
shown = sum(int(a["interstitials"]) for a in after)
if shown * 2 > completed:
    faults.append("%d interstitials for %d levels completed after the tutorial" % (shown, completed))

regular = regular_names()
for seed in (1, 7):
    played, trips, last = attempts(seed, 120), {}, None
    for a in played:
        if a["trip"] != "-":
            trips.setdefault(a["trip"].split(":")[0], set()).add(a["scene"])
            continue
        index = int(a["index"])
        if last is not None and index not in (last, last + 1, 0):
            faults.append("seed %d: regular index %d follows %d" % (seed, index, last))
        last = index
    if len(trips) < 4:
        faults.append("seed %d: only %d trips in 120 attempts: %s" % (seed, len(trips), sorted(trips)))
    for trip, scenes in trips.items():
        if scenes & regular:
            faults.append("seed %d: trip %s plays regular levels %s" % (seed, trip, sorted(scenes & regular)))
shutil.rmtree(root, ignore_errors=True)
if faults:
    sys.exit("bot_trips_and_ads: " + "; ".join(faults))
print("bot_trips_and_ads: ok")
