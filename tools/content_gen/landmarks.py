"""The trip cities' own things: crushables for their streets and the landmarks that tell one
city from another (scenery, no colliders; a level places them beside or over the walk).

Heights are at the giant's scale (she stands about 1.8): a landmark is taller than she is, so it
reads from the game camera behind her.
"""

from props import P, crushable, mesh

LANDMARK_MATERIALS = {
    "Iron_Brown": {"Base_Colour": "#6E5A48"},
    "Iron_Dark": {"Base_Colour": "#4A3E34"},
    "Gate_Red": {"Base_Colour": "#D8342A"},
    "Gate_Black": {"Base_Colour": "#1E1E22"},
    "Lantern_Glow": {"Base_Colour": "#FF5A3A", "Emission": "#7A1A08"},
    "Lantern_Gold": {"Base_Colour": "#FFC44A", "Emission": "#6A4A08"},
    "Tower_Glass": {"Base_Colour": "#7FA8C8", "Emission": "#0A1A2A"},
    "Tower_Steel": {"Base_Colour": "#A8B0BA"},
    "Promenade_Black": {"Base_Colour": "#26262A"},
    "Promenade_White": {"Base_Colour": "#F4F1EA"},
    "Hill_Green": {"Base_Colour": "#3F8A4A"},
    "Rock_Grey": {"Base_Colour": "#8A8478"},
    "Pumpkin_Orange": {"Base_Colour": "#F07A1A", "Emission": "#401800"},
    "Pumpkin_Face": {"Base_Colour": "#FFD23F", "Emission": "#805000"},
    "Stem_Green": {"Base_Colour": "#3A6A2A"},
    "Grave_Stone": {"Base_Colour": "#8C8A94"},
    "Dead_Wood": {"Base_Colour": "#3A2E2A"},
    "Ghost_Green": {"Base_Colour": "#9AF0B0", "Emission": "#205030"},
    "Clock_Face": {"Base_Colour": "#F4EEDC", "Emission": "#302A18"},
    "Tower_Stone": {"Base_Colour": "#C8B48A"},
    "Sand_Stone": {"Base_Colour": "#E2C27A"},
    "Clay": {"Base_Colour": "#C0703A"},
    "Mill_Blade": {"Base_Colour": "#F2EEE4"},
    "Tulip_Red": {"Base_Colour": "#E8283A"},
    "Tulip_Yellow": {"Base_Colour": "#FFD01A"},
    "Bike_Blue": {"Base_Colour": "#2A6AD8"},
}


