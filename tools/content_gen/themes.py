"""City themes: a look (ground, building palette, sky and its fog, music) and a layout kind.

Each theme's music is "Music_" and its name unless it names another; its materials are named
after it (theme_materials).
"""

THEMES = {
    "Downtown": {
        "layout": "street", "camera": "Cam_01",
        "sky": ("#6FB7F5", "#E3F1FF"), "road": "#3D4048", "pavement": "#B8B8BC", "kerb": "#8E8E94",
        "outer": "#9EA2A8", "line": "#F2F2F2",
        "walls": ["#8FA3B8", "#B7C4D1", "#6E7F92", "#C9D3DC", "#A0AEC0"], "roofs": ["#4A5563", "#5E6B7A"],
        "windows": "#2C4A6E", "height": (0.3, 0.48), "roof_kind": "flat",
        "side": ["Lamp", "Tree"], "props": {"Car": 4, "Taxi": 4, "Car_Police": 1, "Bus": 1, "Car_Van": 2,
        "Truck": 1, "Street_Sign": 2, "Hydrant": 2, "Newspaper_Box": 2, "Trash_Can": 2, "Phone_Box": 1,
        "Kiosk": 1, "Bus_Stop": 1, "Lamp_Post": 1, "Shop_Corner": 1, "Billboard": 1, "Bench": 1}},
    "Suburb": {
        "layout": "street", "camera": "Cam_00",
        "sky": ("#7EC8FF", "#F2FAFF"), "road": "#50535A", "pavement": "#D9D4C7", "kerb": "#A8A397",
        "outer": "#7BC46A", "line": "#FFFFFF",
        "walls": ["#F1E3C4", "#F2B99A", "#A8DCC2", "#A9CBEB", "#E9A3B8", "#FFFFFF"], "roofs": ["#7A2E26", "#4A505C", "#9A4A2A"],
        "windows": "#3A5470", "height": (0.2, 0.34), "roof_kind": "pitched",
        "side": ["Tree", "Tree", "Lamp"], "props": {"House": 3, "House_Medium": 2, "Car": 4, "Car_Pickup": 2,
        "Car_Van": 1, "Tree": 3, "Mailbox": 3, "Fence": 3, "Trash_Can": 2, "Hydrant": 2, "Planter": 2,
        "Bench": 1, "Ice_Cream_Cart": 1}},
    "Old_Town": {
        "layout": "square", "camera": "Cam_02",
        "sky": ("#FF9A5A", "#FFE3B0"), "road": "#9C8B78", "pavement": "#C9B99F", "kerb": "#8A7A66",
        "outer": "#B5A58E", "line": "#E8DCC6",
        "walls": ["#E8C68A", "#D98F5E", "#F0DDB0", "#C9745A", "#E6B87A"], "roofs": ["#8A3A22", "#A04A2A"],
        "windows": "#3E3A48", "height": (0.26, 0.44), "roof_kind": "pitched",
        "side": ["Lamp"], "props": {"Cafe": 2, "Market_Stall": 2, "Fountain": 1, "Bench": 3, "Planter": 3,
        "Lamp_Post": 2, "Phone_Box": 2, "Car": 2, "Taxi": 1, "House_Tall": 1, "Shop_Small": 2,
        "Crate_Stack": 2, "Trash_Can": 1}},
    "Harbour": {
        "layout": "beach", "camera": "Cam_01",
        "sky": ("#4FC3F7", "#E0F7FF"), "road": "#5A5F66", "pavement": "#E8DDBF", "kerb": "#C2B48F",
        "outer": "#F1DFA8", "line": "#FFFFFF", "water": "#3FA7D6",
        "walls": ["#FFFFFF", "#A8E0F0", "#FFD6A0", "#F7B2C4", "#B8F0C8"], "roofs": ["#2F7FB5", "#D65A3A"],
        "windows": "#2C5A78", "height": (0.2, 0.38), "roof_kind": "flat",
        "side": ["Palm"], "props": {"Palm_Tree": 3, "Beach_Umbrella": 4, "Ice_Cream_Cart": 2, "Food_Truck": 1,
        "Car": 2, "Car_Sports": 2, "Bench": 2, "Crate_Stack": 2, "Trash_Can": 2, "Kiosk": 1, "Cafe": 1}},
    "Market": {
        "layout": "market", "camera": "Cam_00",
        "sky": ("#86D0FF", "#FFF3D6"), "road": "#7A6E63", "pavement": "#CDBFAE", "kerb": "#9E8F7E",
        "outer": "#B8AA98", "line": "#EADFCF",
        "walls": ["#F4C431", "#E04848", "#2FB5A5", "#F28A24", "#8A5AF0", "#F1E3C4"], "roofs": ["#6B4226", "#4A505C"],
        "windows": "#3A3A4A", "height": (0.22, 0.38), "roof_kind": "flat",
        "side": ["Stall"], "props": {"Market_Stall": 5, "Crate_Stack": 3, "Food_Truck": 1, "Kiosk": 2,
        "Shop_Small": 2, "Cafe": 1, "Car_Van": 2, "Car_Pickup": 1, "Planter": 1, "Trash_Can": 2, "Bench": 1}},
    "Night_City": {
        "layout": "street", "camera": "Cam_02",
        "sky": ("#101838", "#3A3F78"), "road": "#22242C", "pavement": "#4A4C58", "kerb": "#5E6070",
        "outer": "#2E3040", "line": "#FFD23F",
        "walls": ["#2E3550", "#3A2E50", "#24384A", "#4A3A5A", "#303848"], "roofs": ["#181C28", "#20202E"],
        "windows": "#FFD36B", "height": (0.32, 0.48), "roof_kind": "flat",
        "side": ["Lamp", "Lamp"], "props": {"Taxi": 5, "Car": 3, "Car_Sports": 2, "Car_Police": 2, "Bus": 1,
        "Billboard": 2, "Phone_Box": 1, "Hydrant": 2, "Newspaper_Box": 2, "Street_Sign": 2, "Lamp_Post": 1,
        "Food_Truck": 1, "Shop_Corner": 1}},
    "Riverside": {
        "layout": "bridge", "camera": "Cam_01",
        "sky": ("#F7A072", "#FFE8C8"), "road": "#4A4D55", "pavement": "#A89F94", "kerb": "#7E766C",
        "outer": "#6AA84F", "line": "#FFFFFF", "water": "#3C7FB0",
        "walls": ["#C9A27A", "#9A7A5A", "#E0C8A0", "#B08060"], "roofs": ["#5A3A2A", "#4A505C"],
        "windows": "#3A4A5A", "height": (0.28, 0.46), "roof_kind": "pitched",
        "side": ["Lamp"], "props": {"Car": 4, "Truck": 2, "Fire_Truck": 1, "Car_Van": 2, "Bus": 1, "Taxi": 2,
        "Cone": 3, "Street_Sign": 2, "Lamp_Post": 2, "Fence": 2, "Car_Pickup": 1}},
    "Snow_Town": {
        "layout": "street", "camera": "Cam_00",
        "sky": ("#A8C8E8", "#F4F8FF"), "road": "#C8D4E0", "pavement": "#F4F8FC", "kerb": "#D0DAE4",
        "outer": "#FFFFFF", "line": "#8FA8C0",
        "walls": ["#B84A3A", "#3A6A8A", "#E8D8B8", "#5A8A5A", "#8A4A6A"], "roofs": ["#FFFFFF", "#EEF4FA"],
        "windows": "#FFD36B", "height": (0.22, 0.38), "roof_kind": "pitched",
        "side": ["Tree", "Lamp"], "props": {"House": 3, "House_Medium": 2, "Tree": 4, "Car": 3, "Car_Pickup": 2,
        "Mailbox": 2, "Fence": 3, "Bench": 2, "Lamp_Post": 1, "Kiosk": 1, "Hydrant": 1}},
    "Pastel_Park": {
        "layout": "square", "camera": "Cam_00",
        "sky": ("#C8B8F0", "#FFF0F8"), "road": "#E8D8E8", "pavement": "#F8ECF4", "kerb": "#D8C8D8",
        "outer": "#B8E8C8", "line": "#FFFFFF",
        "walls": ["#FFD6E8", "#D6F0FF", "#E8FFD6", "#FFF0C8", "#E8D6FF"], "roofs": ["#F0A8C8", "#A8C8F0"],
        "windows": "#8A7AA8", "height": (0.2, 0.34), "roof_kind": "pitched",
        "side": ["Tree"], "props": {"Planter": 4, "Bench": 3, "Fountain": 1, "Tree": 3, "Ice_Cream_Cart": 2,
        "Beach_Umbrella": 2, "Cone": 2, "Fence": 2, "Trash_Can": 1, "Crate_Stack": 2, "Mailbox": 1}},
}

