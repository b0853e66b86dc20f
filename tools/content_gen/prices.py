"""The shop's prices, tuned with the bot's runs (tools/economy.py): cheap first pieces so that a
new player can have one every two or three levels, then prices that grow piece by piece so that
the catalogue lasts about a week of daily play.

Every item sold for coins in a catalogue gets a place on one curve, ordered by tier and then by
its old price and name; the tiered shop's random unlock starts dearer per tier and grows by half
its base with each unlock (the screen's own rule).
"""

import json
import os

TIER_ORDER = {"Stylish": 0, "Glamour": 1, "VIP": 2}
FIRST_PRICE = 400
GROWTH = 1.38
# The tiered shop's configured unlock cost per tier (it charges three quarters of it at first).
UNLOCK_COSTS = [4000, 14000, 40000]


def curve(k):
    return int(round(FIRST_PRICE * GROWTH ** k / 50.0)) * 50


def price_catalogue(items):
    sold = [it for it in items if it["components"][0]["State"] == "Buyable"]
    sold.sort(key=lambda it: (TIER_ORDER[it["components"][0]["Item_Tier"]], it["components"][0]["Price"],
                              it["name"]))
    for k, it in enumerate(sold):
        it["components"][0]["Price"] = curve(k)


def main(content):
    path = os.path.join(content, "prefabs", "Shop_Lists.json")
    shop = json.load(open(path))
    for cat in shop["root"]["children"]:
        price_catalogue(cat["children"])
    with open(path, "w") as f:
        json.dump(shop, f, indent=1)
        f.write("\n")
    path = os.path.join(content, "prefabs", "Shop_Screen_v02.json")
    screen = json.load(open(path))
    for c in screen["root"]["components"]:
        if "Unlock_Costs" in c:
            c["Unlock_Costs"] = [{"_Coins_Only": v} for v in UNLOCK_COSTS]
    with open(path, "w") as f:
        json.dump(screen, f, indent=1)
        f.write("\n")
