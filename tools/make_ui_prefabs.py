#!/usr/bin/env python3
"""Writes the interface templates of the game under assets/prefabs/ui/.

    python3 tools/make_ui_prefabs.py

Every menu is one template (ui/MainMenu, ui/SellingPointMenu, ui/WelcomeBackMenu, ...), the menu
manager's tree another (ui/UISystem, which nests the menus), and the pieces the code makes at
run time are templates of their own (ui/widgets/...). The widgets every menu shares (price
buttons, round icon buttons, bars, rows, labels with a rim) are the functions below, so a
change to a widget changes every menu alike. Sizes are in units of the 1080 x 1920 reference
canvas: tap targets at least 130 units, body text at least 30. References between objects
are written as paths from the template's root, which the functions work out from the tree.

Python's standard library only; running the tool twice gives the same bytes.
"""

import json
import os

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(REPO, "assets", "prefabs", "ui")

# The world's palette, and the two currencies' colours.
TEAL = "#2a9d8f"
TEAL_DARK = "#1d6f66"
BRICK = "#c8553d"
CREAM = "#fff8e7"
CREAM_DARK = "#f4e9d8"
GRASS = "#52b788"
INK = "#342638"
INK_SOFT = "#5c4a5e"
MONEY = "#ffd166"
GEM = "#8c7cf6"
WHITE = "#ffffff"
GREY_TEXT = "#8a8089"
RIM = "#342638e0"

WIDTH = 1080  # the column every menu lives in
MARGIN = 24  # between the column's edge and a panel
ROW_GAP = 14  # between two rows of a menu
TAP = 130  # the least side of anything tapped
BODY = 32  # body text
SMALL = 30  # the smallest text
HUD_HEIGHT = 236  # the HUD band along the top, which every menu leaves free


class Node:
    """One object of a template: name, rectangle, components and children."""

    def __init__(self, name, rect=None, components=None, active=None):
        self.name = name
        self.rect = rect
        self.components = list(components or [])
        self.children = []
        self.parent = None
        self.active = active
        self.prefab = None

    def add(self, *children):
        for child in children:
            child.parent = self
            self.children.append(child)
        return children[0] if len(children) == 1 else children

    def path(self):
        parts = []
        node = self
        while node.parent is not None:
            parts.append(node.name)
            node = node.parent
        return "/".join(reversed(parts))

    def to_json(self):
        out = {"name": self.name}
        if self.prefab:
            out["prefab"] = self.prefab
        if self.active is not None:
            out["active"] = self.active
        components = []
        if self.rect is not None:
            components.append(dict(type="RectTransform", **self.rect))
        for component in self.components:
            components.append({key: resolve(value) for key, value in component.items()})
        if components:
            out["components"] = components
        if self.children:
            out["children"] = [child.to_json() for child in self.children]
        return out


def ref(node):
    return ("ref", node)


def resolve(value):
    if isinstance(value, tuple) and value and value[0] == "ref":
        return {"ref": value[1].path()}
    if isinstance(value, list):
        return [resolve(item) for item in value]
    return value


def nested(name, prefab, active=None):
    node = Node(name, active=active)
    node.prefab = prefab
    return node


# --- rectangles -------------------------------------------------------------------------


def stretch(left=0, top=0, right=0, bottom=0):
    """Fills the parent, less the given insets."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(top + bottom)]}


def top_band(y, height, left=0, right=0):
    """A band across the parent, `y` below its top edge."""
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [(left - right) / 2, -y], "sizeDelta": [-(left + right), height]}


def bottom_band(y, height, left=0, right=0):
    """A band across the parent, `y` above its bottom edge."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
            "anchoredPosition": [(left - right) / 2, y], "sizeDelta": [-(left + right), height]}


def at(anchor, x, y, w, h, pivot=None):
    """A box pinned by its pivot (the anchor point unless given) at (x, y) from the anchor."""
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


LEFT = (0, 0.5)
RIGHT = (1, 0.5)
CENTER = (0.5, 0.5)
TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)
TOP = (0.5, 1)
BOTTOM = (0.5, 0)


# --- components -------------------------------------------------------------------------


def image(sprite=None, color=None, raycast=False):
    out = {"type": "Image"}
    if sprite:
        out["sprite"] = sprite
    if color:
        out["color"] = color
    out["raycastTarget"] = raycast
    return out


def label(text="", size=BODY, color=INK, align="center", valign="middle", wrap=False, outline=None, fit=False):
    """A label; with `fit`, a line too long for its box (a longer translation) is drawn smaller."""
    out = {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align,
           "verticalAlignment": valign}
    if wrap:
        out["wrap"] = True
    if fit:
        out["bestFit"] = True
        out["minFontSize"] = SMALL
    if outline:
        out["outline"] = outline
    return out


def localize(key, sheet="UI"):
    return {"type": "TextLocalize", "key": key, "sheet": sheet}


def group(alpha=1):
    return {"type": "CanvasGroup", "alpha": alpha}


# --- widgets ----------------------------------------------------------------------------


def text(name, rect, key=None, sheet="UI", **style):
    """A label; with a key, its text follows the language. A line shrinks to fit its box."""
    style.setdefault("fit", not style.get("wrap", False))
    components = [label(**style)]
    if key:
        components.append(localize(key, sheet))
    return Node(name, rect, components)


def number(name, rect, size, color=WHITE, align="center", value=""):
    """A number that reads over the world: bold with a dark rim."""
    return Node(name, rect, [label(value, size, color, align, outline=RIM, fit=True)])


def icon(name, rect, sprite, color=None):
    return Node(name, rect, [image(sprite, color)])


def panel(name, rect, sprite="panel", color=None, alpha=None):
    """A rounded panel (a nine-slice sprite with its soft shadow), fadeable when `alpha` is given."""
    components = [image(sprite, color, raycast=True)]
    if alpha is not None:
        components.append(group(alpha))
    return Node(name, rect, components)


def button(name, rect, sprite="button_green", repeatable=False, burst=True, color=None):
    """A pressable button: it shrinks while pressed and clicks on release."""
    node = Node(name, rect, [image(sprite, color, raycast=True), {"type": "Button"}])
    kind = "MarketRepeatableButton" if repeatable else "MarketButton"
    fields = {"type": kind, "_background": ref(node)}
    if burst:
        fx = node.add(Node("ClickFx", at(CENTER, 0, 0, 10, 10),
                           [{"type": "UiBurst", "sprite": "icon_coin", "count": 6, "distance": 110,
                             "duration": 0.35}]))
        fields["_onClickedFx"] = ref(fx)
    node.components.append(fields)
    return node


def icon_button(name, rect, sprite, background="button_blue"):
    """A square button with one icon on it."""
    node = button(name, rect, background, burst=False)
    side = min(rect["sizeDelta"]) * 0.62
    node.add(icon("Icon", at(CENTER, 0, 0, side, side), sprite))
    return node


def price_button(name, rect, currency="Normal", repeatable=False, caption_key=None):
    """The one primary action of a row: green, the price on it, grey when the player is short.

    Its guard (ButtonPriceReactive) shows the Normal face with the price, or the Max face once
    nothing is left to buy."""
    node = button(name, rect, "button_green", repeatable=repeatable)
    h = rect["sizeDelta"][1]
    normal = node.add(Node("Normal", stretch()))
    if caption_key:
        normal.add(text("Caption", top_band(10, 44, 16, 16), caption_key, size=SMALL, color=WHITE,
                        outline=RIM))
        price_rect = bottom_band(10, h - 60, 16, 16)
    else:
        price_rect = stretch(16, 8, 16, 8)
    coin = "icon_gems" if currency == "Premium" else "icon_coin"
    price_row = normal.add(Node("PriceRow", price_rect))
    price_row.add(icon("Coin", at(LEFT, 4, 0, 54, 54), coin))
    price = price_row.add(number("Price", stretch(64, 0, 0, 0), 44, align="center"))
    maximum = node.add(Node("Max", stretch(), active=False))
    maximum.add(text("Text", stretch(12, 8, 12, 8), "SHOP_MAX_LEVEL", size=BODY, color=WHITE, outline=RIM))
    node.components.append({"type": "ButtonPriceReactive", "_textPrice": ref(price), "button": ref(node),
                            "_normalArea": ref(normal), "_maxArea": ref(maximum), "_currency": currency,
                            "_shortSprite": "button_gray"})
    return node


def bar(name, rect, fill="bar_fill", fill_color=None, background_color=None):
    """A progress bar: a MarketSlider over an engine slider with its fill."""
    node = Node(name, rect, [image("bar_background", background_color)])
    fill_node = node.add(Node("Fill", stretch(), [image(fill, fill_color)]))
    node.components += [{"type": "Slider", "value": 0, "fillRect": ref(fill_node), "interactable": False},
                        {"type": "MarketSlider", "_fill": ref(fill_node)}]
    return node


def burst(name, rect, sprite, count=10, distance=180, duration=0.6):
    return Node(name, rect, [{"type": "UiBurst", "sprite": sprite, "count": count, "distance": distance,
                              "duration": duration}])


def stat(parent, name, x, y, sprite, w=330):
    """One figure of a shop: an icon and its value."""
    cell = parent.add(Node(name, at(TOP_LEFT, x, -y, w, 64)))
    cell.add(icon("Icon", at(LEFT, 0, 0, 56, 56), sprite))
    return cell.add(text("Value", stretch(66, 0, 0, 0), size=BODY, color=INK, align="left"))


def research_row_widget(area, displayer, sprite, bonus_sprite, bonus_format_key):
    """A research row: icon, level, title and description, bonus, progress and the price button."""
    research_row = area.add(Node("Row", stretch()))
    research_icon = research_row.add(icon("Icon", at(TOP_LEFT, 30, -26, 110, 110), sprite))
    level_area_node = research_row.add(panel("LevelArea", at(TOP_LEFT, 118, -104, 76, 60), "button_purple"))
    research_level = level_area_node.add(number("Level", stretch(), 36))
    research_title = research_row.add(text("Title", at(TOP_LEFT, 214, -18, 440, 84), size=34, color=INK,
                                           align="left", valign="top", wrap=True))
    research_description = research_row.add(text("Description", at(TOP_LEFT, 214, -104, 440, 112), size=SMALL,
                                                 color=INK_SOFT, align="left", valign="top", wrap=True))
    bonus_icon = research_row.add(icon("BonusIcon", at((0, 0), 30, 26, 56, 56), bonus_sprite))
    bonus_value = research_row.add(text("BonusValue", at((0, 0), 96, 26, 290, 56), size=BODY, color=TEAL_DARK,
                                        align="left"))
    research_slider = research_row.add(bar("Progress", at((0, 0), 400, 20, 240, 64), "bar_fill_stellar"))
    research_button = research_row.add(price_button("UpgradeButton", at(RIGHT, -22, 0, 356, 150),
                                                    caption_key="UI_LEVEL_UP"))
    research_row.components.append({
        "type": displayer, "_levelArea": ref(level_area_node), "_levelLabel": ref(research_level),
        "_titleLabel": ref(research_title), "_descriptionLabel": ref(research_description),
        "_icon": ref(research_icon), "_upgradeButton": ref(research_button), "_priceLabel": ref(research_button),
        "_progressSlider": ref(research_slider), "_bonusIcon": ref(bonus_icon), "_bonusValue": ref(bonus_value),
        "_bonusFormatKey": bonus_format_key, "_titleUnlockedColor": INK, "_titleLockedColor": GREY_TEXT,
        "_descriptionUnlockedColor": INK_SOFT, "_descriptionLockedColor": GREY_TEXT})
    return research_row


def find(node, path):
    """The descendant of `node` at `path` ("Normal/Caption")."""
    for name in path.split("/"):
        node = next(child for child in node.children if child.name == name)
    return node


def captioned_stat(parent, name, rect, sprite, caption_key):
    """A figure with its name above it (on two lines when long) and an icon beside: gives the value label and
    the icon."""
    cell = parent.add(Node(name, rect))
    figure = cell.add(icon("Icon", at((0, 0), 0, 0, 56, 56), sprite)) if sprite else None
    inset = 66 if sprite else 0
    caption_height = rect["sizeDelta"][1] - 40
    cell.add(text("Caption", top_band(0, caption_height, inset, 0), caption_key, size=SMALL, color=GREY_TEXT,
                  align="left", valign="bottom", wrap=caption_height > 40))
    value = cell.add(text("Value", bottom_band(0, 40, inset, 0), size=BODY, color=INK, align="left"))
    return value, figure


