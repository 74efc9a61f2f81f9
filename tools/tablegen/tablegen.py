#!/usr/bin/env python3
"""Writes the game's configuration tables from the formulas below, so balance is retuned here and the
tables are regenerated, never edited by hand. Usage: tablegen.py [--out assets/csv] [--simulate]."""
import argparse
import math
import os

import content

LEVELS = 40  # eight gear models of five levels each
ACTIVITY_END = "2027-01-08"  # first day after the Dragon Boat event (the event runs while now < that day)

# Per area: value scale V (meat, fees, prices grow with it), line/sinker formulas and the light settings.
AREA = {
    0: dict(V=1, rod=(30, 5.0, 0.10), speed=(2.0, 0.10), sinker=(40, 6.0), light=(5.0, 0.5), base=1,
            minLight=50, maxLight=200, lightUnlock=50, sinkerUnlock=60, defBait=35),
    1: dict(V=6, rod=(40, 6.0, 0.12), speed=(2.4, 0.11), sinker=(60, 8.0), light=(4.5, 0.5), base=2,
            minLight=40, maxLight=170, lightUnlock=40, sinkerUnlock=80, defBait=35),
    2: dict(V=40, rod=(50, 7.0, 0.15), speed=(2.8, 0.12), sinker=(80, 10.0), light=(4.0, 0.5), base=3,
            minLight=10, maxLight=90, lightUnlock=10, sinkerUnlock=60, defBait=35),
}

# Price of going from level L to L+1 = base x V x growth^(L-1).
PRICE = {"knife": (40, 1.15), "rod": (30, 1.10), "hook": (60, 1.15), "hookmat": (100, 1.15),
         "sinker": (150, 1.13), "light": (120, 1.15)}

RARITY_SCALES = [1.0, 1.25, 1.6, 2.1, 3.0]   # meat of a kind against a common fish at that depth
RARITY_HP = [1.0, 1.0, 1.3, 1.6, 2.0]        # hits needed against a hook that kept pace with the rod
RARITY_DUR = [1.0, 1.0, 1.2, 1.4, 1.7]       # knife touches per scale, the same way
RARITY_COUNT = [9, 6, 4, 2, 1]
RARITY_APPEAR = [1.0, 1.0, 0.8, 0.5, 0.35]
RARITY_LABEL = ["common", "uncommon", "rare", "epic", "legend"]


def nice(x):
    """Rounds to a number a designer would write: 2 significant digits under 1000, 3 above."""
    if x < 100:
        return max(1, int(round(x)))
    digits = int(math.floor(math.log10(x)))
    step = 10 ** (digits - (1 if x < 1000 else 2))
    if x < 1000:
        step = 5 if x < 200 else 10
    return int(round(x / step) * step)


def round5(x):
    return int(5 * round(x / 5.0))


# ---- gear ----------------------------------------------------------------------------------------

def model_id(level):
    return (level - 1) // 5 + 1


def rod_length(a, L):
    b, s, q = AREA[a]["rod"]
    return int(round(b + s * (L - 1) + q * (L - 1) ** 2))


def rod_speed(a, L):
    b, s = AREA[a]["speed"]
    return round(b + s * (L - 1), 2)


def sinker_depth(a, L):
    b, s = AREA[a]["sinker"]
    return round5(b + s * (L - 1))


def light_range(a, L):
    b, s = AREA[a]["light"]
    return b + s * (L - 1)


def hook_damage(a, L):
    return AREA[a]["base"] + (L - 1) // 3


def knife_damage(a, L):
    return AREA[a]["base"] + (L - 1) // 3


def knife_speed(L):
    return 2500 + 250 * (L - 1)


def hook_capacity(L):
    return 3 + (L - 1) // 3


def price(a, gear, L):
    base, growth = PRICE[gear]
    return nice(base * AREA[a]["V"] * growth ** (L - 1))


def reach(a, L):
    """Deepest point with every gear at level L: the sinker counts once the line alone passes its unlock."""
    length = rod_length(a, L)
    return length + (sinker_depth(a, L) if length >= AREA[a]["sinkerUnlock"] else 0)


def level_for_depth(a, d):
    for L in range(1, LEVELS + 1):
        if reach(a, L) >= d:
            return L
    return LEVELS


def max_reach(a):
    return reach(a, LEVELS)


def descent_seconds(a, L):
    return int(round(rod_length(a, L) / (rod_speed(a, L) * 0.8 / 0.7)))


