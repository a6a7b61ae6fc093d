#!/usr/bin/env python3
"""Writes the world of the market as templates and the "MarketView" decoration scene.

    python3 tools/make_world.py [--data FILE] [--check]

Which zones exist, their template names and how many stages each has come from the
balance data (assets/data/GameData.json unless --data names another file); where things
stand and how they look is the layout table below. Every file is rewritten in a fixed
order with fixed rounding, so running the tool twice gives the same bytes.

World plan (metres; +x east, +y up, +z north, away from the camera). The parking lot is
built round the world origin and the market building round `MARKET_POSITION`; the game
scene must put its lot and market placement points there, unrotated, for the lot's
footpaths to meet the market door and the decoration to fit round both. From the bottom of
a portrait screen upwards: the bus lane and the main road, the lot, the plaza, the market's
door with the checkouts behind it, then the shops.
"""

import argparse
import json
import math
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(REPO, "assets")
PREFAB_FOLDER = os.path.join(ASSETS, "prefabs")
SCENE_FOLDER = os.path.join(ASSETS, "scenes")
DEFAULT_DATA = os.path.join(ASSETS, "data", "GameData.json")
PREFIX = "supermarket/"

# ---------------------------------------------------------------------------------------
# Layout table
# ---------------------------------------------------------------------------------------

MARKET_POSITION = (0.0, 0.0, 27.0)

# Roads (world z). Arriving cars and the queue keep to the south lane; leaving cars and
# the overtaking VIP car use the north lane.
ROAD_HALF_WIDTH = 2.5
SOUTH_LANE_Z = -1.25
NORTH_LANE_Z = 1.25
BUS_LANE_Z = -3.7
BUS_LANE_SOUTH_EDGE = -4.8
SOUTH_SIDEWALK_EDGE = -6.8
ROAD_WEST_END = -70.0
ROAD_EAST_END = 130.0

# The lot (lot-local coordinates, the same as world ones).
LOT_WEST = -12.4
LOT_EAST = 12.4
LOT_SOUTH = ROAD_HALF_WIDTH
LOT_NORTH = 21.5
STREET_WIDTH = 2.6
FEEDER_Z = 5.5          # the street inside the lot's south edge that leads to every lane
BACK_STREET_Z = 20.2    # the street behind the lanes that leads to the exit
ENTRY_X = -11.0
EXIT_X = 11.0
DRIVEWAY_WIDTH = 2.8
LANE_XS = (-4.8, 4.8)   # aisle centre of each lane, in lane order
AISLE_WIDTH = 2.8
SLOT_DEPTH = 2.6        # across the aisle
SLOT_WIDTH = 1.6        # along the aisle
SLOT_ROWS = 7
NEAREST_ROW_Z = 17.6    # row 0 is nearest the market; rows fill from there southwards
PARKED_OFFSET = AISLE_WIDTH / 2 + SLOT_DEPTH / 2
WALK_POINT_OFFSET = 1.15  # beside the tail of a parked car, in the aisle
SLOTS_PER_ROW = 2         # one on each side of the aisle
QUEUE_SLOT_COUNT = 6
QUEUE_HEAD_X = -14.0
QUEUE_SPACING = 2.7
CAR_SPAWN_X = -32.0
CAR_LEAVE_DISTANCE = 100.0  # cars drive this far east of the last exit point, then vanish
FEE_BOOTH = (13.1, 0.0, 3.6)  # south of every lane, so only cars on the exit driveway cross its z
ACCIDENT_SITE = (EXIT_X, 0.0, 12.0)
SANITATION_WORKER = (-7.0, 0.0, 3.4)
COUNT_SIGN = (-13.6, 0.0, 14.4)  # high on the west hedge: the quick-jump tags stand at the screen edge below it
LOT_HEDGE_X = 13.0
EAST_HEDGE_SOUTH_Z = 5.0  # the fee booth stands south of it
CENTRAL_STRIP_HALF_WIDTH = 0.8
# Customers walk up their lane's aisle, over the back street and across the plaza.
WALKWAY_AISLE_END_Z = BACK_STREET_Z - STREET_WIDTH / 2 - 0.3
WALKWAY_CROSSED_Z = BACK_STREET_Z + STREET_WIDTH / 2 + 0.9
WALKWAY_PLAZA_X = 1.6
WALKWAY_PLAZA_Z = MARKET_POSITION[2] - 2.0
# The VIP car leaves by driving 2 m east of its point and then north up lane 1's aisle;
# it stops at its point + VIP_STAND_OFFSET, on a golden bay beside the feeder.
VIP_POINT = (LANE_XS[1] - 2.0, 0.0, FEEDER_Z)
VIP_STAND_OFFSET = (-3.6, 0.0, -2.2)
EAST_SIDEWALK_X = 14.6
SIDEWALK_WIDTH = 1.6
BUS_FOOTPATH = ((EAST_SIDEWALK_X, -5.2), (EAST_SIDEWALK_X, 2.9), (EAST_SIDEWALK_X, WALKWAY_CROSSED_Z),
                (3.2, WALKWAY_PLAZA_Z))

# The bus comes up a side street, turns east along the bus lane, stops beside the lot's
# east sidewalk (its right-hand door opens onto the south kerb) and drives on east.
BUS_START = (-20.0, 0.0, -45.0)
BUS_TURN = (-20.0, 0.0, BUS_LANE_Z)
BUS_STATION = (15.5, 0.0, BUS_LANE_Z)
BUS_END = (60.0, 0.0, BUS_LANE_Z)
BUS_SHELTER = (15.5, 0.0, -6.0)
BUS_CUSTOMERS = 20

# Where the scene puts the research buildings (shown once bought), clear of the trees.
POLICE_STATION = (-26.0, 0.0, 12.0)
SCHOOL = (26.0, 0.0, 40.0)
BUILDING_CLEARANCE = 5.5

# The plaza between the lot and the market door.
PLAZA_SOUTH = LOT_NORTH
PLAZA_HALF_WIDTH = 17.0
PLAZA_BANDS = 4
PLAZA_BENCHES = ((-8.5, 24.0), (8.5, 24.0))
PLAZA_FLOWER_BEDS = ((-5.5, 23.2), (5.5, 23.2))
FLOWER_BED_SIZE = (3.0, 0.9)
PLAZA_LAMPS = ((-11.5, 23.6, 3.2), (11.5, 23.6, 3.2), (-3.4, 25.8, 2.6), (3.4, 25.8, 2.6))

# Greenery around it all: rows of trees (first x, first z, step x, step z, count, and the
# sideways wobble that keeps a row from looking ruled), and street lamps along the road.
TREE_ROWS = (
    (-20.0, 6.0, 0.0, 6.5, 9, (-2.6, 0.0)),
    (20.0, 6.0, 0.0, 6.5, 9, (2.6, 0.0)),
    (-34.0, SOUTH_SIDEWALK_EDGE - 3.0, 6.0, 0.0, 12, (0.0, -2.5)),
)
TREES_BEHIND_MARKET = (-15.0, 4.0, 5.0, 7, (0.0, 1.8))  # first x, gap to the back wall, step x, count, wobble
ROAD_LAMPS = (-40.0, 60.0, 16.0)  # first x, last x, spacing
GROUND_SIZE = 400.0

# The market building (market-local coordinates; the front wall runs along z = 0).
MARKET_HALF_WIDTH = 12.5
WALL_THICKNESS = 0.3
FRONT_WALL_HEIGHT = 0.9
WALL_HEIGHT = 2.0
DOOR_HALF_WIDTH = 1.6
MARKET_TITLE_BOARD_WIDTH = DOOR_HALF_WIDTH * 2 + 2.6
HALL_DEPTH = 7.5
SHOP_COLUMN_XS = (-5.75, 5.75)
SHOP_FIRST_ROW_Z = 12.0
SHOP_ROW_PITCH = 9.0
SHOP_HALF_WIDTH = 4.6
SHOP_HALF_DEPTH = 4.0
BACK_WALL_GAP = 0.65
FLOOR_BAND_DEPTH = 2.0
CHECKOUT_PLACES = 10
CHECKOUT_Z = 3.2
CHECKOUT_PITCH = 1.9
# Odd-numbered places east of the door aisle, even-numbered ones west of it; the nearest ones stand
# clear of the title board over the door, which would hide them from the camera.
CHECKOUT_EAST_FIRST_X = 3.5
CHECKOUT_WEST_FIRST_X = -4.6
# Only the first places of each side ever get a checkout; their sign hangs over them.
BUILT_CHECKOUTS_PER_SIDE = 2
CHECKOUT_SIGN_WIDTH = 4.0
DOOR_POINT = (0.0, 0.0, -0.6)
USHER = (-2.2, 0.0, 0.9)      # every leaving customer crosses this z on the way to the door
CLEANER = (-0.6, 0.0, 6.4)
OFFICE = (-10.4, 0.0, 3.9)   # in the hall's west corner, beside the checkouts, where every start shows it
OFFICE_SIZE = (3.8, 2.4, 4.6)
OFFICE_SIGN_WIDTH = 3.6
OFFICE_SIGN_X = -0.1  # towards the market's side wall, away from the vending machine's coin
VIP_GEM_POINTS = 3
VENDING_DRINKS = ("#e63946", "#ffd23f", "#52b788", "#8ecae6")
# Outside the front wall, between the checkout signs and the office's, so the coins over them cover neither.
VENDING_MACHINES = (("VendingMachine", "vending_machine_1", (-7.8, 0.0, -0.8)),
                    ("VendingMachine2", "vending_machine_2", (7.8, 0.0, -0.8)))
FACING_SOUTH = (0.0, 180.0, 0.0)
SIGN_TILT = (30.0, 0.0, 0.0)  # signs lean back so they face a camera looking down from the south

# A shop stage (shop-local; its origin is the shop's zone point).
# Customers come from the door (south) and queue before the counter; the employees serve from behind
# it, on the shelves' side, facing them and the camera.
COUNTER_Z = -2.0
COUNTER_SIZE = (7.0, 0.9, 0.7)
EMPLOYEE_Z = -1.25
CUSTOMER_Z = -2.85
EMPLOYEE_XS = (0.0, -1.4, 1.4, -2.8, 2.8)  # the first hire stands in the middle
# What stands on the counter keeps to the gaps between the employees, so that none hides one.
COUNTER_GAP_X = 2.1
COUNTER_ENDS_X = 3.15
QUEUE_STEP = (0.0, 0.0, -0.5)  # lines grow south, towards the door, half a metre a person
SHELF_Z = 3.3
SHELF_SPAN = 8.0
# Goods lie in bins tilted towards the camera, so a camera looking down sees all of them.
BIN_STAND_HEIGHT = 0.6
BIN_DEPTH = 0.85
BIN_TILT = (-25.0, 0.0, 0.0)
BIN_GOODS = (4, 3)  # across, deep
BACK_PANEL_HEIGHT = 1.5
MANAGER_POINT = (-4.0, 0.0, -1.0)
TITLE_HEIGHT = 2.7
# Title boards: wide and tall enough for the longest translation to read on a phone held upright.
SHOP_TITLE_BOARD = (5.0, 1.0)
# Towards the west end of the shelves: the shop's upgrade tip rises over its middle.
SHOP_TITLE_X = -(SHOP_HALF_WIDTH - SHOP_TITLE_BOARD[0] / 2 - 0.1)
SHOP_TITLE_SIZE = 0.8
SIGN_PADDING = 0.15  # the board shows on both sides of its text
SIGN_TEXT_SIZE = 0.7  # signs other than the shops' and the market's titles; about 14 px on the smallest phone
PLOT_SIGN = (6.0, 1.8)  # the easel's board on a building plot
PLOT_SIGN_TILT = (20.0, 0.0, 0.0)
# Towards the back of its plot: the upgrade tips of the shops in the row before it rise over the front.
PLOT_SIGN_POINT = (0.0, 0.0, 1.2)

# A checkout stage (its origin is where the customer being served stands); from the rail on the
# customer's side to the cashier, it spans this much across x.
CHECKOUT_SPAN_X = (-0.5, 1.4)
CHECKOUT_STEP = (0.0, 0.0, -0.5)  # one place forward; the line grows north
CASHIER = (1.15, 0.0, -0.2)

# People and vehicles.
CUSTOMER_SPEED = 2.2
CUSTOMER_TURN_SPEED = 540.0
CAR_SPEED = 6.0
BUS_SPEED = 6.0
CAR_BODY_HEIGHT = 0.42
WHEEL_SIZE = (0.38, 0.18, 0.38)

COLORS = {
    "grass": "#a8d672", "grass_dark": "#92c45e", "hedge": "#6fae4f", "leaf": "#7cc26a",
    "leaf_dark": "#5ea65a", "blossom": "#f7a8b8", "blossom_dark": "#f48fb1", "trunk": "#9a6a43", "soil": "#b08a64",
    "asphalt": "#5e6573", "asphalt_cell": "#6d7482", "line": "#f5f1e6", "line_yellow": "#f4c65a",
    "curb": "#d8ccb8", "sidewalk": "#e6dcc8", "plaza": "#ede3cf", "plaza_band": "#e2d5bc",
    "floor": "#f7efe1", "floor_band": "#efe4d1", "wall": "#fcf6ec", "wall_trim": "#2a9d8f",
    "wall_accent": "#e76f51", "wood": "#cf945c", "wood_dark": "#a86d3f", "metal": "#b9c1cc",
    "dark": "#3e4553", "glass": "#a8d8ea", "glass_dark": "#5b7c99", "lamp": "#fff1b8",
    "headlight": "#fff6cc", "taillight": "#ff5a4f", "tyre": "#2f3238", "white": "#ffffff",
    "gold": "#f2c14e", "gold_light": "#ffe08a", "cone": "#f4845f", "tape": "#f6c945",
    "police": "#3a6ea5", "siren_red": "#ff4d4d", "siren_blue": "#4da3ff", "school": "#f6bd60",
    "roof": "#d1495b", "bus": "#f4a259", "bin": "#4f9d69", "hi_vis": "#ff9f1c",
    "screen": "#9be7c4", "sign_blue": "#2f6fb3", "shadow": "#4a505c",
}

SKINS = ("#f1c27d", "#e0ac69", "#c68642", "#8d5524", "#ffdbac")
HAIRS = ("#3b2a20", "#6b4226", "#d9a441", "#1f1f24", "#a0522d")

