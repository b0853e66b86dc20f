#!/usr/bin/env python3
"""kill_test.py STOMP CONTENT ROOT [KILLS [SEED]]: the bot plays on one save folder and is killed
(SIGKILL) at random moments, saves included; after every kill the store must open as it was left,
the main save must be whole (all of its keys or none, at version 3, its records readable) and the
coins must never go down by more than the run spent.

What a run spent is read from the save itself: every shop item it came to own was paid at most its
price (the bot buys straight from the catalogue, which no analytics event reports). A random unlock
or a ticket bought with coins is known only from its analytics event, which does not say how much it
cost, so a run with one of those may end lower by any amount. A given-up attempt is no excuse: the
retry takes back only the coins of that attempt, which were earned in the same run."""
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
OWNED = (4, 5)  # Shop_Item states Owned and In_Use, as Shop_Data stores them
# Coins spent at a price the event does not carry.
UNPRICED_SPENDING = (b'"name":"Unlock_With_Coins_On_Shop', b'"name":"Buy_Ticket_With_Coins')


def fail(what):
    print("kill test: " + what)
    sys.exit(1)


def run_script(stomp, content, save, root, script):
    path = os.path.join(root, "check.json")
    with open(path, "w") as f:
        json.dump(script, f)
    run = subprocess.run([stomp, "--headless", "--script", path, "--content", content, "--save-dir", save],
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        fail("the game does not start on the save: " + (run.stderr.strip() or run.stdout.strip()))
    return json.loads(run.stdout.splitlines()[0])["values"]


def read_store(stomp, content, save, root):
    """The store as the game finds it on start, before anything of its own is written."""
    values = run_script(stomp, content, save, root, {"steps": [{"dump": ["store:*", "log"]}]})
    problems = [l for l in values["log"] if l.startswith("ERROR") and "Key_Value_Store" in l]
    if problems:
        fail("the store did not open cleanly: " + "; ".join(problems))
    return values["store:*"]


def item_prices(stomp, content, root):
    """Name -> price of every shop item of the catalogue the bot plays with (the shipped remote values
    choose it), read from the game on an empty save."""
    remote = {}
    try:
        with open(os.path.join(content, "remote_config.json")) as f:
            remote = {k: str(v) for k, v in json.load(f).items()}
    except (OSError, ValueError, AttributeError):
        pass
    empty = os.path.join(root, "prices")
    shutil.rmtree(empty, ignore_errors=True)
    head = {"remote": {"values": remote, "at": 0}}
    items = run_script(stomp, content, empty, root,
                       dict(head, steps=[{"wait": 0.1}, {"dump": ["Shop_Control.Shop_Items"]}]))
    fields = ["Shop_Control.Shop_Items.%d.Price" % i for i in range(len(items["Shop_Control.Shop_Items"]))]
    prices = run_script(stomp, content, empty, root, dict(head, steps=[{"wait": 0.1}, {"dump": fields}]))
    return {path.rsplit("/", 1)[-1]: prices[field]
            for path, field in zip(items["Shop_Control.Shop_Items"], fields)}


def item_states(store):
    text = store.get("Shop_Data") or ""
    if not text:
        return {}
    return {item["Item_Name"]: item["Item_State"] for item in json.loads(text).get("Shop_Items", [])}


def unpriced_spending(save, seen):
    """Whether the analytics lines written since the last look (seen holds the offset of the first
    line not read yet) show coins spent at a price they do not carry."""
    path = os.path.join(save, "analytics.jsonl")
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        f.seek(seen[0])
        text = f.read()
    # A line cut short by the kill is read once the next run has ended it.
    text = text[:text.rfind(b"\n") + 1]
    seen[0] += len(text)
    return any(mark in line for line in text.split(b"\n") for mark in UNPRICED_SPENDING)


def main():
    stomp, content, root = sys.argv[1], sys.argv[2], sys.argv[3]
    kills = int(sys.argv[4]) if len(sys.argv) > 4 else 30
    rng = random.Random(int(sys.argv[5]) if len(sys.argv) > 5 else 7)
    shutil.rmtree(root, ignore_errors=True)
    save = os.path.join(root, "save")
    os.makedirs(save)
    coins, owned, saves_seen, bought, seen, prices = 0, {}, 0, 0, [0], None
    for kill in range(1, kills + 1):
        game = subprocess.Popen([stomp, "--headless", "--autoplay", "--levels", "1000", "--seed", str(kill),
                                 "--content", content, "--save-dir", save],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # One kill in three comes within moments of the start, while the run has earned little: a coin
        # lost there is not hidden by a level's earnings.
        time.sleep(rng.uniform(0.01, 0.08) if rng.random() < 1 / 3 else rng.uniform(0.02, 0.5))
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
        states = item_states(store)
        new_items = sorted(n for n, s in states.items() if s in OWNED and owned.get(n) not in OWNED)
        bought += len(new_items)
        unpriced = unpriced_spending(save, seen)
        if store["Coins"] < coins and not unpriced:
            if new_items and prices is None:
                prices = item_prices(stomp, content, root)
            unknown = [n for n in new_items if n not in prices]
            if unknown:
                fail("kill %d: items owned now have no price in the catalogue: %s" % (kill, unknown))
            spent = sum(prices[n] for n in new_items)
            if coins - store["Coins"] > spent:
                fail("kill %d: the coins went down from %d to %d, more than the %d the items bought cost (%s)"
                     % (kill, coins, store["Coins"], spent, ", ".join(new_items) or "nothing bought"))
        saves_seen += store["Coins"] > coins
        coins, owned = store["Coins"], states
    print("kill test: %d kills, the save grew %d times, %d items owned anew, %d coins at the end" %
          (kills, saves_seen, bought, coins))
    shutil.rmtree(root, ignore_errors=True)


main()
