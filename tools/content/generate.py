#!/usr/bin/env python3
"""Writes the shipped game content: assets/Data/*.json and its rows of the localization table.

    python3 tools/content/generate.py [--rows FILE] [--check]

The content's rows replace their namesakes in assets/Localizations/localization.tsv and new ones
are added after the others; rows of keys the content does not own stay as they are. With --rows
they go to FILE instead (key and 11 texts, no header), leaving the table alone. With --check
nothing is written: the content is generated in memory and compared with assets/, and the run
fails naming the first file that differs (CI runs it, so the shipped data never drifts from its
sources).

The output is deterministic: the same sources give byte-identical files. Before writing, the
content is checked for what the game relies on (ids present where referenced, every quality
stocked, one trophy-road reward per arena, daily packs drawable at every level, ...); a failed
check stops the run and writes nothing.
"""

import argparse
import json
import os
import random
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import botnames  # noqa: E402
import economy  # noqa: E402
import equipment  # noqa: E402
import perks  # noqa: E402
import quests  # noqa: E402
import settings  # noqa: E402
import skins  # noqa: E402
import weapons  # noqa: E402
import worlds  # noqa: E402
from common import (ITEM_ARMOR, ITEM_RING, LANGUAGES, OFFER, PERK,  # noqa: E402
                    QUEST_TYPES, R_EQUIP_ITEM, R_OFFER, R_SKIN, R_WEAPON, Texts)

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA_DIR = os.path.join(REPO, "assets", "Data")
TABLE_PATH = os.path.join(REPO, "assets", "Localizations", "localization.tsv")


# ---- output ----------------------------------------------------------------------------------


def _is_scalar(v):
    return not isinstance(v, (dict, list))


def dumps(value, indent=0, width=100):
    """JSON with short scalar lists and small objects kept on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if _is_scalar(value) or len(flat) + indent <= width and (
            isinstance(value, list) and all(_is_scalar(v) for v in value)
            or isinstance(value, dict) and all(_is_scalar(v) or isinstance(v, list) and
                                               all(_is_scalar(x) for x in v)
                                               for v in value.values())):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(_is_scalar(v) for v in value):
            return _wrap_scalars(value, indent, width)
        items = [pad + dumps(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    if not value:
        return "{}"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, indent + 2, width)
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def _wrap_scalars(values, indent, width):
    pad = " " * (indent + 2)
    lines, line = [], ""
    for v in values:
        text = json.dumps(v, ensure_ascii=False)
        if line and len(pad) + len(line) + len(text) + 2 > width:
            lines.append(line.rstrip())
            line = ""
        line += text + ", "
    lines.append(line.rstrip().rstrip(","))
    return "[\n" + ",\n".join(pad + ln.rstrip(",") for ln in lines) + "\n" + " " * indent + "]"


def json_text(value):
    text = dumps(value) + "\n"
    json.loads(text)  # the formatter must never change what is written
    return text


def write_json(name, value):
    with open(os.path.join(DATA_DIR, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(json_text(value))


def write_rows(path, texts):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for key in sorted(texts.rows):
            f.write("\t".join([key] + texts.rows[key]) + "\n")


def merged_table_text(path, texts):
    """The table with the content's rows replaced in place and the new ones appended, sorted."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    header, rows = lines[0], lines[1:]
    owned = dict(texts.rows)
    merged = []
    for line in rows:
        key = line.split("\t", 1)[0]
        merged.append("\t".join([key] + owned.pop(key)) if key in owned else line)
    merged += ["\t".join([key] + owned[key]) for key in sorted(owned)]
    return "\n".join([header] + merged) + "\n"


