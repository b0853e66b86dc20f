"""Scenery templates: buildings per theme at unit size (a level scales each one), a block for the
row behind, street lights, trees, palms, stalls and planters. No colliders: nothing touches them."""

from props import mesh
from themes import THEMES

VARIANTS = 4


def building(theme, k):
    """Unit building: 1 deep (x), 1 high, 1 wide (z); its street side faces -x."""
    t = THEMES[theme]
    wall = "%s_Wall_%d" % (theme, (k - 1) % len(t["walls"]) + 1)
    roof = "%s_Roof_%d" % (theme, (k - 1) % len(t["roofs"]) + 1)
    kids = [mesh("Walls", [0, 0.5, 0], [1, 1, 1], wall)]
    if t["roof_kind"] == "pitched":
        kids.append(mesh("Roof", [0, 1.12, 0], [0.74, 0.24, 0.74], roof, "cone", rot=[0, 45, 0], shadow=False))
    else:
        kids.append(mesh("Roof", [0, 1.02, 0], [1.04, 0.04, 1.04], roof, shadow=False))
    bands = 2 + (k % 2)
    for f in range(bands):
        y = 0.3 + f * 0.6 / bands + 0.1
        kids.append(mesh("Windows_%d" % f, [-0.505, y, 0], [0.01, 0.12, 0.78], theme + "_Windows", shadow=False))
    kids.append(mesh("Door", [-0.508, 0.1, 0.2 - 0.1 * k], [0.01, 0.2, 0.12], "Door_Wood", shadow=False))
    return {"root": {"name": "Scenery_%s_Building_%d" % (theme, k), "children": kids}}


def block(theme):
    t = THEMES[theme]
    return {"root": {"name": "Scenery_%s_Block" % theme, "children": [
        mesh("Walls", [0, 0.5, 0], [1, 1, 1], "%s_Wall_%d" % (theme, len(t["walls"]))),
        mesh("Windows", [-0.505, 0.6, 0], [0.01, 0.5, 0.85], theme + "_Windows", shadow=False)]}}


def street_things():
    return {
        "Scenery_Tree": {"root": {"name": "Scenery_Tree", "children": [
            mesh("Trunk", [0, 0.06, 0], [0.025, 0.06, 0.025], "Bark", "cylinder"),
            mesh("Crown", [0, 0.18, 0], [0.15, 0.15, 0.15], "Leaf_Green", "sphere")]}},
        "Scenery_Palm": {"root": {"name": "Scenery_Palm", "children": [
            mesh("Trunk", [0, 0.13, 0], [0.02, 0.13, 0.02], "Bark", "cylinder"),
            mesh("Leaves", [0, 0.26, 0], [0.22, 0.02, 0.22], "Palm_Leaf", "cone")]}},
        "Scenery_Lamp": {"root": {"name": "Scenery_Lamp", "children": [
            mesh("Pole", [0, 0.14, 0], [0.014, 0.14, 0.014], "Metal_Dark", "cylinder"),
            mesh("Lamp", [0.03, 0.28, 0], [0.05, 0.014, 0.025], "Window_Lit", shadow=False)]}},
        "Scenery_Stall": {"root": {"name": "Scenery_Stall", "children": [
            mesh("Table", [0, 0.04, 0], [0.18, 0.08, 0.24], "Wood"),
            mesh("Awning", [0, 0.16, 0], [0.22, 0.012, 0.28], "Awning_Red", shadow=False)]}},
        "Scenery_Boat": {"root": {"name": "Scenery_Boat", "children": [
            mesh("Hull", [0, -0.01, 0], [0.3, 0.08, 0.75], "Car_White", "rounded_box"),
            mesh("Stripe", [0, 0.02, 0], [0.305, 0.02, 0.7], "Sign_Blue", shadow=False),
            mesh("Cabin", [0, 0.07, -0.1], [0.18, 0.08, 0.25], "Wood"),
            mesh("Mast", [0, 0.3, 0.1], [0.012, 0.28, 0.012], "Metal", "cylinder"),
            mesh("Sail", [0, 0.32, 0.2], [0.01, 0.4, 0.18], "Stripe_White", shadow=False)]}},
        "Scenery_Hillside": {"root": {"name": "Scenery_Hillside", "children": [
            mesh("Slope", [0, 0.5, 0], [1.0, 1.0, 1.0], "Leaf_Green"),
            mesh("Grass_Top", [0, 1.005, 0], [1.0, 0.01, 1.0], "Leaf_Dark", shadow=False),
            mesh("Bush", [-0.3, 1.05, 0.2], [0.2, 0.1, 0.2], "Leaf_Dark", "sphere", shadow=False)]}},
        "Scenery_Pond": {"root": {"name": "Scenery_Pond", "children": [
            mesh("Water", [0, 0.004, 0], [0.9, 0.006, 1.0], "Water_Blue", "cylinder", shadow=False),
            mesh("Rim", [0, 0.002, 0], [1.0, 0.004, 1.08], "Stone", "cylinder", shadow=False)]}},
        "Scenery_Planter": {"root": {"name": "Scenery_Planter", "children": [
            mesh("Box", [0, 0.03, 0], [0.2, 0.06, 0.2], "Stone"),
            mesh("Bush", [0, 0.08, 0], [0.16, 0.08, 0.16], "Leaf_Green", "sphere")]}},
    }


def all_scenery():
    out = street_things()
    for theme in THEMES:
        for k in range(1, VARIANTS + 1):
            out["Scenery_%s_Building_%d" % (theme, k)] = building(theme, k)
        out["Scenery_%s_Block" % theme] = block(theme)
    return out