# Customers: shirt, trousers, skin, hair.
CUSTOMER_LOOKS = (
    ("#5aa0e0", "#3e4f6b", SKINS[0], HAIRS[0]),
    ("#f28482", "#56606f", SKINS[2], HAIRS[3]),
    ("#84c77a", "#6b4e3d", SKINS[4], HAIRS[2]),
    ("#f6bd60", "#40576b", SKINS[3], HAIRS[3]),
    ("#b392ac", "#2f3e46", SKINS[1], HAIRS[4]),
)

# Car bodies: name, colour, body length, cabin length, cabin height, cabin offset.
CAR_BODIES = (
    ("Sedan", "#e9645b", 2.1, 1.05, 0.36, -0.1),
    ("Hatchback", "#3fb6a8", 1.9, 1.1, 0.4, -0.25),
    ("Van", "#f2b84b", 2.15, 1.6, 0.5, -0.2),
    ("Compact", "#8e7cc3", 1.75, 0.95, 0.38, -0.05),
)

# Goods shapes: primitive, size, rotation, height of the centre above the board.
GOODS_FORMS = {
    "round": ("sphere", (0.26, 0.26, 0.26), None, 0.13),
    "small_round": ("sphere", (0.2, 0.2, 0.2), None, 0.1),
    "big_round": ("sphere", (0.3, 0.28, 0.3), None, 0.14),
    "long": ("capsule", (0.12, 0.13, 0.12), (0.0, 0.0, 90.0), 0.06),
    "pack": ("cube", (0.26, 0.14, 0.22), None, 0.07),
    "bottle": ("cylinder", (0.14, 0.32, 0.14), None, 0.16),
    "can": ("cylinder", (0.2, 0.2, 0.2), None, 0.1),
    "disc": ("cylinder", (0.26, 0.08, 0.26), None, 0.04),
    "wedge": ("cone", (0.26, 0.22, 0.26), None, 0.11),
}

# Every shop's look: its title (until translated), accent, floor tint and products in
# the order they are unlocked, each with a colour of its own.
SHOP_LOOKS = {
    "FRUIT": ("Fruit", "#e76f51", "#fcd3b3", (
        ("Apples", "#e63946", "round"), ("Bananas", "#ffd23f", "long"),
        ("Oranges", "#f4a236", "round"), ("Grapes", "#7b4fa0", "small_round"),
        ("Pears", "#b5d86a", "round"), ("Melons", "#4c9a4a", "big_round"))),
    "MEAT": ("Meat", "#c8553d", "#f6cbbf", (
        ("Steaks", "#b23a48", "pack"), ("Sausages", "#e07a5f", "long"),
        ("Chicken", "#f2cc8f", "round"), ("Ham", "#f4978e", "can"),
        ("Ribs", "#8c2f39", "pack"), ("Turkey", "#d4a373", "big_round"))),
    "BAKERY": ("Bakery", "#d4a373", "#f6ddbb", (
        ("Bread", "#c68b59", "long"), ("Croissants", "#e9b872", "wedge"),
        ("Cakes", "#f7a1c4", "can"), ("Cookies", "#8d5a3b", "disc"),
        ("Donuts", "#ff8fab", "disc"), ("Pies", "#e07a2f", "disc"))),
    "DAIRY": ("Dairy", "#5fa8d3", "#cbe2f3", (
        ("Milk", "#f8f9fa", "bottle"), ("Cheese", "#ffd166", "wedge"),
        ("Yoghurt", "#f4acb7", "can"), ("Butter", "#fff3b0", "pack"),
        ("Eggs", "#e9d8c4", "small_round"), ("Ice cream", "#9bf6ff", "can"))),
    "FISH": ("Fish", "#3d8eb9", "#c4e1f0", (
        ("Trout", "#8fb8de", "long"), ("Shrimps", "#ff9b85", "small_round"),
        ("Salmon", "#fa8072", "pack"), ("Crabs", "#e4572e", "round"),
        ("Squid", "#d8c3e8", "long"), ("Tuna", "#4361ee", "can"))),
    "DRINKS": ("Drinks", "#6a4c93", "#dacbed", (
        ("Water", "#8ecae6", "bottle"), ("Cola", "#9b2226", "bottle"),
        ("Orange juice", "#fb8500", "bottle"), ("Lemonade", "#e9ff70", "bottle"),
        ("Wine", "#7b2d5b", "bottle"), ("Smoothies", "#52b788", "bottle"))),
}

# Checkout stages: counter colour, with a belt, with a lit pole, with a canopy.
CHECKOUT_LOOKS = (
    ("#cf945c", False, False, False),
    ("#e9c46a", True, False, False),
    ("#2a9d8f", True, True, False),
    ("#e76f51", True, True, True),
)

CASHIER_LOOK = ("#2a9d8f", "#3e4553", SKINS[1], HAIRS[1])
CLERK_TROUSERS = "#4a4e69"
USHER_LOOK = ("#c1121f", "#1d3557", SKINS[0], HAIRS[0])
CLEANER_LOOK = ("#4d96ff", "#355c9a", SKINS[2], HAIRS[3])
SANITATION_LOOK = (COLORS["hi_vis"], "#4a5a6a", SKINS[3], HAIRS[3])
MANAGER_LOOK = ("#264653", "#1d2d35", SKINS[4], HAIRS[2])
ATTENDANT_LOOK = ("#f4a261", "#3e4553", SKINS[2], HAIRS[0])
POLICE_LOOK = (COLORS["police"], "#1d3557", SKINS[1], HAIRS[3])
WORKER_LOOK = (COLORS["hi_vis"], "#355c9a", SKINS[2], HAIRS[0])

# The build effect: where the workers set off from (relative to the site), its smoke and
# fireworks (colour, height).
WORKERS_START = (-4.0, 0.0, -3.0)
FIREWORKS = (("#ff6b6b", 5.5), (COLORS["gold"], 6.5), ("#4cc9f0", 6.0))

# The floating money number: its size, warm yellow (transparent until it fades in) and
# where it appears above the place the money was earned.
MONEY_TEXT_SIZE = 0.8
MONEY_TEXT_COLOR = "#ffd84a00"
MONEY_TEXT_OFFSET = (0.0, 1.6, 0.0)

# The employees' bubbles (interface units of the 1080-wide layout): the angry set while they
# grumble, the happy one once the player has cheered them up.
EMOJI_SIZE = 110
EMOJI_BUBBLES = (("angry_1", "emoji_angry"), ("angry_2", "emoji_steam"),
                 ("happy_1", "emoji_happy"), ("happy_2", "emoji_heart"))

# The random events' looks. The crash: two cars across the lot's exit driveway (colour, place and
# heading round the accident site), cones round them and a warning triangle before them.
ACCIDENT_CARS = (("#e9645b", (-0.55, 0.0, 0.9), 28.0), ("#3fb6a8", (0.45, 0.0, -0.9), -128.0))
ACCIDENT_CONES = ((-1.6, -2.6), (1.5, -2.7), (1.9, 2.4), (-1.8, 2.5))
MOUSE_COUNT = 4
MOUSE_SCALE = 1.4
MOUSE_RUN_HEIGHT = 0.2  # the height the game runs mice at
MOUSE_FUR = "#9a9aa6"
BUG_COUNT = 6
BUG_SHELL = "#3b4a2a"
# The rain falls over the whole place, from above the highest roof, as thin pale drops.
RAIN_CENTRE = (0.0, 16.0, 30.0)
RAIN_AREA = (70.0, 4.0, 100.0)

# ---------------------------------------------------------------------------------------
# Template nodes
# ---------------------------------------------------------------------------------------


def rounded(values):
    # Adding 0.0 turns -0.0 into 0.0, so mirrored parts write the same text.
    return [round(value, 3) + 0.0 for value in values]


def node(name, position=None, rotation=None, scale=None, components=(), children=(), active=True,
         layer=None):
    result = {"name": name}
    if not active:
        result["active"] = False
    if position is not None and any(position):
        result["position"] = rounded(position)
    if rotation is not None and any(rotation):
        result["rotation"] = rounded(rotation)
    if scale is not None:
        result["scale"] = rounded(scale)
    if layer:
        result["layer"] = layer
    if components:
        result["components"] = list(components)
    if children:
        result["children"] = list(children)
    return result


def nest(prefab, name, position=None, rotation=None, active=True):
    result = {"prefab": PREFIX + prefab, "name": name}
    if position is not None and any(position):
        result["position"] = rounded(position)
    if rotation is not None and any(rotation):
        result["rotation"] = rounded(rotation)
    if not active:
        result["active"] = False
    return result


def point(name, position, rotation=None):
    return node(name, position, rotation)


def ref(path):
    return {"ref": path}


def mesh(primitive, color, emissive=False, shadows=True):
    entry = {"type": "MeshRenderer", "primitive": primitive, "color": color}
    if emissive:
        entry["emissive"] = True
    if not shadows:
        entry["shadows"] = False
    return entry


def shape(name, primitive, color, position, size, rotation=None, emissive=False, shadows=True):
    return node(name, position, rotation, size, [mesh(primitive, color, emissive, shadows)])


def box(name, color, position, size, rotation=None, emissive=False, shadows=True):
    return shape(name, "cube", color, position, size, rotation, emissive, shadows)


def decal(name, color, x, z, size_x, size_z, height=0.04, rotation=None):
    """Paint on the ground: lines, zebra stripes, bays."""
    return box(name, color, (x, height, z), (size_x, 0.01, size_z), rotation, shadows=False)


def paving(name, color, x, z, size_x, size_z, top=0.02):
    """Ground that only looks like ground: roads, the lot, rugs; customers find no paths on it."""
    return box(name, color, (x, top / 2, z), (size_x, top, size_z), shadows=False)


def walk_floor(name, color, x, z, size_x, size_z, top=0.02):
    """Ground customers find their paths on: the market's floor and the plaza before its door."""
    slab = paving(name, color, x, z, size_x, size_z, top)
    slab["components"].append({"type": "NavMeshFloor"})
    return slab


def solid(name, color, position, size, rotation=None):
    """Something customers walk around (walls, counters, bins)."""
    block = box(name, color, position, size, rotation)
    block["components"].append({"type": "NavMeshObstacle"})
    return block


def text_label(text, size, color="#ffffff", outline=None, face_camera=True, width=None):
    entry = {"type": "TextLabel", "text": text, "size": size, "color": color}
    if outline is not None:
        entry["outline"] = outline
    if not face_camera:
        entry["faceCamera"] = False
    if width is not None:
        entry["width"] = width
    return entry


def sign_label(text, key, size, board_width, color="#ffffff", outline=None):
    """A translated title painted on a board: a longer translation is drawn smaller, never past the edges."""
    return [text_label(text, size, color, outline, False, round(board_width - 2 * SIGN_PADDING, 3)),
            world_label(key)]


def world_label(key):
    """Translates the label beside it into the player's language from the world titles' sheet."""
    return {"type": "TextLocalizeWorldLabel", "key": key, "sheet": "SHOPS"}


def box_collider(center, size):
    return {"type": "BoxCollider", "center": rounded(center), "size": rounded(size)}


def particles(color, mode, count, lifetime, speed, size, spread, gravity=0.0, play_on_awake=False, area=None):
    entry = {"type": "ParticleEmitter", "mode": mode, "color": color, "count": count,
             "lifetime": lifetime, "speed": speed, "size": size, "spread": spread}
    if gravity:
        entry["gravity"] = gravity
    if play_on_awake:
        entry["playOnAwake"] = True
    if area:
        entry["area"] = rounded(area)
    return entry


def select_controller(kind):
    return {"type": "SelectController", "kind": kind}


def offset(position, delta):
    return tuple(a + b for a, b in zip(position, delta))


# ---------------------------------------------------------------------------------------
# People
# ---------------------------------------------------------------------------------------


def person(name, look, position=None, rotation=None, extras=(), active=True):
    """A small person about 1.1 m tall, facing +z."""
    shirt, trousers, skin, hair = look
    parts = [
        shape("LegLeft", "cylinder", trousers, (-0.08, 0.2, 0.0), (0.13, 0.4, 0.13)),
        shape("LegRight", "cylinder", trousers, (0.08, 0.2, 0.0), (0.13, 0.4, 0.13)),
        shape("Torso", "capsule", shirt, (0.0, 0.6, 0.0), (0.36, 0.2, 0.26)),
        shape("ArmLeft", "capsule", shirt, (-0.22, 0.6, 0.0), (0.1, 0.15, 0.1), (0.0, 0.0, -12.0)),
        shape("ArmRight", "capsule", shirt, (0.22, 0.6, 0.0), (0.1, 0.15, 0.1), (0.0, 0.0, 12.0)),
        shape("HandLeft", "sphere", skin, (-0.25, 0.45, 0.0), (0.09, 0.09, 0.09)),
        shape("HandRight", "sphere", skin, (0.25, 0.45, 0.0), (0.09, 0.09, 0.09)),
        shape("Head", "sphere", skin, (0.0, 0.94, 0.0), (0.28, 0.28, 0.28)),
        shape("Hair", "sphere", hair, (0.0, 1.0, -0.025), (0.3, 0.19, 0.3)),
        shape("EyeLeft", "sphere", COLORS["dark"], (-0.06, 0.95, 0.13), (0.04, 0.05, 0.03)),
        shape("EyeRight", "sphere", COLORS["dark"], (0.06, 0.95, 0.13), (0.04, 0.05, 0.03)),
    ]
    return node(name, position, rotation, children=parts + list(extras), active=active)


def manager_figure(name, position=None, rotation=None):
    tie = box("Tie", COLORS["wall_accent"], (0.0, 0.65, 0.13), (0.06, 0.2, 0.02))
    return person(name, MANAGER_LOOK, position, rotation, extras=[tie])


def apron(color):
    return box("Apron", color, (0.0, 0.55, 0.12), (0.3, 0.34, 0.04))


def cap(color):
    return shape("Cap", "cylinder", color, (0.0, 1.08, 0.0), (0.28, 0.08, 0.28))


def clerk(index, accent):
    look = ("#fdf6ec", CLERK_TROUSERS, SKINS[index % len(SKINS)], HAIRS[index % len(HAIRS)])
    return person("Clerk", look, extras=[apron(accent), cap(accent)])