def write(name, root):
    path = os.path.join(OUT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(root.to_json(), out, indent=1, ensure_ascii=False)
        out.write("\n")


# --- the menus --------------------------------------------------------------------------


# A full menu's header band, and where its body starts below it.
HEADER_TOP = HUD_HEIGHT + 6
HEADER_HEIGHT = 150
BODY_TOP = HEADER_TOP + HEADER_HEIGHT + ROW_GAP


def menu_header(parent, title_key=None, title_sheet="UI"):
    """The header of a full menu: its title and the round close button, which is its back button."""
    header = parent.add(Node("Header", top_band(HEADER_TOP, HEADER_HEIGHT, MARGIN, MARGIN), [group(0)]))
    header.add(panel("Plate", stretch(), "panel_dark"))
    title = header.add(text("Title", stretch(40, 0, 190, 0), title_key, title_sheet, size=56, color=WHITE,
                            align="left", outline=RIM))
    back = header.add(icon_button("BackButton", at(RIGHT, -12, 0, TAP, TAP), "icon_close", "button_red"))
    return header, title, back


def level_card(parent, y, height, sprite, title_name, effect=None):
    """A menu's current-level card: the zone's picture framed, its level on a badge, its title and description.
    `effect` plays over the picture, under the badge."""
    area = parent.add(Node("CurrentLevel", top_band(y, height, MARGIN, MARGIN), [group(0)]))
    area.add(panel("Plate", stretch()))
    picture_frame = area.add(Node("Product", at(TOP_LEFT, 30, -30, 200, 200)))
    picture_frame.add(panel("Frame", stretch(), "panel_row"))
    picture = picture_frame.add(icon("Icon", stretch(18, 18, 18, 18), sprite))
    if effect is not None:
        picture_frame.add(effect)
    badge = picture_frame.add(panel("LevelBadge", at((1, 0), 22, -12, 110, 74, (1, 0)), "button_yellow"))
    level = badge.add(number("Level", stretch(), 42))
    title = area.add(text(title_name, at(TOP_LEFT, 256, -30, 750, 64), size=46, color=INK, align="left"))
    description = area.add(text("Description", at(TOP_LEFT, 256, -98, 750, 132), size=SMALL,
                                color=INK_SOFT, align="left", valign="top", wrap=True))
    return area, picture, level, title, description


def selling_point_menu():
    root = Node("SellingPointMenu", stretch())
    header, title, back = menu_header(root)

    y = BODY_TOP
    # The product on sale, its level and the shop's figures.
    product_fx = burst("LevelUpFx", at(CENTER, 0, 0, 10, 10), "icon_quality", 12, 170, 0.7)
    level_area, product_icon, level_label, product_title, description = level_card(
        root, y, 440, "fruit_0", "ProductTitle", product_fx)
    base_price = stat(level_area, "BasePrice", 30, 254, "icon_coin")
    multiplier = stat(level_area, "Multiplier", 370, 254, "icon_upgrade", 300)
    total_value = stat(level_area, "TotalValue", 690, 254, "icon_money", 320)
    clients = stat(level_area, "Clients", 30, 334, "icon_customers")
    processing = stat(level_area, "Processing", 370, 334, "icon_clock", 300)

    y += 440 + ROW_GAP
    # The level-up row: one level per tap, held it repeats.
    upgrade_area = root.add(Node("Upgrade", top_band(y, 210, MARGIN, MARGIN), [group(0)]))
    upgrade_area.add(panel("Plate", stretch(), "panel_row"))
    upgrade_title = upgrade_area.add(text("Title", at(TOP_LEFT, 34, -24, 600, 56), size=40, color=INK,
                                          align="left"))
    upgrade_description = upgrade_area.add(text("Description", at(TOP_LEFT, 34, -82, 600, 112), size=SMALL,
                                                color=INK_SOFT, align="left", valign="top", wrap=True))
    arrow = upgrade_area.add(Node("BlueArrow", at(RIGHT, -300, 60, 70, 70),
                                  [image("icon_upgrade", "#7fb8ff"), {"type": "UpgradeArrow"}]))
    upgrade_button = upgrade_area.add(price_button("UpgradeButton", at(RIGHT, -22, 0, 356, 150),
                                                   repeatable=True, caption_key="UI_LEVEL_UP"))
    upgrade_displayer = {"type": "SellingPointUpgradeDisplayer", "_upgradeButton": ref(upgrade_button),
                         "_titleLabel": ref(upgrade_title), "_descriptionLabel": ref(upgrade_description),
                         "blueArrow": ref(arrow)}
    upgrade_area.components.append(upgrade_displayer)

    y += 210 + ROW_GAP
    # Hiring.
    hire_area = root.add(Node("Hire", top_band(y, 196, MARGIN, MARGIN), [group(0)]))
    hire_area.add(panel("Plate", stretch(), "panel_row"))
    hire_icon = hire_area.add(icon("Icon", at(LEFT, 30, 0, 130, 130), "icon_add_fruit_clerk"))
    hire_area.add(text("Title", at(LEFT, 184, 24, 440, 56), "UI_HIRE_EMPLOYEE", size=40, color=INK,
                       align="left"))
    hire_count = hire_area.add(text("Count", at(LEFT, 184, -36, 440, 50), size=BODY, color=INK_SOFT,
                                    align="left"))
    hire_button = hire_area.add(price_button("HireButton", at(RIGHT, -22, 0, 356, 150), caption_key="UI_HIRE"))
    hire_area.components.append({"type": "SellingPointHireEmployeesDisplayer", "_hireButton": ref(hire_button),
                                 "_icon": ref(hire_icon)})

    y += 196 + ROW_GAP
    # The way to the next product: a bar, or the stars of a stellar shop.
    products_area = root.add(Node("Products", top_band(y, 140, MARGIN, MARGIN), [group(0)]))
    products_area.add(panel("Plate", stretch(), "panel_row"))
    target_label = products_area.add(text("Level", at(TOP_LEFT, 34, -16, 640, 52), size=BODY, color=INK,
                                          align="left"))
    # A stellar shop's next star, shown only for a stellar shop with a product still to come.
    target_widget = products_area.add(Node("Target", stretch(), active=False))
    target_star = target_widget.add(text("Star", at(TOP_LEFT, 34, -16, 640, 52), size=BODY, color=INK,
                                         align="left"))
    slider = products_area.add(bar("Progress", bottom_band(10, 76, 34, 34)))
    quality = products_area.add(Node("Quality", at(TOP_RIGHT, -30, -14, 300, 56, (1, 1)), active=False))
    stars = [quality.add(icon("Star%d" % i, at(LEFT, i * 60, 0, 54, 54), "icon_quality_base"))
             for i in range(5)]

    y += 140 + ROW_GAP
    # The shop's research.
    research_area = root.add(Node("Research", top_band(y, 300, MARGIN, MARGIN), [group(0)]))
    research_area.add(panel("Plate", stretch(), "panel_row"))
    research_row = research_row_widget(research_area, "OfficeManagerResearchDisplayer", "fruit_research",
                                       "fruit_research_bonus", "GENERIC_BONUS_FORMAT")

    y += 300 + ROW_GAP
    footer = root.add(Node("Footer", top_band(y, 24, MARGIN * 4, MARGIN * 4), [group(0)]))
    footer.add(panel("Edge", stretch(), "panel_dark", "#ffffff80"))

    current = {"type": "SellingPointCurrentLevelDisplayer", "_titleLabel": ref(product_title),
               "_descriptionLabel": ref(description), "_levelLabel": ref(level_label),
               "_targetLevelLabel": ref(target_label), "_targetLevelStar": ref(target_star),
               "_employeesProgressLabel": ref(hire_count), "_basePriceLabel": ref(base_price),
               "_multiplierLabel": ref(multiplier), "_totalValueLabel": ref(total_value),
               "_clientsLabel": ref(clients), "_processingValueLabel": ref(processing),
               "_targetLevelSlider": ref(slider), "_productIcon": ref(product_icon),
               "_productLevelUpFx": ref(product_fx), "_normalProgressBarColor": WHITE,
               "_normalProgressBarBGColor": WHITE, "_stellarProgressBarColor": MONEY,
               "_stellarProgressBarBGColor": "#fff1c7", "_qualityWidget": ref(quality),
               "_qualityStars": [ref(star) for star in stars], "_targetLevelWidget": ref(target_widget)}
    level_area.components.append(current)
    root.components.append({
        "type": "SellingPointMenu", "BackButton": ref(back), "_headerArea": ref(header),
        "_currentLevelArea": ref(level_area), "_upgradeArea": ref(upgrade_area),
        "_hireEmployeeArea": ref(hire_area), "_productListArea": ref(products_area),
        "_researchArea": ref(research_area), "_footerArea": ref(footer), "_titleLabel": ref(title),
        "_currentLevelDisplayer": ref(level_area), "_upgradeDisplayer": ref(upgrade_area),
        "_personalDisplayer": ref(hire_area), "_researchDisplayer": ref(research_row)})
    return root


def welcome_back_menu():
    root = Node("WelcomeBackMenu", stretch())
    header = root.add(Node("Header", top_band(HUD_HEIGHT + 60, 150, MARGIN, MARGIN), [group(0)]))
    header.add(panel("Plate", stretch(), "panel_dark"))
    header.add(text("Title", stretch(40, 0, 190, 0), "UI_WELCOMEBACK_MENU_TITLE", size=56, color=WHITE,
                    align="left", outline=RIM))
    back = header.add(icon_button("BackButton", at(RIGHT, -12, 0, TAP, TAP), "icon_close", "button_red"))

    body = root.add(Node("Body", top_band(HUD_HEIGHT + 60 + 150 + ROW_GAP, 1000, MARGIN, MARGIN), [group(0)]))
    body.add(panel("Plate", stretch()))
    body.add(text("Earned", top_band(36, 56, 40, 40), "UI_WELCOMEBACK_MENU_EARNED", size=38, color=INK_SOFT))
    amount = body.add(panel("Amount", top_band(110, 170, 120, 120), "panel_row"))
    amount.add(icon("Coin", at(LEFT, 30, 0, 110, 110), "img_money"))
    money = amount.add(text("Money", stretch(150, 0, 250, 0), size=96, color=INK, align="right"))
    unit = amount.add(text("Unit", stretch(600, 0, 30, 0), size=72, color=INK, align="left"))
    x2 = amount.add(panel("X2", at(TOP_RIGHT, 16, 30, 130, 80, (1, 1)), "button_blue"))
    x2.add(number("Text", stretch(), 48, value="x2"))
    x2.active = False
    x3 = amount.add(panel("X3", at(TOP_RIGHT, 16, 30, 130, 80, (1, 1)), "button_purple"))
    x3.add(number("Text", stretch(), 48, value="x3"))
    x3.active = False
    normal_time = body.add(text("MaxTime", top_band(294, 50, 40, 40), size=SMALL, color=INK_SOFT))
    # Where the buttons were, once a multiplier is applied.
    multiplied = body.add(text("Multiplied", top_band(470, 100, 40, 40), size=64, color=TEAL_DARK))
    multiplied.active = False
    max_time = body.add(text("MultiplyCaption", top_band(360, 56, 40, 40), size=BODY, color=INK))

    video = body.add(button("VideoButton", top_band(430, 170, 70, 540), "button_blue"))
    video.add(icon("Icon", at(LEFT, 24, 0, 100, 100), "icon_video"))
    video.add(number("Text", stretch(130, 0, 10, 0), 64, value="x2"))

    # The gem button: "x3" on its left, its price in gems on its right, usable with the gems.
    premium = body.add(button("PremiumButton", top_band(430, 170, 540, 70), "button_purple"))
    gem_caption = premium.add(number("Caption", at(LEFT, 24, 0, 150, 120), 64, MONEY, value="x3"))
    normal = premium.add(Node("Normal", stretch(180, 0, 0, 0)))
    normal.add(icon("Gem", at(LEFT, 0, 0, 60, 60), "icon_gems"))
    price = normal.add(number("Price", stretch(66, 0, 20, 0), 48))
    premium.components.append({"type": "ButtonPriceReactive", "_textPrice": ref(price), "button": ref(premium),
                               "_normalArea": ref(normal), "_currency": "Premium",
                               "_shortSprite": "button_gray"})
    # The gem texts turn yellow when the player can pay, white when not: on a dark plate both read.
    # The plate hangs under the button and goes with it once a multiplier is applied.
    amount_plate = premium.add(Node("PremiumAmountPlate", at((0.5, 0), 0, -14, 380, 64, (0.5, 1)),
                                    [image("panel_dark")]))
    premium_amount = amount_plate.add(text("PremiumAmount", stretch(12, 0, 12, 0), size=SMALL, color=WHITE))

    continue_button = body.add(button("ContinueButton", bottom_band(50, 170, 200, 200), "button_green"))
    continue_button.add(text("Text", stretch(20, 0, 20, 0), "UI_CONTINUE", size=56, color=WHITE, outline=RIM))

    premium_reactive = premium
    root.components.append({
        "type": "WelcomeBackMenu", "BackButton": ref(back), "_header": ref(header), "_body": ref(body),
        "_x2Frame": ref(x2), "_x3Frame": ref(x3), "_moneyEarnedLabel": ref(money), "_moneyUnitLabel": ref(unit),
        "_videoButton": ref(video), "_premiumReactive": ref(premium_reactive), "_premiumButton": ref(premium),
        "_premiumAmountLabel": ref(premium_amount), "_premiumLabel": ref(gem_caption),
        "_incomeNormalTimeLabel": ref(normal_time), "_incomeMaxTimeLabel": ref(max_time),
        "_multipliedLabel": ref(multiplied), "_continueButton": ref(continue_button)})
    return root


def claim_button(name, rect, caption_key="UI_CLAIM"):
    """A green claim button with its caption."""
    node = button(name, rect, "button_green")
    node.components[-1]["_disabledSprite"] = "button_gray"
    node.add(text("Text", stretch(16, 8, 16, 8), caption_key, size=48, color=WHITE, outline=RIM))
    return node


def mission_menu():
    root = Node("MissionMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_MISSION")
    body = root.add(Node("Body", top_band(BODY_TOP, 830, MARGIN, MARGIN), [group(0)]))
    body.add(panel("Plate", stretch()))
    body.add(icon("Icon", at(TOP, 0, -36, 180, 180), "icon_mission"))
    info = body.add(text("Info", top_band(236, 150, 50, 50), size=44, color=INK, wrap=True))
    progress = body.add(bar("Progress", top_band(410, 56, 90, 90), fill_color=GRASS))
    process = progress.add(number("Count", stretch(), 38))
    reward_row = body.add(panel("Reward", top_band(496, 120, 200, 200), "panel_row"))
    money_icon = reward_row.add(icon("MoneyIcon", at(LEFT, 30, 0, 90, 90), "icon_money"))
    gems_icon = reward_row.add(icon("GemsIcon", at(LEFT, 30, 0, 90, 90), "icon_gems"))
    gems_icon.active = False
    reward = reward_row.add(text("Amount", stretch(140, 0, 30, 0), size=56, color=INK))
    claim = body.add(claim_button("ClaimButton", bottom_band(36, 150, 260, 260)))
    root.components.append({
        "type": "MissionMenu", "BackButton": ref(back), "_header": ref(header), "_body": ref(body),
        "info_text": ref(info), "process_num": ref(process), "reward_num": ref(reward),
        "_progress": ref(progress), "getRewardBtn": ref(claim), "icon_money": ref(money_icon),
        "icon_gems": ref(gems_icon)})
    return root


def achievement_item():
    """One row of the achievements: the tier's task, its bar, and its gems on the claim button."""
    root = Node("AchievementItem", top_band(0, 200), [image("panel_row", raycast=True)])
    root.add(icon("Icon", at(LEFT, 24, 0, 110, 110), "icon_achievement"))
    title = root.add(text("Title", at(TOP_LEFT, 154, -16, 520, 100), size=SMALL, color=INK, align="left",
                          valign="top", wrap=True))
    slider = root.add(bar("Progress", at((0, 0), 154, 26, 520, 50), fill_color=GRASS))
    progress = slider.add(number("Count", stretch(), 32))
    claim = root.add(button("ClaimButton", at(RIGHT, -18, 0, 300, 150), "button_green"))
    claim.components[-1]["_disabledSprite"] = "button_gray"
    claim.add(icon("Gem", at(LEFT, 20, 0, 64, 64), "icon_gems"))
    reward = claim.add(number("Reward", stretch(96, 8, 12, 8), 48))
    complete = root.add(icon("Complete", at(RIGHT, -100, 0, 110, 110), "icon_check"))
    complete.active = False
    root.components.append({"type": "AchievementItem", "title": ref(title), "reward_text": ref(reward),
                            "progress_text": ref(progress), "slider": ref(slider), "rewardBtn": ref(claim),
                            "completeObj": ref(complete)})
    return root


def achievement_menu():
    root = Node("AchievementMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_ACHIEVEMENTS")
    body = root.add(Node("Body", stretch(MARGIN, BODY_TOP, MARGIN, 170), [group(0)]))
    body.add(panel("Plate", stretch()))
    viewport = body.add(Node("Viewport", stretch(20, 20, 20, 20), [image(None, "#00000000", raycast=True),
                                                                     {"type": "Mask"}]))
    content = viewport.add(Node("Content", top_band(0, 0), [
        {"type": "VerticalLayoutGroup", "spacing": ROW_GAP, "childControlWidth": True,
         "childForceExpandWidth": True, "fitContent": True}]))
    body.components.append({"type": "ScrollRect", "content": ref(content), "viewport": ref(viewport),
                            "horizontal": False, "vertical": True})
    root.components.append({
        "type": "AchievementMenu", "BackButton": ref(back), "_header": ref(header), "_body": ref(body),
        "scroll": ref(body), "prototype_item": "ui/widgets/AchievementItem"})
    return root


def popup_frame(parent, name, height, title_key):
    """A pop-up's plate, hidden until shown, with its dark title band and its close button."""
    popup = parent.add(Node(name, at(CENTER, 0, 0, WIDTH - 2 * MARGIN - 40, height), active=False))
    popup.add(panel("Plate", stretch()))
    heading = popup.add(panel("Header", top_band(0, 150), "panel_dark"))
    heading.add(text("Title", stretch(40, 0, 170, 0), title_key, size=46, color=WHITE, align="left",
                     outline=RIM))
    close = heading.add(icon_button("CloseButton", at(RIGHT, -12, 0, TAP, TAP), "icon_close", "button_red"))
    return popup, close


def event_popup(parent):
    """The news of a mishap, with the two ways to solve it at once."""
    popup, close = popup_frame(parent, "EventPopup", 1040, "UI_MENU_EVENT")
    kind_icon = popup.add(icon("Icon", at(TOP, 0, -180, 200, 200), "icon_event_accident"))
    info = popup.add(text("Info", top_band(400, 170, 50, 50), size=42, color=INK, wrap=True))
    solution = popup.add(text("Solution", top_band(584, 130, 50, 50), size=BODY, color=INK_SOFT, wrap=True))
    money = popup.add(button("MoneyButton", bottom_band(50, 190, 40, 516), "button_green"))
    money.components[-1]["_disabledSprite"] = "button_gray"
    money.add(text("Caption", top_band(12, 50, 16, 16), "UI_EVENT_PAY", size=SMALL, color=WHITE, outline=RIM))
    price_row = money.add(Node("PriceRow", bottom_band(14, 110, 16, 16)))
    price_row.add(icon("Coin", at(LEFT, 4, 0, 64, 64), "icon_coin"))
    price = price_row.add(number("Price", stretch(76, 0, 0, 0), 48))
    video = popup.add(button("VideoButton", bottom_band(50, 190, 516, 40), "button_blue", burst=False))
    video.add(icon("Icon", at(TOP, 0, -14, 90, 90), "icon_video"))
    video.add(text("Text", bottom_band(14, 64, 16, 16), "UI_WATCH_VIDEO", size=BODY, color=WHITE, outline=RIM))
    popup.components.append({"type": "RandomEventPopup", "_closeButton": ref(close), "title": ref(info),
                             "soluText": ref(solution), "moneyText": ref(price), "moneyBtn": ref(money),
                             "videoBtn": ref(video), "icon": ref(kind_icon)})
    return popup


GEM_PACKS = [
    # id, store product, title, price, gems
    (0, "gems_80", "Handful of Gems", "$0.99", 80),
    (1, "gems_500", "Pile of Gems", "$4.99", 500),
    (2, "gems_1200", "Heap of Gems", "$9.99", 1200),
    (3, "gems_2500", "Pouch of Gems", "$19.99", 2500),
    (4, "gems_6500", "Chest of Gems", "$49.99", 6500),
    (5, "gems_14000", "Treasure Chest", "$99.99", 14000),
]
SHOP_ROW = 196  # the height of one gem pack's row


def shop_in_app_widget():
    """One gem pack: its icon, gems and title, and the button with its price that buys it."""
    root = Node("ShopInAppWidget", at(TOP, 0, 0, WIDTH - 2 * MARGIN, SHOP_ROW),
                [{"type": "LayoutElement", "preferredHeight": SHOP_ROW}])
    content = root.add(Node("Content", stretch(), [group(0)]))
    content.add(panel("Plate", stretch(), "panel_row"))
    pack_icon = content.add(icon("Icon", at(LEFT, 24, 0, 150, 150), "icon_gem_pack_0"))
    amount_row = content.add(Node("Amount", at(TOP_LEFT, 200, -22, 420, 84)))
    amount_row.add(icon("Gem", at(LEFT, 0, 0, 64, 64), "icon_gems"))
    amount = amount_row.add(text("Value", stretch(76, 0, 0, 0), size=64, color=GEM, align="left"))
    title = content.add(text("Title", at(TOP_LEFT, 200, -112, 440, 60), size=BODY, color=INK_SOFT, align="left"))
    buy = content.add(button("BuyButton", at(RIGHT, -22, 0, 356, 150), "button_green", burst=False))
    buy.add(text("Caption", top_band(10, 44, 16, 16), "UI_SHOP_BUY", size=SMALL, color=WHITE, outline=RIM))
    price = buy.add(number("Price", bottom_band(10, 90, 16, 16), 48))
    root.components.append({"type": "ShopInAppWidget", "_amountLabel": ref(amount), "_priceLabel": ref(price),
                            "_titleLabel": ref(title), "_icon": ref(pack_icon), "_buyButton": ref(buy)})
    return root


def shop_menu():
    root = Node("ShopMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_SHOP")
    y = BODY_TOP
    content = root.add(Node("Content", stretch(MARGIN, y, MARGIN, 40), [group(1)]))
    rows = content.add(Node("Rows", stretch(), [{"type": "VerticalLayoutGroup", "spacing": ROW_GAP,
                                                  "childAlignment": "UpperCenter"}]))
    packs = [{"id": pid, "sku": sku, "name": name, "price": price, "reward": gems, "icon": "icon_gem_pack_%d" % pid}
             for pid, sku, name, price, gems in GEM_PACKS]
    root.components.append({
        "type": "ShopMenu", "BackButton": ref(back), "_headerArea": ref(header), "_contentArea": ref(content),
        "_widgetsParent": ref(rows), "innAppPrefab": "ui/widgets/ShopInAppWidget", "innAppsList": packs})
    return root


LANGUAGE_ROW = TAP  # the height of one entry of the language list


def language_list_item():
    """One language of the list: its name on a button, and the white highlight of the current one."""
    root = button("LanguageListItem", at(TOP, 0, 0, 520, LANGUAGE_ROW), "button_blue", burst=False)
    root.components.append({"type": "LayoutElement", "preferredHeight": LANGUAGE_ROW})
    selected = root.add(Node("Selected", stretch(10, 10, 10, 10), [image("panel", "#ffffff00")]))
    name = root.add(text("Name", stretch(24, 0, 24, 0), size=40, color=WHITE, outline=RIM))
    root.components.append({"type": "LanguageListItem", "itemName": ref(name), "selected": ref(selected),
                            "_button": ref(root)})
    return root


SETTINGS_ROW = 150  # the height of a row of the settings


def settings_row(parent, name, y, key):
    """A row of the settings: its caption on the left, its control on the right."""
    row = parent.add(Node(name, top_band(y, SETTINGS_ROW, 30, 30)))
    row.add(panel("Plate", stretch(), "panel_row"))
    row.add(text("Caption", stretch(34, 0, 420, 0), key, size=44, color=INK, align="left"))
    return row


def checkbox(name, rect):
    """An on/off switch: a button whose icon shows the state."""
    node = button(name, rect, "button_blue", burst=False)
    mark = node.add(icon("Icon", stretch(14, 14, 14, 14), "icon_control_on"))
    node.components.append({"type": "CheckboxButton", "icon": ref(mark)})
    return node


def settings_menu():
    root = Node("SettingsMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_SETTINGS")
    y = BODY_TOP
    content = root.add(Node("Content", top_band(y, 820, MARGIN, MARGIN), [group(0)]))
    content.add(panel("Plate", stretch()))
    music = settings_row(content, "Music", 24, "UI_SETTINGS_MUSIC")
    music_box = music.add(checkbox("Checkbox", at(RIGHT, -20, 0, 240, TAP)))
    sfx = settings_row(content, "Sound", 24 + SETTINGS_ROW + ROW_GAP, "UI_SETTINGS_SFX")
    sfx_box = sfx.add(checkbox("Checkbox", at(RIGHT, -20, 0, 240, TAP)))
    below_rows = 24 + 3 * (SETTINGS_ROW + ROW_GAP)
    folder = content.add(Node("SaveFolder", top_band(below_rows, 200, 30, 30)))
    folder.add(panel("Plate", stretch(), "panel_row"))
    folder.add(text("Caption", top_band(24, 60, 34, 34), "UI_SETTINGS_SAVE_FOLDER", size=BODY, color=INK_SOFT,
                    align="left"))
    folder_path = folder.add(text("Path", top_band(100, 70, 34, 34), size=SMALL, color=INK, align="left"))
    version = content.add(text("Version", bottom_band(40, 60, 40, 40), size=SMALL, color=GREY_TEXT))
    # The drop-down hangs under the language row, over the rows below it, on a backdrop of its own
    # that leaves the language row above it, so that its button closes the list again.
    list_backdrop = content.add(Node("ListBackdrop", stretch(), [image(None, "#34263899", raycast=True)],
                                     active=False))
    language = settings_row(content, "Language", 24 + 2 * (SETTINGS_ROW + ROW_GAP), "UI_SETTINGS_LANGUAGE")
    list_button = language.add(button("ListButton", at(RIGHT, -20, 0, 400, TAP), "button_yellow", burst=False))
    current = list_button.add(text("Current", stretch(20, 0, 20, 0), size=40, color=INK))
    list_panel = content.add(Node("LanguageList", at(TOP_RIGHT, -50, -(below_rows - 4), 560, 7 * LANGUAGE_ROW + 24),
                                  [image("panel_dark", None, raycast=True),
                                   {"type": "VerticalLayoutGroup", "padding": [16, 16, 12, 12], "spacing": 0,
                                    "childAlignment": "UpperCenter"}], active=False))
    first = list_panel.add(nested("LanguageListItem", "ui/widgets/LanguageListItem"))
    root.components.append({
        "type": "SettingsMenu", "BackButton": ref(back), "_header": ref(header), "_content": ref(content),
        "_versionLabel": ref(version), "_saveFolderLabel": ref(folder_path), "_musicCheckbox": ref(music_box),
        "_sfxCheckbox": ref(sfx_box), "_langList": ref(list_panel), "_listBg": ref(list_backdrop),
        "_langListButton": ref(list_button), "_showLangLabel": ref(current), "_langItem": ref(first),
        "_langItemTemplate": "ui/widgets/LanguageListItem"})
    return root


CHECKOUT_ROW = 250
HIRE_ROW = 196


def checkout_upgrade_slot():
    """One hired checkout of the checkouts menu; the menu copies it for every counter."""
    root = Node("CheckoutUpgradeSlot", top_band(0, CHECKOUT_ROW),
                [group(0), {"type": "LayoutElement", "preferredHeight": CHECKOUT_ROW}])
    root.add(panel("Plate", stretch(), "panel_row"))
    frame = root.add(panel("Frame", at(TOP_LEFT, 24, -16, 110, 110), "panel"))
    frame.add(icon("Icon", stretch(14, 14, 14, 14), "icon_checkout"))
    index_badge = frame.add(panel("IndexBadge", at(TOP_LEFT, -12, 12, 60, 60), "button_blue"))
    index = index_badge.add(number("Index", stretch(), 36))
    level_badge = frame.add(panel("LevelBadge", at((1, 0), 30, -14, 96, 60, (1, 0)), "button_yellow"))
    level = level_badge.add(number("Level", stretch(), 36))
    title = root.add(text("Title", at(TOP_LEFT, 172, -10, 480, 50), size=38, color=INK, align="left"))
    description = root.add(text("Description", at(TOP_LEFT, 172, -60, 480, 106), size=SMALL, color=INK_SOFT,
                                align="left", valign="top", wrap=True))
    served, _ = captioned_stat(root, "Served", at((0, 0), 24, 6, 330, 76), None, None)
    waiting, queue_area = captioned_stat(root, "Waiting", at((0, 0), 370, 6, 280, 76), "queue_short", None)
    served_caption = find(root, "Served/Caption")
    waiting_caption = find(root, "Waiting/Caption")
    upgrade = root.add(price_button("UpgradeButton", at(RIGHT, -22, 0, 340, 150), repeatable=True,
                                    caption_key="UPGRADE_TEXT"))
    root.components.append({
        "type": "CheckoutUpgradeSlot", "_button": ref(upgrade), "_upgradeButton": ref(upgrade),
        "_textLevel": ref(level), "_textCustomersPerMinute": ref(served), "_indexLabel": ref(index),
        "_queueArea": ref(queue_area), "_queueLengthValueLabel": ref(waiting), "_titleLabel": ref(title),
        "_descriptionLabel": ref(description), "_clientsServed": ref(served_caption),
        "_peopleWait": ref(waiting_caption), "_btnLabel": ref(find(upgrade, "Normal/Caption")),
        "_statVisuals": [{"MinMaxValues": [0, 3], "Image": "queue_short"},
                         {"MinMaxValues": [3, 6], "Image": "queue_medium"},
                         {"MinMaxValues": [6, 99], "Image": "queue_long"}]})
    return root


def checkouts_menu():
    root = Node("CheckoutsMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_CHECKOUTS")
    y = BODY_TOP
    body = root.add(Node("Body", top_band(y, 1920 - y - 170, MARGIN, MARGIN), [group(0)]))
    totals = body.add(panel("Totals", top_band(0, 96), "panel"))
    totals.add(icon("Icon", at(LEFT, 24, 0, 70, 70), "icon_checkout"))
    total_cashiers = totals.add(text("Cashiers", stretch(110, 0, 520, 0), size=40, color=INK, align="left"))
    totals.add(icon("ClientsIcon", at(RIGHT, -440, 0, 64, 64), "icon_customers"))
    clients = totals.add(text("ClientsPerMinute", stretch(600, 0, 24, 0), size=40, color=TEAL_DARK,
                              align="right"))
    rows = body.add(Node("Rows", stretch(0, 96 + ROW_GAP, 0, 0),
                         [{"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": True,
                           "childControlHeight": True, "childForceExpandWidth": True}]))
    template = rows.add(nested("CheckoutUpgradeSlot", "ui/widgets/CheckoutUpgradeSlot", active=False))
    hire = rows.add(Node("HireSlot", top_band(0, HIRE_ROW),
                         [group(0), {"type": "LayoutElement", "preferredHeight": HIRE_ROW}]))
    hire.add(panel("Plate", stretch(), "panel_row"))
    hire.add(icon("Icon", at(LEFT, 30, 0, 120, 120), "icon_checkout"))
    hire_title = hire.add(text("Title", at(TOP_LEFT, 172, -20, 470, 54), size=40, color=INK, align="left"))
    hire_description = hire.add(text("Description", at(TOP_LEFT, 172, -78, 470, 100), size=SMALL,
                                     color=INK_SOFT, align="left", valign="top", wrap=True))
    hire_button = hire.add(price_button("HireButton", at(RIGHT, -22, 0, 340, 150), caption_key="HIRE_TITLE"))
    hire.components.append({
        "type": "CheckoutHireSlot", "_button": ref(hire_button), "_titleLabel": ref(hire_title),
        "_descriptionLabel": ref(hire_description), "_btnLabel": ref(find(hire_button, "Normal/Caption")),
        "_unlockedColor": INK_SOFT, "_lockedColor": BRICK})
    root.components.append({
        "type": "CheckoutsMenu", "BackButton": ref(back), "_labelTotalCashiers": ref(total_cashiers),
        "_labelClientsPerMinute": ref(clients), "_title": ref(header), "_header": ref(body),
        "_upgradeSlotPrefab": ref(template), "_upgradeSlotTemplate": "ui/widgets/CheckoutUpgradeSlot",
        "_hireSlotPrefab": ref(hire), "_verticalLayout": ref(rows)})
    return root


def parking_menu():
    root = Node("ParkingMenu", stretch())
    header, title, back = menu_header(root)
    y = BODY_TOP
    level_area, product_icon, level_label, lot_title, description = level_card(root, y, 420, "icon_parking", "Title")
    slots, _ = captioned_stat(level_area, "Slots", at((0, 0), 24, 24, 330, 116), "icon_car", "UI_PARKING_SLOTS")
    production, _ = captioned_stat(level_area, "Production", at((0, 0), 366, 24, 350, 116), "icon_clock",
                                   "UI_PARKING_CARS_PER_MINUTE")
    occupancy, _ = captioned_stat(level_area, "Occupancy", at((0, 0), 728, 24, 290, 116), "icon_parking",
                                  "UI_PARKING_OCCUPANCY")
    level_area.components.append({
        "type": "ParkingCurrentLevelDisplayer", "_titleLabel": ref(lot_title), "_descriptionLabel": ref(description),
        "_levelLabel": ref(level_label), "_slotsLabel": ref(slots), "_productionLabel": ref(production),
        "_occupancyLabel": ref(occupancy), "_productIcon": ref(product_icon)})

    y += 420 + ROW_GAP
    upgrade_area = root.add(Node("Upgrade", top_band(y, 196, MARGIN, MARGIN), [group(0)]))
    upgrade_area.add(panel("Plate", stretch(), "panel_row"))
    upgrade_area.add(text("Title", at(TOP_LEFT, 34, -24, 600, 56), "UI_PARKING_UPGRADE", size=40, color=INK,
                          align="left"))
    upgrade_area.add(text("Description", at(TOP_LEFT, 34, -84, 600, 96), "UI_PARKING_UPGRADE_DESCRIPTION",
                          size=SMALL, color=INK_SOFT, align="left", valign="top", wrap=True))
    upgrade_button = upgrade_area.add(price_button("UpgradeButton", at(RIGHT, -22, 0, 356, 150),
                                                   caption_key="UPGRADE_TEXT"))
    upgrade_area.components.append({"type": "ParkingUpgradeDisplayer", "_upgradeButton": ref(upgrade_button)})

    y += 196 + ROW_GAP
    research_area = root.add(Node("Research", top_band(y, 300, MARGIN, MARGIN), [group(0)]))
    research_area.add(panel("Plate", stretch(), "panel_row"))
    research_row = research_row_widget(research_area, "ParkingResearchDisplayer", "parking_research",
                                       "parking_research_bonus", "GENERIC_BONUS_FORMAT")
    root.components.append({
        "type": "ParkingMenu", "BackButton": ref(back), "_headerArea": ref(header),
        "_currentLevelArea": ref(level_area), "_upgradeArea": ref(upgrade_area), "_researchArea": ref(research_area),
        "_titleLabel": ref(title), "_currentLevelDisplayer": ref(level_area), "_upgradeDisplayer": ref(upgrade_area),
        "_parkingResearch": ref(research_row)})
    return root


def parking_manager_menu():
    root = Node("ParkingManagerMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_PARKING_MANAGER")
    y = BODY_TOP
    # The fee levels, and under them the parking manager who collects the fee for an hour.
    content = root.add(Node("Content", top_band(y, 760 + BOOST_ROW_HEIGHT + 24, MARGIN, MARGIN), [group(0)]))
    content.add(panel("Plate", stretch()))
    boost_row(content, "ManagerBoost", bottom_band(24, BOOST_ROW_HEIGHT, 24, 24), "icon_manager",
              "UI_BOOST_PARKING_MANAGER", "UI_BOOST_PARKING_MANAGER_DESCRIPTION", "ParkingManagerVideoContent",
              WIDTH - 2 * MARGIN - 48)
    frame = content.add(panel("Frame", at(TOP, 0, -40, 220, 220), "panel_row"))
    frame.add(icon("Icon", stretch(24, 24, 24, 24), "icon_manager"))
    badge = frame.add(panel("LevelBadge", at((1, 0), 40, -16, 150, 80, (1, 0)), "button_yellow"))
    level = badge.add(number("Level", stretch(), 44))
    content.add(text("Description", top_band(290, 110, 60, 60), "UI_PARKING_FEE_DESCRIPTION", size=BODY,
                     color=INK_SOFT, wrap=True))
    slider = content.add(bar("Progress", top_band(430, 50, 90, 90), fill_color=GEM))
    upgrade = content.add(button("UpgradeButton", top_band(540, 170, 260, 260), "button_purple", burst=False))
    price = upgrade.add(Node("Price", stretch()))
    price.add(icon("Gem", at(LEFT, 70, 0, 80, 80), "icon_gems"))
    price.add(number("Cost", stretch(170, 0, 40, 0), 64, value="20"))
    maximum = upgrade.add(Node("Max", stretch(), active=False))
    maximum.add(text("Text", stretch(20, 0, 20, 0), "UI_MAX", size=56, color=WHITE, outline=RIM))
    effect = upgrade.add(burst("ClickFx", at(CENTER, 0, 0, 10, 10), "icon_gems", 10, 160, 0.5))
    root.components.append({
        "type": "ParkingManagerMenu", "BackButton": ref(back), "_headerArea": ref(header),
        "_contentArea": ref(content), "Level_text": ref(level), "slider": ref(slider), "btn_bg": ref(upgrade),
        "btnText": ref(price), "maxText": ref(maximum), "clickEff": ref(effect), "upgradeButton": ref(upgrade)})
    return root


# The market's boosts the earnings menu lists, each an item named by its id (the tips open the menu on
# theirs): id, icon, title key, description key, and the timed reward's panel the item is.
BOOST_ITEMS = [
    ("INCOME", "icon_video", "UI_MULTIPLY_INCOME", None, None),
    ("CLEANER", "icon_cleaner", "UI_BOOST_CLEANER", "UI_BOOST_CLEANER_DESCRIPTION", "HireCleanerContent"),
    ("BUS", "icon_bus", "UI_BOOST_BUS", "UI_BOOST_BUS_DESCRIPTION", "BusVideoContent"),
    ("VENDING", "icon_vending", "UI_BOOST_VENDING", "UI_BOOST_VENDING_DESCRIPTION", "VendingMachineContent"),
    ("PARKINGMANAGER", "icon_manager", "UI_BOOST_PARKING_MANAGER", "UI_BOOST_PARKING_MANAGER_DESCRIPTION",
     "ParkingManagerVideoContent"),
]
VIDEO_PANEL_WIDTH = 280  # the video button, or the countdown in its place, at the right of a boost's row


BOOST_ROW_HEIGHT = 200


def boost_row(parent, name, rect, sprite, title_key, description_key, panel_type, row_width=WIDTH - 2 * MARGIN):
    """One boost: its icon, its name and what it does, and its timed reward's panel when it has one."""
    row = parent.add(panel(name, rect, "panel_row"))
    row.add(icon("Icon", at(LEFT, 24, 0, 120, 120), sprite))
    if description_key:
        width = row_width - 202 - (VIDEO_PANEL_WIDTH + 16 if panel_type else 0)
        row.add(text("Title", at(TOP_LEFT, 170, -16, width, 56), title_key, size=40, color=INK, align="left"))
        row.add(text("Description", at(TOP_LEFT, 170, -76, width, BOOST_ROW_HEIGHT - 88), description_key, size=SMALL,
                     color=INK_SOFT, align="left", valign="top", wrap=True))
    else:
        row.add(text("Title", stretch(170, 0, 24, 0), title_key, size=40, color=INK, align="left"))
    if panel_type:
        video_panel(row, panel_type, BOOST_ROW_HEIGHT)
    return row


def video_panel(row, panel_type, height):
    """A timed reward's video button at the right of `row`, and its countdown, which takes the button's place
    while the boost works."""
    video = row.add(button("VideoButton", at(RIGHT, -24, 0, VIDEO_PANEL_WIDTH - 60, TAP), "button_blue",
                           burst=False))
    video.add(icon("Icon", at(LEFT, 12, 0, 66, 66), "icon_video"))
    length = video.add(number("Duration", stretch(84, 0, 10, 0), 40))
    countdown = row.add(text("CountDown", at(RIGHT, -24, 0, VIDEO_PANEL_WIDTH, height - 20), size=36,
                             color=TEAL_DARK, align="right", wrap=True))
    row.components.append({"type": panel_type, "videoBtn": ref(video), "countDown": ref(countdown),
                           "duration": ref(length)})
    return row


def multiply_earnings_menu():
    root = Node("MultiplyEarningsMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_MULTIPLY_EARNINGS")
    # The power-up explained, then the list of boosts; they come in together.
    area = root.add(Node("Body", stretch(MARGIN, BODY_TOP, MARGIN, 40), [group(0)]))
    body = area.add(panel("Info", top_band(0, 600)))
    badge = body.add(panel("Badge", at(TOP_LEFT, 30, -30, 170, 170), "button_yellow"))
    badge.add(number("Text", stretch(), 80, value="x2"))
    description = body.add(text("Description", at(TOP_LEFT, 230, -30, 776, 170), size=BODY, color=INK,
                                align="left", wrap=True))
    body.add(text("TimeLeftCaption", at(TOP_LEFT, 30, -224, 480, 56), "UI_MULTIPLY_TIME_LEFT", size=BODY,
                  color=INK_SOFT, align="left"))
    time_left = body.add(text("TimeLeft", at(TOP_RIGHT, -30, -224, 480, 56, (1, 1)), size=40, color=TEAL_DARK,
                              align="right"))
    time_bar = body.add(bar("TimeLeftBar", top_band(292, 56, 30, 30)))
    max_time = body.add(text("MaxTime", top_band(360, 50, 30, 30), size=SMALL, color=GREY_TEXT))
    watch = body.add(button("WatchMoreButton", bottom_band(24, 150, 200, 200), "button_blue"))
    watch.components.append(group())
    watch.add(icon("Icon", at(LEFT, 24, 0, 100, 100), "icon_video"))
    watch.add(text("Text", stretch(140, 0, 20, 0), "UI_WATCH_VIDEO", size=48, color=WHITE, outline=RIM))

    # The boosts, in a list that scrolls when the screen is short.
    step = BOOST_ROW_HEIGHT + ROW_GAP
    view = area.add(Node("Boosts", stretch(0, 600 + ROW_GAP, 0, 0), [image(None, "#00000000", raycast=True),
                                                                     {"type": "Mask"}]))
    content = view.add(Node("Content", top_band(0, step * len(BOOST_ITEMS) - ROW_GAP)))
    for index, (item_id, sprite, title_key, description_key, panel_type) in enumerate(BOOST_ITEMS):
        boost_row(content, item_id, top_band(index * step, BOOST_ROW_HEIGHT), sprite, title_key, description_key,
                  panel_type)
    view.components.append({"type": "ScrollRect", "content": ref(content), "viewport": ref(view),
                            "horizontal": False, "vertical": True})
    root.components.append({
        "type": "MultiplyEarningsMenu", "BackButton": ref(back), "_headerArea": ref(header), "_bodyArea": ref(area),
        "_descriptionLabel": ref(description), "_maxDurationLabel": ref(max_time), "_timeLeftLabel": ref(time_left),
        "_watchMoreButton": ref(watch), "scroll": ref(view), "_timeLeftBar": ref(time_bar),
        "_barColorFilled": GRASS, "_barColorEmpty": WHITE, "_textColor": GREY_TEXT})
    return root


AID_ROW_HEIGHT = 200
# The aid offers: id, kind (0 gems, 1 video), cost (gems, or the video's cooldown in minutes), minutes of
# income paid.
AID_OFFERS = [(1, 0, 20, 90), (2, 1, 30, 10), (3, 0, 60, 240), (4, 1, 60, 30)]


def financial_aid_item():
    """One aid offer: how much income it pays, and its gem or video button."""
    root = Node("FinancialAidItem", top_band(0, AID_ROW_HEIGHT))
    root.add(panel("Plate", stretch(), "panel_row"))
    badge = root.add(panel("Badge", at(LEFT, 24, 0, 170, 150), "button_yellow"))
    badge.add(icon("Coin", at(TOP, 0, -10, 60, 60), "icon_money"))
    time_number = badge.add(number("Time", bottom_band(8, 70, 8, 8), 52))
    info = root.add(text("Info", stretch(220, 20, 330, 20), size=BODY, color=INK, align="left", wrap=True))
    gems = root.add(button("GemsButton", at(RIGHT, -24, 0, 280, 150), "button_purple"))
    gems.add(icon("Gem", at(LEFT, 30, 0, 70, 70), "icon_gems"))
    gem_price = gems.add(number("Price", stretch(110, 0, 20, 0), 56))
    video = root.add(button("VideoButton", at(RIGHT, -24, 0, 280, 150), "button_blue"))
    video_icon = video.add(icon("Icon", at(CENTER, 0, 0, 100, 100), "icon_video"))
    countdown = video.add(number("Countdown", stretch(16, 0, 16, 0), 40))
    root.components.append({
        "type": "FinancialAidItem", "info": ref(info), "timeNum_text": ref(time_number), "gemsBtn": ref(gems),
        "gemBtnBG": ref(gems), "gemsNum_label": ref(gem_price), "videoBtn": ref(video), "videoBtnBG": ref(video),
        "videoBtnView": ref(video_icon), "countdown": ref(countdown)})
    return root


def financial_aid_menu():
    root = Node("FinancialAidMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_FINANCIAL_AID")
    rows_height = len(AID_OFFERS) * (AID_ROW_HEIGHT + ROW_GAP) - ROW_GAP
    content = root.add(Node("Content", top_band(BODY_TOP, rows_height + 48, MARGIN, MARGIN),
                            [group(0)]))
    content.add(panel("Plate", stretch()))
    rows = content.add(Node("Rows", stretch(24, 24, 24, 24)))
    # The first row; the menu adds the others below it, named Row1, Row2, ...
    first = rows.add(nested("Row0", "ui/widgets/FinancialAidItem"))
    root.components.append({
        "type": "FinancialAidMenu", "BackButton": ref(back), "_headerArea": ref(header), "_contentArea": ref(content),
        "onceItem": ref(first), "itemTemplate": "ui/widgets/FinancialAidItem", "rowGap": ROW_GAP,
        "FAData": [{"id": i, "aType": kind, "cost": cost, "timeOfIncome": minutes}
                   for i, kind, cost, minutes in AID_OFFERS]})
    return root


def scroll_list(parent, name, rect, spacing=ROW_GAP):
    """A vertical list that scrolls under a mask; rows go into the returned content."""
    view = parent.add(Node(name, rect, [image(None, "#00000001", raycast=True), {"type": "Mask"}]))
    content = view.add(Node("Content", top_band(0, 10),
                            [{"type": "VerticalLayoutGroup", "spacing": spacing, "childControlWidth": True,
                              "childControlHeight": True, "childForceExpandWidth": True,
                              "childForceExpandHeight": False, "fitContent": True}]))
    view.components.append({"type": "ScrollRect", "content": ref(content), "vertical": True, "horizontal": False})
    return view, content


# One premium research of the list: ids the game applies, the shop a text quotes, the price and
# the fraction the description writes as a percent.
PREMIUM_RESEARCHES = [
    {"id": "COMPULSIVE_CLIENTS", "type": "CLIENTS_SPEED", "shop": "", "tier": 1, "currency": "Normal",
     "icon": "icon_customers", "prices": 50000, "_bonus": 0.2},
    {"id": "ROBOTIC_ASSISTANCE", "type": "CASHIER_SPEED_MULT", "shop": "", "tier": 1, "currency": "Premium",
     "icon": "icon_clock", "prices": 60, "_bonus": 0.2},
    {"id": "LABOUR_SUBSIDY", "type": "SALARY_COST_MULT", "shop": "", "tier": 1, "currency": "Normal",
     "icon": "icon_add_fruit_clerk", "prices": 250000, "_bonus": 0.2},
    {"id": "PROVIDER_AGREEMENT", "type": "CASHIER_COST_MULT", "shop": "", "tier": 2, "currency": "Premium",
     "icon": "icon_coin", "prices": 80, "_bonus": 0.2},
    {"id": "MARKETING_VIP", "type": "VIP_REWARD_BONUS_MULT", "shop": "", "tier": 2, "currency": "Normal",
     "icon": "icon_quality", "prices": 1000000, "_bonus": 0.5},
    {"id": "TAX_REDUCTIONS", "type": "EVOLUTION_MULT", "shop": "", "tier": 2, "currency": "Premium",
     "icon": "icon_money", "prices": 120, "_bonus": 0.2},
    {"id": "PRIME_TIME", "type": "MAX_VIDEO_POWER_UP", "shop": "", "tier": 3, "currency": "Premium",
     "icon": "icon_video", "prices": 100, "_bonus": 20},
    {"id": "SANITATIONWORKER", "type": "SANITATIONWORKER", "shop": "", "tier": 3, "currency": "Normal",
     "icon": "icon_upgrade", "prices": 5000000, "_bonus": 0.1},
    {"id": "USHER", "type": "USHER", "shop": "", "tier": 3, "currency": "Premium", "icon": "icon_customers",
     "prices": 150, "_bonus": 0},
    {"id": "POLICE_STATION", "type": "POLICE_STATION", "shop": "", "tier": 4, "currency": "Premium",
     "icon": "icon_build", "prices": 200, "_bonus": 0.2},
    {"id": "SCHOOL", "type": "SCHOOL", "shop": "", "tier": 4, "currency": "Normal", "icon": "icon_build",
     "prices": 20000000, "_bonus": 1},
]


def epic_research_widget():
    root = Node("EpicResearchWidget", top_band(0, 300), [{"type": "LayoutElement", "preferredHeight": 300}])
    root.add(panel("Plate", stretch(), "panel_row"))
    research_icon = root.add(icon("Icon", at(LEFT, 30, 0, 150, 150), "icon_upgrade"))
    title = root.add(text("Title", at(TOP_LEFT, 206, -16, 450, 96), size=36, color=INK, align="left", wrap=True))
    description = root.add(text("Description", at(TOP_LEFT, 206, -116, 450, 170), size=SMALL, color=INK_SOFT,
                                align="left", valign="top", wrap=True))
    buy = root.add(button("BuyButton", at(RIGHT, -22, 0, 330, 170), "button_green"))
    price_title = buy.add(text("Caption", top_band(12, 44, 16, 16), "UPGRADE_TEXT", size=SMALL, color=WHITE,
                               outline=RIM))
    normal = buy.add(Node("Normal", bottom_band(12, 100, 16, 16)))
    currency = normal.add(icon("Coin", at(LEFT, 4, 0, 54, 54), "icon_coin"))
    price = normal.add(number("Price", stretch(64, 0, 0, 0), 44))
    maximum = buy.add(Node("Max", stretch(), active=False))
    buy.components.append({"type": "ButtonPriceReactive", "_textPrice": ref(price), "button": ref(buy),
                           "_normalArea": ref(normal), "_maxArea": ref(maximum), "_currency": "Normal",
                           "_shortSprite": "button_gray"})
    complete = root.add(panel("Completed", at(RIGHT, -22, 0, 330, 120), "button_yellow"))
    complete.active = False
    complete.add(text("Text", stretch(12, 8, 12, 8), "UI_RESEARCH_COMPLETED", size=BODY, color=WHITE,
                      outline=RIM))
    root.components.append({
        "type": "EpicResearchWidget", "_titleLabel": ref(title), "_desLabel": ref(description),
        "_icon": ref(research_icon), "_priceTitleLabel": ref(price_title), "_priceValueLabel": ref(price),
        "_currencyIcon": ref(currency), "img_gems": "icon_gems", "img_money": "icon_coin",
        "_priceReactiveBtn": ref(buy), "_upgradeButton": ref(buy), "_completeObject": ref(complete),
        "_inProgressObject": ref(buy)})
    return root


def premium_researches_menu():
    root = Node("PremiumResearchesMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_PREMIUM_RESEARCH")
    y = BODY_TOP
    content = root.add(Node("Content", stretch(MARGIN, y, MARGIN, 170), [group(0)]))
    content.add(panel("Plate", stretch(), "panel"))
    view, rows = scroll_list(content, "Scroll", stretch(18, 18, 18, 18))
    root.components.append({
        "type": "PremiumResearchesMenu", "BackButton": ref(back), "_headerArea": ref(header),
        "_contentArea": ref(content), "_scrollContentParent": ref(rows),
        "_researchPrefab": "ui/widgets/EpicResearchWidget", "researchesTemplateIds": PREMIUM_RESEARCHES})
    return root


OFFICE_SHOPS = ["FRUIT", "MEAT", "BAKERY", "DAIRY", "FISH", "DRINKS"]


def office_tab_button(parent, name, x, sprite, caption_key, group_node):
    node = parent.add(Node(name, at(CENTER, x, 0, 320, 140),
                           [image("button_blue", raycast=True),
                            {"type": "LayoutElement", "preferredWidth": 320, "preferredHeight": 140}]))
    node.add(icon("Icon", at(TOP, 0, -6, 60, 60, (0.5, 1)), sprite))
    caption = node.add(Node("Name", bottom_band(4, 72, 8, 8), [group(0)]))
    caption.add(text("Text", stretch(), caption_key, size=SMALL, color=WHITE, outline=RIM, wrap=True))
    node.add(icon("Alert", at(TOP_RIGHT, -6, -6, 44, 44, (1, 1)), "button_red", "#ffffff00"))
    node.components += [{"type": "Toggle", "group": ref(group_node)},
                        {"type": "MarketToggleButton", "_icon": ref(node.children[0]), "_background": ref(node),
                         "_nameGroup": ref(caption), "_normalSize": [320, 140], "_expandedSize": [320, 140],
                         "_normalBackground": "button_blue", "_expandedBackground": "button_green",
                         "_normalBackgroundColor": WHITE, "_expandedBackgroundColor": WHITE,
                         "_normalIconColor": WHITE, "_expandedIconColor": WHITE}]
    return node


def office_shop_row(shop):
    row = Node("Shop" + shop, top_band(0, 250), [group(1), {"type": "LayoutElement", "preferredHeight": 250}])
    row.add(panel("Plate", stretch(), "panel_row"))
    shop_icon = row.add(icon("Icon", at(LEFT, 24, 0, 150, 150), "icon_shop"))
    title = row.add(text("Title", at(TOP_LEFT, 196, -22, 440, 56), size=40, color=INK, align="left"))
    description = row.add(text("Description", at(TOP_LEFT, 196, -84, 440, 156), size=SMALL, color=INK_SOFT,
                               align="left", valign="top", wrap=True))
    build = row.add(price_button("BuildButton", at(RIGHT, -22, 0, 330, 150), caption_key="BUILD"))
    caption = build.children[1].children[0]
    # A built shop's button reads "Built", not the level cap of the selling point menu.
    build.children[2].children[0].components[1]["key"] = "UI_OFFICE_BUILT"
    check = row.add(icon("Built", at(LEFT, 130, -50, 60, 60), "icon_quality"))
    check.active = False
    row.components.append({
        "type": "OfficeManagerShopBuilder", "Shop": shop, "_titleLabel": ref(title),
        "_descriptionLabel": ref(description), "_btnLabel": ref(caption), "_icon": ref(shop_icon),
        "_buildButton": ref(build), "_priceButton": ref(build), "_builtCheck": ref(check),
        "_titleUnlockedColor": INK, "_titleLockedColor": GREY_TEXT, "_descriptionUnlockedColor": INK_SOFT,
        "_descriptionLockedColor": GREY_TEXT})
    return row


def office_manager_menu():
    root = Node("OfficeManagerMenu", stretch())
    header, title, back = menu_header(root, "UI_MENU_OFFICE")
    alert = header.add(icon("BuildingsAlert", at(RIGHT, -160, 40, 44, 44), "button_red"))
    alert.active = False
    y = BODY_TOP
    tabs_area = root.add(Node("Tabs", top_band(y, 150, MARGIN, MARGIN), [group(0)]))
    bar_node = tabs_area.add(Node("Bar", stretch(), [{"type": "ToggleGroup"}]))
    step = 340
    office_tab_button(bar_node, "BuildingsTab", -step, "icon_build", "UI_OFFICE_TAB_BUILDINGS", bar_node)
    office_tab_button(bar_node, "FreeGemsTab", 0, "icon_gems", "UI_OFFICE_TAB_FREE_GEMS", bar_node)
    office_tab_button(bar_node, "StatsTab", step, "icon_customers", "UI_OFFICE_TAB_STATS", bar_node)

    body_y = y + 150 + ROW_GAP
    buildings = root.add(Node("Buildings", stretch(MARGIN, body_y, MARGIN, 170), [group(0)], active=False))
    buildings.add(panel("Plate", stretch(), "panel"))
    view, rows = scroll_list(buildings, "Scroll", stretch(18, 18, 18, 18))
    for shop in OFFICE_SHOPS:
        rows.add(office_shop_row(shop))
    buildings.components.append({"type": "OfficeManagerBuildingsTab", "_scroll": ref(view),
                                 "_group": ref(buildings), "_indexMinScrollOffset": 1,
                                 "_indexMaxScrollOffset": 2})

    gems = root.add(Node("FreeGems", top_band(body_y, 760, MARGIN, MARGIN), [group(0)], active=False))
    gems.add(panel("Plate", stretch(), "panel"))
    gems.add(text("Title", top_band(40, 64, 40, 40), "UI_OFFICE_FREE_GEMS_TITLE", size=48, color=INK))
    diamonds = gems.add(icon("Gems", at(TOP, 0, -140, 220, 220, (0.5, 1)), "icon_gems"))
    amount = gems.add(text("Amount", top_band(380, 90, 40, 40), size=72, color=TEAL_DARK))
    info = gems.add(text("Info", top_band(490, 56, 40, 40), size=BODY, color=INK_SOFT))
    progress = gems.add(bar("Progress", top_band(560, 50, 120, 120), fill_color=GEM))
    reward = gems.add(button("RewardButton", bottom_band(40, 150, 260, 260), "button_purple"))
    reward.add(icon("Icon", at(CENTER, 0, 0, 90, 90), "icon_gems"))
    gems.components.append({"type": "OfficeFreeGems", "group": ref(gems), "processBar": ref(progress),
                            "diamonds": ref(diamonds), "info": ref(info), "gemNum_label": ref(amount),
                            "rewardBtn": ref(reward)})

    stats = root.add(Node("Stats", stretch(MARGIN, body_y, MARGIN, 170), active=False))
    summary = stats.add(Node("Summary", top_band(0, 150), [group(0)]))
    summary.add(panel("Plate", stretch(), "panel_row"))
    summary.add(icon("Icon", at(LEFT, 30, 0, 90, 90), "icon_money"))
    income = summary.add(text("Income", stretch(150, 0, 30, 0), size=48, color=INK, align="left"))
    products = stats.add(Node("Products", stretch(0, 150 + ROW_GAP, 0, 0), [group(0)]))
    products.add(panel("Plate", stretch(), "panel"))
    # The rows take the full column, as the shop menu's research row does, so the shared row's
    # text ends before its button.
    view, research_rows = scroll_list(products, "Scroll", stretch(0, 18, 0, 18))
    displayers = []
    for shop in OFFICE_SHOPS:
        row = research_rows.add(Node("Research" + shop, top_band(0, 300),
                                     [{"type": "LayoutElement", "preferredHeight": 300}]))
        row.add(panel("Plate", stretch(), "panel_row"))
        displayers.append(research_row_widget(row, "OfficeManagerResearchDisplayer", "fruit_research",
                                              "fruit_research_bonus", "GENERIC_BONUS_FORMAT"))
    stats.components.append({"type": "OfficeManagerStatsTab", "_summary": ref(summary),
                             "_productsList": ref(products), "_incomeLabel": ref(income),
                             "_researchDisplayers": [ref(row) for row in displayers],
                             "_researchShops": OFFICE_SHOPS})

    root.components.append({
        "type": "OfficeManagerMenu", "BackButton": ref(back), "_headerArea": ref(header),
        "_tabsArea": ref(tabs_area), "_tabs": [ref(buildings), ref(gems), ref(stats)],
        "_buildingsAlert": ref(alert)})
    return root


def main_menu():
    root = Node("MainMenu", stretch())
    # The bottom bar rises from y = 50 to 150 over its dock, which hangs 150 below the column's
    # bottom: at rest the bar stands on the column's bottom edge.
    dock = root.add(Node("BottomDock", bottom_band(-150, 0)))
    bar_area = dock.add(Node("BottomButtons", at(BOTTOM, 0, 150, WIDTH - 2 * MARGIN, 200), [group(0)]))
    bar_area.add(panel("Plate", stretch(), "panel_dark", "#ffffffe0"))
    slots = ["Shop", "Tools", "Multiply", "Settings", "FinancialAid"]
    sprites = {"Shop": "icon_shop", "Tools": "icon_build", "Multiply": "icon_video", "Settings": "icon_settings",
               "FinancialAid": "icon_money"}
    backgrounds = {"Shop": "button_purple", "Tools": "button_blue", "Multiply": "button_yellow",
                   "Settings": "button_blue", "FinancialAid": "button_green"}
    step = (WIDTH - 2 * MARGIN) / len(slots)
    buttons = {}
    for index, slot in enumerate(slots):
        x = step * (index + 0.5) - (WIDTH - 2 * MARGIN) / 2
        buttons[slot] = bar_area.add(icon_button(slot + "Button", at(CENTER, x, 0, 160, 160), sprites[slot],
                                                 backgrounds[slot]))
    multiply = buttons["Multiply"]
    marker_on = multiply.add(panel("MarkerActive", at((0.5, 1), 0, 14, 110, 60, (0.5, 0.5)), "button_red"))
    marker_on.add(number("Text", stretch(), 38, value="x2"))
    marker_off = multiply.add(panel("MarkerInactive", at((0.5, 1), 0, 14, 190, 60, (0.5, 0.5)), "button_green"))
    marker_off.active = False
    time_left = marker_off.add(number("TimeLeft", stretch(), 32))

    # The meta-game's round buttons, in a column under the money panel, each with its red badge.
    side = root.add(Node("SideButtons", at(TOP_LEFT, MARGIN, -(HUD_HEIGHT + 20), 150, 320),
                         [{"type": "ScreenEdgeDock"}]))
    side_buttons = {}
    for index, (slot, sprite) in enumerate([("Mission", "icon_mission"), ("Achievement", "icon_achievement")]):
        side_button = side.add(icon_button(slot + "Button", at(TOP_LEFT, 0, -index * 170, 150, 150), sprite,
                                           "button_yellow"))
        side_badge = side_button.add(icon("Badge", at(TOP_RIGHT, 8, 8, 50, 50, (1, 1)), "icon_red_point"))
        side_badge.active = False
        side_buttons[slot] = (side_button, side_badge)

    quick_jump(root)

    top_dock = root.add(Node("TopDock", top_band(HUD_HEIGHT + 100, 0)))
    top_area = top_dock.add(Node("TopArea", at(CENTER, 0, 100, WIDTH - 2 * MARGIN, 10), [group(0)]))
    boosters = root.add(Node("Boosters", top_band(HUD_HEIGHT + 20, 150, MARGIN, MARGIN), [group(0)]))
    timers = root.add(Node("BoostersTimers", top_band(HUD_HEIGHT + 180, 80, MARGIN, MARGIN), [group(0)]))
    zone = root.add(Node("ZoneArea", stretch(0, HUD_HEIGHT + 280, 0, 260), [group(0)]))
    root.components.append({
        "type": "MainMenu", "_bottomButtonsArea": ref(bar_area), "_prestigeArea": ref(top_area),
        "_boostersArea": ref(boosters), "_boostersTimersArea": ref(timers), "_codiZoneArea": ref(zone),
        "_shopButton": ref(buttons["Shop"]), "_toolsButton": ref(buttons["Tools"]),
        "_multiplyButton": ref(buttons["Multiply"]), "_settingsButton": ref(buttons["Settings"]),
        "_financialAidButton": ref(buttons["FinancialAid"]), "_multiplierMarkerActive": ref(marker_on),
        "_multiplierMarkerInactive": ref(marker_off), "_multiplierTimeLeftLabel": ref(time_left),
        "_missionButton": ref(side_buttons["Mission"][0]), "_missionBadge": ref(side_buttons["Mission"][1]),
        "_achievementButton": ref(side_buttons["Achievement"][0]),
        "_achievementBadge": ref(side_buttons["Achievement"][1])})
    return root


# The quick-jump tags: x of a tag's left edge when hidden, with one item and with two; the height of a row.
TAG_POS_X = [-335, -190, -73]
TAG_WIDTH = 330
TAG_ROW = 140
# The strip of tags stands this far above the column's bottom, clear of the bottom bar.
TAG_STRIP_Y = 240


def quick_jump(parent):
    """The tags at the left edge that jump the camera to the parking lot, the office and money waiting. Their
    three rows stand low on the screen's edge, just above the bottom bar: in the start view of every window
    that is the road and the lot's south end, clear of the office, the vending machines and the lot's sign
    with their tips. The strip keeps to the screen's edge on a window wider than the column, and it masks
    the tags while they hide beyond it."""
    area = parent.add(Node("QuickJump", at((0, 0), 0, TAG_STRIP_Y, TAG_WIDTH, 2 * TAG_ROW + TAP, (0, 0)),
                           [image(None, "#00000000"), {"type": "Mask"}, {"type": "ScreenEdgeDock"}]))

    def tag(name, row, x, background):
        return area.add(Node(name, at(LEFT, x, TAG_ROW - row * TAG_ROW, TAG_WIDTH, TAP, (0, 0.5)),
                             [image(background, raycast=True), {"type": "Button"}]))

    parking = tag("ParkingTag", 0, TAG_POS_X[1], "button_blue")
    parking.add(icon("Icon", at(RIGHT, -12, 0, 106, 106), "icon_parking"))
    office = tag("OfficeTag", 1, TAG_POS_X[0], "button_purple")
    # Slot 0 shows at the tag's tip, slot 1 beside it once the tag stands further out.
    office_icons = [office.add(icon("Icon%d" % slot, at(RIGHT, -12 - slot * 117, 0, 106, 106), sprite))
                    for slot, sprite in enumerate(["icon_free_gems", "icon_build"])]
    money = tag("MoneyTag", 2, TAG_POS_X[0], "button_yellow")
    money.add(icon("Icon", at(RIGHT, -12, 0, 106, 106), "icon_money"))
    area.components.append({
        "type": "QuickJumpController", "parkingTag": ref(parking), "officeTag": ref(office), "moneyTag": ref(money),
        "officeIcon": [ref(slot) for slot in office_icons], "img_icon": ["icon_free_gems", "icon_build"],
        "tagPosX": TAG_POS_X, "deltaTime": 0.5, "deltaY": TAG_ROW})
    return area


def vip_popup(parent):
    """The VIP car's offer: its prize, money or gems, for a video."""
    popup, close = popup_frame(parent, "WatchVipVideoPopup", 920, "UI_VIP_TITLE")
    popup.add(icon("Icon", at(TOP, 0, -180, 200, 200), "icon_vip"))
    popup.add(text("Info", top_band(400, 120, 50, 50), "UI_VIP_DESCRIPTION", size=BODY, color=INK_SOFT, wrap=True))
    prize = popup.add(panel("Prize", top_band(540, 130, 160, 160), "panel_row"))
    money_area = prize.add(Node("MoneyArea", stretch()))
    money_area.add(icon("Icon", at(LEFT, 30, 0, 96, 96), "icon_money"))
    money = money_area.add(number("Amount", stretch(150, 0, 30, 0), 60, MONEY))
    gem_area = prize.add(Node("GemArea", stretch(), active=False))
    gem_area.add(icon("Icon", at(LEFT, 30, 0, 96, 96), "icon_gems"))
    gems = gem_area.add(number("Amount", stretch(150, 0, 30, 0), 60, "#c9c0ff"))
    watch = popup.add(button("WatchButton", bottom_band(50, 170, 200, 200), "button_blue"))
    watch.add(icon("Icon", at(LEFT, 24, 0, 100, 100), "icon_video"))
    watch.add(text("Text", stretch(140, 0, 20, 0), "UI_WATCH_VIDEO", size=48, color=WHITE, outline=RIM))
    popup.components.append({"type": "WatchVipVideoPopup", "_closeButton": ref(close), "_moneyArea": ref(money_area),
                             "_gemArea": ref(gem_area), "_moneyLabel": ref(money), "_gemsLabel": ref(gems),
                             "_watchVideoButton": ref(watch)})
    return popup


def hud(parent):
    """Money, income per minute and gems along the top of the screen, over every menu."""
    band = parent.add(Node("HUD", top_band(0, HUD_HEIGHT)))
    money_plate = band.add(panel("MoneyPlate", at(TOP_LEFT, MARGIN, -26, 600, 168), "panel_dark", "#ffffffe8"))
    money_plate.add(icon("Icon", at(LEFT, 18, 14, 100, 100), "icon_money"))
    money = money_plate.add(number("Money", at(TOP_LEFT, 130, -10, 330, 96), 76, MONEY, "right"))
    unit = money_plate.add(number("Unit", at(TOP_LEFT, 466, -10, 120, 96), 60, MONEY, "left"))
    per_minute = money_plate.add(number("PerMinute", at((0, 0), 130, 10, 450, 52), 36, WHITE, "left"))
    gem_plate = band.add(panel("GemPlate", at(TOP_RIGHT, -MARGIN, -26, 330, 120), "panel_dark", "#ffffffe8"))
    gem_plate.add(icon("Icon", at(LEFT, 16, 0, 90, 90), "icon_gems"))
    gems = gem_plate.add(number("Gems", stretch(112, 0, 22, 0), 64, "#c9c0ff", "right"))
    return money, unit, per_minute, gems


def ui_system():
    root = Node("UI", None, [{"type": "Canvas", "sortOrder": 10}, {"type": "RectTransform"},
                             {"type": "NativeBackButtonController"}])
    world = root.add(Node("WorldBars", stretch()))
    timed = world.add(Node("TimedRewards", stretch()))
    timed.components.append({"type": "UniversalProgress", "template": "ui/widgets/WorldProgressBar",
                             "_rectT": ref(timed)})

    main_column = root.add(Node("MainColumn", stretch(), [{"type": "ScreenColumn"}]))
    main = main_column.add(nested("MainMenu", "ui/MainMenu"))

    backdrop = root.add(Node("MenusBackground", stretch()))
    background = backdrop.add(Node("Background", stretch(), [image(None, "#fff8e7ee", raycast=True), group(0)],
                                   active=False))
    header = backdrop.add(Node("Header", top_band(0, 50), [image("tab_main_menu_light"), group(1)]))
    footer = backdrop.add(Node("Footer", bottom_band(0, 0), [image("tab_main_menu_inverse_light"), group(1)]))
    popups_background = backdrop.add(Node("PopupsBackground", stretch(), [image(None, "#00000080"), group(0)],
                                          active=False))
    menus = root.add(Node("Menus", stretch(), [{"type": "ScreenColumn"}]))
    selling = menus.add(nested("SellingPointMenu", "ui/SellingPointMenu", active=False))
    welcome = menus.add(nested("WelcomeBackMenu", "ui/WelcomeBackMenu", active=False))
    mission = menus.add(nested("MissionMenu", "ui/MissionMenu", active=False))
    achievements = menus.add(nested("AchievementMenu", "ui/AchievementMenu", active=False))
    settings = menus.add(nested("SettingsMenu", "ui/SettingsMenu", active=False))
    shop = menus.add(nested("ShopMenu", "ui/ShopMenu", active=False))
    checkouts = menus.add(nested("CheckoutsMenu", "ui/CheckoutsMenu", active=False))
    parking = menus.add(nested("ParkingMenu", "ui/ParkingMenu", active=False))
    parking_manager = menus.add(nested("ParkingManagerMenu", "ui/ParkingManagerMenu", active=False))
    multiply_earnings = menus.add(nested("MultiplyEarningsMenu", "ui/MultiplyEarningsMenu", active=False))
    financial_aid = menus.add(nested("FinancialAidMenu", "ui/FinancialAidMenu", active=False))
    premium = menus.add(nested("PremiumResearchesMenu", "ui/PremiumResearchesMenu", active=False))
    office = menus.add(nested("OfficeManagerMenu", "ui/OfficeManagerMenu", active=False))
    backdrop.components.append({
        "type": "MenusBackgroundController", "TransitionDuration": 0.2, "_normalHeaderSize": 50,
        "_expandedHeaderSize": HUD_HEIGHT + 10, "_expandedHeaderSizeByTheme": [HUD_HEIGHT + 10, HUD_HEIGHT + 10],
        "_normalFooterSize": 0, "_expandedFooterSize": 150, "_header": ref(header), "_footer": ref(footer),
        "_menusBackground": ref(background), "_popupsBackground": ref(popups_background),
        "_menusContainer": ref(menus), "_headerBackground": ref(header), "_footerBackground": ref(footer),
        "_background": ref(background)})

    hud_column = root.add(Node("HudColumn", stretch(), [{"type": "ScreenColumn"}]))
    money, unit, per_minute, gems = hud(hud_column)

    popups = root.add(Node("PopUps", stretch()))
    dim = popups.add(Node("Dim", stretch(), [image(None, "#00000099", raycast=True)], active=False))
    popup_system = {"type": "PopUpSystem", "_background": ref(dim)}
    popups.components.append(popup_system)
    popup_column = popups.add(Node("Column", stretch(), [{"type": "ScreenColumn"}]))
    event = event_popup(popup_column)
    popup_system["_watchVipVideoPopup"] = ref(vip_popup(popup_column))

    effects = root.add(Node("Effects", stretch()))
    money_fx = effects.add(burst("BombMoney", at((0, 0), 0, 0, 10, 10), "icon_coin", 14, 220))
    gems_fx = effects.add(burst("BombGems", at((0, 0), 0, 0, 10, 10), "icon_gems", 14, 220))
    click_fx = effects.add(burst("ClickButton", at((0, 0), 0, 0, 10, 10), "icon_coin", 6, 90, 0.3))
    effects.components.append({"type": "UIEffectController", "bomb_money": ref(money_fx),
                               "bomb_gems": ref(gems_fx), "click_btn": ref(click_fx)})

    root.components.append({
        "type": "UISystem", "_mainMenu": ref(main), "_sellingPointMenu": ref(selling),
        "welcomeBackMenu": ref(welcome), "_settingMenu": ref(settings), "_shopMenu": ref(shop),
        "welcomeBackMenu": ref(welcome), "_checkoutsMenu": ref(checkouts), "_parkingMenu": ref(parking),
        "_parkingManagerMenu": ref(parking_manager),
        "_missionMenu": ref(mission), "_achievementMenu": ref(achievements), "_eventPopup": ref(event),
        "_multiplyEarningsMenu": ref(multiply_earnings), "_financialAidMenu": ref(financial_aid),
        "_preminumResearchMenu": ref(premium), "_officeManagerMenu": ref(office),
        "_universalProgress": ref(timed), "_uiEffect": ref(effects), "_popupSystem": ref(popups),
        "_backgroundController": ref(backdrop), "_moneyLabel": ref(money), "_moneyUnitLabel": ref(unit),
        "_profitsPerMinuteLabel": ref(per_minute), "_preminumLabel": ref(gems)})
    return root


def world_progress_bar():
    root = Node("WorldProgressBar", at(CENTER, 0, 0, 160, 36), [group(0), image("bar_background")])
    fill = root.add(Node("Fill", stretch(), [image("bar_fill", MONEY)]))
    root.components.append({"type": "Slider", "value": 0, "fillRect": ref(fill), "interactable": False})
    return root


# The tutorial's markers: name, guide, step, and what the click area covers (an interface element's scene
# path, a zone of the market, a world object's scene path, or None for the guide's own bubble), and whether
# the screen around it is dimmed.
TUTORIAL_BUBBLE = "Tutorial/DialogColumn/Dialog/Bubble"
TUTORIAL_MARKERS = [
    ("Step1", "Main", 1, None, False), ("Step2", "Main", 2, None, False), ("Step3", "Main", 3, None, False),
    ("Step4", "Main", 4, ("zone", "FRUIT"), True),
    ("Step5", "Main", 5, ("target", "UI/Menus/SellingPointMenu/Upgrade/UpgradeProductButton"), True),
    ("Step6", "Main", 6, ("target", "UI/Menus/SellingPointMenu/Header/BackButton"), True),
    ("Step7", "Main", 7, ("zone", "VENDINGMACHINE_1"), True),
    ("Step8", "Main", 8, ("world", "FeeBooth"), True),
    ("Step9", "Main", 9, ("zone", "OFFICE"), True),
    ("Step10", "Main", 10, None, False),
    ("Step11", "Main", 11, ("target", "UI/Menus/OfficeManagerMenu/Tabs/Bar/FreeGemsTab"), True),
    ("Step12", "Main", 12, ("target", "UI/Menus/OfficeManagerMenu/FreeGems/RewardButton"), True),
    ("Step13", "Main", 13, ("target", "UI/Menus/OfficeManagerMenu/Header/BackButton"), True),
    ("Step14", "Main", 14, None, False),
    ("Step15", "Main", 15, ("target", "UI/MainColumn/MainMenu/BottomDock/BottomButtons/ToolsButton"), True),
    ("Step16", "Main", 16, None, False), ("Step17", "Main", 17, None, False), ("Step18", "Main", 18, None, False),
    ("HoldUp1", "HoldUp", 1, None, False), ("HoldUp2", "HoldUp", 2, None, False),
    ("Police1", "Police", 1, ("world", "PoliceStation/PoliceCar"), False),
    ("School1", "School", 1, ("world", "School"), False),
]


def tutorial_marker(name, guide, step, target, dimmed):
    """A click area over the next thing to tap, with a pointer bobbing over it (the bubble's "go on" arrow
    for a step that only talks)."""
    node = Node(name, at((0, 0), 0, 0, 240, 240), [image(None, "#00000000", raycast=True), {"type": "Button"}],
                active=False)
    fields = {"type": "TutorialMarker", "_guide": guide, "_step": step}
    if target is None:
        fields["_target"] = TUTORIAL_BUBBLE
        fields["_padding"] = 0
        pointer = node.add(icon("Pointer", at((1, 0), -64, 24, 72, 72, (0.5, 0)), "tutorial_next"))
    else:
        kind, place = target
        fields[{"target": "_target", "zone": "_zone", "world": "_worldPath"}[kind]] = place
        if dimmed:
            node.add(icon("Light_Hole", stretch(-8, -8, -8, -8), "tutorial_ring"))
        pointer = node.add(icon("Pointer", at((0.5, 1), 0, 8, 130, 130, (0.5, 0)), "tutorial_hand"))
    fields["_pointer"] = ref(pointer)
    node.components.append(fields)
    return node


def tutorial():
    root = Node("Tutorial", None, [{"type": "Canvas", "sortOrder": 40}, {"type": "RectTransform"}])
    # While the tutorial shows, nothing under it takes a tap: only its markers do.
    root.add(Node("Blocker", stretch(), [image(None, "#00000000", raycast=True)]))
    dim = root.add(Node("DimmedScreen", stretch(), active=False))
    sides = {side: dim.add(Node(side, at((0, 0), 0, 0, 0, 0), [image(None, "#000000a8")]))
             for side in ("Top", "Bottom", "Left", "Right")}
    dim.components.append({"type": "TutorialDimmer", "_top": ref(sides["Top"]), "_bottom": ref(sides["Bottom"]),
                           "_left": ref(sides["Left"]), "_right": ref(sides["Right"])})

    column = root.add(Node("DialogColumn", stretch(), [{"type": "ScreenColumn"}]))
    dialog = column.add(Node("Dialog", at(BOTTOM, 0, 24, WIDTH - 2 * MARGIN, 470), active=False))
    character = dialog.add(icon("Character", at((0.5, 0), -233, 0, 300, 450, (0.5, 0)), "tutorial_guide"))
    bubble = dialog.add(panel("Bubble", at((1, 1), 0, 0, 600, 380, (1, 1)), "speech_bubble"))
    name = bubble.add(text("Name", at(TOP_LEFT, 32, -20, 420, 58), size=40, color=TEAL_DARK, align="left"))
    words = bubble.add(text("Text", stretch(32, 86, 32, 70), size=BODY, color=INK, align="left", valign="top",
                            wrap=True))
    dialog.components.append({"type": "TutorialDialog", "_bubble": ref(bubble), "_character": ref(character),
                              "_hudHeight": HUD_HEIGHT + 20, "_margin": MARGIN, "_guideSprite": "tutorial_guide",
                              "_mirroredGuideSprite": "tutorial_guide_mirrored"})

    layer = root.add(Node("Markers", stretch()))
    markers = {}
    for name_, guide, step, target, dimmed in TUTORIAL_MARKERS:
        markers[name_] = layer.add(tutorial_marker(name_, guide, step, target, dimmed))

    def refs(prefix):
        return [ref(node) for key, node in markers.items() if key.startswith(prefix) and key[len(prefix):].isdigit()]

    root.components.append({
        "type": "TutorialController", "_dialog": ref(dialog), "_character": ref(character),
        "_titleText": ref(name), "_desText": ref(words), "black_bg": ref(dim), "stepObjs": refs("Step"),
        "stepObjs2": refs("HoldUp"), "policeStepObjs": refs("Police"), "schoolStepObjs": refs("School")})
    return root


def main():
    write("SellingPointMenu", selling_point_menu())
    write("WelcomeBackMenu", welcome_back_menu())
    write("PremiumResearchesMenu", premium_researches_menu())
    write("widgets/EpicResearchWidget", epic_research_widget())
    write("OfficeManagerMenu", office_manager_menu())
    write("MainMenu", main_menu())
    write("MissionMenu", mission_menu())
    write("AchievementMenu", achievement_menu())
    write("widgets/AchievementItem", achievement_item())
    write("UISystem", ui_system())
    write("widgets/WorldProgressBar", world_progress_bar())
    write("SettingsMenu", settings_menu())
    write("widgets/LanguageListItem", language_list_item())
    write("ShopMenu", shop_menu())
    write("widgets/ShopInAppWidget", shop_in_app_widget())
    write("CheckoutsMenu", checkouts_menu())
    write("widgets/CheckoutUpgradeSlot", checkout_upgrade_slot())
    write("ParkingMenu", parking_menu())
    write("ParkingManagerMenu", parking_manager_menu())
    write("MultiplyEarningsMenu", multiply_earnings_menu())
    write("FinancialAidMenu", financial_aid_menu())
    write("widgets/FinancialAidItem", financial_aid_item())
    write("Tutorial", tutorial())


if __name__ == "__main__":
    main()