def gear_tables(a):
    lv = range(1, LEVELS + 1)
    fmt_f = lambda v: ("%g" % v)
    return {
        "KnifeConfig": (["level", "id", "speed", "damage", "price"],
                        [[L, model_id(L), knife_speed(L), knife_damage(a, L), price(a, "knife", L)] for L in lv]),
        "RodConfig": (["level", "id", "time", "speed", "length", "price"],
                      [[L, model_id(L), descent_seconds(a, L), fmt_f(rod_speed(a, L)), rod_length(a, L),
                        price(a, "rod", L)] for L in lv]),
        "HookConfig": (["level", "id", "damage", "price"],
                       [[L, model_id(L), hook_damage(a, L), price(a, "hook", L)] for L in lv]),
        "HookMatConfig": (["level", "id", "maxFishCount", "price"],
                          [[L, model_id(L), hook_capacity(L), price(a, "hookmat", L)] for L in lv]),
        "SinkerConfig": (["level", "id", "depth", "price"],
                         [[L, model_id(L), sinker_depth(a, L), price(a, "sinker", L)] for L in lv]),
        "LightConfig": (["level", "id", "range", "price"],
                        [[L, model_id(L), fmt_f(light_range(a, L)), price(a, "light", L)] for L in lv]),
    }


# ---- catchable kinds -----------------------------------------------------------------------------

FISH_HEADER = ["id", "type", "name", "rarity", "star", "hp", "scaleCount", "scaleDurability", "size", "icon",
               "minDepth", "maxDepth", "maxCount", "season", "cash", "appear", "nameZh", "nameEn",
               "linMin", "linMax", "linWorth"]
TYPE_LABEL = {1: "fish", 2: "activity", 3: "debris", 4: "ingredient", 5: "chest"}


def scale_count(a, depth, rarity):
    raw = AREA[a]["V"] * 10 * (1 + depth / 15.0) ** 1.25 * RARITY_SCALES[rarity - 1]
    return nice(raw)


def gear_level_at(a, depth):
    """Hook and knife level of a player who first reaches `depth`: money goes to the rod first, so the
    other gear runs about a quarter behind it."""
    return max(1, int(round(0.75 * level_for_depth(a, depth))))


def fish_hp(a, depth, rarity):
    return max(1, int(math.ceil(hook_damage(a, gear_level_at(a, depth)) * RARITY_HP[rarity - 1])))


def durability(a, depth, rarity):
    return max(1, int(math.ceil(knife_damage(a, gear_level_at(a, depth)) * RARITY_DUR[rarity - 1])))


def kind(a, fid, ftype, icon, zh, en, rarity, band, count, appear, star, size, cash=0, scales=True,
         lin=(0, 0, 0)):
    lo, hi = band
    d = lo + 0.3 * (hi - lo)
    return {
        "id": fid, "type": ftype, "name": "fish_" + icon.lower(), "rarity": rarity, "star": star,
        "hp": fish_hp(a, d, rarity), "scaleCount": scale_count(a, d, rarity) if scales else 0,
        "scaleDurability": durability(a, d, rarity) if scales else 0, "size": size, "icon": icon,
        "minDepth": lo, "maxDepth": hi, "maxCount": count, "season": 1, "cash": cash, "appear": appear,
        "nameZh": zh, "nameEn": en, "linMin": lin[0], "linMax": lin[1], "linWorth": lin[2],
    }


def regular_bands(a, n):
    R = max_reach(a)
    bands = []
    for i in range(n):
        t = i / (n - 1)
        lo = round5(R * 0.85 * t ** 1.4)
        hi = min(round5(lo + 30 + 0.22 * R * t ** 0.7), round5(R - 5))
        bands.append((lo, hi))
    return bands