def merge_into_table(path, texts):
    """Replaces the content's rows in the table in place and appends the new ones, sorted."""
    text = merged_table_text(path, texts)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def first_difference(path, expected):
    """None when the file at `path` holds exactly `expected`, else what differs (for the message)."""
    try:
        with open(path, encoding="utf-8", newline="") as f:
            actual = f.read()
    except FileNotFoundError:
        return "is missing"
    except (OSError, UnicodeDecodeError) as error:
        return f"cannot be read ({error})"
    if actual == expected:
        return None
    got, want = actual.split("\n"), expected.split("\n")
    for number, (a, b) in enumerate(zip(got, want), 1):
        if a != b:
            return f"differs from what the sources generate at line {number}"
    return f"differs from what the sources generate in length ({len(got)} lines, {len(want)} expected)"


def check_against(files, texts, data_dir=None, table_path=None):
    """The first shipped file that is not what the sources generate, as a message; None if all are."""
    data_dir = data_dir or DATA_DIR
    table_path = table_path or TABLE_PATH
    for name in sorted(files):
        path = os.path.join(data_dir, name)
        problem = first_difference(path, json_text(files[name]))
        if problem:
            return f"{os.path.relpath(path, REPO)} {problem}"
    if not os.path.exists(table_path):
        return f"{os.path.relpath(table_path, REPO)} is missing"
    problem = first_difference(table_path, merged_table_text(table_path, texts))
    if problem:
        return f"{os.path.relpath(table_path, REPO)} {problem}"
    return None


# ---- content ---------------------------------------------------------------------------------


def build():
    texts = Texts()
    weapons_data = weapons.build(texts)
    perks_data = perks.build(texts)
    skin_list, skins_bonus = skins.build(texts)
    equip = equipment.build(texts)
    worlds_data, arena_bots, trophy_road = worlds.build(texts)
    quest_data = quests.build(texts)
    settings.add_texts(texts)
    economy.add_texts(texts)

    game_data = {
        "Skins": skin_list,
        "SkinsBonus": skins_bonus,
        "GameReward": economy.GAME_REWARD,
        "Gameplay": economy.GAMEPLAY,
        "CaseSettings": economy.CASE_SETTINGS,
        "DailyBonusRewards": economy.DAILY_BONUS,
        "InstagramReward": economy.INSTAGRAM_REWARD,
        "Worlds": worlds_data,
        "Equip": equip,
        "TrophyRoad": trophy_road,
    }
    game_settings = {
        "AndroidStoreLink": settings.ANDROID_STORE_LINK,
        "ItuneStoreLink": settings.ITUNES_STORE_LINK,
        "Control": settings.CONTROL,
        "Network": settings.NETWORK,
        "Icons": settings.icons(),
        "Audio": settings.AUDIO,
        "Bots": settings.BOTS,
        "Templates": settings.TEMPLATES,
        "KillEffects": settings.KILL_EFFECTS,
        "ArenaBots": arena_bots,
        "Offers": economy.offers(),
        "Chests": economy.CHESTS,
        "Energy": economy.ENERGY,
        "Miner": economy.MINER,
        "Shop": economy.SHOP,
        "DebugWithoutBots": False,
    }
    files = {
        "GameData.json": game_data,
        "WeaponsData.json": weapons_data,
        "GameSettings.json": game_settings,
        "PerksData.json": perks_data,
        "EquipmentData.json": equipment.build_legacy(),
        "Levels.json": economy.levels(),
        "BotNames.json": botnames.build(),
        "DailyQuestsData.json": quest_data,
    }
    return files, texts


# ---- checks ----------------------------------------------------------------------------------


class Problems(list):
    def expect(self, condition, message):
        if not condition:
            self.append(message)


def _unique(problems, what, ids):
    problems.expect(len(ids) == len(set(ids)), f"{what}: ids listed twice")


