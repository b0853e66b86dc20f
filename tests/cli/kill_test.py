#!/usr/bin/env python3
"""kill_test.py STOMP CONTENT ROOT [KILLS [SEED]]: the bot plays on one save folder and is killed
(SIGKILL) at random moments, saves included; after every kill the store must open as it was left,
the main save must be whole (all of its keys or none, at version 3, its records readable) and the
coins must never go down unless the game bought something or gave up an attempt (a retry takes back
the attempt's coins, which a save during it, a claimed mission's, may have stored)."""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

MAIN_SAVE = ["Coins", "Tickets", "Current_Level_Index", "Shop_Data", "Shop_Screen_v02_Data",
             "Current_Bonus_Level_List_Index", "Current_Bonus_Level_Index", "Bonus_Levels_Control_Data",
             "Daily_Mission_Data", "Big_Reward_Data", "Save_Data_Version"]
RECORDS = ["Shop_Data", "Shop_Screen_v02_Data", "Bonus_Levels_Control_Data", "Daily_Mission_Data",
           "Big_Reward_Data"]


def fail(what):
    print("kill test: " + what)
    sys.exit(1)


def read_store(stomp, content, save, root):
    """The store as the game finds it on start, before anything of its own is written."""
    script = os.path.join(root, "check.json")
    with open(script, "w") as f:
        json.dump({"steps": [{"dump": ["store:*", "log"]}]}, f)
    run = subprocess.run([stomp, "--headless", "--script", script, "--content", content, "--save-dir", save],
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        fail("the game does not start on the save: " + run.stderr.strip())
    line = json.loads(run.stdout.splitlines()[0])["values"]
    problems = [l for l in line["log"] if l.startswith("ERROR") and "Key_Value_Store" in l]
    if problems:
        fail("the store did not open cleanly: " + "; ".join(problems))
    return line["store:*"]


def spendings(save, seen):
    """Purchases and failed attempts the analytics file shows since the last look (seen holds the
    offset read so far)."""
    path = os.path.join(save, "analytics.jsonl")
    if not os.path.exists(path):
        return 0
    with open(path, "rb") as f:
        f.seek(seen[0])
        text = f.read()
    seen[0] += len(text)
    # Coins are spent by buying (items, trips, tickets) and by random unlocks for coins.
    marks = (b'"name":"Buy', b'"name":"Unlock_With_Coins', b'"name":"Shop_Item_Bought', b'"status":"Fail"')
    return sum(1 for line in text.split(b"\n") if any(mark in line for mark in marks))


def main():
    stomp, content, root = sys.argv[1], sys.argv[2], sys.argv[3]
    kills = int(sys.argv[4]) if len(sys.argv) > 4 else 30
    rng = random.Random(int(sys.argv[5]) if len(sys.argv) > 5 else 7)
    shutil.rmtree(root, ignore_errors=True)
    save = os.path.join(root, "save")
    os.makedirs(save)
    coins, saves_seen, seen = 0, 0, [0]
    for kill in range(1, kills + 1):
        game = subprocess.Popen([stomp, "--headless", "--autoplay", "--levels", "1000", "--seed", str(kill),
                                 "--content", content, "--save-dir", save],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.02, 0.5))
        game.send_signal(signal.SIGKILL)
        game.wait()
        store = read_store(stomp, content, save, root)
        present = [k for k in MAIN_SAVE if k in store]
        if present and len(present) != len(MAIN_SAVE):
            fail("kill %d: the main save is partial: %s" % (kill, sorted(set(MAIN_SAVE) - set(present))))
        if not present:
            continue
        if store["Save_Data_Version"] != 3:
            fail("kill %d: the save is at version %r" % (kill, store["Save_Data_Version"]))
        for key in RECORDS:
            text = store[key]
            if text != "":
                try:
                    json.loads(text)
                except ValueError:
                    fail("kill %d: %s is not whole JSON: %.80s" % (kill, key, text))
        # The bot buys trips and gives up attempts; only a run that did neither must end with at least
        # the coins it began with.
        spent = spendings(save, seen)
        if store["Coins"] < coins and not spent:
            fail("kill %d: the coins went down from %d to %d with nothing bought or given up" %
                 (kill, coins, store["Coins"]))
        saves_seen += store["Coins"] > coins
        coins = store["Coins"]
    print("kill test: %d kills, the save grew %d times, %d coins at the end" % (kills, saves_seen, coins))
    shutil.rmtree(root, ignore_errors=True)


main()
