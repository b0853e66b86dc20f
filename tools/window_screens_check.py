#!/usr/bin/env python3
"""Plays the shop, the travel screen, the missions popup, the completed and failed screens and the
unlock popup in the window at 540x960, 1080x1920 and 1280x720, and checks each picture where the
screen says its thing is: the scenario dumps the element's rectangle and whether it is drawn, and
the pixels inside that rectangle must differ from the same place in a picture of the level taken
just before (a blank, missing, cut off or wrongly placed screen fails).

Usage: window_screens_check.py STOMP CONTENT OUT_DIR
The pictures are kept in OUT_DIR as screens_<shape>_<name>.png.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_check import (MIN_DIFFERENCE, SHAPES, check_each_shape, is_on_screen, read_png,  # noqa: E402,F401
                          region_difference)


def shot(name, element):
    """A picture, with the element it shows dumped just before."""
    return [{"dump": ["visible:" + element, "rect:" + element]}, {"screenshot": name + ".png"}]


def script(width, height):
    ready = {"until": "level_ready", "timeout": 15}
    steps = [ready, {"wait": 1.0}, {"screenshot": "level.png"}]
    steps += [{"click": "UI/Game_Screen/Shop_Button"}, {"wait": 0.8}]
    steps += shot("shop", "UI/Shop_Screen_v02/Preview") + [{"call": "UI_Control.Shop_Screen_v02.Hide"}]
    steps += [{"call": "UI_Control.Bonus_Level_Screen.Show"}, {"wait": 0.8}]
    steps += shot("travel", "UI/Bonus_Level_Screen/Card") + [{"call": "UI_Control.Bonus_Level_Screen.Hide"}]
    steps += [{"call": "UI_Control.ShowDailymissionPopup"}, {"wait": 0.8}]
    steps += shot("missions", "UI/Old_Daily_Mission_Popup/Window")
    steps += [{"click": "UI/Old_Daily_Mission_Popup/Window/Close_Button"}, {"wait": 0.3}]
    steps += [{"call": "Player_Control.Level_Completed"},
              {"until": "active:UI/Level_Completed_Screen/Card/Offer_Buttons/No_Thanks_Button", "timeout": 8},
              {"wait": 0.5}]
    steps += shot("completed", "UI/Level_Completed_Screen/Card")
    steps += [{"click": "UI/Level_Completed_Screen/Card/Offer_Buttons/No_Thanks_Button"},
              {"until": "active:UI/Achievement_Show_Screen", "timeout": 10}, {"wait": 1.5}]
    steps += shot("unlock", "UI/Achievement_Show_Screen/Window/Item_Image")
    steps += [{"restart": True}, ready, {"wait": 0.5}, {"call": "Player_Control.Level_Failed"},
              {"until": "active:UI/Level_Failed_Screen/Retry_Button", "timeout": 8}, {"wait": 0.3}]
    steps += shot("failed", "UI/Level_Failed_Screen/Revive_Button")
    return {"seed": 3, "clock": 1767225600, "screen": [width, height],
            "store": {"Save_Data_Version": 3, "Current_Level_Index": 3, "Coins": 300, "Tickets": 2,
                      "Christmas_Popup": 1, "Spooky_Button": 1, "Show_Tap_And_Hold": 1},
            "steps": steps}


def check_run(run, folder, out_dir, width, height):
    problems = []
    dumps = run.dumps
    level = read_png(os.path.join(folder, "level.png"))
    if (level[0], level[1]) != (width, height):
        problems.append(f"{width}x{height}: the window drew {level[0]}x{level[1]}")
    names = ["shop", "travel", "missions", "completed", "unlock", "failed"]
    for name, values in zip(names, dumps):
        picture = os.path.join(folder, name + ".png")
        shutil.copy(picture, os.path.join(out_dir, f"screens_{width}x{height}_{name}.png"))
        (visible_key, visible), (_, rect) = sorted(values.items())[1], sorted(values.items())[0]
        where = f"{width}x{height} {name}: {visible_key[len('visible:'):]}"
        if visible is not True or not rect:
            problems.append(f"{where}: not drawn ({visible}, {rect})")
            continue
        if not is_on_screen(rect):
            problems.append(f"{where}: cut off by the screen's edge at {rect}")
        difference = region_difference(read_png(picture), level, rect)
        if difference < MIN_DIFFERENCE:
            problems.append(f"{where}: its place looks as the level did ({difference:.1f} < {MIN_DIFFERENCE})")
        else:
            print(f"window_screens_check: {where}: drawn at {rect}, differs by {difference:.1f}")
    return problems


if __name__ == "__main__":
    sys.exit(check_each_shape(sys.argv[1:], __doc__, "window_screens_check", script, check_run))