def trip_props():
    """Crushables that only the trip cities put on the walk."""
    out = {}
    out["Pumpkin"] = crushable("Pumpkin", [
        P("Shell", [0, 0.045, 0], [0.11, 0.09, 0.11], "Pumpkin_Orange", "sphere", flat=True),
        P("Face", [0, 0.05, -0.054], [0.06, 0.025, 0.006], "Pumpkin_Face"),
        P("Stem", [0, 0.1, 0], [0.012, 0.012, 0.012], "Stem_Green", "cylinder")],
        4, "Crush_Plastic_02", (1.0, 0.55, 0.15, 1))
    out["Gravestone"] = crushable("Gravestone", [
        P("Stone", [0, 0.06, 0], [0.1, 0.12, 0.03], "Grave_Stone", "rounded_box", flat=True),
        P("Mound", [0, 0.01, -0.04], [0.1, 0.02, 0.08], "Dead_Wood")],
        3, "Crush_Stone_01", (0.6, 0.6, 0.65, 1))
    out["Lantern_Stand"] = crushable("Lantern_Stand", [
        P("Post", [0, 0.08, 0], [0.012, 0.08, 0.012], "Gate_Black", "cylinder", flat=True),
        P("Lantern", [0, 0.19, 0], [0.07, 0.09, 0.07], "Lantern_Glow", "sphere"),
        P("Cap", [0, 0.24, 0], [0.05, 0.015, 0.05], "Gate_Black", "cylinder")],
        3, "Crush_Glass_02", (1.0, 0.4, 0.3, 1))
    out["Tulip_Box"] = crushable("Tulip_Box", [
        P("Box", [0, 0.025, 0], [0.18, 0.05, 0.08], "Wood", flat=True),
        P("Tulips_Red", [-0.045, 0.07, 0], [0.07, 0.04, 0.05], "Tulip_Red", "sphere"),
        P("Tulips_Yellow", [0.045, 0.07, 0], [0.07, 0.04, 0.05], "Tulip_Yellow", "sphere")],
        2, "Crush_Wood_02", (0.9, 0.4, 0.3, 1))
    out["Bicycle"] = crushable("Bicycle", [
        P("Frame", [0, 0.05, 0], [0.012, 0.03, 0.12], "Bike_Blue", flat=True),
        P("Wheel_F", [0, 0.035, 0.06], [0.07, 0.006, 0.07], "Tyre", "cylinder", rot=[0, 0, 90]),
        P("Wheel_B", [0, 0.035, -0.06], [0.07, 0.006, 0.07], "Tyre", "cylinder", rot=[0, 0, 90]),
        P("Bars", [0, 0.08, 0.05], [0.06, 0.008, 0.008], "Metal_Dark")],
        2, "Crush_Metal_02", (0.5, 0.6, 0.8, 1))
    out["Clay_Pots"] = crushable("Clay_Pots", [
        P("Pot_1", [-0.04, 0.04, 0], [0.07, 0.08, 0.07], "Clay", "sphere", flat=True),
        P("Pot_2", [0.04, 0.03, 0.02], [0.06, 0.06, 0.06], "Clay", "sphere", flat=True),
        P("Neck", [-0.04, 0.085, 0], [0.03, 0.015, 0.03], "Clay", "cylinder")],
        3, "Crush_Stone_02", (0.85, 0.55, 0.35, 1))
    return out


TRIP_COINS = {"Pumpkin": 2, "Gravestone": 2, "Lantern_Stand": 2, "Tulip_Box": 1, "Bicycle": 1, "Clay_Pots": 2}


def _lm(name, kids):
    return {"root": {"name": "Scenery_" + name, "children": kids}}


def iron_tower():
    """A tall iron lattice tower: four splayed legs, two decks, a narrowing mast."""
    kids = []
    for i, (sx, sz) in enumerate(((1, 1), (1, -1), (-1, 1), (-1, -1))):
        kids.append(mesh("Leg_%d" % i, [sx * 0.32, 0.45, sz * 0.32], [0.07, 1.0, 0.07], "Iron_Brown",
                         rot=[sz * -18, 0, sx * 18]))
    kids.append(mesh("Arch", [0, 0.62, 0], [0.72, 0.06, 0.72], "Iron_Dark"))
    kids.append(mesh("Deck_1", [0, 0.95, 0], [0.5, 0.05, 0.5], "Iron_Dark"))
    kids.append(mesh("Body_1", [0, 1.35, 0], [0.32, 0.8, 0.32], "Iron_Brown", "cone"))
    kids.append(mesh("Deck_2", [0, 1.6, 0], [0.26, 0.04, 0.26], "Iron_Dark"))
    kids.append(mesh("Body_2", [0, 2.2, 0], [0.2, 1.3, 0.2], "Iron_Brown", "cone"))
    kids.append(mesh("Mast", [0, 2.95, 0], [0.02, 0.2, 0.02], "Iron_Dark", "cylinder"))
    kids.append(mesh("Light", [0, 3.16, 0], [0.05, 0.05, 0.05], "Lantern_Gold", "sphere", shadow=False))
    return _lm("Iron_Tower", kids)


