#!/usr/bin/env python3
"""Income model of Aisles' balance: a greedy player on the numbers of GameData.json.

It replays active play second by second as a flow of customers rather than as walking
people: cars arrive at the lot's interval, a customer occupies a parking slot for the whole
visit (walk in, every built shop, a checkout, walk back), and the market serves as many
customers per minute as its narrowest point allows: the car interval, the slowest shop
(employees x 60 / service time), the checkouts together, or the slots divided by the
visit time. Every customer pays the sum of the built shops' values.

The player buys, as long as anything is affordable, the cheapest of: a shop level, an
employee, a shop or parking research level, a checkout (open or level), a bigger lot
and the next shop; the same rule as the game's --autoplay.

Run:  python3 tools/balance_model.py [--hours H] [--data PATH] [--quiet]
                                      [--slots 12,18,...] [--walk SECONDS,PER_SHOP]
Exit status 1 when one of the pacing targets is missed (listed at the end).
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.join(HERE, "..", "assets", "data", "GameData.json")

# --- What the data does not hold: the new game, the world's sizes, walking ---------------

SHOP_ORDER = ["FRUIT", "MEAT", "BAKERY", "DAIRY", "FISH", "DRINKS"]
CHECKOUT_IDS = ["CHECKOUT1", "CHECKOUT2", "CHECKOUT3", "CHECKOUT4"]
START_MONEY = 200.0
SHOP_LEVEL_GROWTH = 1.05  # fixed for shops; checkouts grow by 1 + _grow_cost
EMPLOYEES_GIFTED = 1
MAX_BOUGHT_EMPLOYEES = 4

# Parking slots of each lot level's template (level 1 first). The templates own this number;
# the model needs it because a customer keeps its car's slot for the whole visit.
SLOTS_PER_LOT_LEVEL = [12, 18, 24, 32, 40, 50]

# Seconds of a visit that are not service: driving into the slot and backing out, the
# second before the customer gets out, and walking at the template speed (car to door,
# door to the first shop, between shops, to a checkout, back to the car).
CAR_MANOEUVRE_SECONDS = 8.0
WALK_BASE_SECONDS = 30.0
WALK_PER_SHOP_SECONDS = 5.0
MEAT_WALK_PENALTY = 0.3  # customers walk 30 % slower once MEAT stands (no police station)
EVOLUTION_WALK_BONUS = 0.1  # and 10 % faster per market expansion
# The market building grows with every shop; its walks grow about as fast as the bonus.
EVOLUTION_DISTANCE_GROWTH = 0.1

# Queues in front of a counter that is not the narrowest point stay short; past this share
# of its capacity the model lets the slots, not the queue, take the strain.
MAX_UTILISATION = 0.95

# --- Pacing targets --------------------------------------------------------------------------

FIRST_LEVEL_UP_WITHIN_SECONDS = 60
MEAT_BETWEEN_MINUTES = (5, 15)
ALL_SHOPS_BETWEEN_HOURS = (1.5, 4.5)
LATE_GAME_HOURS_AT_LEAST = 10  # of the income at the end of the run, to reach every highest level
# A new shop may slow the flow for a moment (one employee, a longer walk), but a minute later,
# with the hires it pays for, the market must earn more than before.
INCOME_CHECK_AFTER_BUILD_SECONDS = 60
SAVER_MINUTES = 10  # the saving player keeps its money for a shop that costs this much income or less


def load_data(path):
    with open(path, encoding="utf-8") as handle:
        root = json.load(handle)
    return {zone: entry["GeneratorModelType"] for zone, entry in root.items()}


def product_index(record, level):
    index = 0
    for i, at in enumerate(record["_bonus_level"]):
        if level >= at:
            index = i
    return index


def multiplier(record, index):
    params = record["_bonus_parameter"]
    return params[max(0, min(index, len(params) - 1))]


def shop_value(record, level):
    if level == 0:
        return 0.0
    base = record["_start_sell_price"] * (record["_grow_production"] * (level - 1) + 1)
    return base * multiplier(record, product_index(record, level))


def shop_level_price(record, level):
    return record["_build_cost"] * (SHOP_LEVEL_GROWTH ** max(level - 1, 0))


def research_bonus(record, research_level):
    if research_level < 1:
        return 0.0
    bonuses = record["_salary_bonus"]
    return bonuses[max(1, min(research_level, len(bonuses))) - 1]


def service_seconds(record, research_level):
    return record["_start_speed"] / (1 + research_bonus(record, research_level))


def checkout_rate(record, level):
    """Customers per minute of one checkout."""
    if level == 0:
        return 0.0
    base = record["_start_sell_price"] * (record["_grow_production"] * (level - 1) + 1)
    return base * multiplier(record, product_index(record, level))


def checkout_level_price(record, level):
    if level == 0:
        return record["_build_cost"]
    return record["_build_cost"] * ((1 + record["_grow_cost"]) ** (level - 1))


class Market:
    def __init__(self, data):
        self.data = data
        self.money = START_MONEY
        self.evolution = 0
        self.shops = {zone: {"level": 0, "bought": 0, "research": 0} for zone in SHOP_ORDER}
        self.shops["FRUIT"]["level"] = 1
        self.checkouts = {zone: 0 for zone in CHECKOUT_IDS}
        self.checkouts["CHECKOUT1"] = 1
        self.lot_level = 1
        self.lot_research = 0
        self.earned = 0.0
        self.customers = 0.0

    # -- flow ------------------------------------------------------------------------------

    def built_shops(self):
        return [zone for zone in SHOP_ORDER if self.shops[zone]["level"] > 0]

    def car_rate(self):
        lot = self.data["PARKING"]
        bonus = lot["_salary_bonus"][0] * self.lot_research if self.lot_research > 0 else 0.0
        return 60.0 / (lot["_start_speed"] / (1 + bonus))

    def stations(self):
        """(service seconds of one customer, capacity per minute) of every counter on the way."""
        result = []
        for zone in self.built_shops():
            shop = self.shops[zone]
            seconds = service_seconds(self.data[zone], shop["research"])
            result.append((seconds, (shop["bought"] + EMPLOYEES_GIFTED) * 60.0 / seconds))
        rate = sum(checkout_rate(self.data[z], level) for z, level in self.checkouts.items())
        result.append((60.0 / checkout_rate(self.data["CHECKOUT1"], self.checkouts["CHECKOUT1"]), rate))
        return result

    def walk_seconds(self):
        speed = 1 + EVOLUTION_WALK_BONUS * self.evolution
        if self.shops["MEAT"]["level"] > 0:
            speed *= 1 - MEAT_WALK_PENALTY
        distance = (WALK_BASE_SECONDS + WALK_PER_SHOP_SECONDS * len(self.built_shops())) * (
            1 + EVOLUTION_DISTANCE_GROWTH * self.evolution
        )
        return distance / speed

    def visit_seconds(self, flow):
        total = CAR_MANOEUVRE_SECONDS + self.walk_seconds()
        for seconds, capacity in self.stations():
            load = min(flow / capacity, MAX_UTILISATION)
            total += seconds * (1 + load / (2 * (1 - load)))
        return total

    def flow(self):
        """Customers per minute the market serves right now, and what limits it."""
        limits = {"cars": self.car_rate()}
        capacities = [capacity for _, capacity in self.stations()]
        limits["shops"] = min(capacities[:-1])
        limits["checkouts"] = capacities[-1]
        slots = SLOTS_PER_LOT_LEVEL[self.lot_level - 1]
        low, high = 0.0, min(limits.values())
        for _ in range(40):
            middle = (low + high) / 2
            if slots * 60.0 / self.visit_seconds(middle) >= middle:
                low = middle
            else:
                high = middle
        limits["slots"] = low
        limiting = min(limits, key=limits.get)
        return limits[limiting], limiting

    def value_per_customer(self):
        return sum(shop_value(self.data[z], self.shops[z]["level"]) for z in self.built_shops())

    def income_per_minute(self):
        return self.flow()[0] * self.value_per_customer()

    # -- purchases -------------------------------------------------------------------------

    def offers(self):
        """(price, strictly more money needed, description, action) of everything buyable."""
        result = []
        for zone in self.built_shops():
            record, shop = self.data[zone], self.shops[zone]
            if shop["level"] < record["_max_level"]:
                result.append((shop_level_price(record, shop["level"]), False, zone + " level",
                               lambda s=shop: s.__setitem__("level", s["level"] + 1)))
            prices = record["_employee_price"]
            if shop["bought"] < MAX_BOUGHT_EMPLOYEES and shop["bought"] < len(prices):
                result.append((prices[shop["bought"]], True, zone + " employee",
                               lambda s=shop: s.__setitem__("bought", s["bought"] + 1)))
            if shop["research"] < len(record["_salary_price"]):
                result.append((record["_salary_price"][shop["research"]], False, zone + " research",
                               lambda s=shop: s.__setitem__("research", s["research"] + 1)))
        lot = self.data["PARKING"]
        if self.lot_research < len(lot["_salary_price"]):
            result.append((lot["_salary_price"][self.lot_research], False, "PARKING research",
                           lambda: setattr(self, "lot_research", self.lot_research + 1)))
        if self.lot_level < len(lot["_employee_price"]):
            result.append((lot["_employee_price"][self.lot_level], True, "PARKING upgrade",
                           lambda: setattr(self, "lot_level", self.lot_level + 1)))
        for zone in CHECKOUT_IDS:
            record, level = self.data[zone], self.checkouts[zone]
            if level == 0:
                requirement = record["_requirement"]
                if requirement == "none" or self.shops.get(requirement, {"level": 0})["level"] > 0:
                    result.append((record["_build_cost"], False, zone + " open",
                                   lambda z=zone: self.checkouts.__setitem__(z, 1)))
                break  # counters open in order
            if level < record["_max_level"]:
                result.append((checkout_level_price(record, level), False, zone + " level",
                               lambda z=zone: self.checkouts.__setitem__(z, self.checkouts[z] + 1)))
        if self.evolution + 1 < len(SHOP_ORDER):
            zone = SHOP_ORDER[self.evolution + 1]

            def build(z=zone):
                self.evolution += 1
                self.shops[z]["level"] = 1

            result.append((self.data[zone]["_build_cost"], False, "build " + zone, build))
        return result

    def buy_greedily(self, save_for_shops_minutes=0.0):
        """Buys the cheapest affordable offer until none is left. A saving player first keeps
        its money for the next shop while that costs at most so many minutes of income."""
        bought = []
        while True:
            offers = self.offers()
            shop = [o for o in offers if o[2].startswith("build ")]
            if shop and shop[0][0] <= save_for_shops_minutes * self.income_per_minute():
                offers = shop
            affordable = [o for o in offers if (self.money > o[0] if o[1] else self.money >= o[0])]
            if not affordable:
                return bought
            price, _, name, action = min(affordable, key=lambda o: o[0])
            self.money -= price
            action()
            bought.append(name)


def format_time(seconds):
    if seconds is None:
        return "never"
    if seconds < 120:
        return f"{seconds:.0f} s"
    if seconds < 7200:
        return f"{seconds / 60:.1f} min"
    return f"{seconds / 3600:.2f} h"


def format_money(value):
    for unit, size in (("T", 1e12), ("B", 1e9), ("M", 1e6), ("K", 1e3)):
        if value >= size:
            return f"{value / size:.1f}{unit}"
    return f"{value:.0f}"


class Run:
    """One player's session: when things happened and what the market looked like."""

    SNAPSHOT_MINUTES = [1, 5, 10, 20, 30, 45, 60, 90, 120, 180, 240, 360, 480, 600, 720, 960, 1200, 1440]
    LEVEL_MILESTONES = [25, 50, 100, 150, 200]

    def __init__(self, data, hours, save_for_shops_minutes=0.0, step_seconds=1):
        self.market = Market(data)
        self.first_level_at = None
        self.built_at = {"FRUIT": 0.0}
        self.level_at = {}
        self.income_at_build = {}
        self.lines = []
        market = self.market
        first_payment = market.visit_seconds(market.flow()[0])  # a customer pays at the end of its visit
        for second in range(0, int(hours * 3600) + 1, step_seconds):
            if second >= first_payment:
                flow, _ = market.flow()
                earned = flow * market.value_per_customer() * step_seconds / 60.0
                market.money += earned
                market.earned += earned
                market.customers += flow * step_seconds / 60.0
            income_before = market.income_per_minute()
            for name in market.buy_greedily(save_for_shops_minutes):
                if name == "FRUIT level" and self.first_level_at is None:
                    self.first_level_at = second
                if name.startswith("build "):
                    self.built_at[name[6:]] = second
                    self.income_at_build[name[6:]] = [income_before, None]
            for zone, income in self.income_at_build.items():
                if income[1] is None and second >= self.built_at[zone] + INCOME_CHECK_AFTER_BUILD_SECONDS:
                    income[1] = market.income_per_minute()
            for zone in market.built_shops():
                for milestone in self.LEVEL_MILESTONES:
                    if market.shops[zone]["level"] >= milestone and (zone, milestone) not in self.level_at:
                        self.level_at[(zone, milestone)] = second
            if second % 60 == 0 and second // 60 in self.SNAPSHOT_MINUTES:
                self.lines.append(self.snapshot(second))

    def snapshot(self, second):
        market = self.market
        flow, limit = market.flow()
        shops = " ".join(f"{z}:{market.shops[z]['level']}/{market.shops[z]['bought'] + 1}/{market.shops[z]['research']}"
                         for z in market.built_shops())
        checkouts = ",".join(str(level) for level in market.checkouts.values())
        return (f"| {format_time(second)} | {format_money(market.income_per_minute())} | {flow:.1f} ({limit}) "
                f"| {market.lot_level}/{market.lot_research} | {checkouts} | {shops} |")


