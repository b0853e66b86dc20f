"""One level: a street (or square, beach front, market, bridge) with scenery on both sides and
crushable props across the walker's path, laid out from a seed, a theme and a difficulty.

The walker keeps to the line x = 0 and lands a foot about every metre; a foot covers x within
0.055 of the line. Every crushable is placed so that its collider reaches across that line, so
every crushable on the path can be stepped on; what lies beside the path is scenery, which has
no physics body and never moves (marked static, so the renderer merges it).
"""

import random

import finish
import props as P
from props import mesh, r3
from themes import THEMES

FOOT_REACH = 0.05  # half the strip a foot covers across the path
SCENERY_VARIANTS = 4
SLOT_HALF_DEPTH = 1.7  # the slot machine's arch over the street
STAND_DEPTH = 1.2


class Level_Spec:
    def __init__(self, name, theme, seed, difficulty, length, hazards, fever_stars=2, tickets=1,
                 hazard_kinds=None, finish_kind="ladder", gold_rush=False, slippery=False, density=1.0,
                 props=None, coins_scale=1.0, slot_machine=False, airport=False, shop_stand=False,
                 wear_items=(), stretch_kinds=None):
        self.name, self.theme, self.seed, self.difficulty = name, theme, seed, difficulty
        self.length, self.hazards, self.fever_stars, self.tickets = length, hazards, fever_stars, tickets
        self.hazard_kinds = hazard_kinds or ["Oil_Slick", "Power_Pylon", "Manhole", "Road_Barrier",
                                             "Roadworks_Pit", "Ice_Patch"]
        self.finish_kind, self.gold_rush, self.slippery = finish_kind, gold_rush, slippery
        self.density, self.props, self.coins_scale = density, props, coins_scale
        self.slot_machine, self.airport, self.shop_stand = slot_machine, airport, shop_stand
        # catalogue names that crates on the path put on her for a while when crushed
        self.wear_items = list(wear_items)
        # the places the walk passes through, in order (None: drawn from the seed; (): the
        # theme's own place only)
        self.stretch_kinds = stretch_kinds


def weighted(rng, table):
    total = sum(table.values())
    x = rng.uniform(0, total)
    for k, w in sorted(table.items()):
        x -= w
        if x <= 0:
            return k
    return sorted(table)[-1]