def usher_figure():
    bow = box("BowTie", COLORS["gold"], (0.0, 0.79, 0.13), (0.12, 0.05, 0.03))
    board = box("Welcome", COLORS["white"], (0.28, 0.55, 0.12), (0.05, 0.3, 0.22))
    return node("usher", children=[person("Figure", USHER_LOOK, extras=[bow, board])])


def cleaner_figure():
    mop = [
        shape("MopStick", "cylinder", COLORS["wood"], (0.3, 0.55, 0.1), (0.04, 1.1, 0.04), (12.0, 0.0, 0.0)),
        box("MopHead", "#e0e7ef", (0.3, 0.04, 0.22), (0.26, 0.05, 0.1)),
    ]
    bucket = shape("Bucket", "cylinder", "#ffd166", (-0.45, 0.14, 0.15), (0.26, 0.28, 0.26))
    sign = shape("WetFloorSign", "cone", COLORS["tape"], (0.55, 0.22, -0.35), (0.28, 0.44, 0.2))
    return node("cleaner", children=[person("Figure", CLEANER_LOOK, extras=mop), bucket, sign])


def sanitation_worker_figure():
    broom = [
        shape("BroomStick", "cylinder", COLORS["wood"], (0.3, 0.55, 0.12), (0.04, 1.1, 0.04), (15.0, 0.0, 0.0)),
        box("Brush", "#6b4226", (0.3, 0.05, 0.27), (0.3, 0.07, 0.08)),
    ]
    stripe = box("ReflectiveStripe", COLORS["line"], (0.0, 0.62, 0.0), (0.38, 0.04, 0.28))
    cart = node("Bin", (-0.65, 0.0, 0.0), children=[
        box("Body", COLORS["bin"], (0.0, 0.38, 0.0), (0.5, 0.7, 0.5)),
        box("Lid", "#3f7f54", (0.0, 0.76, -0.02), (0.54, 0.06, 0.56)),
        shape("WheelLeft", "cylinder", COLORS["tyre"], (-0.2, 0.08, -0.25), (0.14, 0.06, 0.14), (0, 0, 90)),
        shape("WheelRight", "cylinder", COLORS["tyre"], (0.2, 0.08, -0.25), (0.14, 0.06, 0.14), (0, 0, 90)),
    ])
    return node("sanitation_worker", children=[
        person("Figure", SANITATION_LOOK, extras=broom + [stripe, cap(COLORS["hi_vis"])]), cart])


def mover(speed, turn_speed=0.0):
    entry = {"type": "WaypointMover", "speed": speed}
    if turn_speed:
        entry["turnSpeed"] = turn_speed
    return entry


def customer_template():
    looks = [person("Look_%d" % index, look, active=index == 0) for index, look in enumerate(CUSTOMER_LOOKS)]
    basket = node("Basket", (0.3, 0.32, 0.05), children=[
        box("Body", COLORS["wall_accent"], (0.0, 0.0, 0.0), (0.2, 0.14, 0.26)),
        box("Handle", COLORS["dark"], (0.0, 0.12, 0.0), (0.03, 0.1, 0.2)),
    ])
    pay = node("PayFx", (0.0, 1.3, 0.0), components=[
        particles(COLORS["gold"], "burst", 14, 0.8, 3.0, 0.18, 35.0, gravity=6.0)])
    angry = node("AngryFx", (0.0, 1.3, 0.0), components=[
        particles("#ff4d4d", "burst", 10, 0.7, 1.6, 0.2, 60.0)])
    controller = {"type": "PeopleController", "_payFx": ref("PayFx"), "_angryFx": ref("AngryFx"),
                  "peopleMesh": ref("Model"),
                  "peopleMeshAsset": [ref("Model/Look_%d" % index) for index in range(len(CUSTOMER_LOOKS))]}
    return node("customer", components=[controller, {"type": "PeopleView"}, mover(CUSTOMER_SPEED, CUSTOMER_TURN_SPEED),
                                        {"type": "Seeker"}],
                children=[node("Model", children=looks + [basket]), pay, angry])


# ---------------------------------------------------------------------------------------
# Vehicles
# ---------------------------------------------------------------------------------------


def wheels(half_track, half_base, size=WHEEL_SIZE):
    return [
        shape("Wheel%s%s" % (side_name, end_name), "cylinder", COLORS["tyre"],
              (side * half_track, size[0] / 2, end * half_base), size, (0.0, 0.0, 90.0))
        for end_name, end in (("Front", 1), ("Back", -1)) for side_name, side in (("Left", -1), ("Right", 1))
    ]


def car_lights(length, height, half_width):
    front = length / 2
    inset = half_width - 0.15
    return [
        box("HeadlightLeft", COLORS["headlight"], (-inset, height, front), (0.18, 0.09, 0.04), emissive=True),
        box("HeadlightRight", COLORS["headlight"], (inset, height, front), (0.18, 0.09, 0.04), emissive=True),
        box("TaillightLeft", COLORS["taillight"], (-inset, height, -front), (0.16, 0.08, 0.04), emissive=True),
        box("TaillightRight", COLORS["taillight"], (inset, height, -front), (0.16, 0.08, 0.04), emissive=True),
    ]


def car_body(name, color, length, cabin_length, cabin_height, cabin_z, active):
    width = 1.0
    body_y = 0.2 + CAR_BODY_HEIGHT / 2
    cabin_y = 0.2 + CAR_BODY_HEIGHT + cabin_height / 2
    parts = [
        box("Body", color, (0.0, body_y, 0.0), (width, CAR_BODY_HEIGHT, length)),
        box("Glass", COLORS["glass"], (0.0, cabin_y, cabin_z), (width - 0.12, cabin_height, cabin_length)),
        box("Roof", color, (0.0, cabin_y + cabin_height / 2, cabin_z), (width - 0.1, 0.06, cabin_length + 0.04)),
        box("BumperFront", COLORS["dark"], (0.0, 0.27, length / 2), (width + 0.02, 0.1, 0.06)),
        box("BumperBack", COLORS["dark"], (0.0, 0.27, -length / 2), (width + 0.02, 0.1, 0.06)),
    ]
    parts += wheels(width / 2, length / 2 - 0.36)
    parts += car_lights(length, body_y + 0.06, width / 2)
    return node(name, children=parts, active=active)


def car_template():
    bodies = [car_body(name, color, length, cabin_length, cabin_height, cabin_z, index == 0)
              for index, (name, color, length, cabin_length, cabin_height, cabin_z) in enumerate(CAR_BODIES)]
    driving = node("Car", components=[{"type": "CarMovementView", "peoplePrefab": PREFIX + "customer",
                                       "_carController": ref("")}, mover(CAR_SPEED)],
                   children=[node("Body", children=bodies)], active=False)
    controller = {"type": "CarController", "_car": ref("Car"), "_bodyMeshFilter": ref("Car/Body"),
                  "bodyCarList": [ref("Car/Body/" + body[0]) for body in CAR_BODIES]}
    return node("car", components=[controller], children=[driving])


def vip_car_template():
    length = 2.6
    body = node("Body", layer="Gameplay", components=[
        {"type": "CarVipAnimator"}, box_collider((0.0, 0.6, 0.0), (1.3, 1.2, length + 0.2))], children=[
        box("Chassis", COLORS["gold"], (0.0, 0.41, 0.0), (1.06, CAR_BODY_HEIGHT, length)),
        box("Glass", "#3b3b58", (0.0, 0.8, -0.1), (0.94, 0.36, 1.5)),
        box("Roof", COLORS["gold"], (0.0, 0.99, -0.1), (0.96, 0.06, 1.54)),
        box("Trim", COLORS["gold_light"], (0.0, 0.36, 0.0), (1.1, 0.06, length + 0.02), emissive=True),
        shape("Star", "sphere", COLORS["gold_light"], (0.0, 1.1, -0.1), (0.22, 0.16, 0.22), emissive=True),
        box("Grille", COLORS["gold_light"], (0.0, 0.42, length / 2), (0.6, 0.16, 0.04), emissive=True),
    ] + wheels(0.53, length / 2 - 0.45) + car_lights(length, 0.48, 0.53))
    glow = node("Glow", (0.0, 0.3, 0.0), components=[
        particles(COLORS["gold_light"], "continuous", 18, 1.2, 1.2, 0.22, 70.0)])
    return node("vip_car", components=[
        {"type": "CarVipController", "_glowParticle": ref("Glow"), "_carAnimator": ref("Body")},
        {"type": "CarVipMovement", "_carController": ref("")}, mover(CAR_SPEED)], children=[body, glow])


def bus_model():
    length, width, height = 5.6, 1.5, 1.7
    windows = [box("Window_%d" % index, COLORS["glass"], (side * (width / 2 + 0.005), 1.25, 1.9 - 0.85 * index),
                   (0.02, 0.5, 0.7)) for index in range(5) for side in (-1, 1)]
    return [
        box("Body", COLORS["bus"], (0.0, 0.25 + height / 2, 0.0), (width, height, length)),
        box("Stripe", COLORS["white"], (0.0, 0.8, 0.0), (width + 0.02, 0.16, length + 0.02)),
        box("Windscreen", COLORS["glass"], (0.0, 1.3, length / 2), (width - 0.2, 0.7, 0.03)),
        box("Door", COLORS["glass_dark"], (width / 2 + 0.01, 0.95, 2.2), (0.02, 1.2, 0.7)),
        box("RouteSign", COLORS["lamp"], (0.0, 1.85, length / 2 + 0.01), (1.0, 0.18, 0.03), emissive=True),
    ] + windows + wheels(width / 2, length / 2 - 1.0, (0.5, 0.22, 0.5)) + car_lights(length, 0.55, width / 2)


def bus_template():
    controller = {"type": "BusController", "peoplePrefab": PREFIX + "customer", "start_pos": ref("start_pos"),
                  "turn_pos": ref("turn_pos"), "station_pos": ref("station_pos"), "end_pos": ref("end_pos"),
                  "customerAmount": BUS_CUSTOMERS}
    shelter = node("BusStop", BUS_SHELTER, children=[
        box("Roof", COLORS["wall_trim"], (0.0, 2.1, 0.0), (3.0, 0.1, 1.2)),
        box("Back", COLORS["glass"], (0.0, 1.1, -0.5), (2.8, 1.8, 0.05)),
        box("Bench", COLORS["wood"], (0.0, 0.45, -0.25), (2.2, 0.08, 0.4)),
        box("PostLeft", COLORS["metal"], (-1.4, 1.05, 0.5), (0.08, 2.1, 0.08)),
        box("PostRight", COLORS["metal"], (1.4, 1.05, 0.5), (0.08, 2.1, 0.08)),
        node("Sign", (1.7, 0.0, 0.5), children=[
            box("Pole", COLORS["metal"], (0.0, 1.2, 0.0), (0.07, 2.4, 0.07)),
            shape("Plate", "cylinder", COLORS["sign_blue"], (0.0, 2.35, 0.0), (0.5, 0.5, 0.05), (90.0, 0.0, 0.0)),
        ]),
    ])
    video_tip = node("BusVideoTips", offset(BUS_SHELTER, (0.0, 2.9, 0.0)), children=[
        box("Screen", COLORS["sign_blue"], (0.0, 0.0, 0.0), (0.9, 0.6, 0.08), emissive=True),
        shape("Play", "cone", COLORS["white"], (0.0, 0.0, -0.06), (0.3, 0.3, 0.02), (0.0, 0.0, -90.0), emissive=True),
    ])
    bus = node("Bus", BUS_START, components=[controller, mover(BUS_SPEED)], children=bus_model())
    return node("bus", children=[point("start_pos", BUS_START), point("turn_pos", BUS_TURN),
                                 point("station_pos", BUS_STATION), point("end_pos", BUS_END),
                                 shelter, video_tip, bus])


def build_effect_template():
    toolbox = box("Toolbox", COLORS["wall_accent"], (0.3, 0.3, 0.1), (0.25, 0.16, 0.12))
    workers = [person("Worker_%d" % index, WORKER_LOOK, (0.6 * index - 0.6, 0.0, 0.4 * (index % 2)),
                      extras=[cap(COLORS["tape"]), toolbox]) for index in range(3)]
    fireworks = [node("Firework%d" % (index + 1), (1.5 * index - 1.5, height, 0.0),
                      components=[particles(color, "burst", 60, 1.2, 5.0, 0.25, 180.0, gravity=3.0)])
                 for index, (color, height) in enumerate(FIREWORKS)]
    effect = {"type": "BuildEffet", "people": ref("Workers"), "smoke": ref("Smoke"), "firework1": ref("Firework1"),
              "firework2": ref("Firework2"), "firework3": ref("Firework3")}
    return node("build_effect", components=[effect], children=[
        node("Workers", WORKERS_START, children=workers, active=False),
        node("Smoke", components=[particles("#e9e4dc", "burst", 40, 2.0, 2.2, 1.2, 80.0)]),
    ] + fireworks)


def money_feedback_template():
    """The number that floats up where money is earned; it starts see-through and fades in."""
    label = node("Label", components=[text_label("0", MONEY_TEXT_SIZE, MONEY_TEXT_COLOR, face_camera=False)])
    feedback = {"type": "MoneyFeedback", "_label": ref("Label"), "_offset": list(MONEY_TEXT_OFFSET)}
    return node("money_feedback", components=[feedback], children=[label])


def emoji_bubble_template(name, sprite):
    """A bubble the interface shows over a grumbling (or cheered-up) employee; taps go through it."""
    return node(name, components=[{"type": "RectTransform", "sizeDelta": [EMOJI_SIZE, EMOJI_SIZE]},
                                  {"type": "Image", "sprite": sprite, "raycastTarget": False}])


def police_car():
    return node("PoliceCar", (3.2, 0.0, -2.6), (0.0, -90.0, 0.0), children=[
        car_body("Body", COLORS["white"], 2.1, 1.05, 0.36, -0.1, True),
        box("Stripe", COLORS["police"], (0.0, 0.48, 0.0), (1.02, 0.12, 2.12)),
        node("LightBar", (0.0, 1.05, -0.1), components=[{"type": "CarLightRotate"}], children=[
            box("Red", COLORS["siren_red"], (-0.2, 0.0, 0.0), (0.36, 0.12, 0.2), emissive=True),
            box("Blue", COLORS["siren_blue"], (0.2, 0.0, 0.0), (0.36, 0.12, 0.2), emissive=True),
        ]),
    ])


