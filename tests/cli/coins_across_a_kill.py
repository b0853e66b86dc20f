#!/usr/bin/env python3
"""coins_across_a_kill.py STOMP CONTENT SAVE_DIR: what a kill may and may not do to the coins.

An item bought at the start of an attempt and a save inside the level (as closing the in-level shop
makes) store the balance less the price plus the coins the attempt has earned so far. A kill then
loses nothing of that: the next start has exactly that balance. Giving up the next attempt takes
back only what that attempt earned, never coins stored by the run before."""
import json
import os
import shutil
import subprocess
import sys

ITEM = "Shop_Lists/Catalogue_A/Hair_Blonde_Ponytail.Shop_Item"
PRICE = 400  # its price in the catalogue
SCRIPT = {
    "seed": 3,
    "clock": 1767225600,
    "store": {"Save_Data_Version": 3, "Coins": 1000},
    "steps": [
        {"until": "level_ready", "timeout": 10},
        {"dump": [ITEM + ".State", ITEM + ".Price"]},
        {"call": ITEM + ".Item_Button_Clicked", "args": [None]},
        {"call": "Game_Control.Earn_Coins", "args": [40, True]},
        {"call": "Game_Control.Save_Game_Data"},
        {"dump": ["Game_Control.Coins", "store:Coins"]},
        {"kill": True},
        {"until": "level_ready", "timeout": 10},
        {"dump": ["Game_Control.Coins", "Game_Control.Current_Level_Coins", ITEM + ".State"]},
        {"call": "Game_Control.Earn_Coins", "args": [30, True]},
        {"call": "Section_Control.Level_Failed_Section.Start_Section"},
        {"call": "Section_Control.Level_Failed_Section.Next_Clicked"},
        {"until": "level_ready", "timeout": 10},
        {"call": "Game_Control.Save_Game_Data"},
        {"dump": ["Game_Control.Coins", "store:Coins"]},
    ],
}


def main():
    stomp, content, save = sys.argv[1], sys.argv[2], sys.argv[3]
    shutil.rmtree(save, ignore_errors=True)
    os.makedirs(save)
    script = os.path.join(save, "..", os.path.basename(save) + ".json")
    with open(script, "w") as f:
        json.dump(SCRIPT, f)
    run = subprocess.run([stomp, "--headless", "--script", script, "--content", content, "--save-dir", save],
                         capture_output=True, text=True, timeout=120)
    os.remove(script)
    if run.returncode != 0:
        sys.exit("coins_across_a_kill: the scenario failed: " + (run.stderr.strip() or run.stdout.strip()))
    lines = [json.loads(line) for line in run.stdout.splitlines()]
    catalogue, saved, restarted, given_up = (line["values"] for line in lines[:4])
    problems = []

    def expect(what, found, wanted):
        if found != wanted:
            problems.append("%s: %r, expected %r" % (what, found, wanted))

    expect("the item before the buy", [catalogue[ITEM + ".State"], catalogue[ITEM + ".Price"]],
           ["Buyable", PRICE])
    kept = 1000 - PRICE + 40
    expect("the balance saved in the level", [saved["Game_Control.Coins"], saved["store:Coins"]],
           [kept, kept])
    expect("the balance after the kill", restarted["Game_Control.Coins"], kept)
    expect("the level's coins after the kill", restarted["Game_Control.Current_Level_Coins"], 0)
    expect("the item after the kill", restarted[ITEM + ".State"], "In_Use")
    expect("the balance saved after giving up", [given_up["Game_Control.Coins"], given_up["store:Coins"]],
           [kept, kept])
    if problems:
        sys.exit("coins_across_a_kill: " + "; ".join(problems))
    shutil.rmtree(save, ignore_errors=True)
    print("coins_across_a_kill: ok")


main()
