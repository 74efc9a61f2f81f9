"""A rough first-play estimate from the generated numbers: one player who casts, scrapes everything,
feeds everything and then buys the cheapest gear level it can afford, loop after loop."""
import math
import random

import tablegen as t

SWEEP = 0.35         # share of the sea's width (71 m) a steering player sweeps with the hook
OVERHEAD = 10.0       # seconds per loop: walking between spots, result screen, starting the cast
BAG = 10
GEARS = ["rod", "hook", "hookmat", "knife", "sinker", "light"]
PRICE_TABLE = {"rod": "rod", "hook": "hook", "hookmat": "hookmat", "knife": "knife", "sinker": "sinker",
               "light": "light"}


class Player:
    def __init__(self, area, seed):
        self.a = area
        self.rng = random.Random(seed)
        self.lv = {g: 1 for g in GEARS}
        self.money = 0
        self.bait = t.AREA[area]["defBait"]
        self.max_depth = 0
        self.time = 0.0
        self.album, self.perfect, self.boxes = set(), set(), set()
        self.shgs = 0
        rows = t.fish_rows(area)
        self.by_id = {f["id"]: f for f in rows}
        self.star_boxes = t.star_rows(area)
        self.fish = [f for f in rows if self.rng.random() <= f["appear"]]
        self.customers = {c["sortId"]: c for c in t.customer_rows(area)}
        self.cust, self.cust_max = 1, 1
        self.hunger = self.customers[1]["degree"]
        self.meat = []
        self.first_buy = None
        self.loops = 0
        self.log = []

    # ---- one cast ----
    def present(self, f):
        gsl = [11027 + k for k in range(7)]
        if self.a == 0 and f["id"] in gsl:
            return f["id"] == 11027 + self.shgs
        return f["type"] != 5

    def cast(self):
        a, lv = self.a, self.lv
        length, speed = t.rod_length(a, lv["rod"]), t.rod_speed(a, lv["rod"])
        v = speed * 0.8 / 0.7
        top = t.sinker_depth(a, lv["sinker"]) if self.max_depth >= t.AREA[a]["sinkerUnlock"] else 0
        cap, damage = t.hook_capacity(lv["hookmat"]), t.hook_damage(a, lv["hook"])
        on_hook, bag, acc, depth = 0, [], 0.0, top
        kinds = [f for f in self.fish if self.present(f)]
        while depth < top + length and on_hook < cap and len(bag) < BAG:
            here = [f for f in kinds if f["minDepth"] <= depth < f["maxDepth"]]
            weights = [SWEEP * f["maxCount"] / max(1, f["maxDepth"] - f["minDepth"])
                       / math.ceil(f["hp"] / damage) ** 1.5 for f in here]
            # A player steers past small fish near the top to save the hook for the deep end of the line.
            dodge = 0.15 if depth < top + 0.7 * length else 1.0
            acc += dodge * sum(weights)
            while acc >= 1 and here and on_hook < cap and len(bag) < BAG:
                acc -= 1
                f = self.rng.choices(here, weights)[0]
                on_hook += 1
                self.book(f, bag)
            depth += 1
        self.max_depth = max(self.max_depth, depth)
        reel = max(1.0, min(5.0, depth * 0.7 * 0.01))
        self.time += top / (4 * v) + (depth - top) / v + reel + OVERHEAD
        return bag

    def book(self, f, bag):
        if f["type"] in (1, 2):
            bag.append(f)
        if f["type"] in (1, 3):
            self.album.add(f["id"])
        if f["type"] == 3:
            self.money += f["cash"]
        if self.a == 0 and 11027 <= f["id"] <= 11033:
            self.shgs += 1
        elif self.a == 0 and f["id"] == 11034:
            self.shgs = 0

    # ---- scraping and feeding ----
    def scrape(self, bag):
        dmg = t.knife_damage(self.a, self.lv["knife"])
        for f in bag:
            touches = math.ceil(f["scaleDurability"] / dmg)
            perfect = dmg > f["scaleDurability"] or self.rng.random() < (0.5 if touches == 1 else 0.3)
            quality = f["scaleCount"] if perfect else int(f["scaleCount"] * 0.85)
            self.meat.append(max(5, quality))
            if perfect and f["type"] == 1:
                self.perfect.add(f["id"])
            self.time += 6 + 2.5 * touches

    def next_customer(self):
        top = max(self.customers)
        if self.cust >= self.cust_max:
            self.cust_max = min(top, self.cust_max + 1)
        cands = [c for s, c in sorted(self.customers.items()) if s != self.cust and s <= self.cust_max]
        total = sum(c["weight"] for c in cands)
        if total > 0:
            r, run = self.rng.randrange(total), 0
            for c in cands:
                run += c["weight"]
                if run > r:
                    self.cust = c["sortId"]
                    break
        self.hunger = self.customers[self.cust]["degree"]
        self.time += 1.3 + 1.0

    def pay(self, coins):
        self.money += coins
        self.time += 0.6 + 1.5

    def feed(self):
        while True:
            c = self.customers[self.cust]
            if c["type"] == 2:
                self.time += 20
                self.pay(int(round(c["cash"] * 0.9)))
                self.next_customer()
                continue
            if not self.meat:
                return
            best = min(range(len(self.meat)), key=lambda i: abs(self.meat[i] - self.hunger))
            self.hunger = max(0, self.hunger - self.meat.pop(best))
            self.time += 1.0
            if self.hunger <= 0:
                self.pay(c["cash"])
                self.next_customer()

    # ---- spending ----
    def stars(self):
        by_id = self.by_id
        return sum(by_id[i]["star"] for i in self.album) + sum(by_id[i]["star"] for i in self.perfect)

    def claim_boxes(self):
        s = self.stars()
        for box in self.star_boxes:
            if box[0] not in self.boxes and s >= box[1]:
                self.boxes.add(box[0])
                self.money += box[3]
                self.bait += box[5]

    def shop(self):
        cfg = t.AREA[self.a]
        while True:
            open_gear = [g for g in GEARS if not (g == "light" and self.max_depth < cfg["lightUnlock"])
                         and not (g == "sinker" and self.max_depth < cfg["sinkerUnlock"])
                         and self.lv[g] < t.LEVELS]
            if not open_gear:
                return
            g = min(open_gear, key=lambda g: t.price(self.a, g, self.lv[g]))
            cost = t.price(self.a, g, self.lv[g])
            if cost > self.money:
                return
            if self.first_buy is None:
                self.first_buy = (self.loops, g, cost, self.time)
            self.money -= cost
            self.lv[g] += 1
            self.time += 3

    def loop(self):
        self.loops += 1
        self.bait -= 1
        bag = self.cast()
        self.scrape(bag)
        self.feed()
        self.claim_boxes()
        self.shop()
        self.log.append((self.loops, self.time, len(bag), self.money, self.max_depth, dict(self.lv), self.bait))