def small_building(wall, roof, size, sign_text, sign_key, sign_color):
    width, height, depth = size
    return [
        solid("Walls", wall, (0.0, height / 2, 0.0), size),
        box("Roof", roof, (0.0, height + 0.1, 0.0), (width + 0.4, 0.2, depth + 0.4)),
        box("Door", COLORS["wood_dark"], (0.0, 0.7, -depth / 2 - 0.01), (0.9, 1.4, 0.04)),
        box("WindowLeft", COLORS["glass"], (-width / 3, 1.3, -depth / 2 - 0.01), (0.9, 0.7, 0.04)),
        box("WindowRight", COLORS["glass"], (width / 3, 1.3, -depth / 2 - 0.01), (0.9, 0.7, 0.04)),
        # Below the roof's overhang and leaning back, so the roof hides none of it from the camera.
        node("SignFace", (0.0, height - 0.65, -depth / 2 - 0.3), SIGN_TILT, children=[
            box("SignBoard", sign_color, (0.0, 0.0, 0.0), (width * 0.9, 0.85, 0.05)),
            node("SignText", (0.0, 0.0, -0.04), components=sign_label(sign_text, sign_key, SIGN_TEXT_SIZE, width * 0.9)),
        ]),
    ]


def police_station_template():
    parts = small_building(COLORS["white"], COLORS["police"], (5.0, 2.6, 4.0), "POLICE", "POLICE_STATION",
                           COLORS["police"])
    parts.append(person("Officer", POLICE_LOOK, (1.0, 0.0, -2.6), FACING_SOUTH, extras=[cap(COLORS["police"])]))
    parts.append(police_car())
    parts.append(paving("Yard", COLORS["sidewalk"], 1.0, -2.8, 8.0, 2.6))
    return node("police_station", children=parts)


def school_template():
    parts = small_building(COLORS["school"], COLORS["roof"], (6.0, 3.0, 4.4), "SCHOOL", "SCHOOL", COLORS["roof"])
    parts += [
        paving("Playground", "#e9c46a", 0.0, -4.4, 7.0, 4.0),
        box("FlagPole", COLORS["metal"], (3.6, 1.8, -2.6), (0.07, 3.6, 0.07)),
        box("Flag", COLORS["wall_trim"], (3.95, 3.3, -2.6), (0.6, 0.4, 0.03)),
        node("Swing", (-2.2, 0.0, -4.6), children=[
            box("PostLeft", COLORS["wall_accent"], (-0.8, 0.8, 0.0), (0.08, 1.6, 0.08)),
            box("PostRight", COLORS["wall_accent"], (0.8, 0.8, 0.0), (0.08, 1.6, 0.08)),
            box("Bar", COLORS["wall_accent"], (0.0, 1.6, 0.0), (1.7, 0.08, 0.08)),
            box("Seat", COLORS["wood"], (0.0, 0.45, 0.0), (0.4, 0.05, 0.22)),
        ]),
        person("Pupil", ("#ffd166", "#3a86ff", SKINS[4], HAIRS[2]), (1.2, 0.0, -4.0), FACING_SOUTH),
        person("Teacher", ("#8338ec", "#3e4553", SKINS[2], HAIRS[1]), (0.2, 0.0, -3.4), FACING_SOUTH),
    ]
    return node("school", children=parts)


def vending_machine_template(name, index, color):
    drinks = [shape("Drink_%d_%d" % (row, column), "cylinder", color, (-0.24 + 0.16 * column, 0.75 + 0.3 * row, 0.33),
                    (0.1, 0.2, 0.1)) for row in range(3) for column, color in enumerate(VENDING_DRINKS)]
    return node(name, components=[{"type": "VendingMachineController", "vendingMachineindex": index, "cd": 15}],
                children=[
                    solid("Cabinet", color, (0.0, 0.95, 0.0), (0.9, 1.9, 0.7)),
                    box("Window", COLORS["glass"], (-0.05, 1.05, 0.36), (0.66, 1.0, 0.02), emissive=True),
                    box("Logo", COLORS["white"], (0.0, 1.75, 0.36), (0.7, 0.18, 0.02), emissive=True),
                    box("Slot", COLORS["dark"], (0.0, 0.3, 0.36), (0.5, 0.14, 0.03)),
                    box("Keypad", COLORS["metal"], (0.36, 1.0, 0.36), (0.1, 0.3, 0.02)),
                    node("ClickArea", layer="Gameplay", components=[
                        box_collider((0.0, 0.95, 0.0), (1.0, 2.0, 0.8)), {"type": "PoptipsClickEvent"}]),
                ] + drinks)


def fee_booth_template():
    # Inside the kiosk, looking out at the driveway.
    attendant = person("Attendant", ATTENDANT_LOOK, rotation=(0.0, -90.0, 0.0), extras=[cap(COLORS["wall_trim"])])
    return node("fee_booth", layer="Gameplay", components=[
        {"type": "ParkingFeeContent", "cd": 60}, box_collider((0.0, 1.1, 0.0), (1.2, 2.2, 1.4))], children=[
        paving("Island", COLORS["curb"], 0.0, 0.0, 1.4, 1.6, top=0.12),
        box("Base", COLORS["wall"], (0.0, 0.55, 0.0), (1.0, 0.9, 1.2)),
        box("Glass", COLORS["glass"], (0.0, 1.35, 0.0), (1.0, 0.7, 1.2)),
        box("Roof", COLORS["wall_trim"], (0.0, 1.78, 0.0), (1.3, 0.16, 1.5)),
        box("Sign", COLORS["gold"], (0.0, 2.0, 0.0), (0.8, 0.26, 0.06), emissive=True),
        node("Barrier", (-0.6, 0.0, -0.6), children=[
            box("Post", COLORS["dark"], (0.0, 0.45, 0.0), (0.16, 0.9, 0.16)),
            # Raised, so leaving cars drive under it.
            node("Arm", (0.0, 0.85, 0.0), (0.0, 0.0, -70.0), children=[
                box("Pole", COLORS["wall_accent"], (-1.3, 0.0, 0.0), (2.6, 0.08, 0.08)),
                box("Stripe", COLORS["white"], (-1.3, 0.0, 0.0), (0.5, 0.085, 0.085)),
            ]),
        ]),
        attendant,
    ])


# ---------------------------------------------------------------------------------------
# Shops and checkouts
# ---------------------------------------------------------------------------------------


def goods_grid(prefix, color, form, width, depth, across, deep, y):
    primitive, size, rotation, height = GOODS_FORMS[form]
    spot = lambda count, span, index: -span / 2 + span * (index + 0.5) / count
    return [shape("%s_%d_%d" % (prefix, row, column), primitive, color,
                  (spot(across, width, column), y + height, spot(deep, depth, row)), size, rotation)
            for row in range(deep) for column in range(across)]


def display_bin(index, product, stocked, width, x, accent):
    name, color, form = product
    bed = 0.06
    tray = node("Tray", (0.0, BIN_STAND_HEIGHT + 0.1, 0.0), BIN_TILT, children=[
        box("Bed", COLORS["wood_dark"], (0.0, 0.0, 0.0), (width, bed, BIN_DEPTH)),
        box("Lip", COLORS["wood"], (0.0, 0.07, -BIN_DEPTH / 2), (width, 0.14, 0.05)),
    ] + (goods_grid("Goods", color, form, width - 0.12, BIN_DEPTH - 0.12, *BIN_GOODS, bed / 2) if stocked else []))
    stand_size = (width, BIN_STAND_HEIGHT, BIN_DEPTH * 0.9)
    back_size = (width, BACK_PANEL_HEIGHT, 0.06)
    return node("Bin_%d_%s" % (index, name.replace(" ", "")), (x, 0.0, 0.0), children=[
        solid("Stand", COLORS["wood"], (0.0, BIN_STAND_HEIGHT / 2, 0.0), stand_size),
        tray,
        box("Back", accent, (0.0, BACK_PANEL_HEIGHT / 2, BIN_DEPTH / 2 + 0.05), back_size),
        box("Plate", color if stocked else COLORS["metal"], (0.0, BACK_PANEL_HEIGHT - 0.2, BIN_DEPTH / 2),
            (width * 0.7, 0.22, 0.04)),
    ])


def shelves(products, stage, accent):
    pitch = SHELF_SPAN / len(products)
    width = min(1.3, pitch - 0.1)
    units = [display_bin(index, product, index < stage, width, pitch * (index + 0.5) - SHELF_SPAN / 2, accent)
             for index, product in enumerate(products)]
    return node("Shelves", (0.0, 0.0, SHELF_Z), children=units)


def counter(accent, products, stage):
    length, height, depth = COUNTER_SIZE
    latest = products[stage - 1]
    parts = [
        solid("Body", COLORS["wall"], (0.0, height / 2, 0.0), COUNTER_SIZE),
        box("Front", accent, (0.0, height / 2, -depth / 2 - 0.01), (length, height * 0.6, 0.02)),
        box("Top", COLORS["wood"], (0.0, height + 0.03, 0.0), (length + 0.1, 0.06, depth + 0.1)),
        box("Scale", COLORS["metal"], (-COUNTER_ENDS_X, height + 0.1, 0.0), (0.4, 0.08, 0.35)),
        box("Register", COLORS["dark"], (COUNTER_ENDS_X, height + 0.17, 0.0), (0.45, 0.22, 0.35)),
    ]
    crate = node("Display", (COUNTER_GAP_X, height + 0.06, 0.0), children=[
        box("Crate", COLORS["wood_dark"], (0.0, 0.04, 0.0), (1.0, 0.08, 0.55))] +
        goods_grid("Goods", latest[1], latest[2], 0.85, 0.4, 4, 2, 0.08))
    parts.append(crate)
    if stage >= 2:
        parts.append(box("Glass", COLORS["glass"], (-COUNTER_GAP_X, height + 0.25, 0.0), (0.9, 0.4, 0.5)))
    if stage >= 3:
        # Hung over the employees' side, so they do not cover the customers' heads.
        for index, x in enumerate((-2.4, 0.0, 2.4)):
            parts.append(shape("Lamp_%d" % index, "sphere", COLORS["lamp"], (x, 2.1, 0.6), (0.24, 0.2, 0.24),
                               emissive=True))
            parts.append(box("Cord_%d" % index, COLORS["dark"], (x, 2.55, 0.6), (0.02, 0.8, 0.02)))
    return node("Counter", (0.0, 0.0, COUNTER_Z), children=parts)


def awning(accent, stripes=8):
    width = SHELF_SPAN + 0.4
    step = width / stripes
    return node("Awning", (0.0, 2.05, SHELF_Z - 0.35), (20.0, 0.0, 0.0), children=[
        box("Stripe_%d" % index, accent if index % 2 == 0 else COLORS["white"],
            (-width / 2 + step * (index + 0.5), 0.0, 0.0), (step, 0.05, 0.8)) for index in range(stripes)])


def shop_floor(accent, tint):
    return node("Floor", children=[
        paving("Rug", tint, 0.0, 0.0, SHOP_HALF_WIDTH * 2, SHOP_HALF_DEPTH * 2, top=0.035),
        decal("EdgeFront", accent, 0.0, -SHOP_HALF_DEPTH + 0.06, SHOP_HALF_WIDTH * 2, 0.12, 0.045),
        decal("EdgeBack", accent, 0.0, SHOP_HALF_DEPTH - 0.06, SHOP_HALF_WIDTH * 2, 0.12, 0.045),
        decal("EdgeLeft", accent, -SHOP_HALF_WIDTH + 0.06, 0.0, 0.12, SHOP_HALF_DEPTH * 2, 0.045),
        decal("EdgeRight", accent, SHOP_HALF_WIDTH - 0.06, 0.0, 0.12, SHOP_HALF_DEPTH * 2, 0.045),
    ])


def shop_title(title, key, accent):
    """The shop's name on a board over its bins, leaning back towards the camera."""
    board_width, board_height = SHOP_TITLE_BOARD
    post_height = TITLE_HEIGHT - BACK_PANEL_HEIGHT
    post_x = board_width / 2 - 0.4
    title_label = node("ShopTitle", (0.0, 0.0, -0.07),
                       components=sign_label(title, key, SHOP_TITLE_SIZE, board_width))
    return node("TitleBoard", (SHOP_TITLE_X, TITLE_HEIGHT, SHELF_Z + BIN_DEPTH / 2 + 0.05), children=[
        box("PostLeft", COLORS["wood_dark"], (-post_x, -post_height / 2, 0.0), (0.08, post_height, 0.08)),
        box("PostRight", COLORS["wood_dark"], (post_x, -post_height / 2, 0.0), (0.08, post_height, 0.08)),
        node("Face", rotation=SIGN_TILT, children=[
            box("Board", accent, (0.0, 0.0, 0.0), (board_width, board_height, 0.1)), title_label]),
    ])


def employees(accent):
    places = []
    for index, x in enumerate(EMPLOYEE_XS):
        controller = {"type": "EmployeeController", "Index": index, "isCheckoutEmployee": False}
        places.append(node("employee_%d" % (index + 1), (x, 0.0, EMPLOYEE_Z), FACING_SOUTH, components=[controller],
                           children=[clerk(index, accent)], active=index == 0))
    return places