# The ground's parts, each a material of its own per theme: key in the table, material suffix.
GROUND = [("road", "Road"), ("pavement", "Pavement"), ("kerb", "Kerb"), ("outer", "Outer"), ("line", "Line")]

# The themes the regular levels go through, in turn.
REGULAR_ORDER = ["Downtown", "Suburb", "Old_Town", "Harbour", "Market", "Night_City", "Riverside", "Snow_Town"]


def theme_materials():
    """Materials of every theme: ground, building palette, sky."""
    out = {}
    for name, t in THEMES.items():
        out["Sky_" + name] = {"Base_Colour": t["sky"][0], "Secondary_Colour": t["sky"][1]}
        for key, suffix in GROUND:
            out[name + "_" + suffix] = {"Base_Colour": t[key]}
        out[name + "_Windows"] = {"Base_Colour": t["windows"],
                                  "Emission": "#403010" if t["windows"].startswith("#FF") else "#0A1420"}
        if "water" in t:
            out[name + "_Water"] = {"Base_Colour": t["water"], "Emission": "#061820"}
        for key, part in (("walls", "Wall"), ("roofs", "Roof")):
            for i, c in enumerate(t[key]):
                out["%s_%s_%d" % (name, part, i + 1)] = {"Base_Colour": c}
    return out


