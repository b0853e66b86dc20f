"""The props of the city, built from primitives at the giant's scale.

She stands about 1.8 tall: her knee is at 0.48, her shin around 0.3, her ankle at 0.1. Houses
reach her knee at most, cars her ankle, lamp posts her shin. A foot is 0.11 wide and 0.24 long.

Every crushable prop has an intact form (the Body, flattened at the crush, and the Top, hidden
at the crush), a crushed form (Debris, shown at the crush), a dust burst and a sound of its own.
"""

import math

# Materials the props use, name -> fields (added to content/materials.json).
PROP_MATERIALS = {
    "Car_Red": {"Base_Colour": "#D83A34"},
    "Car_Blue": {"Base_Colour": "#2E6FD8"},
    "Car_Green": {"Base_Colour": "#3FA35B"},
    "Car_White": {"Base_Colour": "#EDEDED"},
    "Car_Black": {"Base_Colour": "#2B2B33"},
    "Car_Orange": {"Base_Colour": "#F08A24"},
    "Car_Purple": {"Base_Colour": "#8A4FD6"},
    "Taxi_Yellow": {"Base_Colour": "#F5C518"},
    "Police_Blue": {"Base_Colour": "#1F3F9A"},
    "Siren_Red": {"Base_Colour": "#FF3030", "Emission": "#501010"},
    "Siren_Blue": {"Base_Colour": "#3070FF", "Emission": "#101850"},
    "Fire_Red": {"Base_Colour": "#C81E1E"},
    "Bus_Blue": {"Base_Colour": "#2F6FD6"},
    "Bus_Red": {"Base_Colour": "#D6322F"},
    "Truck_Grey": {"Base_Colour": "#7D8590"},
    "Glass": {"Base_Colour": "#9FD3F0", "Emission": "#10202A"},
    "Tyre": {"Base_Colour": "#2A2A2E"},
    "Headlight": {"Base_Colour": "#FFF6C8", "Emission": "#403A20"},
    "Brick": {"Base_Colour": "#B5563D"},
    "Roof_Tile": {"Base_Colour": "#7A2E26"},
    "Roof_Slate": {"Base_Colour": "#4A505C"},
    "Wall_Cream": {"Base_Colour": "#F1E3C4"},
    "Wall_Peach": {"Base_Colour": "#F2B99A"},
    "Wall_Mint": {"Base_Colour": "#A8DCC2"},
    "Wall_Sky": {"Base_Colour": "#A9CBEB"},
    "Wall_Rose": {"Base_Colour": "#E9A3B8"},
    "Window_Dark": {"Base_Colour": "#2C3E55", "Emission": "#0A1420"},
    "Window_Lit": {"Base_Colour": "#FFE08A", "Emission": "#6A5020"},
    "Door_Wood": {"Base_Colour": "#6B4226"},
    "Wood": {"Base_Colour": "#9A6B3F"},
    "Metal": {"Base_Colour": "#8C949C"},
    "Metal_Dark": {"Base_Colour": "#4A4F57"},
    "Concrete": {"Base_Colour": "#B9B6AE"},
    "Sign_Blue": {"Base_Colour": "#2457B8"},
    "Sign_Red": {"Base_Colour": "#C8282A"},
    "Kiosk_Green": {"Base_Colour": "#3FA34D"},
    "Awning_Stripe": {"Base_Colour": "#F2F2F2"},
    "Awning_Red": {"Base_Colour": "#E04848"},
    "Awning_Yellow": {"Base_Colour": "#F4C431"},
    "Awning_Teal": {"Base_Colour": "#2FB5A5"},
    "Leaf_Green": {"Base_Colour": "#4FA83D"},
    "Leaf_Dark": {"Base_Colour": "#2F7A34"},
    "Palm_Leaf": {"Base_Colour": "#5CBF4A"},
    "Bark": {"Base_Colour": "#7A5234"},
    "Hydrant_Red": {"Base_Colour": "#E0302A"},
    "Cone_Orange": {"Base_Colour": "#FF7A1A"},
    "Stripe_White": {"Base_Colour": "#FFFFFF"},
    "Bin_Green": {"Base_Colour": "#2E7D4F"},
    "Mail_Blue": {"Base_Colour": "#2452A8"},
    "Water_Blue": {"Base_Colour": "#57B6E8", "Emission": "#0A2030"},
    "Stone": {"Base_Colour": "#CFC8BA"},
    "Flower_Pink": {"Base_Colour": "#FF7FB0"},
    "Flower_Yellow": {"Base_Colour": "#FFD23F"},
    "Umbrella_Red": {"Base_Colour": "#F04E4E"},
    "Umbrella_Blue": {"Base_Colour": "#4E8EF0"},
    "Crate_Wood": {"Base_Colour": "#B8874E"},
    "Billboard_Face": {"Base_Colour": "#FF6FB5", "Emission": "#301020"},
    "Ice_Cream_Pink": {"Base_Colour": "#FFB3D1"},
    "Food_Orange": {"Base_Colour": "#F49B2A"},
    "Phone_Red": {"Base_Colour": "#C81E2A"},
    "Fever_Gold": {"Base_Colour": "#FFC83A", "Emission": "#5A3A00"},
    "Fever_Purple": {"Base_Colour": "#B04FE0", "Emission": "#301040"},
    "Oil": {"Base_Colour": "#17161C"},
    "Oil_Shine": {"Base_Colour": "#4B4A66"},
    "Ice": {"Base_Colour": "#D4F1FF", "Emission": "#203040"},
    "Hole_Dark": {"Base_Colour": "#101010"},
    "Barrier_Red": {"Base_Colour": "#E03A2A"},
    "Wall_Block": {"Base_Colour": "#E8E2D8"},
}