def gate():
    """A red gate over the walk, taller than she is: two posts, two beams, the upper one curved up."""
    kids = [mesh("Post_L", [-0.62, 1.05, 0], [0.09, 1.05, 0.09], "Gate_Red", "cylinder"),
            mesh("Post_R", [0.62, 1.05, 0], [0.09, 1.05, 0.09], "Gate_Red", "cylinder"),
            mesh("Beam_Low", [0, 1.8, 0], [1.45, 0.07, 0.07], "Gate_Red"),
            mesh("Beam_Top", [0, 2.12, 0], [1.75, 0.09, 0.12], "Gate_Black"),
            mesh("Tip_L", [-0.86, 2.16, 0], [0.16, 0.06, 0.12], "Gate_Black", rot=[0, 0, 12]),
            mesh("Tip_R", [0.86, 2.16, 0], [0.16, 0.06, 0.12], "Gate_Black", rot=[0, 0, -12]),
            mesh("Plaque", [0, 1.96, -0.04], [0.16, 0.22, 0.02], "Gate_Black")]
    return _lm("Gate", kids)


def lantern_line():
    """Paper lanterns on a line across the street, above her head."""
    kids = [mesh("Wire", [0, 2.0, 0], [1.8, 0.006, 0.006], "Gate_Black", shadow=False)]
    for i in range(7):
        x = -0.75 + i * 0.25
        kids.append(mesh("Lantern_%d" % i, [x, 1.9 - 0.04 * (3 - abs(i - 3)), 0], [0.09, 0.12, 0.09],
                         "Lantern_Glow" if i % 2 == 0 else "Lantern_Gold", "sphere", shadow=False))
    return _lm("Lantern_Line", kids)


def skyscraper():
    """A stepped tower with a spire, far taller than the street's blocks."""
    return _lm("Skyscraper", [
        mesh("Base", [0, 0.9, 0], [0.9, 1.8, 0.9], "Tower_Steel"),
        mesh("Glass_1", [-0.455, 0.95, 0], [0.01, 1.6, 0.7], "Tower_Glass", shadow=False),
        mesh("Middle", [0, 2.3, 0], [0.66, 1.0, 0.66], "Tower_Steel"),
        mesh("Glass_2", [-0.335, 2.3, 0], [0.01, 0.9, 0.5], "Tower_Glass", shadow=False),
        mesh("Top", [0, 3.05, 0], [0.42, 0.5, 0.42], "Tower_Steel"),
        mesh("Crown", [0, 3.45, 0], [0.3, 0.3, 0.3], "Tower_Glass", "cone"),
        mesh("Spire", [0, 3.85, 0], [0.015, 0.25, 0.015], "Metal", "cylinder")])


def promenade():
    """The wave-patterned walk of a beach promenade: one unit of black and white waves."""
    kids = [mesh("Band", [0, 0.009, 0], [0.88, 0.002, 1.0], "Promenade_White", shadow=False)]
    for i in range(4):
        for j, x in enumerate((-0.3, 0.0, 0.3)):
            kids.append(mesh("Wave_%d_%d" % (i, j), [x, 0.011, -0.375 + i * 0.25], [0.3, 0.002, 0.07],
                             "Promenade_Black", rot=[0, 30 if (i + j) % 2 else -30, 0], shadow=False))
    return _lm("Promenade", kids)


def sugarloaf():
    """A rounded green rock rising out of the sea, with a smaller one beside it."""
    return _lm("Sugarloaf", [
        mesh("Rock", [0, 0.9, 0], [1.6, 2.6, 1.4], "Rock_Grey", "sphere"),
        mesh("Forest", [0, 0.45, 0.05], [1.8, 1.2, 1.6], "Hill_Green", "sphere"),
        mesh("Small_Rock", [0.9, 0.4, 1.3], [1.0, 1.2, 0.9], "Hill_Green", "sphere")])


def dead_tree():
    return _lm("Dead_Tree", [
        mesh("Trunk", [0, 0.22, 0], [0.04, 0.22, 0.04], "Dead_Wood", "cylinder"),
        mesh("Branch_L", [-0.07, 0.38, 0], [0.16, 0.02, 0.02], "Dead_Wood", rot=[0, 0, 35]),
        mesh("Branch_R", [0.06, 0.33, 0.02], [0.14, 0.02, 0.02], "Dead_Wood", rot=[0, 20, -40]),
        mesh("Twig", [0.02, 0.47, 0], [0.02, 0.1, 0.02], "Dead_Wood", rot=[0, 0, -15])])