def hours_to_max(market):
    """Hours of today's income that would raise every shop to its highest level."""
    total = 0.0
    for zone in market.built_shops():
        record = market.data[zone]
        for level in range(market.shops[zone]["level"], record["_max_level"]):
            total += shop_level_price(record, level)
    return total / market.income_per_minute() / 60.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--hours", type=float, default=12.0)
    parser.add_argument("--data", default=DEFAULT_DATA)
    parser.add_argument("--quiet", action="store_true", help="only the milestones and the verdict")
    parser.add_argument("--slots", help="parking slots of each lot level, comma separated")
    parser.add_argument("--walk", help="seconds of walking of a visit and seconds per shop, comma separated")
    args = parser.parse_args()
    data = load_data(args.data)
    global SLOTS_PER_LOT_LEVEL, WALK_BASE_SECONDS, WALK_PER_SHOP_SECONDS
    if args.slots:
        SLOTS_PER_LOT_LEVEL = [int(slots) for slots in args.slots.split(",")]
    if args.walk:
        WALK_BASE_SECONDS, WALK_PER_SHOP_SECONDS = (float(seconds) for seconds in args.walk.split(","))
    if len(SLOTS_PER_LOT_LEVEL) < len(data["PARKING"]["_employee_price"]):
        parser.error("--slots needs one entry per lot level")

    greedy = Run(data, args.hours)
    saver = Run(data, min(args.hours, 6.0), save_for_shops_minutes=SAVER_MINUTES)

    if not args.quiet:
        print("Greedy player (cheapest affordable upgrade first).")
        print("Time | income | customers/min (limit) | lot level/research | checkout levels | "
              "shop level/employees/research")
        print("|---|---|---|---|---|---|")
        print("\n".join(greedy.lines))

    print("\nShops built (minutes of active play):")
    print("| Shop | greedy | saver | income/min before -> a minute after (greedy) |")
    print("|---|---|---|---|")
    for zone in SHOP_ORDER:
        before, after = greedy.income_at_build.get(zone, (None, None))
        change = f"{format_money(before)} -> {format_money(after)}" if before and after else ""
        print(f"| {zone} | {format_time(greedy.built_at.get(zone))} | {format_time(saver.built_at.get(zone))} "
              f"| {change} |")
    print("\nShop levels reached (greedy):")
    print("| Shop | " + " | ".join(str(m) for m in Run.LEVEL_MILESTONES) + " |")
    print("|---|" + "---|" * len(Run.LEVEL_MILESTONES))
    for zone in SHOP_ORDER:
        cells = [format_time(greedy.level_at.get((zone, m))) for m in Run.LEVEL_MILESTONES]
        print(f"| {zone} | " + " | ".join(cells) + " |")
    market = greedy.market
    remaining = hours_to_max(market)
    print(f"\nAfter {args.hours:g} h: income {format_money(market.income_per_minute())}/min, "
          f"{market.customers:.0f} customers, {format_money(market.earned)} earned; maxing every shop "
          f"would take {remaining:.1f} h of that income.")

    misses = []
    if greedy.first_level_at is None or greedy.first_level_at > FIRST_LEVEL_UP_WITHIN_SECONDS:
        misses.append(f"first level-up at {format_time(greedy.first_level_at)}")
    meat = greedy.built_at.get("MEAT")
    if meat is None or not MEAT_BETWEEN_MINUTES[0] * 60 <= meat <= MEAT_BETWEEN_MINUTES[1] * 60:
        misses.append(f"MEAT at {format_time(meat)}")
    last = greedy.built_at.get(SHOP_ORDER[-1])
    if args.hours >= ALL_SHOPS_BETWEEN_HOURS[1] and (
            last is None or not ALL_SHOPS_BETWEEN_HOURS[0] * 3600 <= last <= ALL_SHOPS_BETWEEN_HOURS[1] * 3600):
        misses.append(f"last shop at {format_time(last)}")
    if args.hours >= ALL_SHOPS_BETWEEN_HOURS[1] and remaining < LATE_GAME_HOURS_AT_LEAST:
        misses.append(f"only {remaining:.1f} h of income left to the highest levels")
    for zone, (before, after) in greedy.income_at_build.items():
        if after is not None and after < before:
            misses.append(f"building {zone} lowers the income")
    print("\nTargets: " + ("all met" if not misses else "MISSED: " + "; ".join(misses)))
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
