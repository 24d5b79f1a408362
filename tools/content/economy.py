"""Pay-outs outside the catalogues' item lists: level table, match rewards, free buttons, daily
bonus, chests, offers, energy and miner.

Balance in short: an ordinary arena match gives about 250 experience and 125 coins (two to ten
times that with an advertisement); an item level costs 75 coins per point (900 for a q1 item),
skins cost 500 to 12 000 coins or 30 to 500 crystals.
"""

from common import (HARD, ITEM_ARMOR, ITEM_RING, ITEM_WEAPON, KEY1, KEY2, Q1, Q2, Q3, Q4, Q5, price,
                    R_EQUIP_ITEM, R_HARD, R_KEY1, R_KEY2, R_SKIN, R_SOFT, R_SOFT_BY_LEVEL,
                    R_VIP, R_WEAPON, R_ENERGY, reward)

LEVELS = 70  # the table covers levels 1-70; beyond it each level costs 500 more


def levels():
    """Experience from level i - 1 to level i (entry 0 is never asked for)."""
    table = [0]
    for i in range(1, LEVELS + 1):
        table.append(int(round((100 + 55 * i + 3 * i * i) / 10.0)) * 10)
    return {"expForLevel": table}


GAME_REWARD = {
    "expToSoftFactor": 4.0,   # coins per point of experience
    "baseExpReward": 100,     # experience of an average match
    "killsFactor": 15.0,      # experience per kill
    "levelFactor": 10.0,      # experience per in-match level reached
    "timeFactor": 0.8,        # experience per second played
}

GAMEPLAY = {"battleRoyaleModeUnlockLevel": 3}  # shown as level 4


def _case_reward(rtype, weight, low, high, rounding, number=0, value=0):
    r = reward(rtype, number, value)
    r.update({"Weight": weight, "ValueMin": low, "ValueMax": high, "Round": rounding})
    return r


CASE_SETTINGS = {
    # Free soft button: 5 uses at least 5 min apart, then 4 h; the amount grows with the level.
    "advSoftReawrd": reward(R_SOFT_BY_LEVEL, 50),
    # Free hard button: 2 uses at least 30 min apart, then 12 h; also what an empty chest gives.
    "advHardReward": reward(R_HARD, 3),
    "advSoftPeriod": 300.0,
    "advSoftBigPeriod": 14400.0,
    "advSoftNumber": 5,
    "advHardPeriod": 1800.0,
    "advHardBigPeriod": 43200.0,
    "advHardNumber": 2,
    # The older chest settings below are kept for reference; nothing reads them.
    "freeCasePeriod": 14400.0,
    "advCasePeriod": 3600.0,
    "advCasesNumber": 3,
    "GeneralRewards": [_case_reward(R_SOFT, 60, 100, 300, 10), _case_reward(R_HARD, 25, 2, 6, 1),
                       _case_reward(R_KEY1, 15, 1, 1, 1, number=1)],
    "MoneyRewards": [_case_reward(R_SOFT, 80, 200, 500, 50), _case_reward(R_HARD, 20, 5, 10, 1)],
    "DailyCaseRewards": [_case_reward(R_SOFT, 70, 150, 400, 50),
                         _case_reward(R_KEY1, 30, 1, 1, 1, number=1)],
}

# A week of daily rewards; the cycle starts again after the seventh.
DAILY_BONUS = [
    reward(R_SOFT_BY_LEVEL, 100),
    reward(R_KEY1, 1),
    reward(R_HARD, 10),
    reward(R_SOFT_BY_LEVEL, 200),
    reward(R_KEY1, 2),
    reward(R_HARD, 25),
    reward(R_KEY2, 1),
]

INSTAGRAM_REWARD = reward(R_HARD, 25)


def _chest(key, q1, q2, q3, q4, q5):
    chances = [{"q": q, "chance": c} for q, c in zip((Q1, Q2, Q3, Q4, Q5), (q1, q2, q3, q4, q5))]
    return {"keyType": key, "chances": chances}


