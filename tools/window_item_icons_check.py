#!/usr/bin/env python3
"""Checks in the window that items are shown as themselves: in the shop grid, on the unlock popup
("NEW ITEM!") and in the in-level shop, at 540x960, 1080x1920 and 1280x720. The scenario dumps
which picture each icon shows and where it is; the item of that picture is looked up in the
content (its pieces and their materials), and the pixels inside the icon's rectangle must be
drawn in that item's own colours, differ from another item's icon and from the coin picture
beside the price, and be no flat fill.

Usage: window_item_icons_check.py STOMP CONTENT OUT_DIR
The pictures are kept in OUT_DIR as icons_<shape>_<name>.png.
"""
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_check import read_png  # noqa: E402
from window_screens_check import SHAPES  # noqa: E402

SHOP = "UI/Shop_Screen_v02/Shop_Menu_Stylish/Scroll/Content/"
STAND = "UI/Stomp_Shop_Screen/Window/Content/"
UNLOCK = "UI/Achievement_Show_Screen/Window/Item_Image"
# Two tees of one shape and different colours, side by side in the shop.
SHOP_ITEMS = ["Top_Pink_Tee", "Top_Mint_Tee"]
# The in-level shop's offer: a plain item and a gold VIP one, whose icon must still not be the coin.
STAND_ITEMS = ["Hair_Blonde_Ponytail", "Glasses_Gold_Round"]

# A pixel is in a colour when some shade of it (lit darker or brighter) is this near.
COLOUR_TOLERANCE = 48.0
# At least this share of an icon's pixels is in the item's own colours.
MIN_OWN_SHARE = 0.06
# Mean per-channel difference (0..255) that makes two pictures different ones.
MIN_DIFFERENCE = 18.0
# Spread of brightness below which a region is a flat fill (or nothing at all).
MIN_SPREAD = 12.0


def icon_dumps(path):
    return ["visible:" + path, "rect:" + path, path + ".Image.Sprite"]


def script(width, height):
    ready = {"until": "level_ready", "timeout": 15}
    steps = [ready, {"wait": 0.5}]
    # Owned, both show the bare icon (no worn frame, no lock over it).
    steps += [{"set": "Shop_Lists/Catalogue_A/" + name + ".Shop_Item.State", "value": "Owned"} for name in SHOP_ITEMS]
    steps += [{"click": "UI/Game_Screen/Shop_Button"},
              {"call": "UI_Control.Shop_Screen_v02.Category_Button_Clicked", "args": [1]},
              {"call": "UI_Control.Shop_Screen_v02.Tier_Button_Clicked", "args": [0]}, {"wait": 0.8}]
    coin = "UI/Shop_Screen_v02/Unlock_Buttons/Buttons_Group/Unlock_Coins_Button/Coin"
    steps += [{"dump": sum((icon_dumps(SHOP + n + "/Item_Icon") for n in SHOP_ITEMS), ["rect:" + coin])},
              {"screenshot": "shop.png"}, {"call": "UI_Control.Shop_Screen_v02.Hide"}]
    steps += [{"call": "UI_Control.Stomp_Shop_Screen.Show", "args": [STAND_ITEMS, "", True, []]}, {"wait": 0.8}]
    steps += [{"dump": sum((icon_dumps(STAND + n + "/Item_Icon") for n in STAND_ITEMS),
                           ["rect:" + STAND + STAND_ITEMS[0] + "/Buyable_View/Coin"])},
              {"screenshot": "stand.png"}, {"call": "UI_Control.Stomp_Shop_Screen.Hide"}]
    steps += [{"call": "Player_Control.Level_Completed"},
              {"until": "active:UI/Level_Completed_Screen/Card/Offer_Buttons/No_Thanks_Button", "timeout": 8},
              {"wait": 0.5}, {"click": "UI/Level_Completed_Screen/Card/Offer_Buttons/No_Thanks_Button"},
              {"until": "active:UI/Achievement_Show_Screen", "timeout": 10}, {"wait": 1.5}]
    steps += [{"dump": icon_dumps(UNLOCK)}, {"screenshot": "unlock.png"}]
    return {"seed": 3, "clock": 1767225600, "screen": [width, height],
            "store": {"Save_Data_Version": 3, "Current_Level_Index": 3, "Coins": 300, "Tickets": 2,
                      "Christmas_Popup": 1, "Spooky_Button": 1, "Show_Tap_And_Hold": 1},
            "steps": steps}