def check(files, texts):
    p = Problems()
    gd, ws, gs = files["GameData.json"], files["WeaponsData.json"], files["GameSettings.json"]
    perk_list = files["PerksData.json"]["Perks"]
    perk_types = {x["type"]: x for x in perk_list}

    # Perks: every type a rule reads, neutral level 0, a default among them.
    _unique(p, "perks", [x["id"] for x in perk_list])
    _unique(p, "perk types", [x["type"] for x in perk_list])
    p.expect(set(perk_types) == set(PERK.values()), "perks: not one record per perk type read")
    neutral = {"ThrowDistance": 1, "BulletSpeed": 1, "ReloadSpeed": 1, "BulletSize": 1,
               "BonusInGameExp": 1, "BonusGold": 1, "BonusExp": 1, "LowerDamageFromWeapons": 1,
               "LowerDamageFromPunches": 1, "LowerDamageFromTraps": 1,
               "LowerDamageFromPoison": 1, "Damage": 1, "MoveSpeed": 0, "HealOverTime": 0}
    for name, value in neutral.items():
        p.expect(perk_types[PERK[name]]["upgrades"][0] == value,
                 f"perk {name}: level 0 not neutral")
    p.expect(files["PerksData.json"]["DefaultPerk"] in perk_types, "default perk missing")

    def perk_refs(where, entries):
        for e in entries or []:
            p.expect(e["perk"] in perk_types, f"{where}: unknown perk {e['perk']}")

    # Weapons.
    wids = [w["id"] for w in ws["Weapons"]]
    _unique(p, "weapons", wids)
    p.expect(sorted(wids) == sorted(v["id"] for v in ws["Views"]), "weapons: a view per weapon")
    for wid in (24, 41, 42):
        p.expect(wid in wids, f"weapon {wid} missing")
    for q in range(5):
        p.expect(any(w["quality"] == q for w in ws["Weapons"]), f"no weapon of quality {q}")
    for w in ws["Weapons"]:
        s = w["bonusStats"]
        p.expect(s["damage"] > 0 and s["shotsPerSecond"] > 0, f"weapon {w['id']}: no damage")
        perk_refs(f"weapon {w['id']}", s.get("perks"))
    for v in ws["Views"]:
        p.expect(v["template"] and v["bulletTemplate"], f"view {v['id']}: templates missing")
    weapon_ids = set(wids)

    # Skins.
    sids = [s["id"] for s in gd["Skins"]]
    _unique(p, "skins", sids)
    for sid in (1, 10, 25):
        p.expect(sid in sids, f"skin {sid} missing")
    for q in range(5):
        p.expect(any(s["quality"] == q for s in gd["Skins"]), f"no skin of quality {q}")
    for s in gd["Skins"]:
        perk_refs(f"skin {s['id']}", s["perks"])
    skin_ids = set(sids)

    # Rings and armours.
    eq = gd["Equip"]
    _unique(p, "items", [(i["id"], i["type"]) for i in eq["items"]])
    for t in (ITEM_RING, ITEM_ARMOR):
        for q in range(5):
            n = sum(1 for i in eq["items"] if i["type"] == t and i["quality"] == q)
            p.expect(n >= 3, f"items of type {t}, quality {q}: {n} (at least 3)")
    for i in eq["items"]:
        perk_refs(f"item {i['type']}/{i['id']}", i["bonusStats"].get("perks"))
        if i["type"] == ITEM_ARMOR:
            s = i["bonusStats"]
            p.expect(s["health"] > 0 and s["moveSpeed"] > 0, f"armour {i['id']}: no health")
    p.expect(eq["defaultWeaponId"] in weapon_ids, "default weapon missing")
    p.expect(eq["defaultArmor"]["id"] == 1 and eq["defaultArmor"]["type"] == ITEM_ARMOR,
             "default armour is not armour 1")
    item_keys = {(i["type"], i["id"]) for i in eq["items"]}
    for x in list(gs["Chests"]["FirstRewardsForChest1"]):
        ok = x["c"] in weapon_ids if x["t"] == 0 else (x["t"], x["c"]) in item_keys
        p.expect(ok, f"first chest reward {x} unknown")

    # Rewards wherever they stand.
    offer_ids = {o["id"] for o in gs["Offers"]["all"]}

    def reward_ok(where, r):
        if r["type"] == R_SKIN:
            p.expect(r["valueInt"] in skin_ids, f"{where}: unknown skin {r['valueInt']}")
        elif r["type"] == R_WEAPON:
            p.expect(r["valueInt"] in weapon_ids, f"{where}: unknown weapon {r['valueInt']}")
        elif r["type"] == R_EQUIP_ITEM:
            p.expect((r["number"], r["valueInt"]) in item_keys, f"{where}: unknown item")
        elif r["type"] == R_OFFER:
            p.expect(r["valueInt"] in offer_ids, f"{where}: unknown offer")

    for k, r in enumerate(gd["TrophyRoad"]["freeRewards"] + gd["TrophyRoad"]["vipRewards"]):
        reward_ok(f"trophy road {k}", r)
    for k, r in enumerate(gd["DailyBonusRewards"]):
        reward_ok(f"daily bonus {k}", r)
    for o in gs["Offers"]["all"]:
        for r in o["rewards"]:
            reward_ok(f"offer {o['id']}", r)
    for q in files["DailyQuestsData.json"]["QuestsDaily"]:
        reward_ok(f"quest {q['id']}", q["reward"])
    for sid in sids:
        skin = next(s for s in gd["Skins"] if s["id"] == sid)
        if skin["price"]["priceType"] == OFFER:
            p.expect(any(r["type"] == R_SKIN and r["valueInt"] == sid
                         for o in gs["Offers"]["all"] for r in o["rewards"]),
                     f"offer-only skin {sid} is in no offer")
    for w in ws["Weapons"]:
        if w["price"]["priceType"] == OFFER:
            p.expect(any(r["type"] == R_WEAPON and r["valueInt"] == w["id"]
                         for o in gs["Offers"]["all"] for r in o["rewards"]),
                     f"offer-only weapon {w['id']} is in no offer")

    # Campaign.
    leagues = gd["Worlds"]["leagues"]
    total = 0
    for li, league in enumerate(leagues):
        p.expect(len(league["worlds"]) <= 5, f"league {li}: more than five worlds")
        ids = [a["id"] for w in league["worlds"] for a in w["arenas"]]
        _unique(p, f"arenas of league {li}", ids)
        p.expect(all(ids), f"league {li}: arena id 0")
        total += len(ids)
        bots = gs["ArenaBots"]["leagues"][li]
        for w in league["worlds"]:
            entries = bots[f"World{w['id']}Bots"]
            p.expect(len(entries) == len(w["arenas"]), f"league {li} world {w['id']}: bots")
            for b in entries:
                p.expect(-1 <= b["skillMinLevel"] <= b["skillMaxLevel"] <= 11,
                         f"league {li} world {w['id']}: skill range")
            for a in w["arenas"]:
                p.expect(a["availableScenes"], f"arena {a['id']}: no scene")
                p.expect(a["unlockArenaId"] == 0 or a["unlockArenaId"] in ids,
                         f"arena {a['id']}: unlocking arena missing")
    p.expect(len(gs["ArenaBots"]["leagues"]) == len(leagues), "arena bots: one entry per league")
    p.expect(len(gd["TrophyRoad"]["freeRewards"]) == total, "free trophy road: one per arena")
    p.expect(len(gd["TrophyRoad"]["vipRewards"]) == total, "VIP trophy road: one per arena")
    p.expect(len(gs["Icons"]["leaguesBg"]) == len(leagues), "a league background per league")

    # Level table and names.
    exp = files["Levels.json"]["expForLevel"]
    p.expect(len(exp) > 60 and all(a < b for a, b in zip(exp[1:], exp[2:])),
             "level table: at least 60 rising levels")
    names = files["BotNames.json"]
    for key in ("namesDefault", "namesJP", "namesKR"):
        p.expect(len(names[key]) >= 100, f"{key}: fewer than 100 names")

    _check_quests(p, files["DailyQuestsData.json"]["QuestsDaily"])
    _check_texts(p, files, texts)
    return p