CHESTS = {
    # The first four chests of the second kind promise at least a q3 item.
    "chest2ForFirstGames": _chest(KEY2, 0, 0, 70, 25, 5),
    "chests": [_chest(KEY1, 600, 280, 95, 20, 5), _chest(KEY2, 0, 450, 350, 150, 50)],
    # The spinning strip shows the rarer qualities more often than they drop.
    "chestsPreviews": [_chest(KEY1, 35, 30, 18, 11, 6), _chest(KEY2, 0, 25, 30, 25, 20)],
    # The first three chests of the first kind: a tomahawk, a copper ring, chainmail.
    "FirstRewardsForChest1": [{"t": ITEM_WEAPON, "c": 9}, {"t": ITEM_RING, "c": 1},
                              {"t": ITEM_ARMOR, "c": 5}],
    "simpleQuestReward": reward(R_KEY1, 1),
    "lastQuestReward": reward(R_KEY2, 1),
}

DAY = 86400

# id, level lock, world lock (0: none), seconds, rewards.
OFFERS = [
    (1, 2, 0, 2 * DAY, [reward(R_SKIN, 0, 12), reward(R_WEAPON, 0, 9), reward(R_HARD, 100)]),
    (2, 0, 2, 3 * DAY, [reward(R_SKIN, 0, 25), reward(R_WEAPON, 0, 41), reward(R_HARD, 300)]),
    (3, 8, 0, 2 * DAY, [reward(R_EQUIP_ITEM, ITEM_RING, 14), reward(R_WEAPON, 0, 42),
                        reward(R_HARD, 200)]),
    (4, 12, 4, 3 * DAY, [reward(R_SKIN, 0, 28), reward(R_WEAPON, 0, 33), reward(R_HARD, 500)]),
    (5, 5, 0, 7 * DAY, [reward(R_VIP), reward(R_HARD, 150)]),
]


def offers():
    return {"all": [{"id": oid, "rewards": rewards, "levelLock": lock, "worldLock": world,
                     "secondsTimer": seconds}
                    for oid, lock, world, seconds, rewards in OFFERS]}


# The shop's packs. Crystal packs are sold through the store (this build: test purchases only);
# coins and energy are bought with crystals at a better rate the bigger the pack.
SHOP = {
    "hardPacks": [{"id": i, "reward": reward(R_HARD, n), "price": price(HARD, 0)}
                  for i, n in ((1, 80), (2, 500), (3, 1200))],
    "softPacks": [{"id": i, "reward": reward(R_SOFT, n), "price": price(HARD, cost)}
                  for i, n, cost in ((1, 1000, 20), (2, 6000, 100), (3, 15000, 220))],
    "energyPacks": [{"id": i, "reward": reward(R_ENERGY, n), "price": price(HARD, cost)}
                    for i, n, cost in ((1, 10, 10), (2, 30, 25))],
}

# Energy is switched off; the values stand ready should it be switched on.
ENERGY = {
    "EnableEnergy": False,
    "maxEnergy": 30,
    "restorePeriodSec": 600,
    "restoreEnergyByPeriod": 1,
    "energyPerGame": 5,
    "AdsReward": reward(R_ENERGY, 10),
    "LevelUpReward": 5,
}

# One crystal every 30 minutes into a chest of 20, at most 100 crystals over 7 days per start.
MINER = {
    "totalMinerCrystals": 100,
    "minerDurationSec": 7 * DAY,
    "maxMinerChest": 20,
    "restorePeriodSec": 1800,
    "restoreCrystalsByPeriod": 1,
}

# offer id | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th
OFFER_TITLES = """
1 | Набор новичка | Starter Pack | Paquete de inicio | Pacote inicial | Pack de départ | Starterpaket | スターターパック | 스타터 팩 | 新手礼包 | 新手禮包 | แพ็กเริ่มต้น
2 | Зимний набор | Winter Pack | Paquete de invierno | Pacote de inverno | Pack d'hiver | Winterpaket | ウィンターパック | 겨울 팩 | 冬季礼包 | 冬季禮包 | แพ็กฤดูหนาว
3 | Морозный набор | Frost Pack | Paquete de escarcha | Pacote da geada | Pack du givre | Frostpaket | フロストパック | 서리 팩 | 冰霜礼包 | 冰霜禮包 | แพ็กน้ำค้างแข็ง
4 | Набор императора | Emperor Pack | Paquete del emperador | Pacote do imperador | Pack de l'empereur | Kaiserpaket | 皇帝パック | 황제 팩 | 皇帝礼包 | 皇帝禮包 | แพ็กจักรพรรดิ
5 | VIP-пропуск | VIP Pass | Pase VIP | Passe VIP | Pass VIP | VIP-Pass | VIPパス | VIP 패스 | VIP通行证 | VIP通行證 | บัตรวีไอพี
"""


def add_texts(texts):
    texts.add_table("offer_title_{}", OFFER_TITLES)
