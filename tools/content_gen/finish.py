"""Finish lines: blocks labelled with their multiplier, built from segment glyphs."""

from props import mesh, r3

# Seven segments: a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle.
DIGITS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
          "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def glyphs(text, centre_z, y, height, mat, prefix):
    """Meshes that spell text flat on a block, read by a camera behind it (left to right along
    +x, upwards along +z)."""
    w, t = height * 0.55, height * 0.13
    advance = w + height * 0.3
    total = advance * len(text) - height * 0.3
    x0 = -total / 2
    out = []
    for i, ch in enumerate(text):
        cx = x0 + i * advance + w / 2
        if ch == "x":
            for k, angle in enumerate((45, -45)):
                out.append(mesh("%s_%d_x%d" % (prefix, i, k), [cx, y, centre_z], [t, 0.006, height * 0.7], mat,
                                rot=[0, angle, 0], shadow=False))
            continue
        half = height / 2
        seg = {
            "a": ([cx, centre_z + half], [w, t]), "d": ([cx, centre_z - half], [w, t]),
            "g": ([cx, centre_z], [w, t]),
            "b": ([cx + w / 2, centre_z + half / 2], [t, half]), "c": ([cx + w / 2, centre_z - half / 2], [t, half]),
            "f": ([cx - w / 2, centre_z + half / 2], [t, half]), "e": ([cx - w / 2, centre_z - half / 2], [t, half]),
        }
        for s in DIGITS[ch]:
            (px, pz), (sx, sz) = seg[s]
            out.append(mesh("%s_%d_%s" % (prefix, i, s), [px, y, pz], [sx, 0.006, sz], mat, shadow=False))
    return out


FINISH_MATERIALS = {
    "Finish_1": {"Base_Colour": "#E8E8E8"}, "Finish_2": {"Base_Colour": "#7FD36B"},
    "Finish_3": {"Base_Colour": "#3DB6E8"}, "Finish_4": {"Base_Colour": "#A86BE8"},
    "Finish_5": {"Base_Colour": "#F2B824", "Emission": "#3A2A00"}, "Finish_6": {"Base_Colour": "#F28A24"},
    "Finish_7": {"Base_Colour": "#F25A5A"}, "Finish_8": {"Base_Colour": "#E84FA8"},
    "Finish_9": {"Base_Colour": "#8A5AF0"}, "Finish_10": {"Base_Colour": "#FFD700", "Emission": "#4A3A00"},
    "Finish_Label": {"Base_Colour": "#FFFFFF", "Emission": "#303030"},
    "Finish_Label_Dark": {"Base_Colour": "#2A2A3A"},
}


def confetti():
    return {"name": "Confetti", "position": [0, 0.05, 0], "components": [{
        "type": "Particle_Effect", "Burst_Count": 30, "Emission_Rate": 0, "Duration": 0.4, "Start_Lifetime": 0.6,
        "Start_Speed": 2.5, "Start_Size": 0.05, "Start_Colour": [1.0, 0.6, 0.9, 1], "Gravity": 0.6,
        "Spread_Angle": 70}]}


def block(multiply, z, depth, finish_on_step, width=1.2):
    mat = "Finish_%d" % min(multiply, 10)
    label_mat = "Finish_Label_Dark" if multiply in (1, 5, 10) else "Finish_Label"
    children = [mesh("Slab", [0, 0.015, 0], [width, 0.03, depth * 0.96], mat, shadow=False)]
    children += glyphs("x%d" % multiply, 0, 0.033, min(0.16, depth * 0.45), label_mat, "Label")
    if not finish_on_step:
        # Arrows on the blocks that let her walk on.
        children.append(mesh("Walk_On_L", [-width * 0.38, 0.033, 0], [0.05, 0.006, depth * 0.5], "Finish_Label",
                             shadow=False))
        children.append(mesh("Walk_On_R", [width * 0.38, 0.033, 0], [0.05, 0.006, depth * 0.5], "Finish_Label",
                             shadow=False))
    children.append(confetti())
    return {"name": "Finish_Block_x%d" % multiply, "position": r3([0, 0, z]), "components": [
        {"type": "Box_Collider", "Size": r3([width, 0.06, depth]), "Center": [0, 0.03, 0]},
        {"type": "Finish_Block", "Multiply": multiply, "Finish_On_Step": finish_on_step, "Sound_FX": "Sprinkle_02"}],
        "children": children}