def r3(v):
    return [round(float(x), 4) for x in v]


def mesh(name, pos, scale, mat, shape="box", rot=None, skinned=False, shadow=True):
    o = {"name": name, "position": r3(pos)}
    if rot:
        o["rotation"] = r3(rot)
    o["scale"] = r3(scale)
    comp = {"type": "Skinned_Mesh_Renderer" if skinned else "Mesh_Renderer", "Mesh": shape, "Materials": [mat]}
    if not shadow:
        comp["Cast_Shadow"] = False
    o["components"] = [comp]
    return o


def part_bounds(p):
    """World-space box of one part (rotations about y by 90 swap x and z; others ignored)."""
    pos, scale, shape = p["pos"], p["scale"], p.get("shape", "box")
    hx, hy, hz = scale[0] / 2, scale[1] / 2, scale[2] / 2
    if shape in ("cylinder", "capsule"):
        hy = scale[1]
    rot = p.get("rot")
    if rot and abs(abs(rot[2]) - 90) < 1:  # lying along x (wheels)
        hx, hy = hy, hx
    if rot and abs(abs(rot[0]) - 90) < 1:  # lying along z
        hy, hz = hz, hy
    if rot and abs(abs(rot[1]) - 90) < 1:
        hx, hz = hz, hx
    return ([pos[0] - hx, pos[1] - hy, pos[2] - hz], [pos[0] + hx, pos[1] + hy, pos[2] + hz])


def P(name, pos, scale, mat, shape="box", rot=None, flat=False):
    """One part of a prop: flat parts squash at the crush, the others vanish."""
    return {"name": name, "pos": pos, "scale": scale, "mat": mat, "shape": shape, "rot": rot, "flat": flat}


def debris(parts, size, rng_seed):
    """Flattened chunks scattered over the footprint, in the prop's own colours."""
    mats = []
    for p in parts:
        if p["mat"] not in mats:
            mats.append(p["mat"])
    lo = [min(part_bounds(p)[0][i] for p in parts) for i in range(3)]
    hi = [max(part_bounds(p)[1][i] for p in parts) for i in range(3)]
    cx, cz = (lo[0] + hi[0]) / 2, (lo[2] + hi[2]) / 2
    ex, ez = (hi[0] - lo[0]) / 2 + 0.02, (hi[2] - lo[2]) / 2 + 0.02
    n = 5 if max(ex, ez) > 0.12 else 4
    chunks = []
    for i in range(n):
        a = (i / n) * 2 * math.pi + rng_seed * 0.7
        s = size * (0.8 + 0.4 * ((i * 7 + rng_seed) % 5) / 4)
        chunks.append(mesh("Chunk_%d" % i, [cx + math.cos(a) * ex * 0.8, s * 0.25, cz + math.sin(a) * ez * 0.8],
                           [s, s * 0.5, s * 1.3], mats[i % len(mats)], rot=[0, (i * 53 + rng_seed * 17) % 180, 0],
                           shadow=False))
    return {"name": "Debris", "active": False, "children": chunks}


def dust(colour, size, height):
    return {"name": "Crush_Dust", "position": [0, round(height * 0.4, 3), 0], "components": [{
        "type": "Particle_Effect", "Burst_Count": int(10 + size * 60), "Emission_Rate": 0, "Duration": 0.35,
        "Start_Lifetime": 0.55, "Start_Speed": round(0.6 + size * 3, 2), "Start_Size": round(0.02 + size * 0.12, 3),
        "Start_Colour": colour, "Gravity": 0.6, "Spread_Angle": 75}]}


def crushable(name, parts, coins, sound, dust_colour=(0.78, 0.74, 0.68, 1), extra=None, min_foot=0.1):
    """A crushable prop: its collider is the parts' box, at least min_foot wide and deep so a
    foot landing on it finds it."""
    lo = [min(part_bounds(p)[0][i] for p in parts) for i in range(3)]
    hi = [max(part_bounds(p)[1][i] for p in parts) for i in range(3)]
    size = [max(hi[0] - lo[0], min_foot), hi[1], max(hi[2] - lo[2], min_foot)]
    centre = [(lo[0] + hi[0]) / 2, hi[1] / 2, (lo[2] + hi[2]) / 2]
    body, top = [], []
    for p in parts:
        m = mesh(p["name"], p["pos"], p["scale"], p["mat"], p["shape"], p["rot"], skinned=p["flat"])
        (body if p["flat"] else top).append(m)
    crush = {"type": "Crush_Object", "Coins": coins, "Sound_FX": sound,
             "Hide_Objects": [{"ref": name + "/Top"}], "Show_Objects": [{"ref": name + "/Debris"}]}
    if extra:
        crush.update(extra)
    children = [{"name": "Body", "children": body}]
    children.append({"name": "Top", "children": top})
    footprint = max(size[0], size[2])
    children.append(debris(parts, min(0.05, 0.015 + footprint * 0.08), len(name)))
    children.append(dust(list(dust_colour), footprint, size[1]))
    return {"root": {"name": name, "layer": "Crush_Object", "position": [0, 0, 0], "components": [
        {"type": "Box_Collider", "Size": r3(size), "Center": r3(centre)}, crush], "children": children}}