def haunted_house():
    """A crooked dark house with a green-lit window and a pointed tower."""
    return _lm("Haunted_House", [
        mesh("Walls", [0, 0.35, 0], [0.6, 0.7, 0.7], "Iron_Dark", rot=[0, 0, 3]),
        mesh("Roof", [0, 0.82, 0], [0.62, 0.32, 0.72], "Gate_Black", "cone", rot=[0, 45, 0]),
        mesh("Tower", [0.2, 0.75, 0.25], [0.16, 0.6, 0.16], "Iron_Dark", "cylinder"),
        mesh("Tower_Roof", [0.2, 1.45, 0.25], [0.22, 0.3, 0.22], "Gate_Black", "cone"),
        mesh("Window", [-0.305, 0.42, 0], [0.01, 0.14, 0.12], "Ghost_Green", shadow=False),
        mesh("Window_2", [-0.305, 0.42, 0.22], [0.01, 0.14, 0.1], "Pumpkin_Face", shadow=False)])


def clock_tower():
    return _lm("Clock_Tower", [
        mesh("Shaft", [0, 1.1, 0], [0.36, 2.2, 0.36], "Tower_Stone"),
        mesh("Clock_Room", [0, 2.35, 0], [0.44, 0.4, 0.44], "Tower_Stone"),
        mesh("Face_W", [-0.225, 2.35, 0], [0.3, 0.005, 0.3], "Clock_Face", "cylinder", rot=[0, 0, 90], shadow=False),
        mesh("Face_S", [0, 2.35, -0.225], [0.3, 0.005, 0.3], "Clock_Face", "cylinder", rot=[90, 0, 0], shadow=False),
        mesh("Hand", [-0.232, 2.4, 0], [0.005, 0.1, 0.012], "Gate_Black", shadow=False),
        mesh("Belfry", [0, 2.7, 0], [0.34, 0.3, 0.34], "Tower_Stone"),
        mesh("Spire", [0, 3.15, 0], [0.34, 0.6, 0.34], "Roof_Slate", "cone", rot=[0, 45, 0])])


def pyramid():
    """A stepped pyramid of sand-coloured stone."""
    kids = []
    steps = 9
    for i in range(steps):
        w = 2.4 * (1 - i / steps)
        kids.append(mesh("Step_%d" % i, [0, 0.14 * i + 0.07, 0], [w, 0.14, w], "Sand_Stone"))
    return _lm("Pyramid", kids)


def obelisk():
    return _lm("Obelisk", [
        mesh("Base", [0, 0.05, 0], [0.22, 0.1, 0.22], "Sand_Stone"),
        mesh("Shaft", [0, 0.75, 0], [0.12, 1.3, 0.12], "Tower_Stone"),
        mesh("Tip", [0, 1.47, 0], [0.12, 0.14, 0.12], "Lantern_Gold", "cone", rot=[0, 45, 0])])


def windmill():
    """A tapered mill with four sails turned towards the street."""
    kids = [mesh("Body", [0, 0.55, 0], [0.5, 1.1, 0.5], "Iron_Dark", "cone"),
            mesh("Base", [0, 0.25, 0], [0.42, 0.5, 0.42], "Tower_Stone", "cylinder"),
            mesh("Cap", [0, 1.05, 0], [0.22, 0.16, 0.22], "Roof_Slate", "sphere"),
            mesh("Hub", [-0.14, 1.0, 0], [0.04, 0.04, 0.04], "Gate_Black", "sphere")]
    for i in range(4):
        kids.append(mesh("Sail_%d" % i, [-0.17, 1.0, 0], [0.02, 1.1, 0.1], "Mill_Blade", rot=[45 + 90 * i, 0, 0],
                         shadow=False))
    return _lm("Windmill", kids)


def all_landmarks():
    out = {}
    for f in (iron_tower, gate, lantern_line, skyscraper, promenade, sugarloaf, dead_tree, haunted_house,
              clock_tower, pyramid, obelisk, windmill):
        lm = f()
        out[lm["root"]["name"]] = lm
    return out