def _check_quests(p, pool):
    """Draws packs the way the game does and requires the first pass to find candidates."""
    _unique(p, "daily quests", [q["id"] for q in pool])
    for q in pool:
        p.expect(q["progressPoints"] in (20, 35, 45, 60), f"quest {q['id']}: star value")
    for t in range(len(QUEST_TYPES)):
        for stars in (20, 35, 45, 60):
            p.expect(any(q["questType"] == t and q["progressPoints"] == stars for q in pool),
                     f"quest type {t} has no {stars}-star quest")
    sets = [{20: 3, 35: 1, 45: 1, 60: 1}, {20: 4, 60: 2}, {20: 2, 35: 2, 45: 2},
            {20: 1, 60: 3}, {35: 1, 45: 1, 60: 2}]
    rng = random.Random(7)
    for level in range(0, 101):
        for limits in sets:
            for _ in range(20):
                counts, total, types = {}, 0, set()
                while total < 200:
                    found = [q for q in pool if q["minLevel"] <= level and
                             (q["maxLevel"] == 1000 or q["maxLevel"] >= level) and
                             counts.get(q["progressPoints"], 0) <
                             limits.get(q["progressPoints"], 0) and q["questType"] not in types]
                    if not found:
                        p.append(f"daily pack {limits} cannot be drawn at level {level}")
                        return
                    q = rng.choice(found)
                    counts[q["progressPoints"]] = counts.get(q["progressPoints"], 0) + 1
                    total += q["progressPoints"]
                    types.add(q["questType"])
                p.expect(total == 200, f"daily pack {limits} at level {level}: {total} stars")