def fish_rows(a):
    V = AREA[a]["V"]
    R = max_reach(a)
    first = 11001 + 1000 * a
    rows = []
    regular = content.FISH[a]
    for i, ((icon, zh, en, rarity), band) in enumerate(zip(regular, regular_bands(a, len(regular)))):
        t = i / (len(regular) - 1)
        lin = (rarity, rarity + 3, 1 + int(t * 3.99)) if a == 1 else (0, 0, 0)
        size = round(0.8 + 0.5 * t + 0.15 * (rarity - 1), 2)
        rows.append(kind(a, first + i, 1, icon, zh, en, rarity, band, RARITY_COUNT[rarity - 1],
                         RARITY_APPEAR[rarity - 1], rarity, size, lin=lin))
        rows[-1]["cash"] = nice(rows[-1]["scaleCount"] * 0.6)
    next_id = first + len(regular)
    if a == 0:
        next_id = 11027  # the chain ids are fixed
        for k, (icon, zh, en) in enumerate(content.GSL):
            lo = round5(40 + (R * 0.7 - 40) * k / 6)
            rows.append(kind(a, next_id, 1, icon, zh, en, 4, (lo, lo + 40), 1, 1.0, [2, 2, 2, 3, 3, 3, 5][k], 1.2))
            next_id += 1
        icon, zh, en = content.GSL_RESET
        rows.append(kind(a, next_id, 1, icon, zh, en, 3, (100, 420), 2, 0.7, 2, 1.1))
        next_id += 1
    debris = content.DEBRIS[a]
    for j, (icon, zh, en) in enumerate(debris):
        t = (j + 0.5) / len(debris)
        lo = round5(R * 0.8 * t ** 1.3)
        rows.append(kind(a, next_id, 3, icon, zh, en, 1, (lo, lo + 60), 4, 1.0, 1 if j < 4 else 2, 1.0,
                         cash=nice(V * 5 * (1 + 3 * t)), scales=False))
        rows[-1]["hp"] = 1
        next_id += 1
    if a == 0:
        for j, ((icon, zh, en), band) in enumerate(zip(content.DUANWU_FISH, [(10, 100), (60, 200)])):
            rows.append(kind(a, next_id, 2, icon, zh, en, 3, band, 4 - j, 1.0, 2 + j, 1.0))
            next_id += 1
        for (icon, zh, en, counter), band in zip(content.DUANWU_ITEMS, [(0, 80), (30, 150), (60, 220)]):
            rows.append(kind(a, next_id, 4, icon, zh, en, 1, band, 5, 1.0, 1, 0.9, cash=counter, scales=False))
            rows[-1]["hp"] = 1
            next_id += 1
    if a == 1:
        for (icon, zh, en, scales, worth, appear, count), band in zip(content.CHESTS,
                                                                         [(20, 250), (150, 500), (350, 800)]):
            rows.append(kind(a, next_id, 5, icon, zh, en, 1, band, count, appear, 0, 1.0, scales=False,
                             lin=(scales, scales * 2, worth)))
            next_id += 1
    return rows


def fish_cells(r):
    cells = []
    for col in FISH_HEADER:
        v = r[col]
        if col == "type":
            v = "%d_%s" % (v, TYPE_LABEL[v])
        elif col == "rarity":
            v = "%d_%s" % (v, RARITY_LABEL[v - 1])
        elif col in ("size", "appear"):
            v = "%g" % v
        cells.append(v)
    return cells


# ---- customers, rewards, props, settings ---------------------------------------------------------

CUSTOMER_HEADER = ["id", "sortId", "type", "name", "degree", "cash", "like", "likeRatio", "weight",
                   "endurance", "lin"]
EATER_LIN = [2, 3, 5, 8, 12, 16, 22]


def customer_rows(a):
    V = AREA[a]["V"]
    fish = [f for f in fish_rows(a) if f["type"] == 1]
    rows = []
    eater = 0
    for k, (key, zh, en, ctype) in enumerate(content.CUSTOMERS[a]):
        fav = fish[(3 * k) % len(fish)]
        if ctype == 2:
            degree, cash, weight, endurance, lin = 100, nice(V * 150), 6, AREA[a]["base"] + 1, 10
        else:
            degree = nice(V * 25 * 1.8 ** eater)
            cash = nice(degree * (1.2 + 0.06 * eater))
            weight, endurance, lin = [10, 10, 10, 10, 11, 12, 12][eater], 0, EATER_LIN[eater]
            eater += 1
        rows.append({"id": 100 * (a + 1) + k + 1, "sortId": k + 1, "type": ctype, "name": "customer_" + key,
                     "degree": degree, "cash": cash, "like": fav["id"], "likeIcon": fav["icon"],
                     "likeRatio": 0.2, "weight": weight, "endurance": endurance, "lin": lin if a == 1 else 0,
                     "nameZh": zh, "nameEn": en})
    return rows


def customer_cells(r):
    return [r["id"], r["sortId"], "%d_%s" % (r["type"], "help" if r["type"] == 2 else "eat"), r["name"],
            r["degree"], r["cash"], "%d_%s" % (r["like"], r["likeIcon"]), "%g" % r["likeRatio"], r["weight"],
            r["endurance"], r["lin"]]


STAR_SHARES = [0.05, 0.08, 0.15, 0.25, 0.38, 0.52, 0.68, 0.84, 1.0]
STAR_COINS = [50, 120, 250, 500, 900, 1500, 2500, 4000, 8000]
STAR_BAIT = [5, 5, 10, 10, 15, 15, 20, 20, 30]


def album_stars(fish):
    """Stars the album can hold: fish and debris once each, and again every scrapable kind done perfectly."""
    total = 0
    for f in fish:
        if f["type"] in (1, 3):
            total += f["star"]
        if f["scaleCount"] > 0 and f["type"] not in (2, 4):
            total += f["star"]
    return total


