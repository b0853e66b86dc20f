"""What the window checks share: running a scenario in the window on a virtual screen and reading
what it printed, and looking at its pictures where its dumps say a thing is.

Rectangles are [X, Y, W, H] as `rect:` dumps them: fractions of the screen from the top left.
Pictures are read with png_check.read_png: (width, height, channels, rows).
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_check import read_png  # noqa: E402,F401  (read_png is part of this module's offer)

# Mean difference per channel (0..255) that counts as something drawn there.
MIN_DIFFERENCE = 12.0
# Tall phones at two densities and a landscape window.
SHAPES = [(540, 960), (1080, 1920), (1280, 720)]


class Run:
    """A finished scenario: its dump lines, call answers and the folder its pictures are in."""

    def __init__(self, folder, lines):
        self.folder = folder
        self.dumps = [line["values"] for line in lines if "values" in line]
        self.returned = [line["returned"] for line in lines if "returned" in line]
        self._pictures = {}

    def value(self, key, nth=0):
        """The value of KEY in the nth dump that holds it (KeyError when there is none)."""
        found = [d[key] for d in self.dumps if key in d]
        if len(found) <= nth:
            raise KeyError(f"no dump number {nth + 1} of {key}")
        return found[nth]

    def picture(self, name):
        if name not in self._pictures:
            self._pictures[name] = read_png(os.path.join(self.folder, name))
        return self._pictures[name]


def run_in_window(stomp, content, script, folder, timeout=300):
    """Runs SCRIPT (a file) with --window under xvfb-run in FOLDER, where relative screenshot names
    land, on a fresh save there. Returns a Run, or raises RuntimeError with what the game said."""
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
    done = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1920x24", stomp, "--script", script,
                           "--window", "--content", content, "--save-dir", os.path.join(folder, "save")],
                          cwd=folder, env=env, capture_output=True, text=True, timeout=timeout)
    if done.returncode != 0:
        raise RuntimeError(f"{script} failed ({done.returncode}): {done.stdout.strip()} {done.stderr.strip()}")
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    if not lines or not lines[-1].get("done"):
        raise RuntimeError(f"{script} did not run to its end: {done.stdout.strip()}")
    return Run(folder, lines)


def run_script(stomp, content, script, folder):
    """Writes SCRIPT (a scenario, as a dict) into FOLDER and runs it there as run_in_window does."""
    path = os.path.join(folder, "scenario.json")
    with open(path, "w") as f:
        json.dump(script, f)
    return run_in_window(stomp, content, path, folder)


def check_each_shape(argv, doc, tool, script, check_run):
    """The command line of a check over SHAPES, STOMP CONTENT OUT_DIR: script(width, height) is the
    scenario (a dict) run in the window at that shape in a fresh folder, and check_run(run, folder,
    out_dir, width, height) returns the problems with what it showed, printed here as TOOL: problem.
    The exit status."""
    if len(argv) != 3:
        print(doc.strip(), file=sys.stderr)
        return 2
    stomp, content, out_dir = (os.path.abspath(a) for a in argv)
    os.makedirs(out_dir, exist_ok=True)
    problems = []
    for width, height in SHAPES:
        with tempfile.TemporaryDirectory() as folder:
            try:
                run = run_script(stomp, content, script(width, height), folder)
            except RuntimeError as e:
                problems.append(f"{width}x{height}: the scenario failed: {e}")
                continue
            problems += check_run(run, folder, out_dir, width, height)
    for p in problems:
        print(f"{tool}: {p}", file=sys.stderr)
    return 1 if problems else 0


def _pixel_box(picture, rect):
    width, height = picture[0], picture[1]
    x0, y0 = max(int(rect[0] * width), 0), max(int(rect[1] * height), 0)
    x1, y1 = min(int((rect[0] + rect[2]) * width), width), min(int((rect[1] + rect[3]) * height), height)
    return x0, y0, x1, y1


def region_difference(a, b, rect):
    """Mean per-channel difference of two pictures inside rect."""
    _, _, channels, rows_a = a
    _, _, channels_b, rows_b = b
    x0, y0, x1, y1 = _pixel_box(a, rect)
    total, count = 0, 0
    for y in range(y0, y1, 3):
        ra, rb = rows_a[y], rows_b[y]
        for x in range(x0, x1, 3):
            for c in range(3):
                total += abs(ra[x * channels + c] - rb[x * channels_b + c])
            count += 3
    return total / count if count else 0.0


def changed_pixels(a, b, rect=(0.0, 0.0, 1.0, 1.0), threshold=40):
    """How many pixels (every second one each way) inside rect differ by more than threshold in
    some channel between two pictures of the same size."""
    _, _, channels, rows_a = a
    _, _, channels_b, rows_b = b
    x0, y0, x1, y1 = _pixel_box(a, rect)
    count = 0
    for y in range(y0, y1, 2):
        ra, rb = rows_a[y], rows_b[y]
        for x in range(x0, x1, 2):
            i, j = x * channels, x * channels_b
            if max(abs(ra[i] - rb[j]), abs(ra[i + 1] - rb[j + 1]), abs(ra[i + 2] - rb[j + 2])) > threshold:
                count += 1
    return count


def is_on_screen(rect, slack=0.001):
    return (rect[0] >= -slack and rect[1] >= -slack and rect[0] + rect[2] <= 1 + slack
            and rect[1] + rect[3] <= 1 + slack and rect[2] > 0 and rect[3] > 0)


def point_rect(point, half_width, half_height):
    """A small rectangle around a point given as fractions."""
    return [point[0] - half_width, point[1] - half_height, 2 * half_width, 2 * half_height]


def in_rect(outer, point):
    """A point [X, Y] given as fractions of the rectangle outer, as fractions of the screen."""
    return [outer[0] + point[0] * outer[2], outer[1] + point[1] * outer[3]]


def _strip_mean(picture, x0, y0, x1, y1):
    width, height, channels, rows = picture
    x0, x1 = max(x0, 0), min(x1, width)
    y0, y1 = max(y0, 0), min(y1, height)
    total, count = [0, 0, 0], 0
    for y in range(y0, y1):
        row = rows[y]
        for x in range(x0, x1):
            for c in range(3):
                total[c] += row[x * channels + c]
            count += 1
    return [t / count for t in total] if count else None


def edge_contrast(picture, rect, depth=4, gap=2):
    """How sharply the picture changes at rect's edges: for each side away from the screen's edge,
    the colour distance (mean per channel) between a strip just inside and one just outside, over
    the middle half of the side (clear of rounded corners); the mean over those sides, or None when
    every side lies on the screen's edge. A panel drawn where its rectangle says has its edge there."""
    width, height = picture[0], picture[1]
    x0, y0, x1, y1 = (int(rect[0] * width), int(rect[1] * height), int((rect[0] + rect[2]) * width),
                      int((rect[1] + rect[3]) * height))
    qx, qy = (x1 - x0) // 4, (y1 - y0) // 4
    sides = []
    if y0 - gap - depth >= 0:
        sides.append(((x0 + qx, y0 + gap, x1 - qx, y0 + gap + depth), (x0 + qx, y0 - gap - depth, x1 - qx, y0 - gap)))
    if y1 + gap + depth <= height:
        sides.append(((x0 + qx, y1 - gap - depth, x1 - qx, y1 - gap), (x0 + qx, y1 + gap, x1 - qx, y1 + gap + depth)))
    if x0 - gap - depth >= 0:
        sides.append(((x0 + gap, y0 + qy, x0 + gap + depth, y1 - qy), (x0 - gap - depth, y0 + qy, x0 - gap, y1 - qy)))
    if x1 + gap + depth <= width:
        sides.append(((x1 - gap - depth, y0 + qy, x1 - gap, y1 - qy), (x1 + gap, y0 + qy, x1 + gap + depth, y1 - qy)))
    contrasts = []
    for inside, outside in sides:
        a, b = _strip_mean(picture, *inside), _strip_mean(picture, *outside)
        if a and b:
            contrasts.append(sum(abs(p - q) for p, q in zip(a, b)) / 3)
    return sum(contrasts) / len(contrasts) if contrasts else None
