#!/usr/bin/env python3
"""Starts a level under each of the three game camera placements in the window at 540x960,
1080x1920 and 1280x720 and checks the giant is whole in the picture: her body is recoloured in a
second picture of the same moment, and the pixels that change (her arms, legs, head and shoes)
must be plenty and must keep clear of a band along every edge of the screen (she stood 6% from
the left edge of a tall phone under Cam_00, her boxes 2%, before it was turned). Where she projects
(the camera's Screen_Point of her head, pelvis and feet) is dumped too and must lie in the
picture.

Usage: window_giant_framing_check.py STOMP CONTENT OUT_DIR
The pictures are kept in OUT_DIR as framing_<shape>_<level>.png.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_check import check_each_shape, read_png  # noqa: E402

# Level list entries that start under Cam_01, Cam_00 and Cam_02.
LEVELS = [3, 5, 6]
# Her recoloured pixels keep this share of the width and height away from each edge: room for a
# wider outfit and a swinging arm.
BAND = 0.08
# Fewer changed pixels than this (every second one each way) is not her.
MIN_PIXELS = 150
# A channel step that counts as a recoloured pixel.
THRESHOLD = 40

PLAYER = "Level_Control/Player/"
BODY = ["Pelvis/Hips_Mesh", "Pelvis/Torso/Torso_Mesh", "Pelvis/Torso/Head/Head_Mesh", "Pelvis/Torso/Head/Hair_Mesh",
        "Pelvis/Torso/L_Arm/L_Arm_Mesh", "Pelvis/Torso/R_Arm/R_Arm_Mesh", "Pelvis/L_Hip/L_Thigh_Mesh",
        "Pelvis/L_Hip/L_Knee/L_Shin_Mesh", "Pelvis/R_Hip/R_Thigh_Mesh", "Pelvis/R_Hip/R_Knee/R_Shin_Mesh",
        "L_Foot/Shoe", "L_Foot/Heel", "R_Foot/Shoe", "R_Foot/Heel"]
POINTS = ["Pelvis/Torso/Head", "Pelvis", "L_Foot", "R_Foot"]


def script(width, height):
    steps = []
    for n, level in enumerate(LEVELS):
        if n:
            steps.append({"call": "Section_Control.Game_Section.Load_Level", "args": [level]})
        steps += [{"until": "level_ready", "timeout": 15}, {"wait": 0.6},
                  {"dump": ["Game_Control.Current_Scene_Name", "Camera_Control.Target_Cam"]}]
        steps += [{"call": "Camera_Control/Main_Camera.Camera.Screen_Point", "args": [{"ref": PLAYER + p}],
                   "dump": True} for p in POINTS]
        steps.append({"screenshot": f"level_{n}.png"})
        steps += [{"set": PLAYER + b + ".Mesh_Renderer.Materials.0", "value": "Wear_Green"} for b in BODY]
        steps.append({"screenshot": f"level_{n}_marked.png"})
    return {"seed": 3, "clock": 1767225600, "screen": [width, height],
            "store": {"Save_Data_Version": 3, "Current_Level_Index": LEVELS[0], "Rate_Review_Popup_Data": 1,
                      "Christmas_Popup": 1, "Spooky_Button": 1, "Show_Tap_And_Hold": 1},
            "steps": steps}


def changed_extent(a, b):
    """The changed pixels (every second one each way) of two pictures of the same size: how many,
    and their box [left, top, right, bottom] as fractions of the picture (None when none)."""
    width, height, channels, rows_a = a
    rows_b, channels_b = b[3], b[2]
    count, box = 0, None
    for y in range(0, height, 2):
        ra, rb = rows_a[y], rows_b[y]
        for x in range(0, width, 2):
            i, j = x * channels, x * channels_b
            if max(abs(ra[i] - rb[j]), abs(ra[i + 1] - rb[j + 1]), abs(ra[i + 2] - rb[j + 2])) > THRESHOLD:
                count += 1
                box = [x, y, x, y] if box is None else [min(box[0], x), min(box[1], y),
                                                        max(box[2], x), max(box[3], y)]
    if box is None:
        return 0, None
    return count, [box[0] / width, box[1] / height, (box[2] + 1) / width, (box[3] + 1) / height]


def framing_problems(shot, marked, width, height):
    """What is wrong with her framing in SHOT, told by the pixels MARKED recolours."""
    if (shot[0], shot[1]) != (width, height):
        return [f"the window drew {shot[0]}x{shot[1]}"]
    count, box = changed_extent(shot, marked)
    if count < MIN_PIXELS:
        return [f"only {count} of her pixels changed colour (want {MIN_PIXELS})"]
    shown = "[" + ", ".join(f"{v:.3f}" for v in box) + "]"
    print(f"window_giant_framing_check: {width}x{height}: {count} pixels of her within {shown}")
    inside = BAND <= box[0] and BAND <= box[1] and box[2] <= 1 - BAND and box[3] <= 1 - BAND
    return [] if inside else [f"she reaches into the {BAND:.0%} band along the edge: {shown}"]


def check_run(run, folder, out_dir, width, height):
    problems = []
    for n in range(len(LEVELS)):
        scene, camera = run.dumps[n]["Game_Control.Current_Scene_Name"], run.dumps[n]["Camera_Control.Target_Cam"]
        where = f"{width}x{height} {scene} through {str(camera).split('/')[-1]}"
        shutil.copy(os.path.join(folder, f"level_{n}.png"),
                    os.path.join(out_dir, f"framing_{width}x{height}_{scene}.png"))
        points = run.returned[n * len(POINTS):(n + 1) * len(POINTS)]
        if not all(0 <= p[0] <= 1 and 0 <= p[1] <= 1 and p[2] > 0 for p in points):
            problems.append(f"{where}: head, pelvis and feet do not all project on the screen: {points}")
        shot = read_png(os.path.join(folder, f"level_{n}.png"))
        marked = read_png(os.path.join(folder, f"level_{n}_marked.png"))
        problems += [f"{where}: {p}" for p in framing_problems(shot, marked, width, height)]
    return problems


if __name__ == "__main__":
    sys.exit(check_each_shape(sys.argv[1:], __doc__, "window_giant_framing_check", script, check_run))