def run(area, seed, goal=None, minutes=None, unlimited_bait=False, max_loops=400):
    p = Player(area, seed)
    reached = None
    while (p.bait > 0 or unlimited_bait) and p.loops < max_loops:
        p.loop()
        if goal and reached is None and p.max_depth >= goal:
            reached = (p.loops, p.time)
        if minutes and p.time > minutes * 60 and (not goal or reached):
            break
        if unlimited_bait and all(v == t.LEVELS for v in p.lv.values()):
            break
    return p, reached


def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else float("nan")


def report():
    goals = {0: t.content.AREAS[1][4], 1: t.content.AREAS[2][4], 2: None}
    for a in t.AREA:
        print("== area %d (goal: %s m)" % (a, goals[a]))
        results = [run(a, seed, goals[a], 30) for seed in range(20)]
        firsts = [p.first_buy[0] for p, _ in results if p.first_buy]
        print("first upgrade after loops: %s (median %d)" % (sorted(firsts), sorted(firsts)[len(firsts) // 2]))
        reached = sorted(r[1] / 60 for _, r in results if r)
        if goals[a]:
            print("goal reached in %d/20 runs; minutes: median %.1f, range %.1f..%.1f" %
                  (len(reached), reached[len(reached) // 2] if reached else -1, reached[0] if reached else -1,
                   reached[-1] if reached else -1))
        at30 = [next((e for e in p.log if e[1] >= 30 * 60), p.log[-1]) for p, _ in results]
        print("after 30 min: median %d loops, depth %d m, rod level %d, bait left %d" %
              (median(e[0] for e in at30), median(e[4] for e in at30), median(e[5]["rod"] for e in at30),
               median(e[6] for e in at30)))
        print("seconds per loop in the first 30 min: median %.0f" % median(e[1] / e[0] for e in at30))
        long_runs = [run(a, seed, unlimited_bait=True, max_loops=5000)[0] for seed in range(5)]
        print("every gear at level %d (bait unlimited): median %.1f h, %d loops" %
              (t.LEVELS, median(p.time for p in long_runs) / 3600, median(p.loops for p in long_runs)))
        p, _ = results[0]
        for loops, time, caught, money, depth, lv, bait in p.log[:8] + p.log[8::6]:
            print("  loop %3d  %5.1f min  caught %2d  money %7d  depth %4d  bait %3d  %s" %
                  (loops, time / 60, caught, money, depth, bait, " ".join("%s%d" % (g[:2], lv[g]) for g in GEARS)))
