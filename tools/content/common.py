"""Shared helpers of the content generator: enumerations, records and the text table."""

# Column order of the localization table after the key.
LANGUAGES = ["ru", "en", "es", "pt", "fr", "de", "ja", "ko", "zh-CN", "zh-TW", "th"]

# Quality q1..q5.
Q1, Q2, Q3, Q4, Q5 = range(5)

# MoneyType.
SOFT, HARD, OFFER, KEY1, KEY2, ENERGY = range(6)

# PlayerEquipmentItemType.
ITEM_WEAPON, ITEM_RING, ITEM_ARMOR = range(3)

# RewardType.
R_SOFT = 0
R_HARD = 1
R_SKIN = 2
R_WEAPON = 3
R_SOFT_BY_LEVEL = 11
R_RANDOM_WEAPON = 12
R_RANDOM_HERO = 13
R_NO_ADS = 14
R_OFFER = 17
R_KEY1 = 18
R_KEY2 = 19
R_NEW_WORLD = 20
R_LEAGUE = 21
R_ENERGY = 22
R_EQUIP_ITEM = 23
R_MINER = 24
R_VIP = 25

# PerkType, the values the rules read.
PERK = {
    "ThrowDistance": 1, "BulletSpeed": 2, "ReloadSpeed": 3, "BulletSize": 4, "MoveSpeed": 5,
    "BulletPlayersPenetration": 7, "BulletObstaclesPenetration": 8,
    "BulletObstaclesRebound": 10, "ExtraBullet": 11, "FiremodeSides": 12, "FiremodeBack": 13,
    "BulletPoison": 15, "MaxHealth": 17, "Damage": 18, "CritChance": 19, "Punch": 20,
    "RotatingWeapon1": 21, "Explosion": 22, "BonusGold": 23, "BonusExp": 24,
    "BonusInGameExp": 25, "HealOverTime": 26, "LowerDamageFromWeapons": 27,
    "LowerDamageFromPunches": 28, "LowerDamageFromTraps": 29, "LowerDamageFromPoison": 30,
    "CandyPoison": 31, "GiftForEveryone": 32,
}

# QuestType, in value order.
QUEST_TYPES = [
    "q_make_n_throws", "q_make_n_hits", "q_make_n_kills", "q_reach_level", "q_play_n_games",
    "q_earn_coins_in_game", "q_be_alive_n_seconds", "q_kill_in_the_first_n_seconds",
    "q_run_n_meters", "q_kill_with_n_different_weapons", "q_kill_by_poison",
    "q_be_alive_after_poison", "q_get_n_lives", "q_get_n_doublekills", "q_get_n_triplekills",
    "q_get_n_butchers", "q_get_n_bullseye", "q_collect_n_bottles", "q_get_n_megakills",
]


def reward(rtype, number=0, value=0):
    return {"type": rtype, "number": number, "valueInt": value}


def price(kind, value):
    return {"priceType": kind, "priceValue": value}


def perks(*pairs):
    """[("Damage", 1), ...] -> EquipPerk / SkinPerk list, perks written by type number."""
    return [{"perk": PERK[name], "level": level} for name, level in pairs]


def stats(damage=0, sps=0.0, health=0, speed=0.0, perk_list=()):
    s = {"damage": damage, "shotsPerSecond": sps, "health": health, "moveSpeed": speed}
    if perk_list:
        s["perks"] = perks(*perk_list)
    return s


class Texts:
    """Collects localization rows: key, then one text per column of LANGUAGES."""

    def __init__(self):
        self.rows = {}

    def add(self, key, texts):
        if len(texts) != len(LANGUAGES):
            raise ValueError(f"{key}: {len(texts)} texts, expected {len(LANGUAGES)}")
        if key in self.rows:
            raise ValueError(f"{key}: listed twice")
        for lang, text in zip(LANGUAGES, texts):
            if not text or "\t" in text or "\n" in text:
                raise ValueError(f"{key} ({lang}): empty text or a tab or line break in it")
        self.rows[key] = list(texts)

    def add_table(self, key_format, table):
        """Adds rows from a text block: 'id | ru | en | ... | th' per line."""
        for line in table.strip().splitlines():
            cells = [c.strip() for c in line.split("|")]
            self.add(key_format.format(cells[0]), cells[1:])

    def english(self, key):
        return self.rows[key][LANGUAGES.index("en")]