# [SECTION] Vehicles: ankle height (about 0.1), buses and trucks a little more.

def car_parts(body_mat, length=0.26, width=0.13, height=0.05, cabin=0.04, cabin_len=0.13, extras=()):
    wz = length * 0.3
    parts = [
        P("Chassis", [0, 0.015 + height / 2, 0], [width, height, length], body_mat, "rounded_box", flat=True),
        P("Cabin", [0, 0.015 + height + cabin / 2, -0.01], [width * 0.85, cabin, cabin_len], "Glass", "rounded_box"),
    ]
    for sx, sz, n in ((-1, 1, "FL"), (1, 1, "FR"), (-1, -1, "BL"), (1, -1, "BR")):
        parts.append(P("Wheel_" + n, [sx * width * 0.47, 0.018, sz * wz], [0.036, 0.012, 0.036], "Tyre", "cylinder",
                       rot=[0, 0, 90]))
    parts.append(P("Lights", [0, 0.015 + height * 0.6, length / 2 - 0.004], [width * 0.8, 0.012, 0.01], "Headlight"))
    parts.extend(extras)
    return parts


def vehicles():
    out = {}
    out["Car"] = crushable("Car", car_parts("Car_Red"), 10, "Crush_Car_01", (0.6, 0.6, 0.62, 1))
    out["Taxi"] = crushable("Taxi", car_parts("Taxi_Yellow", extras=[
        P("Roof_Sign", [0, 0.125, -0.01], [0.05, 0.018, 0.03], "Car_White")]), 12, "Crush_Car_02", (0.9, 0.8, 0.4, 1))
    out["Car_Police"] = crushable("Car_Police", car_parts("Car_White", extras=[
        P("Stripe", [0, 0.045, 0], [0.132, 0.014, 0.2], "Police_Blue"),
        P("Siren_L", [-0.02, 0.118, -0.01], [0.03, 0.014, 0.02], "Siren_Red"),
        P("Siren_R", [0.02, 0.118, -0.01], [0.03, 0.014, 0.02], "Siren_Blue")]), 15, "Crush_Car_03", (0.7, 0.7, 0.8, 1))
    out["Car_Sports"] = crushable("Car_Sports", car_parts("Car_Orange", length=0.27, height=0.035, cabin=0.03,
                                                         cabin_len=0.1, extras=[
        P("Spoiler", [0, 0.07, -0.12], [0.12, 0.008, 0.025], "Car_Black")]), 18, "Crush_Car_04", (0.9, 0.6, 0.3, 1))
    out["Car_Van"] = crushable("Car_Van", [
        P("Box", [0, 0.065, -0.02], [0.14, 0.1, 0.24], "Car_White", "rounded_box", flat=True),
        P("Nose", [0, 0.045, 0.12], [0.14, 0.06, 0.06], "Car_Blue", "rounded_box", flat=True),
        P("Windscreen", [0, 0.09, 0.099], [0.12, 0.035, 0.01], "Glass"),
        P("Wheel_FL", [-0.066, 0.018, 0.1], [0.036, 0.012, 0.036], "Tyre", "cylinder", rot=[0, 0, 90]),
        P("Wheel_FR", [0.066, 0.018, 0.1], [0.036, 0.012, 0.036], "Tyre", "cylinder", rot=[0, 0, 90]),
        P("Wheel_B", [0, 0.018, -0.1], [0.036, 0.07, 0.036], "Tyre", "cylinder", rot=[0, 0, 90])], 14, "Crush_Van_01")
    out["Car_Pickup"] = crushable("Car_Pickup", car_parts("Car_Green", length=0.3, cabin_len=0.09, extras=[
        P("Bed_Wall", [0, 0.08, -0.11], [0.12, 0.025, 0.07], "Car_Green"),
        P("Cargo", [0, 0.09, -0.1], [0.07, 0.03, 0.05], "Crate_Wood")]), 14, "Crush_Car_05")
    out["Bus"] = crushable("Bus", [
        P("Hull", [0, 0.07, 0], [0.15, 0.11, 0.55], "Bus_Blue", "rounded_box", flat=True),
        P("Windows_L", [-0.076, 0.1, 0], [0.006, 0.035, 0.48], "Glass"),
        P("Windows_R", [0.076, 0.1, 0], [0.006, 0.035, 0.48], "Glass"),
        P("Windscreen", [0, 0.095, 0.276], [0.13, 0.045, 0.006], "Glass"),
        P("Roof", [0, 0.128, 0], [0.13, 0.01, 0.5], "Car_White"),
        P("Wheel_F", [0, 0.018, 0.19], [0.036, 0.078, 0.036], "Tyre", "cylinder", rot=[0, 0, 90]),
        P("Wheel_B", [0, 0.018, -0.19], [0.036, 0.078, 0.036], "Tyre", "cylinder", rot=[0, 0, 90])],
        30, "Crush_Bus_01", (0.5, 0.6, 0.8, 1))
    out["Truck"] = crushable("Truck", [
        P("Cab", [0, 0.065, 0.17], [0.15, 0.1, 0.1], "Car_Red", "rounded_box", flat=True),
        P("Container", [0, 0.08, -0.06], [0.15, 0.13, 0.34], "Truck_Grey", flat=True),
        P("Windscreen", [0, 0.09, 0.221], [0.13, 0.04, 0.006], "Glass"),
        P("Stripe", [0, 0.08, -0.06], [0.152, 0.02, 0.3], "Awning_Yellow"),
        P("Wheel_F", [0, 0.018, 0.16], [0.036, 0.078, 0.036], "Tyre", "cylinder", rot=[0, 0, 90]),
        P("Wheel_B", [0, 0.018, -0.15], [0.036, 0.078, 0.036], "Tyre", "cylinder", rot=[0, 0, 90])],
        28, "Crush_Truck_01", (0.6, 0.6, 0.6, 1))
    out["Fire_Truck"] = crushable("Fire_Truck", [
        P("Hull", [0, 0.07, 0], [0.15, 0.11, 0.46], "Fire_Red", "rounded_box", flat=True),
        P("Ladder", [0, 0.135, -0.04], [0.05, 0.015, 0.36], "Metal"),
        P("Windscreen", [0, 0.1, 0.231], [0.13, 0.04, 0.006], "Glass"),
        P("Siren", [0, 0.132, 0.17], [0.06, 0.015, 0.025], "Siren_Blue"),
        P("Wheel_F", [0, 0.018, 0.15], [0.036, 0.078, 0.036], "Tyre", "cylinder", rot=[0, 0, 90]),
        P("Wheel_B", [0, 0.018, -0.15], [0.036, 0.078, 0.036], "Tyre", "cylinder", rot=[0, 0, 90])],
        32, "Crush_Truck_02", (0.9, 0.4, 0.4, 1))
    out["Food_Truck"] = crushable("Food_Truck", [
        P("Hull", [0, 0.075, 0], [0.15, 0.12, 0.34], "Food_Orange", "rounded_box", flat=True),
        P("Hatch", [0.076, 0.09, -0.02], [0.006, 0.05, 0.16], "Window_Lit"),
        P("Awning", [0.1, 0.125, -0.02], [0.05, 0.008, 0.18], "Awning_Red"),
        P("Sign", [0, 0.15, 0], [0.04, 0.03, 0.14], "Car_White"),
        P("Wheel_F", [0, 0.018, 0.11], [0.036, 0.078, 0.036], "Tyre", "cylinder", rot=[0, 0, 90]),
        P("Wheel_B", [0, 0.018, -0.11], [0.036, 0.078, 0.036], "Tyre", "cylinder", rot=[0, 0, 90])],
        24, "Crush_Truck_03", (0.9, 0.7, 0.4, 1))
    out["Ice_Cream_Cart"] = crushable("Ice_Cream_Cart", [
        P("Cart", [0, 0.05, 0], [0.14, 0.06, 0.1], "Car_White", "rounded_box", flat=True),
        P("Scoop", [0, 0.1, 0], [0.05, 0.05, 0.05], "Ice_Cream_Pink", "sphere"),
        P("Umbrella", [0, 0.16, 0], [0.16, 0.012, 0.16], "Umbrella_Red", "cylinder"),
        P("Pole", [0, 0.12, 0], [0.008, 0.04, 0.008], "Metal", "cylinder"),
        P("Wheel", [0, 0.018, 0], [0.036, 0.075, 0.036], "Tyre", "cylinder", rot=[0, 0, 90])],
        12, "Crush_Cart_01", (1.0, 0.8, 0.9, 1))
    return out