def _check_texts(p, files, texts):
    gd, ws, gs = files["GameData.json"], files["WeaponsData.json"], files["GameSettings.json"]
    needed = [f"equip_weapon_name_{w['id']}" for w in ws["Weapons"]]
    needed += [f"skin_name_{s['id']}" for s in gd["Skins"]]
    needed += [i["title"] for i in gd["Equip"]["items"]]
    for perk in files["PerksData.json"]["Perks"]:
        needed += [perk["title"], "desc_" + perk["title"]]
    needed += QUEST_TYPES
    needed += [f"world_{w['id']}_title" for w in gd["Worlds"]["leagues"][0]["worlds"]]
    needed += ["bronze_league_name", "silver_league_name", "gold_league_name"]
    needed += [f"offer_title_{o['id']}" for o in gs["Offers"]["all"]]
    needed += [f"quality_{q}" for q in range(1, 6)]
    for key in needed:
        p.expect(key in texts.rows, f"text {key} missing")
    en = LANGUAGES.index("en")
    for key, row in texts.rows.items():
        copies = sum(1 for i, t in enumerate(row) if i != en and t == row[en])
        p.expect(copies <= 1, f"text {key}: {copies} languages copy the English text")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", help="write the localization rows (key + 11 texts) here")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail naming the first shipped file that differs")
    args = parser.parse_args(argv)
    files, texts = build()
    problems = check(files, texts)
    if problems:
        for line in problems:
            print("content: " + line, file=sys.stderr)
        return 1
    if args.check:
        difference = check_against(files, texts)
        if difference:
            print(f"content: {difference}; run python3 tools/content/generate.py", file=sys.stderr)
            return 1
        print(f"content: the {len(files)} data files and the localization rows match their sources")
        return 0
    os.makedirs(DATA_DIR, exist_ok=True)
    for name, value in files.items():
        write_json(name, value)
    rows_to = args.rows or TABLE_PATH
    if args.rows:
        write_rows(args.rows, texts)
    else:
        merge_into_table(TABLE_PATH, texts)
    print(f"content: wrote {len(files)} files to {DATA_DIR} and {len(texts.rows)} text rows to {rows_to}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