# The trip cities: a look of their own and the landmarks that name the place. Each landmark is
# placed every so many metres from a first place, on one side (1 right, -1 left) or over the walk
# (0). Each plays its own tune, "Music_" and its name (content/sounds.json).
TRIP_THEMES = {
    "Paris": {
        "layout": "square", "camera": "Cam_01",
        "sky": ("#8EC5F0", "#FCEBD8"), "road": "#8C8478", "pavement": "#D8CDB8", "kerb": "#A89E8C",
        "outer": "#C8BEA8", "line": "#F4EEE0",
        "walls": ["#F0E4CC", "#E8D8B8", "#F4ECDC", "#DCCBA8"], "roofs": ["#5A6470", "#4A5460"],
        "windows": "#3A4A5E", "height": (0.34, 0.5), "roof_kind": "flat",
        "side": ["Lamp", "Tree"], "props": {"Cafe": 3, "Market_Stall": 2, "Bench": 2, "Planter": 3, "Lamp_Post": 2,
        "Car": 3, "Taxi": 1, "Newspaper_Box": 2, "Kiosk": 1, "Shop_Small": 2, "Bicycle": 2, "Fountain": 1},
        "landmarks": [{"prefab": "Iron_Tower", "x": 2.6, "first": 6.0, "every": 12.0, "sides": [1]},
                      {"prefab": "Iron_Tower", "x": 3.2, "first": 12.0, "every": 12.0, "sides": [-1], "scale": 0.8}]},
    "Tokyo": {
        "layout": "street", "camera": "Cam_02",
        "sky": ("#F6B8C8", "#FFF0F4"), "road": "#3A3C44", "pavement": "#C8C4C8", "kerb": "#8A8690",
        "outer": "#B8B0B8", "line": "#FFFFFF",
        "walls": ["#F4F0F0", "#D8D0D8", "#E8C8C8", "#B8C0D0", "#F0E0D0"], "roofs": ["#2A2A30", "#8A2A2A"],
        "windows": "#FFB0C0", "height": (0.36, 0.62), "roof_kind": "flat",
        "side": ["Lamp"], "props": {"Lantern_Stand": 4, "Taxi": 2, "Car": 3, "Car_Van": 1, "Kiosk": 2,
        "Bicycle": 2, "Food_Truck": 1, "Phone_Box": 1, "Planter": 2, "Shop_Small": 2, "Trash_Can": 1},
        "landmarks": [{"prefab": "Gate", "x": 0.0, "first": 4.0, "every": 9.0, "sides": [0]},
                      {"prefab": "Lantern_Line", "x": 0.0, "first": 7.0, "every": 4.5, "sides": [0]}]},
    "New_York": {
        "layout": "street", "camera": "Cam_01",
        "sky": ("#5FA8E8", "#DCEEFF"), "road": "#33353C", "pavement": "#A4A4A8", "kerb": "#7C7C82",
        "outer": "#8A8C92", "line": "#F5C518",
        "walls": ["#B0A090", "#8A7A6A", "#C8B8A0", "#7A8A9A", "#A0A8B0"], "roofs": ["#3A3A40", "#4A4A50"],
        "windows": "#2A3A50", "height": (0.7, 1.3), "roof_kind": "flat",
        "side": ["Lamp", "Tree"], "props": {"Taxi": 6, "Car": 2, "Bus": 1, "Car_Police": 1, "Food_Truck": 1,
        "Hydrant": 2, "Newspaper_Box": 2, "Trash_Can": 2, "Street_Sign": 2, "Billboard": 1, "Bus_Stop": 1},
        "landmarks": [{"prefab": "Skyscraper", "x": 2.3, "first": 3.0, "every": 5.0, "sides": [-1, 1]}]},
    "Rio": {
        "layout": "beach", "camera": "Cam_01",
        "sky": ("#38B8F0", "#E8FAFF"), "road": "#4A4E56", "pavement": "#F4F1EA", "kerb": "#D8D2C4",
        "outer": "#F4DCA0", "line": "#FFFFFF", "water": "#1AA8C8",
        "walls": ["#FFFFFF", "#FFE8A0", "#A8F0D8", "#FFC8A8", "#C8E8FF"], "roofs": ["#D65A3A", "#2F9F8F"],
        "windows": "#2C5A78", "height": (0.3, 0.62), "roof_kind": "flat",
        "side": ["Palm"], "props": {"Beach_Umbrella": 5, "Palm_Tree": 3, "Ice_Cream_Cart": 3, "Kiosk": 2,
        "Car_Sports": 2, "Car": 2, "Bench": 2, "Crate_Stack": 1, "Food_Truck": 1},
        "landmarks": [{"prefab": "Promenade", "x": 0.0, "first": -4.0, "every": 1.0, "sides": [0]},
                      {"prefab": "Sugarloaf", "x": 3.4, "first": 6.0, "every": 11.0, "sides": [1]}]},
    "Spooky_Town": {
        "layout": "street", "camera": "Cam_00",
        "sky": ("#2A1840", "#7A4A8A"), "road": "#2E2A34", "pavement": "#4A4450", "kerb": "#5E5666",
        "outer": "#2E3A2A", "line": "#F07A1A",
        "walls": ["#4A3A5A", "#3A3A4A", "#5A4A4A", "#3A4A4A"], "roofs": ["#1A1420", "#2A1A2A"],
        "windows": "#FFB040", "height": (0.26, 0.42), "roof_kind": "pitched",
        "side": ["Dead_Tree", "Lamp"], "props": {"Pumpkin": 6, "Gravestone": 3, "Fence": 3, "Tree": 1, "Mailbox": 2,
        "House": 2, "Trash_Can": 1, "Car": 1, "Crate_Stack": 1},
        "landmarks": [{"prefab": "Haunted_House", "x": 1.9, "first": 5.0, "every": 8.0, "sides": [-1, 1]}]},
    "London": {
        "layout": "street", "camera": "Cam_01",
        "sky": ("#A8B8C8", "#E8ECF0"), "road": "#3E4046", "pavement": "#B0ACA6", "kerb": "#86827C",
        "outer": "#6A8A5A", "line": "#F2F2F2",
        "walls": ["#B5563D", "#C8B8A0", "#9A4A3A", "#E0D8C8", "#A86A4A"], "roofs": ["#4A505C", "#3A3E48"],
        "windows": "#2C3E55", "height": (0.3, 0.46), "roof_kind": "pitched",
        "side": ["Lamp"], "props": {"Bus": 3, "Taxi": 2, "Phone_Box": 3, "Car": 3, "Mailbox": 2, "Bench": 1,
        "Newspaper_Box": 1, "Trash_Can": 1, "Shop_Corner": 1, "Street_Sign": 1},
        "tints": {"Bus": {"Body/Hull": "Bus_Red"}, "Taxi": {"Body/Chassis": "Car_Black"}},
        "landmarks": [{"prefab": "Clock_Tower", "x": 2.1, "first": 5.0, "every": 10.0, "sides": [-1]},
                      {"prefab": "Clock_Tower", "x": 2.1, "first": 10.0, "every": 10.0, "sides": [1], "scale": 0.8}]},
    "Cairo": {
        "layout": "market", "camera": "Cam_00",
        "sky": ("#F8C878", "#FFF4D8"), "road": "#C8A878", "pavement": "#E0C898", "kerb": "#B89868",
        "outer": "#EAD29A", "line": "#F8ECD0",
        "walls": ["#E8D0A0", "#D8B880", "#F0E0C0", "#C8A070"], "roofs": ["#B89060", "#A88050"],
        "windows": "#4A3A2A", "height": (0.22, 0.38), "roof_kind": "flat",
        "side": ["Palm", "Stall"], "props": {"Market_Stall": 4, "Clay_Pots": 4, "Crate_Stack": 2, "Palm_Tree": 2,
        "Car_Pickup": 2, "Car": 1, "Kiosk": 1, "Food_Truck": 1},
        "landmarks": [{"prefab": "Pyramid", "x": 4.2, "first": 6.0, "every": 10.0, "sides": [1]},
                      {"prefab": "Pyramid", "x": 5.0, "first": 11.0, "every": 10.0, "sides": [-1], "scale": 0.7},
                      {"prefab": "Obelisk", "x": 1.5, "first": 3.0, "every": 7.0, "sides": [-1]}]},
    "Amsterdam": {
        "layout": "bridge", "camera": "Cam_01",
        "sky": ("#8CC8F0", "#F0F8FF"), "road": "#6A5A50", "pavement": "#A8907A", "kerb": "#7A6A5A",
        "outer": "#6AB05A", "line": "#F2F2F2", "water": "#3A7AA0",
        "walls": ["#8A4A3A", "#3A4A5A", "#C89A6A", "#5A3A2A", "#E8D8C0"], "roofs": ["#2A2A2A", "#4A3A30"],
        "windows": "#F4F0E0", "height": (0.34, 0.52), "roof_kind": "pitched",
        "side": ["Lamp"], "props": {"Bicycle": 5, "Tulip_Box": 4, "Car": 2, "Car_Van": 1, "Bench": 1, "Planter": 2,
        "Cafe": 1, "Trash_Can": 1},
        "landmarks": [{"prefab": "Windmill", "x": 3.0, "first": 5.0, "every": 9.0, "sides": [1]},
                      {"prefab": "Windmill", "x": 3.6, "first": 10.0, "every": 9.0, "sides": [-1], "scale": 0.85}]},
}

THEMES.update(TRIP_THEMES)
for _name, _theme in THEMES.items():
    _theme.setdefault("music", "Music_" + _name)