# [SECTION] Buildings: knee height at most (0.48).

def house_parts(wall, roof, w, d, h, roof_h, door=True, windows="Window_Dark"):
    parts = [
        P("Walls", [0, h / 2, 0], [w, h, d], wall, flat=True),
        P("Roof", [0, h + roof_h / 2, 0], [w * 0.72, roof_h * 1.4, d * 0.72], roof, "cone", rot=[0, 45, 0]),
        P("Window_Band", [0, h * 0.62, -d / 2 - 0.003], [w * 0.7, h * 0.18, 0.006], windows),
        P("Window_Side_L", [-w / 2 - 0.003, h * 0.62, 0], [0.006, h * 0.18, d * 0.6], windows),
        P("Window_Side_R", [w / 2 + 0.003, h * 0.62, 0], [0.006, h * 0.18, d * 0.6], windows),
    ]
    if door:
        parts.append(P("Door", [0, h * 0.16, -d / 2 - 0.004], [w * 0.18, h * 0.32, 0.008], "Door_Wood"))
    return parts


def buildings():
    out = {}
    out["House"] = crushable("House", house_parts("Brick", "Roof_Tile", 0.3, 0.3, 0.22, 0.08), 40, "Crush_House_01",
                             (0.8, 0.55, 0.45, 1))
    out["House_Medium"] = crushable("House_Medium", house_parts("Wall_Cream", "Roof_Slate", 0.36, 0.34, 0.3, 0.08),
                                    50, "Crush_House_02", (0.85, 0.8, 0.7, 1))
    out["House_Tall"] = crushable("House_Tall", house_parts("Wall_Peach", "Roof_Tile", 0.3, 0.3, 0.4, 0.06), 60,
                                  "Crush_House_03", (0.85, 0.7, 0.6, 1))
    shop = house_parts("Wall_Mint", "Roof_Slate", 0.32, 0.28, 0.22, 0.05, door=False)
    shop += [P("Shop_Window", [0, 0.06, -0.143], [0.24, 0.08, 0.006], "Window_Lit"),
             P("Awning", [0, 0.115, -0.16], [0.3, 0.012, 0.05], "Awning_Red"),
             P("Sign", [0, 0.2, -0.145], [0.2, 0.035, 0.008], "Sign_Blue")]
    out["Shop_Small"] = crushable("Shop_Small", shop, 45, "Crush_Shop_01", (0.7, 0.85, 0.8, 1))
    corner = house_parts("Wall_Sky", "Roof_Slate", 0.36, 0.36, 0.3, 0.04, door=False)
    corner += [P("Shop_Window", [0, 0.07, -0.183], [0.3, 0.1, 0.006], "Window_Lit"),
               P("Awning", [0, 0.135, -0.2], [0.34, 0.012, 0.05], "Awning_Teal")]
    out["Shop_Corner"] = crushable("Shop_Corner", corner, 55, "Crush_Shop_02", (0.7, 0.8, 0.9, 1))
    out["Cafe"] = crushable("Cafe", [
        P("Walls", [0, 0.09, 0.04], [0.28, 0.18, 0.2], "Wall_Rose", flat=True),
        P("Roof", [0, 0.185, 0.04], [0.3, 0.015, 0.22], "Roof_Slate"),
        P("Window", [0, 0.08, -0.063], [0.2, 0.08, 0.006], "Window_Lit"),
        P("Awning", [0, 0.14, -0.08], [0.28, 0.012, 0.05], "Awning_Stripe"),
        P("Table_Umbrella_L", [-0.08, 0.09, -0.12], [0.08, 0.01, 0.08], "Umbrella_Blue", "cylinder"),
        P("Table_Umbrella_R", [0.08, 0.09, -0.12], [0.08, 0.01, 0.08], "Umbrella_Red", "cylinder"),
        P("Table_Pole_L", [-0.08, 0.045, -0.12], [0.006, 0.045, 0.006], "Metal", "cylinder"),
        P("Table_Pole_R", [0.08, 0.045, -0.12], [0.006, 0.045, 0.006], "Metal", "cylinder")],
        35, "Crush_Shop_03", (0.9, 0.75, 0.8, 1))
    out["Kiosk"] = crushable("Kiosk", [
        P("Booth", [0, 0.07, 0], [0.16, 0.14, 0.16], "Kiosk_Green", flat=True),
        P("Counter", [0, 0.07, -0.081], [0.12, 0.05, 0.006], "Window_Lit"),
        P("Roof", [0, 0.15, 0], [0.2, 0.02, 0.2], "Awning_Stripe"),
        P("Sign", [0, 0.175, 0], [0.12, 0.03, 0.01], "Sign_Red")], 25, "Crush_Kiosk_01", (0.6, 0.85, 0.6, 1))
    out["Market_Stall"] = crushable("Market_Stall", [
        P("Table", [0, 0.04, 0], [0.26, 0.08, 0.16], "Wood", flat=True),
        P("Goods_1", [-0.07, 0.09, 0], [0.06, 0.025, 0.1], "Food_Orange"),
        P("Goods_2", [0.0, 0.09, 0], [0.06, 0.025, 0.1], "Leaf_Green"),
        P("Goods_3", [0.07, 0.09, 0], [0.06, 0.025, 0.1], "Flower_Pink"),
        P("Awning", [0, 0.17, 0], [0.3, 0.012, 0.2], "Awning_Yellow", rot=[8, 0, 0]),
        P("Post_L", [-0.12, 0.085, 0.07], [0.008, 0.085, 0.008], "Wood", "cylinder"),
        P("Post_R", [0.12, 0.085, 0.07], [0.008, 0.085, 0.008], "Wood", "cylinder")],
        20, "Crush_Stall_01", (0.8, 0.7, 0.5, 1))
    out["Phone_Box"] = crushable("Phone_Box", [
        P("Box", [0, 0.1, 0], [0.08, 0.2, 0.08], "Phone_Red", flat=True),
        P("Glass_Front", [0, 0.11, -0.041], [0.06, 0.12, 0.004], "Glass"),
        P("Crown", [0, 0.208, 0], [0.085, 0.016, 0.085], "Phone_Red", "rounded_box")],
        15, "Crush_Glass_01", (0.9, 0.5, 0.5, 1))
    out["Bus_Stop"] = crushable("Bus_Stop", [
        P("Back", [0.04, 0.08, 0], [0.008, 0.12, 0.3], "Glass", flat=True),
        P("Roof", [0.0, 0.15, 0], [0.1, 0.01, 0.32], "Metal_Dark"),
        P("Bench", [0.015, 0.035, 0], [0.04, 0.01, 0.24], "Wood"),
        P("Post_F", [-0.045, 0.075, 0.15], [0.008, 0.075, 0.008], "Metal", "cylinder"),
        P("Post_B", [-0.045, 0.075, -0.15], [0.008, 0.075, 0.008], "Metal", "cylinder"),
        P("Sign", [-0.045, 0.19, 0.15], [0.006, 0.04, 0.04], "Sign_Blue")], 15, "Crush_Glass_02")
    return out