def shop_stage(stem, stage, shop_id):
    title, accent, tint, products = SHOP_LOOKS[shop_id]
    shop_name = os.path.basename(stem) + "_%d" % stage
    customers = [point("Customer_%d" % (index + 1), (x, 0.0, CUSTOMER_Z)) for index, x in enumerate(EMPLOYEE_XS)]
    manager = node("manager_pos", MANAGER_POINT, FACING_SOUTH, active=False, children=[manager_figure("Manager")])
    booster = node("FX_BoosterCashier", (0.0, 1.0, COUNTER_Z),
                   components=[particles(COLORS["gold_light"], "continuous", 20, 0.8, 1.5, 0.16, 50.0)])
    model = {"type": "GeneratorModel", "offetQueuePos": list(QUEUE_STEP),
             "employees": [ref("employee_%d" % (index + 1)) for index in range(len(EMPLOYEE_XS))],
             "pointCustomer": [ref("Customer_%d" % (index + 1)) for index in range(len(EMPLOYEE_XS))],
             "manager": ref("manager_pos"), "boostParticle": ref("FX_BoosterCashier"),
             "_shopTitle": ref("TitleBoard/Face/ShopTitle")}
    children = [shop_floor(accent, tint), counter(accent, products, stage), shelves(products, stage, accent)]
    if stage >= 4:
        children.append(awning(accent))
    if stage >= 5:
        children += [plant("PlantLeft", (-SHOP_HALF_WIDTH + 0.35, 0.0, SHELF_Z)),
                     plant("PlantRight", (SHOP_HALF_WIDTH - 0.35, 0.0, SHELF_Z))]
    if stage >= 6:
        children.append(shape("Star", "sphere", COLORS["gold_light"],
                              (SHOP_TITLE_X + SHOP_TITLE_BOARD[0] / 2 - 0.3, TITLE_HEIGHT + 0.45, SHELF_Z + 0.3),
                              (0.3, 0.3, 0.1), emissive=True))
    children += [shop_title(title, shop_id, accent)] + employees(accent) + customers + [manager, booster]
    collider = box_collider((0.0, 0.8, 0.0), (SHOP_HALF_WIDTH * 2, 1.6, SHOP_HALF_DEPTH * 2))
    return node(shop_name, layer="Gameplay", components=[model, select_controller("ZONE"), collider],
                children=children)


def checkout_stage(stem, stage):
    color, belt, pole, canopy = CHECKOUT_LOOKS[stage - 1]
    name = os.path.basename(stem) + "_%d" % stage
    badge = box("Badge", COLORS["gold"], (0.1, 0.7, 0.13), (0.08, 0.06, 0.02))
    # Faces the customers' lane.
    cashier = node("Cashier", CASHIER, (0.0, -90.0, 0.0),
                   components=[{"type": "EmployeeController", "Index": 0, "isCheckoutEmployee": True}],
                   children=[person("Figure", CASHIER_LOOK, extras=[badge])])
    parts = [
        point("StartQueue", (0.0, 0.0, 0.0)),
        solid("Counter", color, (0.55, 0.4, -0.2), (0.6, 0.8, 1.6)),
        box("CounterTop", COLORS["wall"], (0.55, 0.82, -0.2), (0.66, 0.04, 1.66)),
        box("Register", COLORS["dark"], (0.6, 1.0, -0.75), (0.36, 0.3, 0.3)),
        box("Screen", COLORS["screen"], (0.6, 1.08, -0.59), (0.26, 0.14, 0.02), emissive=True),
        # Not an obstacle: the lane beside the counter is too narrow to keep a walker's clearance.
        box("Rail", COLORS["metal"], (-0.45, 0.45, -0.2), (0.05, 0.9, 1.6)),
        cashier,
        node("FX_BoosterCashier", (CASHIER[0], 1.3, CASHIER[2]),
             components=[particles(COLORS["gold_light"], "continuous", 16, 0.7, 1.4, 0.14, 50.0)]),
    ]
    if belt:
        parts.append(box("Belt", COLORS["dark"], (0.5, 0.85, 0.2), (0.4, 0.03, 0.8)))
        parts.append(box("CardReader", COLORS["metal"], (0.3, 0.95, -0.45), (0.12, 0.16, 0.1)))
    if pole:
        parts.append(box("Pole", COLORS["metal"], (0.85, 1.2, -1.0), (0.06, 2.4, 0.06)))
        parts.append(shape("Light", "cylinder", COLORS["lamp"], (0.85, 2.45, -1.0), (0.3, 0.14, 0.3), emissive=True))
        parts.append(box("CandyRack", COLORS["wall_accent"], (0.55, 0.5, 0.78), (0.5, 1.0, 0.3)))
    if canopy:
        parts.append(box("Canopy", COLORS["gold"], (CASHIER[0] - 0.2, 2.3, CASHIER[2]), (1.0, 0.08, 1.4)))
        parts.append(box("CanopyPost", COLORS["metal"], (CASHIER[0] + 0.25, 1.15, CASHIER[2] + 0.6),
                         (0.06, 2.3, 0.06)))
    model = {"type": "CheckoutModel", "employees": ref("Cashier"), "_employee": ref("Cashier"),
             "startQueue": ref("StartQueue"), "boostParticle": ref("FX_BoosterCashier"),
             "offsetQueuePos": list(CHECKOUT_STEP)}
    collider = box_collider((0.45, 0.6, -0.2), (1.9, 1.2, 2.0))
    return node(name, layer="Gameplay", components=[model, select_controller("CHECKOUT"), collider],
                children=parts)


# ---------------------------------------------------------------------------------------
# Greenery, lamps and small props
# ---------------------------------------------------------------------------------------


def scaled(values, scale):
    return tuple(value * scale for value in values)


def tree(name, position, scale=1.0, blossom=False):
    crown = COLORS["blossom"] if blossom else COLORS["leaf"]
    crown_top = COLORS["blossom_dark"] if blossom else COLORS["leaf_dark"]
    return node(name, position, children=[
        shape("Trunk", "cylinder", COLORS["trunk"], scaled((0.0, 0.5, 0.0), scale), scaled((0.2, 1.0, 0.2), scale)),
        shape("Crown", "sphere", crown, scaled((0.0, 1.35, 0.0), scale), scaled((1.2, 1.1, 1.2), scale)),
        shape("CrownTop", "sphere", crown_top, scaled((0.15, 1.85, 0.1), scale), scaled((0.7, 0.6, 0.7), scale)),
    ])


def pine(name, position, scale=1.0):
    return node(name, position, children=[
        shape("Trunk", "cylinder", COLORS["trunk"], scaled((0.0, 0.3, 0.0), scale), scaled((0.18, 0.6, 0.18), scale)),
        shape("Lower", "cone", COLORS["leaf_dark"], scaled((0.0, 1.0, 0.0), scale), scaled((1.1, 1.2, 1.1), scale)),
        shape("Upper", "cone", COLORS["leaf"], scaled((0.0, 1.65, 0.0), scale), scaled((0.8, 1.0, 0.8), scale)),
    ])


def bush(name, position, size=0.7):
    return shape(name, "sphere", COLORS["hedge"], offset(position, (0.0, size * 0.35, 0.0)), (size, size * 0.7, size))


def plant(name, position):
    return node(name, position, children=[
        shape("Pot", "cylinder", COLORS["wall_accent"], (0.0, 0.18, 0.0), (0.36, 0.36, 0.36)),
        shape("Leaves", "sphere", COLORS["leaf"], (0.0, 0.6, 0.0), (0.55, 0.6, 0.55)),
    ])


def lamp(name, position, height=3.2):
    return node(name, position, children=[
        shape("Pole", "cylinder", COLORS["dark"], (0.0, height / 2, 0.0), (0.1, height, 0.1)),
        shape("Bulb", "sphere", COLORS["lamp"], (0.0, height + 0.12, 0.0), (0.34, 0.3, 0.34), emissive=True),
        shape("Hood", "cone", COLORS["dark"], (0.0, height + 0.33, 0.0), (0.5, 0.18, 0.5)),
    ])


def hedge(name, x, z, size_x, size_z):
    return box(name, COLORS["hedge"], (x, 0.35, z), (size_x, 0.7, size_z))


def traffic_cone(name, position):
    return node(name, position, children=[
        shape("Cone", "cone", COLORS["cone"], (0.0, 0.25, 0.0), (0.3, 0.5, 0.3)),
        box("Base", COLORS["cone"], (0.0, 0.02, 0.0), (0.36, 0.04, 0.36)),
        shape("Band", "cylinder", COLORS["white"], (0.0, 0.28, 0.0), (0.19, 0.06, 0.19)),
    ])


def bench(name, position, rotation=None):
    return node(name, position, rotation, children=[
        box("Seat", COLORS["wood"], (0.0, 0.42, 0.0), (1.5, 0.07, 0.45)),
        box("Back", COLORS["wood"], (0.0, 0.7, 0.2), (1.5, 0.4, 0.06)),
        box("LegLeft", COLORS["dark"], (-0.6, 0.2, 0.0), (0.06, 0.4, 0.4)),
        box("LegRight", COLORS["dark"], (0.6, 0.2, 0.0), (0.06, 0.4, 0.4)),
    ])


def flower_bed(name, x, z, size_x, size_z, colors=("#ff6b6b", "#ffd166", "#c77dff")):
    flowers = []
    columns = max(1, int(size_x / 0.45))
    rows = max(1, int(size_z / 0.45))
    for row in range(rows):
        for column in range(columns):
            flowers.append(shape("Flower_%d_%d" % (row, column), "sphere", colors[(row + column) % len(colors)],
                                 (-size_x / 2 + (column + 0.5) * size_x / columns, 0.28,
                                  -size_z / 2 + (row + 0.5) * size_z / rows), (0.2, 0.16, 0.2)))
    return node(name, (x, 0.0, z), children=[
        box("Soil", COLORS["soil"], (0.0, 0.1, 0.0), (size_x, 0.2, size_z)),
        box("Rim", COLORS["curb"], (0.0, 0.05, 0.0), (size_x + 0.16, 0.1, size_z + 0.16))] + flowers)


# ---------------------------------------------------------------------------------------
# The parking lot
# ---------------------------------------------------------------------------------------


def row_z(row):
    return NEAREST_ROW_Z - SLOT_WIDTH * row


def slot_side(slot_index):
    # Even slots on the west side of the aisle, odd on the east, row by row.
    return -1 if slot_index % SLOTS_PER_ROW == 0 else 1


def slots_in_lanes(level, levels):
    """How many slots each lane has at a level. Slot pairs (one row of one lane) are added
    row by row across the lanes, so a level only ever appends slots to the level below."""
    pair_count = len(LANE_XS) * SLOT_ROWS
    first = 2
    if levels == 1:
        pairs = pair_count
    else:
        pairs = first + round((pair_count - first) * (level - 1) / (levels - 1))
    counts = [0] * len(LANE_XS)
    for pair in range(pairs):
        counts[pair % len(LANE_XS)] += SLOTS_PER_ROW
    return [count for count in counts if count > 0]