def arch(z, width, mat):
    return [mesh("Arch_L", [-width / 2 - 0.05, 0.3, z], [0.04, 0.6, 0.04], "Metal"),
            mesh("Arch_R", [width / 2 + 0.05, 0.3, z], [0.04, 0.6, 0.04], "Metal"),
            mesh("Banner", [0, 0.6, z], [width + 0.14, 0.08, 0.02], mat)]


def finish_line():
    """Five blocks, x1 to x5, each of which ends the level."""
    children = [block(m, 0.2 + 0.4 * (m - 1), 0.4, True) for m in range(1, 6)]
    children += arch(0, 1.2, "Finish_5")
    return {"root": {"name": "Finish_Line", "position": [0, 0, 0], "children": children}}


# Which blocks of the long line end the level at once; the others let her walk on for more.
LADDER_ENDS = {3, 6, 9}


def finish_ladder():
    """Ten blocks, x1 to x10: the blocks x3, x6 and x9 end the level, the others let her walk on,
    so a long stride over an ending block climbs higher. The wall behind x10 ends the line: a
    failing object met after a block that lets her walk on completes the level."""
    depth = 0.5
    children = [block(m, depth / 2 + depth * (m - 1), depth, m in LADDER_ENDS) for m in range(1, 11)]
    # Deeper than a stride, so no step can carry her over it.
    wall_depth = 2.2
    wall_z = depth * 10 + wall_depth / 2
    children.append({"name": "End_Wall", "layer": "Crush_Object", "position": [0, 0, wall_z], "components": [
        {"type": "Box_Collider", "Size": [1.3, 0.3, wall_depth], "Center": [0, 0.15, 0]},
        {"type": "Crush_Object", "Fail": True, "Sound_FX": "Applause_01"}], "children": [
        mesh("Bricks", [0, 0.15, 0], [1.3, 0.3, wall_depth], "Finish_10"),
        mesh("Top", [0, 0.31, 0], [1.34, 0.02, wall_depth + 0.02], "Finish_Label")]})
    children += arch(0, 1.2, "Finish_10")
    return {"root": {"name": "Finish_Ladder", "position": [0, 0, 0], "children": children}}


LADDER_LENGTH = 0.5 * 10 + 2.2
LINE_LENGTH = 2.0
# Five blocks of 0.5 m on a track that slides 0.8 m forward and back.
MOVING_LENGTH = 0.5 * 5 + 0.8

# The prefab and the length beyond the finish of each kind of line.
PREFABS = {"line": "Finish", "ladder": "Finish_Ladder", "moving": "Finish_Line_Moving"}
LENGTHS = {"line": LINE_LENGTH, "ladder": LADDER_LENGTH, "moving": MOVING_LENGTH}


def label_moving_line(prefab):
    """Labels the blocks of the hand-made moving finish line with their multipliers, as the other
    lines are (replacing labels written before)."""
    for track in prefab["root"].get("children", []):
        for blk in track.get("children", []):
            fb = next((c for c in blk.get("components", []) if c.get("type") == "Finish_Block"), None)
            if fb is None:
                continue
            multiply = fb.get("Multiply", 1)
            slab = next((c for c in blk.get("children", []) if c["name"] == "Slab"), None)
            depth = slab["scale"][2] / 0.96 if slab else 0.5
            label_mat = "Finish_Label_Dark" if multiply in (1, 5, 10) else "Finish_Label"
            kept = [c for c in blk.get("children", []) if not c["name"].startswith("Label_")]
            at = next((i for i, c in enumerate(kept) if c["name"] == "Slab"), -1) + 1
            kept[at:at] = glyphs("x%d" % multiply, 0, 0.033, min(0.16, depth * 0.45), label_mat, "Label")
            blk["children"] = kept
    return prefab