# [SECTION] Street furniture and plants: shin height at most (0.3).

def furniture():
    out = {}
    out["Tree"] = crushable("Tree", [
        P("Trunk", [0, 0.07, 0], [0.03, 0.07, 0.03], "Bark", "cylinder", flat=True),
        P("Crown", [0, 0.2, 0], [0.16, 0.16, 0.16], "Leaf_Green", "sphere"),
        P("Crown_Top", [0.02, 0.27, 0.01], [0.1, 0.08, 0.1], "Leaf_Dark", "sphere")], 8, "Crush_Tree_01",
        (0.4, 0.7, 0.3, 1))
    out["Palm_Tree"] = crushable("Palm_Tree", [
        P("Trunk", [0, 0.13, 0], [0.025, 0.13, 0.025], "Bark", "cylinder", flat=True),
        P("Leaf_1", [0.05, 0.26, 0], [0.12, 0.01, 0.035], "Palm_Leaf", rot=[0, 0, -20]),
        P("Leaf_2", [-0.05, 0.26, 0], [0.12, 0.01, 0.035], "Palm_Leaf", rot=[0, 0, 20]),
        P("Leaf_3", [0, 0.26, 0.05], [0.035, 0.01, 0.12], "Palm_Leaf", rot=[20, 0, 0]),
        P("Leaf_4", [0, 0.26, -0.05], [0.035, 0.01, 0.12], "Palm_Leaf", rot=[-20, 0, 0])], 8, "Crush_Tree_02",
        (0.5, 0.8, 0.4, 1))
    out["Lamp_Post"] = crushable("Lamp_Post", [
        P("Pole", [0, 0.14, 0], [0.016, 0.14, 0.016], "Metal_Dark", "cylinder", flat=True),
        P("Arm", [0, 0.285, -0.025], [0.01, 0.01, 0.05], "Metal_Dark"),
        P("Lamp", [0, 0.275, -0.05], [0.03, 0.015, 0.03], "Window_Lit", "rounded_box"),
        P("Foot", [0, 0.01, 0], [0.03, 0.02, 0.03], "Metal_Dark")], 6, "Crush_Metal_01", (0.6, 0.6, 0.6, 1))
    out["Bench"] = crushable("Bench", [
        P("Seat", [0, 0.035, 0], [0.2, 0.012, 0.06], "Wood", flat=True),
        P("Back", [0, 0.06, 0.025], [0.2, 0.03, 0.008], "Wood"),
        P("Leg_L", [-0.085, 0.015, 0], [0.01, 0.03, 0.05], "Metal_Dark"),
        P("Leg_R", [0.085, 0.015, 0], [0.01, 0.03, 0.05], "Metal_Dark")], 5, "Crush_Wood_01", (0.7, 0.55, 0.4, 1))
    out["Hydrant"] = crushable("Hydrant", [
        P("Barrel", [0, 0.035, 0], [0.04, 0.035, 0.04], "Hydrant_Red", "cylinder", flat=True),
        P("Cap", [0, 0.075, 0], [0.045, 0.01, 0.045], "Hydrant_Red", "sphere"),
        P("Nozzles", [0, 0.045, 0], [0.07, 0.012, 0.012], "Metal")], 5, "Crush_Metal_02", (0.6, 0.8, 1.0, 1))
    out["Street_Sign"] = crushable("Street_Sign", [
        P("Pole", [0, 0.11, 0], [0.01, 0.11, 0.01], "Metal", "cylinder", flat=True),
        P("Plate", [0, 0.22, 0], [0.09, 0.05, 0.006], "Sign_Blue"),
        P("Plate_Edge", [0, 0.22, -0.004], [0.08, 0.04, 0.002], "Stripe_White")], 5, "Crush_Metal_03")
    out["Fence"] = crushable("Fence", [
        P("Rail_Low", [0, 0.03, 0], [0.3, 0.012, 0.012], "Stripe_White", flat=True),
        P("Rail_High", [0, 0.065, 0], [0.3, 0.012, 0.012], "Stripe_White"),
        P("Post_L", [-0.14, 0.04, 0], [0.014, 0.08, 0.014], "Wood"),
        P("Post_M", [0, 0.04, 0], [0.014, 0.08, 0.014], "Wood"),
        P("Post_R", [0.14, 0.04, 0], [0.014, 0.08, 0.014], "Wood")], 4, "Crush_Wood_02", (0.8, 0.7, 0.6, 1))
    out["Cone"] = crushable("Cone", [
        P("Cone", [0, 0.035, 0], [0.045, 0.035, 0.045], "Cone_Orange", "cone", flat=True),
        P("Band", [0, 0.04, 0], [0.035, 0.008, 0.035], "Stripe_White", "cylinder"),
        P("Base", [0, 0.004, 0], [0.06, 0.008, 0.06], "Cone_Orange")], 3, "Crush_Plastic_01", (1.0, 0.6, 0.3, 1))
    out["Trash_Can"] = crushable("Trash_Can", [
        P("Can", [0, 0.04, 0], [0.055, 0.04, 0.055], "Bin_Green", "cylinder", flat=True),
        P("Lid", [0, 0.085, 0], [0.06, 0.006, 0.06], "Metal_Dark", "cylinder")], 4, "Crush_Metal_04",
        (0.5, 0.7, 0.5, 1))
    out["Mailbox"] = crushable("Mailbox", [
        P("Box", [0, 0.05, 0], [0.06, 0.07, 0.05], "Mail_Blue", "rounded_box", flat=True),
        P("Top", [0, 0.09, 0], [0.06, 0.02, 0.05], "Mail_Blue", "cylinder", rot=[0, 0, 90]),
        P("Slot", [0, 0.07, -0.026], [0.03, 0.006, 0.004], "Car_Black")], 5, "Crush_Metal_05")
    out["Newspaper_Box"] = crushable("Newspaper_Box", [
        P("Box", [0, 0.04, 0], [0.05, 0.08, 0.045], "Sign_Red", flat=True),
        P("Window", [0, 0.055, -0.023], [0.036, 0.03, 0.004], "Glass")], 4, "Crush_Metal_06")
    out["Fountain"] = crushable("Fountain", [
        P("Basin", [0, 0.025, 0], [0.3, 0.025, 0.3], "Stone", "cylinder", flat=True),
        P("Water", [0, 0.047, 0], [0.26, 0.004, 0.26], "Water_Blue", "cylinder"),
        P("Column", [0, 0.08, 0], [0.04, 0.05, 0.04], "Stone", "cylinder"),
        P("Bowl", [0, 0.13, 0], [0.1, 0.012, 0.1], "Stone", "cylinder"),
        P("Spout", [0, 0.16, 0], [0.03, 0.03, 0.03], "Water_Blue", "sphere")], 30, "Crush_Stone_01",
        (0.7, 0.85, 1.0, 1))
    out["Planter"] = crushable("Planter", [
        P("Box", [0, 0.025, 0], [0.16, 0.05, 0.08], "Concrete", flat=True),
        P("Flowers_1", [-0.04, 0.06, 0], [0.06, 0.04, 0.05], "Flower_Pink", "sphere"),
        P("Flowers_2", [0.04, 0.06, 0], [0.06, 0.04, 0.05], "Flower_Yellow", "sphere")], 5, "Crush_Stone_02",
        (0.8, 0.7, 0.7, 1))
    out["Beach_Umbrella"] = crushable("Beach_Umbrella", [
        P("Pole", [0, 0.09, 0], [0.008, 0.09, 0.008], "Metal", "cylinder", flat=True),
        P("Shade", [0, 0.19, 0], [0.2, 0.05, 0.2], "Umbrella_Blue", "cone"),
        P("Towel", [0.03, 0.003, -0.06], [0.06, 0.004, 0.12], "Umbrella_Red")], 6, "Crush_Plastic_02",
        (0.5, 0.7, 1.0, 1))
    out["Crate_Stack"] = crushable("Crate_Stack", [
        P("Crate_1", [-0.035, 0.03, 0], [0.06, 0.06, 0.06], "Crate_Wood", flat=True),
        P("Crate_2", [0.035, 0.03, 0.005], [0.06, 0.06, 0.06], "Crate_Wood", flat=True),
        P("Crate_3", [0.0, 0.09, 0], [0.06, 0.06, 0.06], "Crate_Wood", rot=[0, 20, 0])], 6, "Crush_Wood_03",
        (0.8, 0.65, 0.45, 1))
    out["Billboard"] = crushable("Billboard", [
        P("Leg_L", [-0.1, 0.08, 0], [0.012, 0.16, 0.012], "Metal_Dark", flat=True),
        P("Leg_R", [0.1, 0.08, 0], [0.012, 0.16, 0.012], "Metal_Dark", flat=True),
        P("Board", [0, 0.21, 0], [0.3, 0.12, 0.012], "Billboard_Face"),
        P("Frame", [0, 0.21, 0.008], [0.31, 0.13, 0.004], "Car_White")], 12, "Crush_Metal_07",
        (1.0, 0.6, 0.8, 1))
    return out