def star_rows(a):
    total = album_stars(fish_rows(a))
    rows = []
    for i, share in enumerate(STAR_SHARES):
        rows.append([i + 1, max(1, int(round(total * share))), "101_coins", nice(STAR_COINS[i] * AREA[a]["V"]),
                     "102_bait", STAR_BAIT[i]])
    return rows


def settings_rows(a):
    s = AREA[a]
    return [
        ["defBait", s["defBait"], "每日补满的鱼饵"],
        ["minLight", s["minLight"], "开始变暗的深度(米)"],
        ["maxLight", s["maxLight"], "最暗的深度(米)"],
        ["lightMeter", 50, "每单位光圈半径的米数"],
        ["lightUnlock", s["lightUnlock"], "解锁鱼灯的深度(米)"],
        ["sinkerUnlock", s["sinkerUnlock"], "解锁鱼坠的深度(米)"],
        ["activityDuanWuDate", ACTIVITY_END, "端午活动结束的日期(当天零点结束)"],
        ["activityLongLin", "True", "龙门活动开关"],
    ]


def skin_rows(skins):
    return [[i, t, cond, area, "%g" % buff, desc] for i, (zh, en, t, cond, area, buff, desc) in enumerate(skins)]


# ---- output --------------------------------------------------------------------------------------

def table_text(header, rows):
    lines = [",".join(header)] + [",".join(str(c) for c in row) for row in rows]
    for line in lines:
        assert "\r" not in line and "\n" not in line, line
    return "".join(line + "\r\n" for line in lines)


def all_tables():
    """Every table as (folder, name) -> text."""
    out = {}
    maps = [[i, 0 if i == 0 else 1, unite, cond, zh] for i, zh, en, unite, cond in content.AREAS]
    out[("def", "MapConfig")] = table_text(["index", "lockType", "uniteMap", "condition", "name"], maps)
    skin_header = ["id", "unlockType", "condition", "area", "buff", "conditionDesc"]
    out[("def", "RoleConfig")] = table_text(skin_header, skin_rows(content.ROLES))
    out[("def", "ShipConfig")] = table_text(skin_header, skin_rows(content.SHIPS))
    for a in AREA:
        f = str(a)
        out[(f, "Config")] = table_text(["key", "value", "note"], settings_rows(a))
        out[(f, "FishConfig")] = table_text(FISH_HEADER, [fish_cells(r) for r in fish_rows(a)])
        out[(f, "CustomerConfig")] = table_text(CUSTOMER_HEADER, [customer_cells(r) for r in customer_rows(a)])
        for name, (header, rows) in gear_tables(a).items():
            out[(f, name)] = table_text(header, rows)
        out[(f, "StarRewardConfig")] = table_text(["id", "condition", "prop1", "num1", "prop2", "num2"],
                                                  star_rows(a))
        out[(f, "PropConfig")] = table_text(["id", "name"], [[i, key] for i, key, zh, en in content.PROPS])
    return out


def names():
    """Localisation keys of the names the tables define: fish, customers, props, roles, ships and
    sea areas (the map table keeps the Chinese name; the sea map shows "map_{index}").
    Gear names and the shop's labels belong to the localisation source (assets/Local/source.tsv)."""
    rows = []
    seen = set()
    for a in AREA:
        for r in fish_rows(a):
            rows.append((r["name"], r["nameZh"], r["nameEn"]))
        for r in customer_rows(a):
            rows.append((r["name"], r["nameZh"], r["nameEn"]))
    for i, key, zh, en in content.PROPS:
        rows.append((key, zh, en))
    for i, (zh, en, *_rest) in enumerate(content.ROLES):
        rows.append(("role_%d" % i, zh, en))
    for i, (zh, en, *_rest) in enumerate(content.SHIPS):
        rows.append(("ship_%d" % i, zh, en))
    for i, zh, en, *_rest in content.AREAS:
        rows.append(("map_%d" % i, zh, en))
    for key, zh, en in rows:
        assert key == key.lower() and " " not in key and key not in seen, key
        seen.add(key)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "csv"))
    parser.add_argument("--simulate", action="store_true", help="print the first-play estimate")
    args = parser.parse_args()
    for (folder, name), text in all_tables().items():
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        with open(os.path.join(args.out, folder, name + ".txt"), "w", encoding="utf-8", newline="") as f:
            f.write(text)
    with open(os.path.join(args.out, "names.tsv"), "w", encoding="utf-8", newline="") as f:
        f.write("key\tChinese\tEnglish\r\n")
        for key, zh, en in names():
            f.write("%s\t%s\t%s\r\n" % (key, zh, en))
    if args.simulate:
        import simulate
        simulate.report()


if __name__ == "__main__":
    main()