class Content:
    """What the content says a picture shows: the item whose picture it is, and that item's colours."""

    def __init__(self, root):
        self.root = root
        with open(os.path.join(root, "materials.json")) as f:
            self.materials = json.load(f)
        self.item_of_sprite = {}
        for item in self.walk(self.prefab("Shop_Lists")):
            for c in item.get("components", []):
                if c.get("type") == "Shop_Item" and c.get("Image"):
                    self.item_of_sprite.setdefault(c["Image"], item["name"])
        self.materials_of_item = collections.defaultdict(list)
        for name in sorted(os.listdir(os.path.join(root, "prefabs"))):
            if name.startswith("Wear_") and name.endswith(".json"):
                top = self.prefab(name[:-5])
                for piece in top.get("children", []):
                    for part in self.walk(piece):
                        for c in part.get("components", []):
                            if c.get("type") == "Mesh_Renderer":
                                self.materials_of_item[piece["name"]] += c.get("Materials", [])[:1]

    def prefab(self, name):
        with open(os.path.join(self.root, "prefabs", name + ".json")) as f:
            return json.load(f)["root"]

    def walk(self, o):
        yield o
        for child in o.get("children", []):
            yield from self.walk(child)

    def colours(self, sprite):
        """The item a picture belongs to and the colours of its pieces, as RGB 0..255."""
        item = self.item_of_sprite.get(sprite)
        out = []
        for m in sorted(set(self.materials_of_item.get(item, []))):
            hex_colour = self.materials[m]["Base_Colour"].lstrip("#")
            out.append(tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4)))
        return item, out


def region(picture, rect):
    """The pixels inside rect (fractions from the top left), every other one, as RGB tuples."""
    width, height, channels, rows = picture
    x0, y0 = int(rect[0] * width), int(rect[1] * height)
    x1, y1 = int((rect[0] + rect[2]) * width), int((rect[1] + rect[3]) * height)
    return [tuple(rows[y][x * channels:x * channels + 3])
            for y in range(max(y0, 0), min(y1, height), 2) for x in range(max(x0, 0), min(x1, width), 2)]


def grid(picture, rect, n=24):
    """rect sampled on an n x n grid, so pictures of different sizes compare."""
    width, height, channels, rows = picture
    out = []
    for j in range(n):
        for i in range(n):
            x = min(width - 1, max(0, int((rect[0] + rect[2] * (i + 0.5) / n) * width)))
            y = min(height - 1, max(0, int((rect[1] + rect[3] * (j + 0.5) / n) * height)))
            out.append(tuple(rows[y][x * channels:x * channels + 3]))
    return out


def difference(a, b):
    return sum(abs(p - q) for pa, pb in zip(a, b) for p, q in zip(pa, pb)) / (3 * len(a))


def in_colour(p, c):
    cc = sum(v * v for v in c) or 1
    k = min(1.5, max(0.45, sum(pv * cv for pv, cv in zip(p, c)) / cc))
    return sum((pv - k * cv) ** 2 for pv, cv in zip(p, c)) ** 0.5 < COLOUR_TOLERANCE


def share_in(pixels, colours):
    return sum(1 for p in pixels if any(in_colour(p, c) for c in colours)) / max(1, len(pixels))


def spread(pixels):
    lum = [0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2] for p in pixels]
    mean = sum(lum) / max(1, len(lum))
    return (sum((v - mean) ** 2 for v in lum) / max(1, len(lum))) ** 0.5


