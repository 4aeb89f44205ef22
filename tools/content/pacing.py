#!/usr/bin/env python3
"""Expected pacing of the floor tables: a simple greedy player, no boosts, no ads, no theatre.

Reads assets/refdata/floor.txt and product.txt and plays the floor economy with the game's formulas:
  income/s of floor f at level L  = (7 (L-1) + 10) x 10^(f-1) x speed(L)
  upgrade price L -> L+1          = 12 x GrindRate(f) x L x 10^f
  unlock price of floor f         = 20 x (3 x GrindRate(f-1) + 1) x 10^(f+1)   (floor 1: free)
  buying world w                  = the unlock price of its first floor; its first floor opens at level 1
Income comes on a 2 s beat for the current world only, and the player collects it at once.

The player: at every beat, buys the option with the shortest payback (price / extra income) whenever
it can afford it, and otherwise waits for it. Once every floor of the world is open it keeps upgrading
until the next world is affordable, then buys it and moves on. Prestige (needs an ad) is not used.

Usage: tools/content/pacing.py [--root DIR] [--csv FILE]
Prints the milestones: third floor of world 1000, each world fully open, each next world bought.
"""

import argparse
import math
import os
import sys

MAX_LEVEL = 25
BEAT = 2.0
DEFAULT_SPEED = 0.55


def read_table(path):
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\r") for l in f.read().split("\n") if l != ""]
    fields = [c.strip() for c in lines[1].split("\t")]
    rows = []
    for line in lines[2:]:
        if not line.strip():
            continue
        cells = [c.strip() for c in line.split("\t")]
        cells += [""] * (len(fields) - len(cells))
        rows.append(dict(zip(fields, cells)))
    return rows


class Economy:
    def __init__(self, root):
        refdata = os.path.join(root, "assets", "refdata")
        self.floors = {int(r["FloorID"]): r for r in read_table(os.path.join(refdata, "floor.txt"))}
        self.speed = {int(r["Lv"]): float(r["Speed"]) for r in read_table(os.path.join(refdata, "product.txt"))}
        self.worlds = sorted({int(r["WorldID"]) for r in self.floors.values()})

    def grind(self, fid):
        return int(self.floors[fid]["GrindRate"])

    def spd(self, level):
        return self.speed.get(level, DEFAULT_SPEED)

    def income(self, fid, level):
        if level <= 0:
            return 0.0
        return (7 * (level - 1) + 10) * 10.0 ** (fid - 1) * self.spd(level)

    def upgrade_cost(self, fid, level):
        return 10.0 ** fid * 4 * self.grind(fid) * 3 * level

    def unlock_cost(self, fid):
        if fid == 1 or (fid - 1) not in self.floors:
            return 0.0
        return 10.0 ** (fid + 1) * 2 * (3 * self.grind(fid - 1) + 1)

    def world_floors(self, wid):
        return sorted(f for f, r in self.floors.items() if int(r["WorldID"]) == wid)


def play(eco, csv=None):
    t = 0.0
    cash = 0.0
    levels = {f: 0 for f in eco.floors}
    milestones = []
    log = []

    for wi, wid in enumerate(eco.worlds):
        fids = eco.world_floors(wid)
        entered = t
        # the first floor: free at the start of the game, bought with the world afterwards
        levels[fids[0]] = 1
        if wi == 0:
            milestones.append(("world %d: first floor" % wid, t))
        next_world = eco.worlds[wi + 1] if wi + 1 < len(eco.worlds) else None
        full = False
        while True:
            inc = sum(eco.income(f, levels[f]) for f in fids)
            # options: (payback, cost, action)
            options = []
            for f in fids:
                lv = levels[f]
                if lv == 0:
                    # only the first locked floor can be unlocked
                    prev = f - 1
                    if prev in levels and levels[prev] > 0:
                        c = eco.unlock_cost(f)
                        options.append((c / eco.income(f, 1), c, ("unlock", f)))
                    continue
                if lv < MAX_LEVEL:
                    c = eco.upgrade_cost(f, lv)
                    gain = eco.income(f, lv + 1) - eco.income(f, lv)
                    options.append((c / gain if gain > 0 else math.inf, c, ("upgrade", f)))
            if full and next_world is not None:
                nf = eco.world_floors(next_world)[0]
                c = eco.unlock_cost(nf)
                if cash >= c:
                    cash -= c
                    milestones.append(("world %d: bought" % next_world, t))
                    break
                # keep only the upgrades that pay back before the world could be bought anyway
                wait = (c - cash) / inc
                options = [o for o in options if o[0] < wait]
            if not options:
                if next_world is None:
                    break
                # nothing to buy but the next world: wait a beat
            else:
                best = min(options)
                if cash >= best[1]:
                    cash -= best[1]
                    kind, f = best[2]
                    levels[f] += 1
                    if kind == "unlock":
                        opened = sum(1 for x in fids if levels[x] > 0)
                        if wid == eco.worlds[0] and opened == 3:
                            milestones.append(("world %d: third floor" % wid, t))
                        if opened == len(fids):
                            full = True
                            milestones.append(("world %d: fully open (%.1f min in the world)" % (wid, (t - entered) / 60), t))
                    continue
            t += BEAT
            cash += inc * BEAT
            if csv is not None and int(t) % 60 == 0:
                log.append((t, wid, cash, inc))
            if t > 3600 * 24 * 30:
                print("gave up after 30 days", file=sys.stderr)
                return milestones, log
        if next_world is None:
            break
    return milestones, log


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    ap.add_argument("--csv", help="write seconds, world, cash, income/s once a minute")
    args = ap.parse_args()
    eco = Economy(args.root)
    milestones, log = play(eco, args.csv)
    for name, t in milestones:
        print("%-50s %8.1f min" % (name, t / 60))
    # world durations: from entering to fully open
    entries = [0.0] + [t for n, t in milestones if n.endswith("bought")]
    fulls = [t for n, t in milestones if "fully open" in n]
    durations = [f - e for e, f in zip(entries, fulls)]
    if durations:
        print("time in each world until fully open (min): " + ", ".join("%.1f" % (d / 60) for d in durations))
        print("ratio to the previous world: " + ", ".join("%.2f" % (b / a) for a, b in zip(durations, durations[1:])))
    if args.csv:
        with open(args.csv, "w") as f:
            f.write("seconds,world,cash,income_per_second\n")
            for row in log:
                f.write("%.0f,%d,%.6g,%.6g\n" % row)


if __name__ == "__main__":
    main()