# [SECTION] Specials: a golden star that wakes the fever meter.

def specials():
    out = {}
    out["Fever_Star"] = crushable("Fever_Star", [
        P("Pedestal", [0, 0.03, 0], [0.26, 0.06, 0.26], "Fever_Purple", "cylinder", flat=True),
        P("Star_A", [0, 0.13, 0], [0.12, 0.12, 0.03], "Fever_Gold", rot=[0, 0, 45]),
        P("Star_B", [0, 0.13, 0], [0.12, 0.12, 0.03], "Fever_Gold"),
        P("Glow", [0, 0.13, 0], [0.07, 0.07, 0.07], "Window_Lit", "sphere")],
        20, "Crush_Magic_01", (1.0, 0.85, 0.3, 1), extra={"Enable_Fever": True, "Sound_FX_02": "Sprinkle_02"})
    return out


# [SECTION] Failing objects: on the ground, under it, and in the way.

def failing():
    out = {}
    # Under the street: the foot drops into the shaft. A safe crushable always follows one.
    out["Manhole"] = {"root": {"name": "Manhole", "position": [0, 0, 0], "children": [
        {"name": "Shaft", "layer": "Crush_Object", "position": [0, -0.1, 0], "components": [
            {"type": "Box_Collider", "Size": [0.3, 0.1, 0.3], "Center": [0, 0.12, 0]},
            {"type": "Crush_Object", "Fail": True, "Sound_FX": "Fall_01"}],
         "children": [mesh("Hole", [0, 0.095, 0], [0.28, 0.01, 0.28], "Hole_Dark", "cylinder", shadow=False)]},
        mesh("Lid", [0.2, 0.0, 0.05], [0.28, 0.015, 0.28], "Metal", "cylinder", shadow=False)]}}
    out["Roadworks_Pit"] = {"root": {"name": "Roadworks_Pit", "position": [0, 0, 0], "children": [
        {"name": "Pit", "layer": "Crush_Object", "position": [0, -0.12, 0], "components": [
            {"type": "Box_Collider", "Size": [0.34, 0.1, 0.4], "Center": [0, 0.14, 0]},
            {"type": "Crush_Object", "Fail": True, "Ragdoll": True, "Camera_Shake": True, "Sound_FX": "Fall_02"}],
         "children": [mesh("Hole", [0, 0.115, 0], [0.32, 0.01, 0.38], "Hole_Dark", shadow=False)]},
        mesh("Barrier_L", [-0.2, 0.03, 0], [0.02, 0.06, 0.36], "Barrier_Red"),
        mesh("Barrier_R", [0.2, 0.03, 0], [0.02, 0.06, 0.36], "Barrier_Red"),
        mesh("Light", [-0.2, 0.07, 0.17], [0.02, 0.02, 0.02], "Cone_Orange", "sphere")]}}

    def on_ground(name, size, fields, children):
        return {"root": {"name": name, "layer": "Crush_Object", "position": [0, 0, 0], "components": [
            {"type": "Box_Collider", "Size": size, "Center": [0, round(size[1] / 2, 4), 0]},
            dict({"type": "Crush_Object", "Fail": True}, **fields)], "children": children}}

    out["Oil_Slick"] = on_ground("Oil_Slick", [0.4, 0.06, 0.4], {"Slide": True, "Slide_Amount": 0.6,
                                                                  "Sound_FX": "Slip_01"}, [
        mesh("Puddle", [0, 0.005, 0], [0.4, 0.01, 0.4], "Oil", "cylinder", shadow=False),
        mesh("Shine", [0.05, 0.011, 0.04], [0.12, 0.002, 0.08], "Oil_Shine", "cylinder", shadow=False)])
    out["Ice_Patch"] = on_ground("Ice_Patch", [0.34, 0.05, 0.46], {"Slide": True, "Slide_Amount": 0.8,
                                                                    "Sound_FX": "Slip_02"}, [
        mesh("Ice", [0, 0.004, 0], [0.34, 0.008, 0.46], "Ice", "rounded_box", shadow=False),
        mesh("Glint", [-0.05, 0.009, 0.06], [0.1, 0.002, 0.04], "Stripe_White", shadow=False)])
    out["Power_Pylon"] = on_ground("Power_Pylon", [0.3, 0.6, 0.3], {"Ragdoll": True, "Camera_Shake": True,
                                                                    "Sound_FX": "Metal_Hit"}, [
        mesh("Mast", [0, 0.3, 0], [0.06, 0.6, 0.06], "Metal"),
        mesh("Arm", [0, 0.54, 0], [0.3, 0.02, 0.02], "Metal"),
        mesh("Warning", [0, 0.2, -0.032], [0.05, 0.05, 0.004], "Awning_Yellow"),
        mesh("Base", [0, 0.03, 0], [0.3, 0.06, 0.3], "Concrete")])
    out["Road_Barrier"] = on_ground("Road_Barrier", [0.32, 0.12, 0.1], {"Camera_Shake": True,
                                                                       "Sound_FX": "Metal_Hit_02"}, [
        mesh("Board", [0, 0.08, 0], [0.32, 0.05, 0.02], "Barrier_Red"),
        mesh("Stripe", [0, 0.08, -0.011], [0.1, 0.05, 0.002], "Stripe_White"),
        mesh("Leg_L", [-0.13, 0.04, 0], [0.015, 0.08, 0.08], "Metal_Dark"),
        mesh("Leg_R", [0.13, 0.04, 0], [0.015, 0.08, 0.08], "Metal_Dark")])
    return out