def parking_slot(slot_index):
    """A bay beside a lane's aisle, in lane coordinates (the aisle runs along x = 0)."""
    side = slot_side(slot_index)
    z = row_z(slot_index // SLOTS_PER_ROW)
    parked_x = side * PARKED_OFFSET
    # Cars drive in nose first, so they stand facing away from the aisle.
    yaw = 90.0 if side > 0 else -90.0
    line_x = side * (SLOT_DEPTH / 2 - 0.05)
    return node("Slot_%d" % slot_index, (parked_x, 0.0, z), components=[{"type": "ParkingSlot"}], children=[
        point("IN", (-parked_x, 0.0, 0.0)),
        point("PARKED", (0.0, 0.0, 0.0), (0.0, yaw, 0.0)),
        point("OUT", (-parked_x, 0.0, 0.0)),
        point("WalkPoint", (side * WALK_POINT_OFFSET - parked_x, 0.0, 0.0)),
        paving("Bay", COLORS["asphalt_cell"], 0.0, 0.0, SLOT_DEPTH, SLOT_WIDTH, top=0.03),
        decal("LineNorth", COLORS["line"], 0.0, SLOT_WIDTH / 2 - 0.04, SLOT_DEPTH, 0.07),
        decal("LineSouth", COLORS["line"], 0.0, -SLOT_WIDTH / 2 + 0.04, SLOT_DEPTH, 0.07),
        box("WheelStop", COLORS["line_yellow"], (line_x, 0.07, 0.0), (0.14, 0.1, 1.0)),
    ])


def lane_walkway(lane_x):
    plaza_x = WALKWAY_PLAZA_X if lane_x > 0 else -WALKWAY_PLAZA_X
    # Child 0 is nearest the market: customers walk 2, 1, 0 in and 0, 1, 2 back.
    points = [(plaza_x, WALKWAY_PLAZA_Z), (lane_x, WALKWAY_CROSSED_Z), (lane_x, WALKWAY_AISLE_END_Z)]
    return node("Walkway", components=[{"type": "ParkingLaneWalkway"}], children=[
        point("Point_%d" % index, (x - lane_x, 0.0, z)) for index, (x, z) in enumerate(points)])


def parking_lane(index, slot_count):
    lane_x = LANE_XS[index]
    return node("Lane_%d" % index, (lane_x, 0.0, 0.0), components=[{"type": "ParkingLane"}], children=[
        point("IN", (0.0, 0.0, FEEDER_Z)),
        point("OUT", (0.0, 0.0, BACK_STREET_Z)),
        lane_walkway(lane_x),
        paving("Aisle", COLORS["asphalt"], 0.0, (FEEDER_Z + BACK_STREET_Z) / 2, AISLE_WIDTH,
                   BACK_STREET_Z - FEEDER_Z),
        # One-way: cars drive up the aisle from the feeder to the back street.
        decal("ArrowStem", COLORS["line"], 0.0, 12.0, 0.14, 1.4),
        decal("ArrowLeft", COLORS["line"], -0.17, 12.62, 0.14, 0.55, rotation=(0.0, 45.0, 0.0)),
        decal("ArrowRight", COLORS["line"], 0.17, 12.62, 0.14, 0.55, rotation=(0.0, -45.0, 0.0)),
    ] + [parking_slot(slot) for slot in range(slot_count)])


def empty_bays(counts):
    """Grass where later levels will paint more bays."""
    cells = []
    for lane, lane_x in enumerate(LANE_XS):
        built = counts[lane] if lane < len(counts) else 0
        for slot in range(built, SLOT_ROWS * SLOTS_PER_ROW):
            x = lane_x + slot_side(slot) * PARKED_OFFSET
            z = row_z(slot // SLOTS_PER_ROW)
            cells.append(paving("Grass_%d_%d" % (lane, slot), COLORS["grass_dark"], x, z, SLOT_DEPTH - 0.1,
                                    SLOT_WIDTH - 0.1, top=0.03))
            if slot % 3 == 0:
                cells.append(bush("Bush_%d_%d" % (lane, slot), (x, 0.0, z), 0.55))
    return node("EmptyBays", children=cells)


def lot_ground():
    feeder_west = LOT_WEST
    feeder_east = LANE_XS[-1] + AISLE_WIDTH / 2
    back_west = LANE_XS[0] - AISLE_WIDTH / 2
    back_north = BACK_STREET_Z + STREET_WIDTH / 2
    verge_west = ENTRY_X + DRIVEWAY_WIDTH / 2
    verge_east = EXIT_X - DRIVEWAY_WIDTH / 2
    parts = [
        paving("Verge", COLORS["asphalt_cell"], (verge_west + verge_east) / 2,
                   (LOT_SOUTH + FEEDER_Z - STREET_WIDTH / 2) / 2, verge_east - verge_west,
                   FEEDER_Z - STREET_WIDTH / 2 - LOT_SOUTH),
        paving("Feeder", COLORS["asphalt"], (feeder_west + feeder_east) / 2, FEEDER_Z,
                   feeder_east - feeder_west, STREET_WIDTH),
        paving("BackStreet", COLORS["asphalt"], (back_west + LOT_EAST) / 2, BACK_STREET_Z,
                   LOT_EAST - back_west, STREET_WIDTH),
        paving("EntryDriveway", COLORS["asphalt"], ENTRY_X, (LOT_SOUTH + FEEDER_Z) / 2, DRIVEWAY_WIDTH,
                   FEEDER_Z - LOT_SOUTH),
        paving("ExitDriveway", COLORS["asphalt"], EXIT_X, (LOT_SOUTH + back_north) / 2, DRIVEWAY_WIDTH,
                   back_north - LOT_SOUTH),
        paving("CentralStrip", COLORS["grass"], 0.0, (FEEDER_Z + BACK_STREET_Z) / 2,
                   CENTRAL_STRIP_HALF_WIDTH * 2, BACK_STREET_Z - FEEDER_Z - STREET_WIDTH, top=0.06),
        paving("EastSidewalk", COLORS["sidewalk"], EAST_SIDEWALK_X, (LOT_SOUTH + LOT_NORTH) / 2,
                   SIDEWALK_WIDTH, LOT_NORTH - LOT_SOUTH, top=0.05),
        paving("WestSidewalk", COLORS["sidewalk"], -EAST_SIDEWALK_X, (LOT_SOUTH + LOT_NORTH) / 2,
                   SIDEWALK_WIDTH, LOT_NORTH - LOT_SOUTH, top=0.05),
    ]
    return node("Ground", children=parts)


def zebra(name, x, z, length, along_x):
    stripes = []
    count = int(length / 0.5)
    for index in range(count):
        position = -length / 2 + 0.25 + index * 0.5
        if along_x:
            stripes.append(decal("Stripe_%d" % index, COLORS["line"], x + position, z, 0.26, 1.2, 0.045))
        else:
            stripes.append(decal("Stripe_%d" % index, COLORS["line"], x, z + position, 1.2, 0.26, 0.045))
    return node(name, children=stripes)


def lot_markings():
    vip_stand = offset(VIP_POINT, VIP_STAND_OFFSET)
    parts = [zebra("Crossing_%d" % index, lane_x, BACK_STREET_Z, STREET_WIDTH, False)
             for index, lane_x in enumerate(LANE_XS)]
    parts += [
        decal("VipBay", COLORS["gold"], vip_stand[0], vip_stand[2], 2.8, 1.5, 0.035),
        decal("VipBayInner", COLORS["asphalt"], vip_stand[0], vip_stand[2], 2.5, 1.2, 0.04),
        shape("VipStar", "sphere", COLORS["gold_light"], (vip_stand[0] - 1.6, 0.05, vip_stand[2]),
              (0.3, 0.02, 0.3), emissive=True, shadows=False),
        decal("FeederLine", COLORS["line_yellow"], (LOT_WEST + LANE_XS[-1]) / 2, FEEDER_Z + STREET_WIDTH / 2 - 0.1,
              LANE_XS[-1] - LOT_WEST, 0.06),
    ]
    return node("Markings", children=parts)


def lot_greenery():
    parts = [
        hedge("HedgeWest", -LOT_HEDGE_X, (FEEDER_Z + STREET_WIDTH / 2 + LOT_NORTH) / 2, 0.5,
              LOT_NORTH - FEEDER_Z - STREET_WIDTH / 2 - 1.5),
        hedge("HedgeEast", LOT_HEDGE_X, (EAST_HEDGE_SOUTH_Z + LOT_NORTH) / 2 - 1.0, 0.5,
              LOT_NORTH - EAST_HEDGE_SOUTH_Z - 2.0),
    ]
    parts += [tree("StripTree_%d" % index, (0.0, 0.06, z), 0.8, blossom=index % 2 == 1)
              for index, z in enumerate((8.6, 12.8, 17.0))]
    parts += [lamp("Lamp_%d" % index, (x, 0.0, z)) for index, (x, z) in enumerate(
        ((-LOT_HEDGE_X, 4.0), (LOT_HEDGE_X + 0.5, 12.0), (0.0, 10.7), (0.0, 14.9), (-LOT_HEDGE_X, 19.0)))]
    return node("Greenery", children=parts)


def count_sign():
    return node("ParkingCountDisplayer", COUNT_SIGN, children=[
        box("PostLeft", COLORS["metal"], (-0.6, 1.1, 0.0), (0.1, 2.2, 0.1)),
        box("PostRight", COLORS["metal"], (0.6, 1.1, 0.0), (0.1, 2.2, 0.1)),
        node("Face", (0.0, 2.55, 0.0), SIGN_TILT, children=[
            box("Panel", COLORS["sign_blue"], (0.0, 0.0, 0.0), (1.9, 1.3, 0.1)),
            node("Letter", (-0.5, 0.0, -0.07), components=[text_label("P", 0.9, face_camera=False)]),
            node("Count", (0.35, 0.0, -0.07), components=[text_label("0", 0.6, COLORS["lamp"], face_camera=False)]),
        ]),
    ])


def parking_level(stem, level, levels):
    counts = slots_in_lanes(level, levels)
    name = os.path.basename(stem) + "_%d" % level
    spawn = (CAR_SPAWN_X, 0.0, SOUTH_LANE_Z)
    vip_stand = offset(VIP_POINT, VIP_STAND_OFFSET)
    facing_east = (0.0, 90.0, 0.0)
    queue = [node("Queue_%d" % index, (QUEUE_HEAD_X - QUEUE_SPACING * index, 0.0, SOUTH_LANE_Z), facing_east,
                  components=[{"type": "ParkingQueueSlot"}]) for index in range(QUEUE_SLOT_COUNT)]
    entry = [point("Entry_0", (ENTRY_X, 0.0, SOUTH_LANE_Z)), point("Entry_1", (ENTRY_X, 0.0, FEEDER_Z))]
    exit_points = [point("Exit_0", (EXIT_X, 0.0, BACK_STREET_Z)), point("Exit_1", (EXIT_X, 0.0, NORTH_LANE_Z))]
    footpath = lambda points: [point("Point_%d" % index, (x, 0.0, z)) for index, (x, z) in enumerate(points)]
    points = [
        point("CarSpawnPoint", spawn, facing_east),
        point("CarDespawnPoint", (EXIT_X + CAR_LEAVE_DISTANCE, 0.0, NORTH_LANE_Z)),
        node("EntryPath", children=entry),
        node("ExitPath", children=exit_points),
        point("BusPoint", BUS_STATION),
        node("OnFootEntryPath", children=footpath(BUS_FOOTPATH)),
        node("OnFootExitPath", children=footpath(reversed(BUS_FOOTPATH))),
        point("VipPoint", VIP_POINT),
        point("VipClientPoint", offset(vip_stand, (0.0, 0.0, 1.0))),
        node("QueueSlots", children=queue),
    ]
    lanes = node("Lanes", children=[parking_lane(index, count) for index, count in enumerate(counts)])
    props = [
        nest("staff/sanitation_worker", "SANITATIONWORKER", SANITATION_WORKER, FACING_SOUTH, active=False),
        count_sign(),
        node("ParkingManager", FEE_BOOTH, children=[
            paving("BoothPad", COLORS["curb"], 0.0, 0.0, 1.6, 1.8, top=0.08)]),
        point("Accident_site", ACCIDENT_SITE),
    ]
    model = {"type": "ParkingVisualModel", "CarSpawnPoint": ref("CarSpawnPoint"),
             "EntryPath": [ref("EntryPath/Entry_0"), ref("EntryPath/Entry_1")],
             "CarDespawnPoint": ref("CarDespawnPoint"),
             "ExitPath": [ref("ExitPath/Exit_0"), ref("ExitPath/Exit_1")],
             "BusPoint": ref("BusPoint"), "OnFootEntryPathContainer": ref("OnFootEntryPath"),
             "OnFootExitPathContainers": [ref("OnFootExitPath")], "VipPoint": ref("VipPoint"),
             "VipClientPoint": ref("VipClientPoint"), "UsageDisplayer": ref("ParkingCountDisplayer/Face/Count"),
             "_sanitationWorker": ref("SANITATIONWORKER"), "_parkingCountDisplayer": ref("ParkingCountDisplayer"),
             "_parkingManager": ref("ParkingManager"), "_accidentSite": ref("Accident_site")}
    lot_centre = ((LOT_WEST + LOT_EAST) / 2, 0.05, (LOT_SOUTH + LOT_NORTH) / 2)
    collider = box_collider(lot_centre, (LOT_EAST - LOT_WEST, 0.1, LOT_NORTH - LOT_SOUTH))
    children = [lot_ground(), lot_markings(), empty_bays(counts), lanes] + points + props + [lot_greenery()]
    return node(name, layer="Gameplay", components=[model, select_controller("PARKING"), collider], children=children)


# ---------------------------------------------------------------------------------------
# The market building
# ---------------------------------------------------------------------------------------


def shop_position(index):
    row, column = divmod(index, len(SHOP_COLUMN_XS))
    return (SHOP_COLUMN_XS[column], 0.0, SHOP_FIRST_ROW_Z + SHOP_ROW_PITCH * row)


def rows_for(shop_count):
    return math.ceil(shop_count / len(SHOP_COLUMN_XS))


def back_wall_z(rows):
    return SHOP_FIRST_ROW_Z + SHOP_HALF_DEPTH + SHOP_ROW_PITCH * (rows - 1) + BACK_WALL_GAP


def checkout_position(number):
    place = (number - 1) // 2
    if number % 2 == 1:
        return (CHECKOUT_EAST_FIRST_X + CHECKOUT_PITCH * place, 0.0, CHECKOUT_Z)
    return (CHECKOUT_WEST_FIRST_X - CHECKOUT_PITCH * place, 0.0, CHECKOUT_Z)


def walls(back_z):
    """Low walls at the front, so the checkouts show, and taller ones round the sides and back,
    each with a coloured trim along its top."""
    half = MARKET_HALF_WIDTH
    piece = half - DOOR_HALF_WIDTH
    piece_x = DOOR_HALF_WIDTH + piece / 2
    thick = WALL_THICKNESS
    trim = 0.12
    parts = []
    for side, name in ((-1, "West"), (1, "East")):
        parts += [
            solid("Front" + name, COLORS["wall"], (side * piece_x, FRONT_WALL_HEIGHT / 2, 0.0),
                  (piece, FRONT_WALL_HEIGHT, thick)),
            box("TrimFront" + name, COLORS["wall_accent"], (side * piece_x, FRONT_WALL_HEIGHT + 0.05, 0.0),
                (piece, 0.1, thick + 0.04)),
            solid(name, COLORS["wall"], (side * half, WALL_HEIGHT / 2, back_z / 2), (thick, WALL_HEIGHT, back_z)),
            box("Trim" + name, COLORS["wall_trim"], (side * half, WALL_HEIGHT + trim / 2, back_z / 2),
                (thick + 0.04, trim, back_z)),
        ]
    parts += [
        solid("Back", COLORS["wall"], (0.0, WALL_HEIGHT / 2, back_z), (half * 2 + thick, WALL_HEIGHT, thick)),
        box("TrimBack", COLORS["wall_trim"], (0.0, WALL_HEIGHT + trim / 2, back_z),
            (half * 2 + thick + 0.04, trim, thick + 0.04)),
    ]
    parts += [box("Pillar_%d" % index, COLORS["wall_trim"], (x, WALL_HEIGHT / 2, 0.0), (0.4, WALL_HEIGHT, 0.4))
              for index, x in enumerate((-half, -half / 2, half / 2, half))]
    return node("Walls", children=parts)


def market_floor(back_z):
    bands = []
    depth = back_z - WALL_THICKNESS / 2
    count = math.ceil(depth / FLOOR_BAND_DEPTH)
    for index in range(count):
        z0 = index * FLOOR_BAND_DEPTH
        z1 = min(depth, z0 + FLOOR_BAND_DEPTH)
        bands.append(walk_floor("Band_%d" % index, COLORS["floor"] if index % 2 == 0 else COLORS["floor_band"],
                                0.0, (z0 + z1) / 2, MARKET_HALF_WIDTH * 2, z1 - z0))
    return node("Floor", children=bands)


def door(title, title_key):
    return node("Entrance", children=[
        box("PostWest", COLORS["wall_trim"], (-DOOR_HALF_WIDTH - 0.15, 1.4, 0.0), (0.3, 2.8, 0.45)),
        box("PostEast", COLORS["wall_trim"], (DOOR_HALF_WIDTH + 0.15, 1.4, 0.0), (0.3, 2.8, 0.45)),
        box("Lintel", COLORS["wall_accent"], (0.0, 3.0, 0.0), (DOOR_HALF_WIDTH * 2 + 1.2, 0.7, 0.5)),
        box("GlassWest", COLORS["glass"], (-DOOR_HALF_WIDTH - 0.75, 1.2, 0.12), (1.2, 2.2, 0.05)),
        box("GlassEast", COLORS["glass"], (DOOR_HALF_WIDTH + 0.75, 1.2, 0.12), (1.2, 2.2, 0.05)),
        paving("Mat", COLORS["wall_trim"], 0.0, 0.4, DOOR_HALF_WIDTH * 2 - 0.4, 1.0, top=0.04),
        node("TitleBoard", (0.0, 3.75, 0.0), SIGN_TILT, children=[
            box("Board", COLORS["wall_accent"], (0.0, 0.0, 0.0), (MARKET_TITLE_BOARD_WIDTH, 0.95, 0.1)),
            node("MarketTitle", (0.0, 0.0, -0.07),
                 components=sign_label(title, title_key, 0.75, MARKET_TITLE_BOARD_WIDTH)),
        ]),
    ])


def checkout_signs():
    signs = []
    # Over the middle of the places on each side that get a checkout, seen from the camera.
    middle = (BUILT_CHECKOUTS_PER_SIDE - 1) / 2
    centre = (CHECKOUT_SPAN_X[0] + CHECKOUT_SPAN_X[1]) / 2
    for side, x in (("East", CHECKOUT_EAST_FIRST_X + CHECKOUT_PITCH * middle + centre),
                    ("West", CHECKOUT_WEST_FIRST_X - CHECKOUT_PITCH * middle + centre)):
        signs.append(node("CheckoutSign" + side, (x, 2.6, CHECKOUT_Z - 1.0), SIGN_TILT, children=[
            box("Panel", COLORS["wall_trim"], (0.0, 0.0, 0.0), (CHECKOUT_SIGN_WIDTH, 0.9, 0.08)),
            node("Text", (0.0, 0.0, -0.06),
                 components=sign_label("Checkout", "CHECKOUT", SIGN_TEXT_SIZE, CHECKOUT_SIGN_WIDTH)),
        ]))
    return signs


def carts(position):
    parts = []
    for index in range(3):
        z = index * 0.35
        parts += [
            box("Basket_%d" % index, COLORS["metal"], (0.0, 0.55, z), (0.5, 0.35, 0.7)),
            box("Handle_%d" % index, COLORS["wall_accent"], (0.0, 0.8, z - 0.38), (0.5, 0.05, 0.05)),
        ]
    parts += [shape("Wheel_%d" % index, "sphere", COLORS["tyre"], (x, 0.06, z), (0.1, 0.1, 0.1))
              for index, (x, z) in enumerate(((-0.2, -0.2), (0.2, -0.2), (-0.2, 1.0), (0.2, 1.0)))]
    return node("Carts", position, children=parts)


def office():
    width, height, depth = OFFICE_SIZE
    desk = node("Desk", (0.0, 0.0, 0.4), children=[
        box("Top", COLORS["wood"], (0.0, 0.75, 0.0), (1.4, 0.06, 0.7)),
        box("Front", COLORS["wood_dark"], (0.0, 0.4, -0.33), (1.4, 0.7, 0.04)),
        box("Laptop", COLORS["dark"], (0.2, 0.82, 0.05), (0.4, 0.04, 0.3)),
        box("Screen", COLORS["screen"], (0.2, 0.98, 0.2), (0.4, 0.28, 0.02), emissive=True),
    ])
    parts = [
        paving("Floor", "#f1e3c8", 0.0, 0.0, width, depth, top=0.04),
        solid("WallBack", COLORS["wall"], (0.0, height / 2, depth / 2), (width, height, 0.2)),
        solid("WallWest", COLORS["wall"], (-width / 2, height / 2, 0.0), (0.2, height, depth)),
        solid("WallFrontLow", COLORS["wall"], (0.0, 0.5, -depth / 2), (width, 1.0, 0.2)),
        box("Roof", COLORS["wall_trim"], (0.0, height + 0.08, 0.0), (width + 0.3, 0.16, depth + 0.3)),
        # Over the roof's front edge, leaning back like every sign, so the roof hides none of it.
        node("SignFace", (OFFICE_SIGN_X, height + 0.7, -depth / 2 - 0.25), SIGN_TILT, children=[
            box("Sign", COLORS["gold"], (0.0, 0.0, 0.0), (OFFICE_SIGN_WIDTH, 0.9, 0.08)),
            node("SignText", (0.0, 0.0, -0.06), components=sign_label(
                "Office", "OFFICE", SIGN_TEXT_SIZE, OFFICE_SIGN_WIDTH, COLORS["dark"], "#00000000")),
        ]),
        desk,
        manager_figure("Manager", (0.0, 0.0, 1.05), FACING_SOUTH),
        plant("Plant", (-width / 2 + 0.45, 0.0, depth / 2 - 0.45)),
        box("Safe", COLORS["dark"], (width / 2 - 0.45, 0.35, depth / 2 - 0.45), (0.6, 0.7, 0.5)),
    ]
    return node("Office", OFFICE, layer="Gameplay",
                components=[select_controller("OFFICE"), box_collider((0.0, height / 2, 0.0), OFFICE_SIZE)],
                children=parts)


def plot_sign(shop_id):
    """The easel on a building plot: the shop to come and its price, or "Coming soon" for a later one."""
    width, height = PLOT_SIGN
    if shop_id is None:
        lines = [node("Text", (0.0, 0.0, -0.06),
                      components=sign_label("Coming soon", "COMING_SOON", SIGN_TEXT_SIZE, width, COLORS["dark"], "#00000000"))]
    else:
        lines = [
            node("Title", (0.0, height / 4, -0.06),
                 components=sign_label(SHOP_LOOKS[shop_id][0], shop_id, 0.7, width, COLORS["dark"], "#00000000")),
            node("Price", (0.0, -height / 4, -0.06),
                 components=[text_label("0", SIGN_TEXT_SIZE, COLORS["gold_light"], face_camera=False,
                                        width=round(width - 2 * SIGN_PADDING, 3)), {"type": "NextShopPrice"}]),
        ]
    return node("Easel", PLOT_SIGN_POINT, children=[
        box("Leg", COLORS["wood_dark"], (0.0, 0.5, 0.25), (0.1, 1.0, 0.1), (15.0, 0.0, 0.0)),
        node("Face", (0.0, 0.6 + height / 2, 0.0), PLOT_SIGN_TILT, children=[
            box("Board", COLORS["tape"], (0.0, 0.0, 0.0), (width, height, 0.06))] + lines),
    ])


def next_shop_plot(index, inside, shop_id=None, name="NextShopPlot"):
    """A place for a shop to come: taped-off floor inside the walls, a fenced dirt lot behind them. The
    next shop's plot names it and its price (`shop_id`); a later one's says it is coming."""
    x, _, z = shop_position(index)
    half_x = SHOP_HALF_WIDTH - 0.2
    half_z = SHOP_HALF_DEPTH - 0.2
    parts = []
    sides = (-1, 1)
    if inside:
        parts += [decal("Tape_%d" % side, COLORS["tape"], 0.0, side * half_z, half_x * 2, 0.1, 0.05) for side in sides]
        parts += [decal("TapeSide_%d" % side, COLORS["tape"], side * half_x, 0.0, 0.1, half_z * 2, 0.05)
                  for side in sides]
    else:
        parts.append(paving("Dirt", COLORS["soil"], 0.0, 0.0, half_x * 2, half_z * 2, top=0.03))
        parts += [box("Rail_%d" % side, COLORS["wall_accent"], (0.0, 0.55, side * half_z), (half_x * 2, 0.08, 0.06))
                  for side in sides]
        parts += [box("Post_%d_%d" % (column, side), COLORS["white"], (half_x * (column / 2 - 1), 0.35, side * half_z),
                      (0.08, 0.7, 0.08)) for column in range(5) for side in sides]
    parts += [traffic_cone("Cone_%d" % corner, (sx * (half_x - 0.3), 0.0, sz * (half_z - 0.3)))
              for corner, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    parts.append(plot_sign(shop_id))
    return node(name, (x, 0.0, z), children=parts)


def market_stage(stage, shop_ids):
    built = min(stage, len(shop_ids))
    rows = rows_for(built)
    back_z = back_wall_z(rows)
    zone_points = [point("pos_" + shop_id.lower(), shop_position(index))
                   for index, shop_id in enumerate(shop_ids[:built + 1])]
    checkout_points = [point("pos_checkout%d" % number, checkout_position(number))
                       for number in range(1, CHECKOUT_PLACES + 1)]
    specials = [
        node("Usher", USHER, FACING_SOUTH, children=[nest("staff/usher", "Figure")], active=False),
        node("Cleaner", CLEANER, FACING_SOUTH, children=[nest("staff/cleaner", "Figure")], active=False),
        office(),
    ]
    specials += [nest(template, name, position, FACING_SOUTH) for name, template, position in VENDING_MACHINES]
    anchors = [
        point("Door", DOOR_POINT),
        point("WaitZone", (0.0, 0.0, HALL_DEPTH - 2.5)),
        point("CheckoutWaitZone", (0.0, 0.0, CHECKOUT_Z + 2.0)),
        point("GeneralManager", offset(OFFICE, (1.0, 0.0, 3.0))),
        node("VipGems", children=[point("Point_%d" % index, offset(OFFICE, (1.5 * index - 1.5, 0.0, -3.2)))
                                  for index in range(VIP_GEM_POINTS)]),
    ]
    children = [market_floor(back_z), walls(back_z), door("Supermarket", "SUPERMARKET")] + checkout_signs()
    children += [carts((MARKET_HALF_WIDTH - 0.8, 0.0, 0.9)),
                 plant("PlantWest", (-DOOR_HALF_WIDTH - 0.7, 0.0, -0.7)),
                 plant("PlantEast", (DOOR_HALF_WIDTH + 0.7, 0.0, -0.7))]
    if built < len(shop_ids):
        children.append(next_shop_plot(built, rows_for(built + 1) == rows, shop_ids[built]))
        # The next shop opens a new row: the rest of that row waits beside it.
        for later in range(built + 1, min(len(shop_ids), rows_for(built + 1) * len(SHOP_COLUMN_XS))):
            children.append(next_shop_plot(later, False, name="LaterShopPlot_%d" % later))
    children += zone_points + checkout_points + specials + anchors
    model = {"type": "MarketVisualModel", "_marketTitle": ref("Entrance/TitleBoard/MarketTitle"), "exit": ref("Door"),
             "waitZone": ref("WaitZone"), "checkoutWaitZone": ref("CheckoutWaitZone"),
             "pointsVIPGems": [ref("VipGems/Point_%d" % index) for index in range(VIP_GEM_POINTS)],
             "pointsVIPShops": [ref("pos_" + shop_id.lower()) for shop_id in shop_ids[:built]],
             "generalManager": ref("GeneralManager")}
    return node("market_lvl_%d" % stage, components=[model], children=children)


# ---------------------------------------------------------------------------------------
# The "MarketView" decoration scene (world coordinates)
# ---------------------------------------------------------------------------------------


def roads():
    length = ROAD_EAST_END - ROAD_WEST_END
    centre_x = (ROAD_WEST_END + ROAD_EAST_END) / 2
    dashes = [decal("Dash_%d" % index, COLORS["line"], ROAD_WEST_END + 2.0 + index * 4.0, 0.0, 2.0, 0.14, 0.035)
              for index in range(int(length / 4.0))]
    side_street_length = BUS_LANE_SOUTH_EDGE - BUS_START[2] + 20.0
    return node("Roads", children=[
        paving("MainRoad", COLORS["asphalt"], centre_x, (BUS_LANE_SOUTH_EDGE + ROAD_HALF_WIDTH) / 2, length,
                   ROAD_HALF_WIDTH - BUS_LANE_SOUTH_EDGE),
        decal("BusLaneLine", COLORS["line_yellow"], centre_x, -ROAD_HALF_WIDTH - 0.05, length, 0.12),
        decal("NorthEdge", COLORS["line"], centre_x, ROAD_HALF_WIDTH - 0.15, length, 0.1),
        node("CentreDashes", children=dashes),
        # Bus customers cross to the lot's east sidewalk here.
        zebra("CrossingEast", EAST_SIDEWALK_X, (BUS_LANE_SOUTH_EDGE + ROAD_HALF_WIDTH) / 2,
              ROAD_HALF_WIDTH - BUS_LANE_SOUTH_EDGE, False),
        node("BusLaneText", (BUS_STATION[0] - 6.0, 0.06, BUS_LANE_Z), (90.0, 0.0, 0.0),
             components=[text_label("BUS", 0.9, COLORS["line_yellow"], "#00000000", False)]),
        paving("SideStreet", COLORS["asphalt"], BUS_START[0], BUS_LANE_SOUTH_EDGE - side_street_length / 2,
                   3.0, side_street_length),
        paving("SouthSidewalk", COLORS["sidewalk"], centre_x, (SOUTH_SIDEWALK_EDGE + BUS_LANE_SOUTH_EDGE) / 2,
                   length, BUS_LANE_SOUTH_EDGE - SOUTH_SIDEWALK_EDGE, top=0.06),
    ])


def plaza():
    depth = MARKET_POSITION[2] - PLAZA_SOUTH
    band = depth / PLAZA_BANDS
    bands = [walk_floor("Band_%d" % index, COLORS["plaza"] if index % 2 == 0 else COLORS["plaza_band"], 0.0,
                        PLAZA_SOUTH + band * (index + 0.5), PLAZA_HALF_WIDTH * 2, band, top=0.05)
             for index in range(PLAZA_BANDS)]
    props = [bench("Bench_%d" % index, (x, 0.0, z), FACING_SOUTH) for index, (x, z) in enumerate(PLAZA_BENCHES)]
    props += [flower_bed("Flowers_%d" % index, x, z, *FLOWER_BED_SIZE)
              for index, (x, z) in enumerate(PLAZA_FLOWER_BEDS)]
    props += [lamp("Lamp_%d" % index, (x, 0.0, z), height) for index, (x, z, height) in enumerate(PLAZA_LAMPS)]
    return node("Plaza", children=bands + props)


def tree_spots(shop_count):
    spots = []
    for first_x, first_z, step_x, step_z, count, (wobble_x, wobble_z) in TREE_ROWS:
        spots += [(first_x + step_x * index + wobble_x * (index % 3), first_z + step_z * index + wobble_z * (index % 2))
                  for index in range(count)]
    first_x, gap, step_x, count, (_, wobble_z) = TREES_BEHIND_MARKET
    behind = MARKET_POSITION[2] + back_wall_z(rows_for(shop_count)) + gap
    spots += [(first_x + step_x * index, behind + wobble_z * (index % 2)) for index in range(count)]
    # Keep the side street and the research buildings' places clear.
    on_side_street = lambda x, z: abs(x - BUS_START[0]) < 3.0 and z < BUS_LANE_SOUTH_EDGE
    near_building = lambda x, z: any(math.hypot(x - spot[0], z - spot[2]) < BUILDING_CLEARANCE
                                     for spot in (POLICE_STATION, SCHOOL))
    return [(x, z) for x, z in spots if not on_side_street(x, z) and not near_building(x, z)]


def trees(shop_count):
    """Trees on the grass round the lot and the market; pines, round trees and a few in blossom."""
    result = []
    for index, (x, z) in enumerate(tree_spots(shop_count)):
        scale = 0.9 + 0.25 * ((index * 7) % 4) / 3
        if index % 3 == 0:
            result.append(pine("Pine_%d" % index, (x, 0.0, z), scale))
        else:
            result.append(tree("Tree_%d" % index, (x, 0.0, z), scale, blossom=index % 5 == 1))
    return node("Trees", children=result)


def road_lamps():
    first, last, spacing = ROAD_LAMPS
    xs = [first + spacing * index for index in range(int((last - first) / spacing) + 1)]
    # None in the mouths of the lot's driveways.
    xs = [x for x in xs if min(abs(x - ENTRY_X), abs(x - EXIT_X)) > DRIVEWAY_WIDTH]
    return node("RoadLamps", children=[lamp("Lamp_%d" % index, (x, 0.0, ROAD_HALF_WIDTH + 0.4))
                                       for index, x in enumerate(xs)])


def decoration_scene(shop_count):
    ground = (GROUND_SIZE, 0.1, GROUND_SIZE)
    return {"roots": [
        node("GroundColldier", (0.0, -0.05, 0.0), components=[box_collider((0.0, 0.0, 0.0), ground)]),
        node("Grass", scale=(GROUND_SIZE, 1.0, GROUND_SIZE), components=[mesh("plane", COLORS["grass"], shadows=False)]),
        roads(), plaza(), trees(shop_count), road_lamps(),
    ]}


# ---------------------------------------------------------------------------------------
# The random events
# ---------------------------------------------------------------------------------------


def crashed_car(name, color, position, heading):
    """A car with its bonnet crumpled up and smoke rising from it."""
    body = car_body("Body", color, 2.1, 1.05, 0.36, -0.1, True)
    crumple = box("Bonnet", color, (0.0, 0.72, 0.82), (0.98, 0.08, 0.5), (-24.0, 0.0, 8.0))
    smoke = node("Smoke", (0.0, 0.9, 0.9), components=[
        particles("#8d9199b0", "continuous", 5, 2.2, 0.9, 0.7, 18.0, play_on_awake=True)])
    return node(name, position, (0.0, heading, 0.0), children=[body, crumple, smoke])


def accident_template():
    cars = [crashed_car("Car_%d" % index, color, position, heading)
            for index, (color, position, heading) in enumerate(ACCIDENT_CARS)]
    cones = [traffic_cone("Cone_%d" % index, (x, 0.0, z)) for index, (x, z) in enumerate(ACCIDENT_CONES)]
    triangle = node("WarningTriangle", (0.0, 0.0, -3.4), children=[
        shape("Sign", "cone", COLORS["siren_red"], (0.0, 0.3, 0.0), (0.55, 0.5, 0.06), (-15.0, 0.0, 0.0)),
        shape("Face", "cone", COLORS["white"], (0.0, 0.3, -0.035), (0.3, 0.28, 0.02), (-15.0, 0.0, 0.0)),
    ])
    glass = [shape("Glass_%d" % index, "cube", COLORS["glass"], (0.35 * index - 0.5, 0.03, 0.1 * index), (0.12, 0.02, 0.08),
                   (0.0, 40.0 * index, 0.0), shadows=False) for index in range(4)]
    return node("CarAccident", children=cars + cones + [triangle] + glass, active=False)


def vending_error_template():
    """A broken machine's sign, in the machine's own frame: its front faces +z."""
    sign = node("Sign", (0.0, 2.9, 0.2), (-20.0, 0.0, 0.0), children=[
        shape("Disc", "cylinder", COLORS["siren_red"], (0.0, 0.0, 0.0), (1.0, 0.08, 1.0), (90.0, 0.0, 0.0), emissive=True),
        box("Bar", COLORS["white"], (0.0, 0.1, 0.06), (0.14, 0.46, 0.02), emissive=True),
        box("Dot", COLORS["white"], (0.0, -0.27, 0.06), (0.14, 0.14, 0.02), emissive=True),
        box("Pole", COLORS["metal"], (0.0, -0.7, -0.05), (0.06, 0.6, 0.06)),
    ])
    sparks = node("Sparks", (0.3, 1.1, 0.4), components=[
        particles("#ffe066", "continuous", 14, 0.4, 2.4, 0.1, 70.0, gravity=6.0, play_on_awake=True)])
    smoke = node("Smoke", (0.0, 1.95, 0.0), components=[
        particles("#5b606bb0", "continuous", 4, 2.0, 0.7, 0.5, 20.0, play_on_awake=True)])
    return node("VendingError", children=[sign, sparks, smoke], active=False)


def mouse_figure(name):
    """A grey mouse, cartoon-big so that it reads from above, facing +z; its origin is the height it runs at."""
    drop = -MOUSE_RUN_HEIGHT / MOUSE_SCALE
    return node(name, scale=(MOUSE_SCALE,) * 3, children=[
        shape("Body", "sphere", MOUSE_FUR, (0.0, drop + 0.12, 0.0), (0.26, 0.22, 0.4)),
        shape("Head", "sphere", MOUSE_FUR, (0.0, drop + 0.17, 0.22), (0.18, 0.16, 0.2)),
        shape("EarLeft", "sphere", "#f4a6b7", (-0.08, drop + 0.27, 0.2), (0.1, 0.1, 0.03)),
        shape("EarRight", "sphere", "#f4a6b7", (0.08, drop + 0.27, 0.2), (0.1, 0.1, 0.03)),
        shape("Nose", "sphere", "#f27c95", (0.0, drop + 0.16, 0.33), (0.04, 0.04, 0.04)),
        shape("EyeLeft", "sphere", COLORS["dark"], (-0.05, drop + 0.2, 0.29), (0.03, 0.03, 0.03)),
        shape("EyeRight", "sphere", COLORS["dark"], (0.05, drop + 0.2, 0.29), (0.03, 0.03, 0.03)),
        shape("Tail", "cylinder", "#c99aa5", (0.0, drop + 0.06, -0.34), (0.025, 0.3, 0.025), (-80.0, 0.0, 0.0)),
    ])


def bug_figure(name):
    """A fat fly with pale wings, facing +z."""
    return node(name, children=[
        shape("Body", "sphere", BUG_SHELL, (0.0, 0.0, 0.0), (0.16, 0.14, 0.22)),
        shape("Head", "sphere", COLORS["dark"], (0.0, 0.0, 0.12), (0.1, 0.1, 0.1)),
        shape("WingLeft", "sphere", "#d9ecf2", (-0.1, 0.07, -0.02), (0.16, 0.02, 0.1), (0.0, 0.0, 20.0), shadows=False),
        shape("WingRight", "sphere", "#d9ecf2", (0.1, 0.07, -0.02), (0.16, 0.02, 0.1), (0.0, 0.0, -20.0), shadows=False),
    ])


def event_effects_template():
    """Everything the random events show in the world, hidden until an event shows it."""
    mice = node("Mice", children=[mouse_figure("Mouse_%d" % index) for index in range(MOUSE_COUNT)], active=False)
    bugs = node("Bugs", children=[bug_figure("Bug_%d" % index) for index in range(BUG_COUNT)], active=False)
    cloud = node("GreenCloud", components=[
        particles("#8fd14f90", "continuous", 9, 2.6, 0.6, 1.5, 55.0, play_on_awake=True, area=(4.0, 0.2, 3.0))],
        active=False)
    # Falling: the emitter's up axis points at the ground.
    rain = node("Rain", RAIN_CENTRE, (180.0, 0.0, 0.0), components=[
        particles("#9fb8d8d0", "continuous", 420, 1.5, 15.0, 0.1, 3.0, area=RAIN_AREA)])
    # The full-screen rain, switched on and off by the event; any object could carry it.
    screen = node("RainScreen", components=[{"type": "ScreenEffect", "shader": "RainDrop"}])
    effect = {"type": "RandomEventEffect", "rainDropEffect": ref("RainScreen"), "rainParticle": ref("Rain"),
              "sunlight": ref("Sunlight"), "carAccident": ref("CarAccident"), "vendingErr": ref("VendingError"),
              "greenCloud": ref("GreenCloud"),
              "mouses": [ref("Mice/Mouse_%d" % index) for index in range(MOUSE_COUNT)],
              "bugs": [ref("Bugs/Bug_%d" % index) for index in range(BUG_COUNT)]}
    # The sun of the scene lives here because only the rain changes it.
    sun = node("Sunlight", components=[{"type": "Light"}])
    return node("event_effects", components=[effect],
                children=[accident_template(), vending_error_template(), mice, bugs, cloud, rain, screen, sun])


# ---------------------------------------------------------------------------------------
# Zones from the balance data
# ---------------------------------------------------------------------------------------


def read_zones(path):
    try:
        with open(path, encoding="utf-8") as file:
            data = json.load(file)
    except (OSError, ValueError) as error:
        sys.exit("make_world: cannot read the balance data %s: %s" % (path, error))
    shops, checkouts, parking = [], [], None
    for key, entry in data.items():
        record = entry["GeneratorModelType"]
        zone = (record["_id"], record["_visual_prefab"])
        if key == "PARKING":
            parking = zone + (len(record["_employee_price"]),)
        elif key.startswith("CHECKOUT"):
            checkouts.append(zone + (len(record["_bonus_level"]),))
        else:
            shops.append(zone + (len(record["_bonus_level"]),))
    if parking is None:
        sys.exit("make_world: the balance data has no PARKING record")
    return shops, checkouts, parking


def check_looks(shops, checkouts):
    for shop_id, _, stages in shops:
        if shop_id not in SHOP_LOOKS:
            sys.exit("make_world: shop %s has no entry in SHOP_LOOKS" % shop_id)
        if stages > len(SHOP_LOOKS[shop_id][3]):
            sys.exit("make_world: shop %s has %d products but SHOP_LOOKS colours only %d" %
                     (shop_id, stages, len(SHOP_LOOKS[shop_id][3])))
    for checkout_id, _, stages in checkouts:
        if stages > len(CHECKOUT_LOOKS):
            sys.exit("make_world: %s has %d stages but CHECKOUT_LOOKS only %d" %
                     (checkout_id, stages, len(CHECKOUT_LOOKS)))


def templates(shops, checkouts, parking):
    """Every template as (resource name below prefabs/, root node), in a fixed order."""
    shop_ids = [shop_id for shop_id, _, _ in shops]
    result = []
    for stage in range(1, len(shop_ids) + 1):
        result.append((PREFIX + "market/market_lvl_%d" % stage, market_stage(stage, shop_ids)))
    for shop_id, stem, stages in shops:
        for stage in range(1, stages + 1):
            result.append((PREFIX + "%s_%d" % (stem, stage), shop_stage(stem, stage, shop_id)))
    for stem, stages in sorted({(stem, stages) for _, stem, stages in checkouts}):
        for stage in range(1, stages + 1):
            result.append((PREFIX + "%s_%d" % (stem, stage), checkout_stage(stem, stage)))
    _, parking_stem, levels = parking
    for level in range(1, levels + 1):
        result.append((PREFIX + "%s_%d" % (parking_stem, level), parking_level(parking_stem, level, levels)))
    result += [
        (PREFIX + "car", car_template()),
        (PREFIX + "customer", customer_template()),
        (PREFIX + "vip_car", vip_car_template()),
        (PREFIX + "bus", bus_template()),
        (PREFIX + "fee_booth", fee_booth_template()),
        (PREFIX + "police_station", police_station_template()),
        (PREFIX + "school", school_template()),
        (PREFIX + "build_effect", build_effect_template()),
        (PREFIX + "money_feedback", money_feedback_template()),
        (PREFIX + "event_effects", event_effects_template()),
    ]
    result += [(PREFIX + "emoji/" + name, emoji_bubble_template(name, sprite)) for name, sprite in EMOJI_BUBBLES]
    result += [
        (PREFIX + "vending_machine_1", vending_machine_template("vending_machine_1", 1, "#e5484d")),
        (PREFIX + "vending_machine_2", vending_machine_template("vending_machine_2", 2, "#3b82c4")),
        (PREFIX + "staff/usher", usher_figure()),
        (PREFIX + "staff/cleaner", cleaner_figure()),
        (PREFIX + "staff/sanitation_worker", sanitation_worker_figure()),
    ]
    return result


# ---------------------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------------------


def encode(tree_node, depth):
    """One node per line with its children indented below, so a diff shows which part moved."""
    pad = "  " * depth
    own = {key: value for key, value in tree_node.items() if key != "children"}
    text = json.dumps(own, ensure_ascii=False, separators=(", ", ": "))
    if "children" not in tree_node:
        return pad + text
    inner = ",\n".join(encode(child, depth + 1) for child in tree_node["children"])
    return pad + text[:-1] + ', "children": [\n' + inner + "\n" + pad + "]}"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)


def differs(path, text):
    """Whether the file on disk is missing or holds other bytes than the tool would write."""
    try:
        with open(path, "r", encoding="utf-8", newline="") as file:
            return file.read() != text
    except FileNotFoundError:
        return True


def main():
    parser = argparse.ArgumentParser(description="Writes the market's world templates and decoration scene.")
    parser.add_argument("--data", default=DEFAULT_DATA, help="balance data to take the zones from")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if a committed file differs from what the tool writes")
    arguments = parser.parse_args()
    shops, checkouts, parking = read_zones(arguments.data)
    check_looks(shops, checkouts)
    written = templates(shops, checkouts, parking)
    outputs = [(os.path.join(PREFAB_FOLDER, name + ".json"), encode(root, 0) + "\n") for name, root in written]
    scene = decoration_scene(len(shops))
    roots = ",\n".join(encode(root, 1) for root in scene["roots"])
    outputs.append((os.path.join(SCENE_FOLDER, "MarketView.json"), '{"roots": [\n' + roots + "\n]}\n"))
    if arguments.check:
        stale = [path for path, text in outputs if differs(path, text)]
        for path in stale:
            print("make_world: %s differs from what the tool writes" % os.path.relpath(path, REPO))
        if stale:
            sys.exit("make_world: %d file(s) out of date; edit tools/make_world.py and run it" % len(stale))
        print("make_world: %d templates and the MarketView scene are up to date" % len(written))
        return
    for path, text in outputs:
        write(path, text)
    print("make_world: %d templates and the MarketView scene" % len(written))


if __name__ == "__main__":
    main()
