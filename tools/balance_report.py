#!/usr/bin/env python3
"""Draws the pacing of real autoplayed games against the balance model, in one picture.

    python3 tools/balance_report.py [--binary build/aisles] [--seeds 1 2 3 4] [--hours 1]
                                    [--out balance.png]

Runs one headless game per seed with the built-in player, all at once in separate
processes (`aisles --headless --autoplay --seed N --seconds S --report F`), and reads the
timeline of each report: the money at the end of every minute and the moment, name and price
of every purchase. The picture has three panels over the minutes of play: the money, the
income of each minute (the change of money plus what was spent in it), and every purchase
as a tick per seed, with the moments the shops were built drawn large. The model of
assets/data/BALANCE.md (tools/balance_model.py, its greedy player) is drawn over the first
two panels as a dashed line and its shop build times as labelled vertical lines, so that a
gap between the design and the game shows at a glance. Needs python3-matplotlib.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import balance_model as model  # noqa: E402  (a sibling script, not a package)

SHOP_PREFIX = "shop "
START_MONEY = 200.0


def run_game(binary, seed, seconds, folder):
    """One autoplayed game; its report as a dictionary."""
    report = os.path.join(folder, f"report_{seed}.json")
    command = [binary, "--headless", "--autoplay", "--seed", str(seed), "--seconds", str(seconds),
               "--data-dir", os.path.join(folder, f"data_{seed}"), "--report", report]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(report, encoding="utf-8") as file:
        return json.load(file)


def income_by_minute(timeline):
    """What each minute earned: the change of money plus the purchases paid within it."""
    money = [START_MONEY] + timeline["money_by_minute"]
    spent = [0.0] * len(money)
    for purchase in timeline["purchases"]:
        minute = min(len(money) - 1, int(purchase["seconds"] // 60) + 1)
        spent[minute] += purchase["price"]
    return [money[m] - money[m - 1] + spent[m] for m in range(1, len(money))]


class TracedRun(model.Run):
    """The model's greedy player, with its money and income at every minute."""

    def __init__(self, data, hours):
        self.trace = []
        self.SNAPSHOT_MINUTES = set(range(0, int(hours * 60) + 1))
        super().__init__(data, hours)

    def snapshot(self, second):
        self.trace.append((second / 60.0, self.market.money, self.market.income_per_minute()))
        return ""


def draw(reports, traced, hours, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, (money_axis, income_axis, buy_axis) = plt.subplots(
        3, 1, figsize=(12, 11), sharex=True, gridspec_kw={"height_ratios": [3, 3, 2]})
    colours = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    model_minutes = [minute for minute, _, _ in traced.trace]
    money_axis.plot(model_minutes, [max(money, 1.0) for _, money, _ in traced.trace], "k--", lw=1.5,
                    label="model (greedy player)")
    income_axis.plot(model_minutes, [max(income, 1.0) for _, _, income in traced.trace], "k--", lw=1.5,
                     label="model (greedy player)")
    for row, (seed, report) in enumerate(reports):
        colour = colours[row % len(colours)]
        timeline = report["timeline"]
        minutes = list(range(1, len(timeline["money_by_minute"]) + 1))
        money_axis.plot(minutes, [max(m, 1.0) for m in timeline["money_by_minute"]], color=colour, lw=1,
                        label=f"seed {seed}")
        income_axis.plot(minutes, [max(i, 1.0) for i in income_by_minute(timeline)], color=colour, lw=1,
                         label=f"seed {seed}")
        purchases = timeline["purchases"]
        buy_axis.scatter([p["seconds"] / 60.0 for p in purchases], [row] * len(purchases), marker="|",
                         s=60, color=colour, linewidths=0.6)
        for purchase in purchases:
            if purchase["what"].startswith(SHOP_PREFIX):
                minute = purchase["seconds"] / 60.0
                buy_axis.scatter([minute], [row], marker="v", s=90, color=colour, edgecolors="k", zorder=3)
                buy_axis.annotate(purchase["what"][len(SHOP_PREFIX):], (minute, row), xytext=(3, 6),
                                  textcoords="offset points", fontsize=8)
    for zone, second in traced.built_at.items():
        if second <= 0:
            continue
        for axis in (money_axis, income_axis, buy_axis):
            axis.axvline(second / 60.0, color="grey", ls=":", lw=1)
        money_axis.annotate(f"model: {zone}", (second / 60.0, 1.0), xycoords=("data", "axes fraction"),
                            xytext=(3, -12), textcoords="offset points", fontsize=8, color="grey")
    money_axis.set_yscale("log")
    money_axis.set_ylabel("money")
    money_axis.set_title(f"Autoplayed games against the balance model, {hours:g} h")
    money_axis.legend(loc="upper left", fontsize=8)
    income_axis.set_yscale("log")
    income_axis.set_ylabel("income per minute")
    buy_axis.set_yticks(range(len(reports)))
    buy_axis.set_yticklabels([f"seed {seed}" for seed, _ in reports])
    buy_axis.set_ylim(-0.7, len(reports) - 0.3)
    buy_axis.set_ylabel("purchases (v: a shop)")
    buy_axis.set_xlabel("minutes of play")
    buy_axis.set_xlim(0, hours * 60)
    for axis in (money_axis, income_axis, buy_axis):
        axis.grid(True, which="major", alpha=0.3)
    figure.tight_layout()
    figure.savefig(out, dpi=100)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "aisles"))
    parser.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3, 4])
    parser.add_argument("--hours", type=float, default=1.0)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="games run at once")
    parser.add_argument("--data", default=model.DEFAULT_DATA, help="the balance data the model reads")
    parser.add_argument("--out", default="balance.png")
    args = parser.parse_args()

    seconds = int(args.hours * 3600)
    with tempfile.TemporaryDirectory(prefix="aisles_balance_") as folder:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            # The model runs here while the games run in their own processes.
            games = [pool.submit(run_game, args.binary, seed, seconds, folder) for seed in args.seeds]
            traced = TracedRun(model.load_data(args.data), args.hours)
            reports = [(seed, game.result()) for seed, game in zip(args.seeds, games)]
    for seed, report in reports:
        if "timeline" not in report:
            sys.exit(f"balance_report: the report of seed {seed} has no timeline; is the binary current?")
    draw(reports, traced, args.hours, args.out)
    for seed, report in reports:
        built = {p["what"][len(SHOP_PREFIX):]: p["seconds"] / 60.0 for p in report["timeline"]["purchases"]
                 if p["what"].startswith(SHOP_PREFIX)}
        print(f"seed {seed}: money {report['money']:.0f}, shops built at "
              + ", ".join(f"{zone} {minute:.1f} min" for zone, minute in built.items()))
    print("model:  shops built at " + ", ".join(f"{zone} {second / 60.0:.1f} min"
                                                for zone, second in traced.built_at.items() if second > 0))
    print(f"wrote {args.out}")


if __name__ == "__main__":
    main()