# Coins per crush: small things pay a little, houses and big vehicles more. A level of about a
# hundred props pays around two hundred coins before fever coins and its finish multiplier.
COINS = {
    "Car": 2, "Taxi": 3, "Car_Police": 3, "Car_Sports": 4, "Car_Van": 3, "Car_Pickup": 3, "Bus": 5, "Truck": 5,
    "Fire_Truck": 6, "Food_Truck": 4, "Ice_Cream_Cart": 2, "House": 6, "House_Medium": 8, "House_Tall": 9,
    "Shop_Small": 7, "Shop_Corner": 8, "Cafe": 6, "Kiosk": 4, "Market_Stall": 3, "Phone_Box": 3, "Bus_Stop": 3,
    "Tree": 1, "Palm_Tree": 1, "Lamp_Post": 1, "Bench": 1, "Hydrant": 1, "Street_Sign": 1, "Fence": 1, "Cone": 1,
    "Trash_Can": 1, "Mailbox": 1, "Newspaper_Box": 1, "Fountain": 5, "Planter": 1, "Beach_Umbrella": 1,
    "Crate_Stack": 1, "Billboard": 3, "Fever_Star": 5,
}


def all_props():
    from landmarks import TRIP_COINS, trip_props  # the trip cities' own crushables
    out = {}
    for f in (vehicles, buildings, furniture, specials, failing, trip_props):
        out.update(f())
    for name, coins in list(COINS.items()) + list(TRIP_COINS.items()):
        for c in out[name]["root"]["components"]:
            if c["type"] == "Crush_Object":
                c["Coins"] = coins
    return out


CRUSHABLE_NAMES = None


def crushable_names():
    global CRUSHABLE_NAMES
    if CRUSHABLE_NAMES is None:
        from landmarks import trip_props
        CRUSHABLE_NAMES = sorted(list(vehicles()) + list(buildings()) + list(furniture()) + list(trip_props()))
    return CRUSHABLE_NAMES


def footprint(name):
    """(half width in x, half length in z, height) of a crushable prop's collider."""
    p = all_props()[name]["root"]
    for c in p.get("components", []):
        if c["type"] == "Box_Collider":
            return c["Size"][0] / 2, c["Size"][2] / 2, c["Size"][1]
    raise KeyError(name)
