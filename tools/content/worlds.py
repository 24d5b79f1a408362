"""The campaign: leagues, worlds, arenas, their bots and the trophy road.

Every league holds the same five worlds (ids 1-5) with 3, 4, 4, 5 and 5 arenas; later leagues
bring more and stronger bots and a steeper level curve. Arena i of world w is played on the
scene "World<w>_Arena<i>" in every league. An arena's id is 10 x world + its position (from 1).
The first arena of a world opens when the last arena of the world before it is complete.
"""

import math

from common import (ITEM_ARMOR, ITEM_RING, R_EQUIP_ITEM, R_HARD, R_KEY1, R_KEY2, R_MINER,
                    R_RANDOM_HERO, R_RANDOM_WEAPON, R_SKIN, R_SOFT, R_WEAPON, reward)

ARENAS_PER_WORLD = {1: 3, 2: 4, 3: 4, 4: 5, 5: 5}
LEAGUES = 3
# An arena's fighters come in over the match: the BotsNumber bots of the settings spawn at once and
# the fallen respawn until targetBotsNumber spawns (the player's included) have been counted, so a
# target below BotsNumber + 1 would leave the arena with fewer fighters than it starts with.
MIN_TARGET = 14
MAX_TARGET = 20

# Exponent of the in-match level curve, by league and world.
EXP_MODIFICATOR = [
    [0.80, 0.85, 0.90, 0.95, 1.00],
    [0.85, 0.90, 0.95, 1.00, 1.05],
    [0.90, 0.95, 1.00, 1.05, 1.10],
]

# Fighter spawns in the arenas of a world (league 1, the player counted); each later league adds
# one, up to MAX_TARGET. The first arena is the settings' bots and the player; later ones bring
# respawns, so the arena lasts longer and the ring (which closes from 12 left) matters more.
BOTS = {1: [14, 14, 15], 2: [14, 15, 15, 16], 3: [15, 15, 16, 16], 4: [15, 16, 16, 17, 17],
        5: [16, 16, 17, 17, 18]}

# Skill of the bots: a league starts at this skill and gains SKILL_STEP per arena played; an
# arena's bots range from one below the skill (rounded down) to the skill.
SKILL_START = [0.0, 3.0, 5.5]
SKILL_STEP = 0.2

# VIP rewards at the end of worlds, per league: world -> reward.
VIP_WORLD_REWARDS = [
    {1: reward(R_SKIN, 0, 8), 2: reward(R_WEAPON, 0, 17), 3: reward(R_EQUIP_ITEM, ITEM_RING, 9),
     4: reward(R_EQUIP_ITEM, ITEM_ARMOR, 9), 5: reward(R_SKIN, 0, 15)},
    {1: reward(R_SKIN, 0, 11), 2: reward(R_WEAPON, 0, 25), 3: reward(R_EQUIP_ITEM, ITEM_RING, 13),
     4: reward(R_EQUIP_ITEM, ITEM_ARMOR, 13), 5: reward(R_SKIN, 0, 20)},
    {1: reward(R_SKIN, 0, 14), 2: reward(R_WEAPON, 0, 31), 3: reward(R_EQUIP_ITEM, ITEM_RING, 17),
     4: reward(R_EQUIP_ITEM, ITEM_ARMOR, 17), 5: reward(R_SKIN, 0, 26)},
]

# Free rewards at the end of worlds, the same in every league.
FREE_WORLD_REWARDS = {1: reward(R_KEY2, 1), 2: reward(R_RANDOM_WEAPON), 3: reward(R_MINER),
                      4: reward(R_KEY2, 1), 5: reward(R_RANDOM_HERO)}

# world id | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th
WORLD_NAMES = """
1 | Зелёная долина | Green Valley | Valle Verde | Vale Verde | Vallée verte | Grünes Tal | 緑の谷 | 초록 계곡 | 翠绿山谷 | 翠綠山谷 | หุบเขาเขียวขจี
2 | Пустынный каньон | Desert Canyon | Cañón del desierto | Cânion do deserto | Canyon du désert | Wüstenschlucht | 砂漠の峡谷 | 사막 협곡 | 沙漠峡谷 | 沙漠峽谷 | หุบผาทะเลทราย
3 | Ледяные вершины | Frozen Peaks | Picos helados | Picos gelados | Sommets gelés | Eisige Gipfel | 氷の峰 | 얼어붙은 봉우리 | 冰封山巅 | 冰封山巔 | ยอดเขาน้ำแข็ง
4 | Вулканический остров | Volcano Island | Isla volcánica | Ilha vulcânica | Île volcanique | Vulkaninsel | 火山島 | 화산섬 | 火山岛 | 火山島 | เกาะภูเขาไฟ
5 | Небесный храм | Sky Temple | Templo del cielo | Templo celeste | Temple céleste | Himmelstempel | 天空の神殿 | 하늘 신전 | 天空神殿 | 天空神殿 | วิหารบนฟ้า
"""