class Builder:
    def __init__(self, spec):
        self.spec = spec
        self.t = THEMES[spec.theme]
        self.rng = random.Random(spec.seed)
        self.objects = []   # path props (children of Level_Control/Objects)
        self.scenery = []
        self.counter = {}
        self.hazard_z = []

    def name_for(self, base):
        n = self.counter.get(base, 0) + 1
        self.counter[base] = n
        return "%s_%d" % (base, n)

    # [SECTION] The path

    def place(self, prefab, x, z, rot_y=0, overrides=None):
        o = {"prefab": prefab, "name": self.name_for(prefab), "position": r3([x, 0, z])}
        if rot_y:
            o["rotation"] = [0, rot_y, 0]
        if overrides:
            o["overrides"] = overrides
        self.objects.append(o)
        return o

    def prop_depth(self, prefab, rot_y=0):
        hw, hl, _ = P.footprint(prefab)
        return (hw, hl) if rot_y in (90, -90) else (hl, hw)

    def path_x(self, half_width):
        """An x that keeps the prop's collider across the foot strip."""
        lim = max(0.0, half_width + FOOT_REACH - 0.02)
        lim = min(lim, 0.12)
        return self.rng.uniform(-lim, lim)

    def lay_path(self, start, end, blocked):
        table = self.spec.props or self.t["props"]
        z = start
        small = [k for k in table if P.footprint(k)[0] <= 0.08]
        while z < end:
            prefab = weighted(self.rng, table)
            rot = 0
            hw, hl, _ = P.footprint(prefab)
            # Vehicles now and then parked across the street.
            if prefab.startswith("Car") or prefab == "Taxi":
                if self.rng.random() < 0.25:
                    rot = 90
            depth_half, width_half = self.prop_depth(prefab, rot)
            zc = z + depth_half
            if any(a - depth_half < zc < b + depth_half for a, b in blocked):
                z += 0.1
                continue
            if zc + depth_half > end:
                break
            overrides = self.tint(prefab)
            if width_half <= 0.08 and small and self.rng.random() < 0.55:
                # A pair side by side, both across the foot strip.
                other = self.rng.choice(small)
                ohw = P.footprint(other)[0]
                self.place(prefab, -min(0.05, width_half + 0.01), zc, rot, overrides)
                self.place(other, min(0.05, ohw + 0.01), zc + self.rng.uniform(-0.03, 0.03), 0, self.tint(other))
            else:
                self.place(prefab, self.path_x(width_half), zc, rot, overrides)
            gap = self.rng.uniform(0.03, 0.16) / self.spec.density
            z = zc + depth_half + gap

    def tint(self, prefab):
        """Cars and houses in the theme's colours."""
        if prefab == "Car":
            return {"Body/Chassis": {"Skinned_Mesh_Renderer": {"Materials": [self.rng.choice(
                ["Car_Red", "Car_Blue", "Car_Green", "Car_White", "Car_Black", "Car_Purple"])]}}}
        if prefab in self.t.get("tints", {}):
            return {part: {"Skinned_Mesh_Renderer": {"Materials": [mat]}}
                    for part, mat in self.t["tints"][prefab].items()}
        if prefab in ("House", "House_Medium", "House_Tall"):
            walls = ["%s_Wall_%d" % (self.spec.theme, i + 1) for i in range(len(self.t["walls"]))]
            return {"Body/Walls": {"Skinned_Mesh_Renderer": {"Materials": [self.rng.choice(walls)]}}}
        return None

    def hazard(self, kind, z):
        """A failing object on the path; one under the ground has a safe crushable right beyond."""
        self.place(kind, 0.0, z)
        self.hazard_z.append(z)

    # [SECTION] Scenery

    def building(self, side, z, width, depth, x_inner, rng):
        t, theme = self.t, self.spec.theme
        h = rng.uniform(*t["height"])
        k = rng.randrange(SCENERY_VARIANTS) + 1
        o = {"prefab": "Scenery_%s_Building_%d" % (theme, k), "name": "Building_%d" % len(self.scenery),
             "position": r3([side * (x_inner + depth / 2), 0, z]), "scale": r3([depth, h, width])}
        if side < 0:
            o["rotation"] = [0, 180, 0]  # windows and door towards the street
        return o

    def back_block(self, side, z, width, depth, x_inner, rng):
        h = rng.uniform(self.t["height"][1] * 0.9, self.t["height"][1] * 1.15)
        return {"prefab": "Scenery_%s_Block" % self.spec.theme, "name": "Block_%d" % len(self.scenery),
                "position": r3([side * (x_inner + depth / 2), 0, z]), "scale": r3([depth, h, width])}

    def row_of_buildings(self, side, x_inner, z0, z1, rng, depth=(0.35, 0.6), back=False):
        z = z0
        while z < z1:
            w = rng.uniform(1.0, 2.2) if back else rng.uniform(0.5, 1.1)
            make = self.back_block if back else self.building
            self.scenery.append(make(side, z + w / 2, w, rng.uniform(*depth), x_inner, rng))
            z += w + (0.0 if back else rng.uniform(0.02, 0.06))

    def side_thing(self, kind, x, z):
        o = {"prefab": "Scenery_" + kind, "name": "%s_%d" % (kind, len(self.scenery)), "position": r3([x, 0, z])}
        if x > 0 and kind in ("Lamp",):
            o["rotation"] = [0, 180, 0]
        return o

    # The kinds of place a walk passes through, and the road and pavement widths of each.
    ROAD_HALF = {"street": 0.45, "square": 0.45, "beach": 0.45, "market": 0.32, "bridge": 0.45, "hill": 0.45,
                 "park": 0.4, "harbour": 0.45}
    PAVE = {"street": 0.3, "square": 0.9, "beach": 0.3, "market": 0.42, "bridge": 0.12, "hill": 0.2, "park": 0.25,
            "harbour": 0.35}
    # What a regular street may turn into along the way (the walk itself stays on the line x = 0).
    PLACES = ["street", "square", "market", "bridge", "hill", "park", "harbour"]

    def stretches(self, z0, z1):
        """The places of this walk, in order: the theme's own first, then one or two others, so
        that neighbouring levels of one theme still pass through different places."""
        layout = self.t["layout"]
        if self.t.get("landmarks") or self.spec.stretch_kinds == ():
            return [(layout, z0, z1)]
        rng = random.Random(self.spec.seed * 13 + 5)
        kinds = [layout]
        for _ in range(1 + rng.randrange(2)):
            kinds.append(rng.choice([k for k in self.PLACES if k != kinds[-1] and k not in kinds[:1]]))
        if self.spec.stretch_kinds:
            kinds = list(self.spec.stretch_kinds)
        # Borders a few metres into the walk, never within the first steps or at the finish.
        inner0, inner1 = z0 + 6.0, z1 - 8.0
        cuts = sorted(rng.uniform(inner0, inner1) for _ in range(len(kinds) - 1)) if inner1 > inner0 else []
        edges = [z0] + [round(c, 2) for c in cuts] + [z1]
        return [(k, edges[i], edges[i + 1]) for i, k in enumerate(kinds[:len(edges) - 1])]

    def lay_place(self, layout, z0, z1, rng):
        """The sides of one stretch: how they are built depends on the place."""
        t = self.t
        road_half, pave = self.ROAD_HALF[layout], self.PAVE[layout]
        inner = road_half + pave
        if layout == "beach":
            self.row_of_buildings(-1, inner + 0.03, z0, z1, rng)
        elif layout == "bridge":
            # Old houses on both banks beyond the river.
            self.row_of_buildings(-1, inner + 1.2, z0, z1, rng, depth=(0.4, 0.7))
            self.row_of_buildings(1, inner + 1.2, z0, z1, rng, depth=(0.4, 0.7))
        elif layout == "harbour":
            # Warehouses on the land side, boats along the quay on the water side.
            self.row_of_buildings(-1, inner + 0.03, z0, z1, rng, depth=(0.6, 0.9))
            z = z0 + rng.uniform(0.3, 1.0)
            while z < z1 - 0.5:
                o = self.side_thing("Boat", inner + rng.uniform(0.45, 0.9), z)
                o["rotation"] = [0, rng.choice([0, 180]), 0]
                self.scenery.append(o)
                z += rng.uniform(1.1, 2.0)
        elif layout == "hill":
            # The street climbs along a hillside: slopes rise beside it with houses on their terraces.
            for side in (-1, 1):
                z = z0
                while z < z1:
                    w = rng.uniform(2.0, 3.5)
                    w = min(w, z1 - z)
                    h = rng.uniform(0.25, 0.5)
                    self.scenery.append({"prefab": "Scenery_Hillside", "name": "Hillside_%d" % len(self.scenery),
                                         "position": r3([side * (inner + 0.9), 0, z + w / 2]),
                                         "scale": r3([1.6, h, w])})
                    for k in range(int(w // 0.9)):
                        hz = z + 0.45 + k * 0.9
                        self.scenery.append(self.building(side, hz, 0.5, 0.4, inner + 0.75, rng))
                        self.scenery[-1]["position"][1] = r3([h * 0.9])[0]
                    z += w
        elif layout == "park":
            # Lawns with trees and a pond, a row of houses far behind.
            for side in (-1, 1):
                self.row_of_buildings(side, inner + 2.2, z0, z1, rng, depth=(0.5, 0.8), back=True)
                z = z0 + rng.uniform(0.2, 0.8)
                while z < z1:
                    self.scenery.append(self.side_thing("Tree", side * rng.uniform(inner + 0.2, inner + 1.9), z))
                    z += rng.uniform(0.35, 0.9)
            if z1 - z0 > 3.0:
                pz = (z0 + z1) / 2
                self.scenery.append({"prefab": "Scenery_Pond", "name": "Pond_%d" % len(self.scenery),
                                     "position": r3([rng.choice([-1, 1]) * (inner + 1.1), 0, pz]),
                                     "scale": r3([1.0, 1.0, min(2.4, (z1 - z0) * 0.5)])})
        elif layout == "market":
            for side in (-1, 1):
                self.row_of_buildings(side, inner + 0.03, z0, z1, rng)
        else:
            for side in (-1, 1):
                self.row_of_buildings(side, inner + 0.03, z0, z1, rng)
                # A second, taller row behind for depth.
                self.row_of_buildings(side, inner + 0.75, z0, z1, rng, depth=(0.5, 0.8), back=True)
        kinds = {"market": ["Stall"], "park": ["Lamp"], "harbour": ["Lamp"], "bridge": ["Lamp"]}.get(layout, t["side"])
        z, i = z0 + 0.5, 0
        step = 1.3 if layout != "market" else 0.6
        while z < z1:
            for side in (-1, 1):
                kind = kinds[i % len(kinds)]
                x = side * (road_half + (0.1 if layout != "square" else 0.3))
                self.scenery.append(self.side_thing(kind, x, z + (0.0 if side < 0 else step / 2)))
            z += step
            i += 1
        if layout == "beach":
            z = z0 + 1.0
            while z < z1:
                self.scenery.append(self.side_thing("Palm", rng.uniform(0.95, 1.6), z))
                z += rng.uniform(1.2, 2.2)
        if layout == "square":
            z = z0 + 2.0
            while z < z1:
                for side in (-1, 1):
                    self.scenery.append(self.side_thing("Planter", side * 0.95, z))
                z += 3.0

    def lay_scenery(self, z0, z1):
        t, rng = self.t, random.Random(self.spec.seed * 7 + 3)
        self.places = self.stretches(z0, z1)
        for layout, za, zb in self.places:
            self.lay_place(layout, za, zb, rng)
        # The city's landmarks: beside the street, or over it (side 0).
        for lm in t.get("landmarks", ()):
            z = z0 + 4.0 + lm["first"]
            while z < z1 - 2.0:
                for s in lm["sides"]:
                    o = {"prefab": "Scenery_" + lm["prefab"], "name": "%s_%d" % (lm["prefab"], len(self.scenery)),
                         "position": r3([s * lm["x"], 0, z])}
                    if s < 0:
                        o["rotation"] = [0, 180, 0]
                    if "scale" in lm:
                        o["scale"] = r3([lm["scale"]] * 3)
                    self.scenery.append(o)
                z += lm["every"]

    def ground(self, z0, z1):
        theme = self.spec.theme
        water = theme + "_Water" if "water" in self.t else "Water_Blue"
        length = z1 - z0
        zc = (z0 + z1) / 2
        kids = [mesh("Outer", [0, -0.03, 0], [12, 0.02, length + 20], theme + "_Outer", shadow=False)]
        for n, (layout, za, zb) in enumerate(self.places):
            road_half, pave = self.ROAD_HALF[layout], self.PAVE[layout]
            ln, c = zb - za, (za + zb) / 2 - zc
            # The first and last places reach on past the level's ends.
            ext0 = 10.0 if n == 0 else 0.0
            ext1 = 10.0 if n == len(self.places) - 1 else 0.0
            wl, wc = ln + ext0 + ext1, c + (ext1 - ext0) / 2
            tag = "_%d" % n if n else ""  # the first place keeps the plain names
            kids += [mesh("Road" + tag, [0, -0.008, c], [road_half * 2, 0.016, ln], theme + "_Road", shadow=False),
                     mesh("Lane_L" + tag, [-road_half * 0.5, 0.001, c], [0.015, 0.002, ln], theme + "_Line",
                          shadow=False),
                     mesh("Lane_R" + tag, [road_half * 0.5, 0.001, c], [0.015, 0.002, ln], theme + "_Line",
                          shadow=False)]
            for s, side in ((-1, "L"), (1, "R")):
                if layout == "beach" and s > 0:
                    kids.append(mesh("Sand_" + side + tag, [s * (road_half + 1.0), -0.01, c], [2.0, 0.02, ln],
                                     theme + "_Outer", shadow=False))
                    kids.append(mesh("Sea_" + side + tag, [s * (road_half + 4.5), -0.02, wc], [5.0, 0.02, wl],
                                     water, shadow=False))
                    continue
                if layout == "bridge":
                    kids.append(mesh("River_" + side + tag, [s * (road_half + 0.75), -0.025, c], [1.3, 0.02, ln],
                                     water, shadow=False))
                    kids.append(mesh("Railing_" + side + tag, [s * (road_half + pave), 0.05, c], [0.02, 0.02, ln],
                                     "Metal", shadow=False))
                if layout == "harbour" and s > 0:
                    kids.append(mesh("Harbour_" + side + tag, [s * (road_half + pave + 2.5), -0.025, c],
                                     [5.0, 0.02, ln], water, shadow=False))
                    kids.append(mesh("Quay_Edge_" + side + tag, [s * (road_half + pave), 0.01, c], [0.04, 0.03, ln],
                                     "Concrete", shadow=False))
                if layout == "park":
                    kids.append(mesh("Lawn_" + side + tag, [s * (road_half + pave + 1.2), -0.012, c],
                                     [2.4, 0.02, ln], "Leaf_Green", shadow=False))
                if layout == "hill":
                    kids.append(mesh("Slope_Foot_" + side + tag, [s * (road_half + pave + 0.25), -0.012, c],
                                     [0.5, 0.02, ln], "Leaf_Dark", shadow=False))
                kids.append(mesh("Pavement_" + side + tag, [s * (road_half + pave / 2), 0.0, c], [pave, 0.016, ln],
                                 theme + "_Pavement", shadow=False))
                kids.append(mesh("Kerb_" + side + tag, [s * (road_half + 0.01), 0.004, c], [0.02, 0.02, ln],
                                 theme + "_Kerb", shadow=False))
        return {"name": "Ground", "static": True, "position": r3([0, 0, zc]), "components": [
            {"type": "Box_Collider", "Size": [6, 1, round(length + 10, 2)], "Center": [0, -0.5, 0]}],
            "children": kids}

    # [SECTION] The level

    def build(self):
        s, rng = self.spec, self.rng
        finish_z = s.length
        path_start, path_end = 1.5, finish_z - 0.6
        blocked = []
        # Fever stars: a pair where the first steps land, one more pair mid-way to wake the meter again.
        stars = []
        if not s.gold_rush and s.fever_stars > 0:
            stars.append(0.55)
            if s.fever_stars > 1:
                stars.append(round(finish_z * 0.52, 2))
        for z in stars:
            self.place("Fever_Star", 0.0, z)
            self.place("Fever_Star", 0.0, z + 0.4)
            blocked.append((z - 0.2, z + 0.6))
        # The slot machine's stretch keeps clear of failing objects and tickets.
        self.slot_z = round(finish_z * 0.62, 2)
        if s.slot_machine:
            blocked.append((self.slot_z - SLOT_HALF_DEPTH - 0.4, self.slot_z + SLOT_HALF_DEPTH + 0.4))
        # Failing objects from the second quarter on, spread over the rest.
        if s.hazards:
            span0, span1 = max(3.5, finish_z * 0.18), finish_z - 2.0
            slots = [span0 + (span1 - span0) * (i + 0.5) / s.hazards for i in range(s.hazards)]
            for i, z in enumerate(slots):
                z = round(z + rng.uniform(-0.3, 0.3), 2)
                kind = s.hazard_kinds[(i + s.seed) % len(s.hazard_kinds)]
                if any(a - 0.5 < z < b + 0.5 for a, b in blocked):
                    z += 1.2
                self.hazard(kind, z)
                blocked.append((z - 0.35, z + 0.3))
        # A shop stand or an airport: a mat deeper than a stride, so the walk always meets it.
        for kind, wanted in (("Shop_Stand", s.shop_stand), ("Airport", s.airport)):
            if not wanted:
                continue
            # The airport stands at the end of the street: a trip taken there leaves (and counts
            # as passed) a street that has been walked.
            z = round(finish_z * 0.4 if kind == "Shop_Stand" else finish_z - 1.6, 2)
            while any(a - 0.8 < z < b + 0.8 for a, b in blocked):
                z += 0.5 if kind == "Shop_Stand" else -0.5
            o = {"prefab": kind, "name": kind, "position": [0, 0, z]}
            if kind == "Shop_Stand":
                o["overrides"] = {"": {"Box_Collider": {"Size": [0.7, 0.06, STAND_DEPTH]}},
                                  "Mat": {"scale": [0.7, 0.02, STAND_DEPTH]}}
            self.objects.append(o)
            blocked.append((z - STAND_DEPTH / 2 - 0.1, z + STAND_DEPTH / 2 + 0.1))
        # Tickets on the path.
        for i in range(s.tickets):
            z = round(finish_z * (0.35 + 0.3 * i) + 0.7, 2)
            while any(a - 0.2 < z < b + 0.2 for a, b in blocked):
                z += 0.5
            self.place("Ticket", 0.0, z)
            blocked.append((z - 0.17, z + 0.17))
        # Crates that dress her for a while: on the path, clear of everything else on it.
        for i, item in enumerate(s.wear_items):
            z = round(finish_z * (0.25 + 0.5 * i / max(1, len(s.wear_items))) + 0.3, 2)
            while any(a - 0.2 < z < b + 0.2 for a, b in blocked):
                z += 0.5
            self.place("Crate_Stack", 0.0, z, overrides={"": {"Crush_Object": {"Wear_Item": item}}})
            blocked.append((z - 0.12, z + 0.12))
        path_blocked = [b for b in blocked if not (s.slot_machine and b[0] < self.slot_z < b[1])]
        self.lay_path(path_start, path_end, path_blocked)
        # A safe crushable right beyond every failing object under the ground.
        for o in list(self.objects):
            if o["prefab"] in ("Manhole", "Roadworks_Pit"):
                z = o["position"][2]
                if not any(q["prefab"] in P.crushable_names() and z < q["position"][2] <= z + 0.9
                           for q in self.objects):
                    self.place("Cone", 0.0, z + 0.45)
        self.objects.sort(key=lambda o: o["position"][2])

        z0, z1 = -4.0, finish_z + finish.LENGTHS[s.finish_kind] + 6
        self.lay_scenery(z0, z1)

        children = [{"prefab": "Player", "name": "Player", "position": [0, 0, 0]}]
        if s.gold_rush or s.slippery:
            children[0]["overrides"] = {"": {"Player_Control": {"isGoldRushLevel": s.gold_rush,
                                                                "isSlipperyGroundLevel": s.slippery}}}
        children.append({"name": "Objects", "children": self.objects})
        fin = {"prefab": finish.PREFABS[s.finish_kind], "name": "Finish",
               "position": [0, 0, finish_z]}
        children.append(fin)
        if s.slot_machine:
            # The machine stands over the street; while it is hidden, the props of its stretch
            # (its alternative elements) are there instead.
            zs = self.slot_z
            inside = [o for o in self.objects if abs(o["position"][2] - zs) < SLOT_HALF_DEPTH]
            for o in inside:
                self.objects.remove(o)
                o["position"] = r3([o["position"][0], 0, o["position"][2] - zs])
            children.append({"name": "Slot_Machine", "position": [0, 0, zs], "components": [
                {"type": "SlotMachineSwitcher", "SlotMachineParent": {"ref": "Level_Control/Slot_Machine/Machine"},
                 "LDElementsParent": {"ref": "Level_Control/Slot_Machine/Level_Elements"}}],
                "children": [{"prefab": "Slot_Machine", "name": "Machine", "active": False},
                             {"name": "Level_Elements", "children": inside}]})
        level = {"name": "Level_Control", "components": [{
            "type": "Level_Control", "Player_Control": {"ref": "Level_Control/Player", "component": "Player_Control"},
            "Level_Camera": self.t["camera"], "Level_Music": self.t["music"], "Sky_Material": "Sky_" + s.theme}],
            "children": children}
        scenery = {"name": "Scenery", "static": True, "children": self.scenery}
        return {"objects": [level, self.ground(z0, z1), scenery]}


def build(spec):
    return Builder(spec).build()
