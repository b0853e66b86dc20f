#!/usr/bin/env python3
"""window_screen_size.py STOMP CONTENT WORK_DIR

The script's "screen" member in the window: for each size, the window opens at that size (the
screenshot has it), the interface lays out as it does headless (rect: answers agree), the shop
button is drawn where its rect: answer says (its pink under a point inside it), and a tap there
opens the shop.
"""
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from png_check import read_png  # noqa: E402

SIZES = [(540, 960), (1080, 1920), (1280, 720)]
BUTTON = "UI/Game_Screen/Shop_Button"


def run(stomp, content, work, name, screen, window, tap=None):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    script = {
        "seed": 3, "clock": 1767225600, "screen": list(screen),
        "steps": [{"until": "level_ready", "timeout": 10}, {"dump": ["rect:" + BUTTON]}]
        + ([{"screenshot": "shot.png"}] if window else [])
        + ([{"tap": tap}, {"wait": 0.5}, {"dump": ["active:UI/Shop_Screen_v01", "active:UI/Shop_Screen_v02"]}]
           if tap else []),
    }
    path = os.path.join(folder, "script.json")
    with open(path, "w") as f:
        json.dump(script, f)
    command = [stomp, "--script", path, "--content", content, "--save-dir", os.path.join(folder, "save")]
    env = dict(os.environ)
    if window:
        command = ["xvfb-run", "-a", "-s", "-screen 0 1920x1920x24"] + command + ["--window"]
        env.update(SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
    done = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit(f"{name}: exit {done.returncode}: {done.stdout}{done.stderr}")
    lines = [json.loads(line) for line in done.stdout.splitlines()]
    shop_open = tap and any(lines[1]["values"].values())
    return lines[0]["values"]["rect:" + BUTTON], os.path.join(folder, "shot.png"), shop_open


def main(argv):
    stomp, content, work = (os.path.abspath(a) for a in argv)
    failures = []
    for w, h in SIZES:
        name = f"{w}x{h}"
        headless, _, _ = run(stomp, content, work, name + "_headless", (w, h), False)
        # Inside the button, clear of its label and rounded corners.
        x, y, rw, rh = headless
        inside = [x + rw * 0.1, y + rh * 0.5]
        windowed, shot, shop_open = run(stomp, content, work, name + "_window", (w, h), True, inside)
        if not shop_open:
            failures.append(f"{name}: a tap at {inside} in the window did not open the shop")
        if headless != windowed:
            failures.append(f"{name}: rect headless {headless}, in the window {windowed}")
        width, height, channels, rows = read_png(shot)
        if (width, height) != (w, h):
            failures.append(f"{name}: the screenshot is {width}x{height}")
            continue
        px, py = int(inside[0] * w), int(inside[1] * h)
        r, g, b = rows[py][px * channels:px * channels + 3]
        if not (r > 150 and g < 130 and r > b):
            failures.append(f"{name}: at ({px}, {py}) the colour is {(r, g, b)}, not the shop button's pink")
    if failures:
        sys.exit("\n".join(failures))
    print("ok:", ", ".join(f"{w}x{h}" for w, h in SIZES))


if __name__ == "__main__":
    main(sys.argv[1:])