LEAGUE_NAMES = """
bronze_league_name | Бронзовая лига | Bronze League | Liga de bronce | Liga de bronze | Ligue de bronze | Bronzeliga | ブロンズリーグ | 브론즈 리그 | 青铜联赛 | 青銅聯賽 | ลีกบรอนซ์
silver_league_name | Серебряная лига | Silver League | Liga de plata | Liga de prata | Ligue d'argent | Silberliga | シルバーリーグ | 실버 리그 | 白银联赛 | 白銀聯賽 | ลีกซิลเวอร์
gold_league_name | Золотая лига | Gold League | Liga de oro | Liga de ouro | Ligue d'or | Goldliga | ゴールドリーグ | 골드 리그 | 黄金联赛 | 黃金聯賽 | ลีกโกลด์
"""


def scene_name(world, index):
    return f"World{world}_Arena{index}"


def scene_names():
    return [scene_name(w, i) for w, n in ARENAS_PER_WORLD.items() for i in range(n)]


def arena_id(world, index):
    return world * 10 + index + 1


def _heal_drop_chance(league, world):
    # Fewer health drops further on: 0.6 in the first world of league 1, 0.3 at the very end. A
    # world run carries the player's health from arena to arena, so the fallen must feed it.
    step = league * 5 + (world - 1)
    return round(0.6 - step * (0.30 / 14), 3)


def _arena_bot(league, world, index, played):
    skill = SKILL_START[league] + SKILL_STEP * played
    low = max(-1, min(10, math.floor(skill) - 1))
    high = max(low, min(11, math.floor(skill)))
    # One level more per arena of the world: the player carries the levels of the arenas won
    # before, and bots two levels ahead per arena (each level a perk) won every last arena.
    start_level = index + (world - 1) // 2 + league
    return {"startLevel": start_level, "skillMinLevel": low, "skillMaxLevel": high}


def build(texts):
    """Returns (worlds, arena bots, trophy road) and adds world and league names to `texts`."""
    texts.add_table("world_{}_title", WORLD_NAMES)
    texts.add_table("{}", LEAGUE_NAMES)
    leagues, bot_leagues = [], []
    free, vip = [], []
    for league in range(LEAGUES):
        worlds, bot_league = [], {}
        played = 0
        previous_last = 0
        for world, count in ARENAS_PER_WORLD.items():
            arenas, bots = [], []
            for index in range(count):
                unlock = previous_last if index == 0 else arena_id(world, index - 1)
                arenas.append({
                    "id": arena_id(world, index),
                    "unlockArenaId": unlock,
                    "availableScenes": [scene_name(world, index)],
                    "targetBotsNumber": max(MIN_TARGET, min(MAX_TARGET, BOTS[world][index] + league)),
                    "healDropChance": _heal_drop_chance(league, world),
                })
                bots.append(_arena_bot(league, world, index, played))
                free.append(_free_reward(league, world, index, count, played))
                vip.append(_vip_reward(league, world, index, count, played))
                played += 1
            previous_last = arena_id(world, count - 1)
            worlds.append({"id": world, "arenas": arenas,
                           "expModificator": EXP_MODIFICATOR[league][world - 1]})
            bot_league[f"World{world}Bots"] = bots
        leagues.append({"worlds": worlds})
        bot_leagues.append(bot_league)
    return ({"leagues": leagues}, {"leagues": bot_leagues},
            {"freeRewards": free, "vipRewards": vip})


def _free_reward(league, world, index, count, played):
    if index == count - 1:
        return FREE_WORLD_REWARDS[world]
    if index % 2 == 0:
        amount = int(round((250 + 50 * played) * (1 + 0.75 * league) / 50.0)) * 50
        return reward(R_SOFT, amount)
    return reward(R_KEY1, 1)


def _vip_reward(league, world, index, count, played):
    if index == count - 1:
        return VIP_WORLD_REWARDS[league][world]
    if index % 2 == 0:
        return reward(R_HARD, 15 + 5 * (played // 3) + 10 * league)
    return reward(R_KEY1, 2)