def check_icon(where, picture, values, path, content, problems):
    """The icon at path shows its item in the item's colours; returns (item, colours, rect)."""
    visible, rect, sprite = values.get("visible:" + path), values.get("rect:" + path), values.get(path + ".Image.Sprite")
    if visible is not True or not rect:
        problems.append(f"{where}: {path} is not drawn ({visible}, {rect})")
        return None
    item, colours = content.colours(sprite)
    if not colours:
        problems.append(f"{where}: {path} shows '{sprite}', which is no item with pieces")
        return None
    pixels = region(picture, rect)
    own, flat = share_in(pixels, colours), spread(pixels)
    if flat < MIN_SPREAD:
        problems.append(f"{where}: the icon of {item} is a flat fill (spread {flat:.1f} < {MIN_SPREAD})")
    if own < MIN_OWN_SHARE:
        problems.append(f"{where}: the icon of {item} is not in its colours {colours} "
                        f"({own:.1%} of it < {MIN_OWN_SHARE:.0%})")
    print(f"window_item_icons_check: {where}: {item} ('{sprite}') at {rect}: {own:.0%} in its colours")
    return item, colours, rect


def check_pair(where, picture, a, b, coin_rect, problems):
    """Two icons of differently coloured items differ, each is in its own colours more than in
    the other's, and the first is not the coin picture."""
    if not a or not b:
        return
    pa, pb = region(picture, a[2]), region(picture, b[2])
    for (item, colours, _), (other, other_colours, _), pixels in ((a, b, pa), (b, a, pb)):
        if share_in(pixels, colours) <= share_in(pixels, other_colours):
            problems.append(f"{where}: the icon of {item} is as much in {other}'s colours as in its own")
    d = difference(grid(picture, a[2]), grid(picture, b[2]))
    if d < MIN_DIFFERENCE:
        problems.append(f"{where}: the icons of {a[0]} and {b[0]} look alike ({d:.1f} < {MIN_DIFFERENCE})")
    if coin_rect:
        for item, _, rect in (a, b):
            d = difference(grid(picture, rect), grid(picture, coin_rect))
            if d < MIN_DIFFERENCE:
                problems.append(f"{where}: the icon of {item} is the coin picture ({d:.1f} < {MIN_DIFFERENCE})")


def check_shape(stomp, content, out_dir, width, height):
    problems = []
    shape = f"{width}x{height}"
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "icons.json")
        with open(path, "w") as f:
            json.dump(script(width, height), f)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1920x24", stomp, "--script", path, "--window",
                              "--content", content.root, "--save-dir", os.path.join(tmp, "save")],
                             cwd=tmp, env=env, capture_output=True, text=True)
        if run.returncode != 0:
            return [f"{shape}: the scenario failed: {run.stderr.strip()}"]
        dumps = [json.loads(line)["values"] for line in run.stdout.splitlines() if '"values"' in line]
        if len(dumps) != 3:
            return [f"{shape}: expected 3 dumps, got {len(dumps)}"]
        for name in ("shop", "stand", "unlock"):
            shutil.copy(os.path.join(tmp, name + ".png"), os.path.join(out_dir, f"icons_{shape}_{name}.png"))
        shop, stand, unlock = (read_png(os.path.join(tmp, n + ".png")) for n in ("shop", "stand", "unlock"))

        where = f"{shape} shop"
        icons = [check_icon(where, shop, dumps[0], SHOP + n + "/Item_Icon", content, problems) for n in SHOP_ITEMS]
        coin = dumps[0].get("rect:UI/Shop_Screen_v02/Unlock_Buttons/Buttons_Group/Unlock_Coins_Button/Coin")
        check_pair(where, shop, icons[0], icons[1], coin, problems)

        where = f"{shape} in-level shop"
        icons = [check_icon(where, stand, dumps[1], STAND + n + "/Item_Icon", content, problems) for n in STAND_ITEMS]
        check_pair(where, stand, icons[0], icons[1], dumps[1].get(f"rect:{STAND}{STAND_ITEMS[0]}/Buyable_View/Coin"),
                   problems)

        check_icon(f"{shape} unlock popup", unlock, dumps[2], UNLOCK, content, problems)
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    stomp, content_dir, out_dir = (os.path.abspath(a) for a in argv)
    os.makedirs(out_dir, exist_ok=True)
    content = Content(content_dir)
    problems = []
    for width, height in SHAPES:
        problems += check_shape(stomp, content, out_dir, width, height)
    for p in problems:
        print("window_item_icons_check: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
