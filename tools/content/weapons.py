"""The throwable weapons: game data, looks and names (WeaponsData.json)."""

import models as m
from common import (HARD, OFFER, Q1, Q2, Q3, Q4, Q5, SOFT, price, stats)

# Every weapon's throws per second in the table below are scaled by this: a throw every 2.5 s
# for the starting axe, so that a volley is a choice and a miss costs time, and fights between
# equals last long enough to turn (with armour worth about four hits).
THROW_RATE = 0.4

# The distance every throw starts with, in world units (perks scale it).
BASE_THROW_DISTANCE = 10.0

# How a kind of weapon sits in the hand and in the lobby, and how it sounds.
# (defPosition, defRotation, lobbyPosition, lobbyRotation, shot, hit body, hit ground)
POSES = {
    "axe": ([0, 0.02, 0], [80, 0, 0], [0, 0.04, -0.02], [-25, 0, 15],
            "sfx_throw_spin", "sfx_hit_body_blade", "sfx_hit_ground_wood"),
    "blade": ([0, 0.02, 0], [90, 0, 0], [0, 0, 0], [170, 0, 0],
              "sfx_throw_light", "sfx_hit_body_blade", "sfx_hit_ground_metal"),
    "blunt": ([0, 0.02, 0], [75, 0, 0], [0, 0.02, 0], [-30, 0, 10],
              "sfx_throw_heavy", "sfx_hit_body_blunt", "sfx_hit_ground_stone"),
    "disc": ([0, 0.04, 0.02], [90, 0, 0], [0, 0.06, 0.04], [0, 0, 20],
             "sfx_throw_spin", "sfx_hit_body_blade", "sfx_hit_ground_metal"),
    "pole": ([0, 0, -0.12], [90, 0, 0], [0, -0.05, 0], [-10, 0, 8],
             "sfx_throw_medium", "sfx_hit_body_pierce", "sfx_hit_ground_wood"),
    "rock": ([0, 0.05, 0.02], [0, 0, 0], [0, 0.05, 0.02], [0, 30, 0],
             "sfx_throw_heavy", "sfx_hit_body_blunt", "sfx_hit_ground_stone"),
    "ice": ([0, 0.02, 0], [90, 0, 0], [0, 0, 0], [170, 0, 0],
            "sfx_throw_light", "sfx_hit_body_pierce", "sfx_hit_ground_ice"),
}

# id, quality, kind, damage, throws per second, price kind, price, level lock, spin (deg/s),
# spinning in flight, perks, model parts.
WEAPONS = [
    # q1: the starting weapon and plain tools.
    (24, Q1, "axe", 100, 1.00, SOFT, 0, 0, 720, True, (), m.axe()),
    (1, Q1, "blade", 85, 1.20, SOFT, 300, 0, 900, True, (),
     m.blade(handle=m.BLACK, steel=m.BRIGHT_STEEL, guard_w=0, blade_len=0.24, blade_w=0.05)),
    (2, Q1, "blunt", 120, 0.85, SOFT, 400, 1, 600, True, (), m.pan()),
    (3, Q1, "disc", 95, 1.05, SOFT, 450, 1, 800, True, (), m.boomerang()),
    (4, Q1, "blunt", 110, 0.90, SOFT, 500, 2, 650, True, (), m.wrench()),
    (5, Q1, "blunt", 90, 1.10, SOFT, 550, 2, 700, True, (), m.bone()),
    (6, Q1, "rock", 125, 0.80, SOFT, 600, 3, 500, True, (), m.brick()),
    (7, Q1, "rock", 115, 0.85, SOFT, 650, 3, 520, True, (), m.cobblestone()),
    (8, Q1, "blade", 100, 1.00, SOFT, 800, 4, 760, True, (), m.sickle()),
    # q2: proper throwing weapons.
    (9, Q2, "axe", 125, 1.00, SOFT, 1500, 2, 740, True, (), m.tomahawk()),
    (10, Q2, "blade", 105, 1.20, SOFT, 1600, 3, 950, True, (), m.kunai()),
    (11, Q2, "blade", 140, 0.90, SOFT, 1800, 4, 680, True, (), m.cleaver()),
    (12, Q2, "disc", 95, 1.30, SOFT, 2000, 5, 1200, True, (), m.star()),
    (13, Q2, "blunt", 160, 0.78, SOFT, 2100, 6, 560, True, (),
     m.hammer(head=m.IRON, length=0.46, head_len=0.18, head_d=0.09)),
    (14, Q2, "blunt", 150, 0.83, SOFT, 2200, 6, 600, True, (), m.pickaxe()),
    (15, Q2, "pole", 135, 0.92, SOFT, 2400, 7, 700, False, (), m.spear(length=0.95)),
    (16, Q2, "disc", 115, 1.08, SOFT, 2500, 8, 1000, True, (), m.chakram()),
    # q3: each carries a perk of its own.
    (17, Q3, "axe", 175, 0.90, SOFT, 5000, 6, 720, True, [("ThrowDistance", 1)],
     m.axe(handle=m.DARK_WOOD, head=m.DARK_STEEL, length=0.62, head_w=0.22, head_h=0.24,
           double=True)),
    (18, Q3, "disc", 145, 1.05, SOFT, 5500, 8, 900, True, [("BulletObstaclesRebound", 1)],
     m.boomerang(wood=m.STEEL, stripe=m.CLOTH_BLUE)),
    (19, Q3, "blade", 130, 1.15, SOFT, 5800, 9, 950, True, [("BulletPoison", 1)],
     m.blade(handle=m.GREEN, steel=m.POISON, guard=m.DARK_STEEL, blade_len=0.26,
             pommel=m.POISON)),
    (20, Q3, "pole", 165, 0.92, SOFT, 6200, 10, 700, False, [("BulletPlayersPenetration", 1)],
     m.spear(shaft=m.DARK_WOOD, tip=m.IRON, barbs=True, length=0.9, grip=m.LEATHER)),
    (21, Q3, "blade", 150, 1.02, SOFT, 6500, 11, 820, True, [("CritChance", 1)],
     m.blade(handle=m.CLOTH_RED, steel=m.BRIGHT_STEEL, guard=m.GOLD, blade_len=0.36,
             blade_w=0.06, curve=12, pommel=m.GOLD)),
    (22, Q3, "blunt", 200, 0.78, SOFT, 6800, 12, 480, True, [("BulletSize", 1)], m.anchor()),
    (23, Q3, "ice", 140, 1.10, SOFT, 7000, 13, 880, True, [("BulletSpeed", 1)], m.ice_shard()),
    # q4: two perks or one strong one.
    (25, Q4, "blade", 185, 1.05, HARD, 120, 12, 900, True, [("CritChance", 2)],
     m.blade(handle=m.BLACK, steel=m.BRIGHT_STEEL, guard=m.GOLD, handle_len=0.2,
             blade_len=0.45, blade_w=0.045, guard_w=0.08, curve=5)),
    (26, Q4, "pole", 200, 0.95, HARD, 130, 14, 700, False, [("FiremodeSides", 1)],
     m.spear(shaft=m.SEA, tip=m.GOLD, prongs=3, length=0.9, tip_len=0.14)),
    (27, Q4, "blunt", 240, 0.80, HARD, 140, 15, 560, True, [("Punch", 1), ("BulletSize", 1)],
     m.morning_star()),
    (28, Q4, "disc", 210, 0.90, HARD, 150, 16, 760, True,
     [("BulletPlayersPenetration", 1), ("ThrowDistance", 1)], m.glaive()),
    (29, Q4, "axe", 220, 0.88, HARD, 160, 18, 720, True, [("Explosion", 1)],
     m.axe(handle=m.BLACK, head=m.FIRE, edge=m.EMBER, length=0.58, head_w=0.21,
           head_h=0.22)),
    (30, Q4, "disc", 175, 1.10, HARD, 170, 20, 1100, True,
     [("BulletObstaclesRebound", 1), ("BulletSpeed", 1)],
     m.chakram(ring=m.CRYSTAL, grip=m.BRIGHT_STEEL, radius=0.16)),
    (42, Q4, "disc", 170, 1.12, OFFER, 0, 0, 1150, True, [("GiftForEveryone", 1)],
     m.snowflake()),
    # q5: the legends.
    (31, Q5, "blunt", 290, 0.82, HARD, 300, 20, 540, True, [("Explosion", 1), ("Damage", 1)],
     m.hammer(handle=m.DARK_STEEL, head=m.ELECTRIC, length=0.56, head_len=0.26, head_d=0.15,
              bands=m.GOLD)),
    (32, Q5, "pole", 250, 0.95, HARD, 330, 22, 760, True, [("FiremodeBack", 1), ("CritChance", 1)],
     m.scythe()),
    (33, Q5, "disc", 200, 1.20, HARD, 360, 25, 1300, True, [("ExtraBullet", 1)],
     m.star(points=6, radius=0.16, steel=m.GOLD, hub=m.BRONZE)),
    (34, Q5, "blade", 235, 1.00, HARD, 400, 28, 880, True,
     [("BulletObstaclesPenetration", 1), ("BulletPlayersPenetration", 1)],
     m.blade(handle=m.BLACK, steel=m.VOID, guard=m.VOID_GLOW, handle_len=0.18, blade_len=0.42,
             blade_w=0.07, guard_w=0.13, curve=-4, pommel=m.VOID_GLOW)),
    (41, Q5, "blunt", 220, 1.05, OFFER, 0, 0, 780, True, [("CandyPoison", 1), ("BulletPoison", 1)],
     m.candy_cane()),
]

# Names ("equip_weapon_name_" + id): id | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th
NAMES = """
24 | Походный топорик | Camp Hatchet | Hacha de campamento | Machadinha de acampamento | Hachette de camp | Campingbeil | キャンプ用の手斧 | 캠핑 손도끼 | 露营手斧 | 露營手斧 | ขวานตั้งแคมป์
1 | Кухонный нож | Kitchen Knife | Cuchillo de cocina | Faca de cozinha | Couteau de cuisine | Küchenmesser | 包丁 | 부엌칼 | 厨房刀 | 廚房刀 | มีดทำครัว
2 | Сковорода | Frying Pan | Sartén | Frigideira | Poêle à frire | Bratpfanne | フライパン | 프라이팬 | 平底锅 | 平底鍋 | กระทะ
3 | Деревянный бумеранг | Wooden Boomerang | Bumerán de madera | Bumerangue de madeira | Boomerang en bois | Holzbumerang | 木のブーメラン | 나무 부메랑 | 木制回旋镖 | 木製迴力鏢 | บูมเมอแรงไม้
4 | Ржавый гаечный ключ | Rusty Wrench | Llave oxidada | Chave inglesa enferrujada | Clé rouillée | Rostiger Schraubenschlüssel | さびたレンチ | 녹슨 렌치 | 生锈的扳手 | 生鏽的扳手 | ประแจขึ้นสนิม
5 | Старая кость | Old Bone | Hueso viejo | Osso velho | Vieil os | Alter Knochen | 古い骨 | 오래된 뼈다귀 | 旧骨头 | 舊骨頭 | กระดูกเก่า
6 | Кирпич | Brick | Ladrillo | Tijolo | Brique | Ziegelstein | レンガ | 벽돌 | 砖块 | 磚塊 | อิฐ
7 | Булыжник | Cobblestone | Adoquín | Paralelepípedo | Pavé | Pflasterstein | 石ころ | 돌멩이 | 鹅卵石 | 鵝卵石 | ก้อนหิน
8 | Серп | Sickle | Hoz | Foice | Faucille | Sichel | 鎌 | 낫 | 镰刀 | 鐮刀 | เคียว
9 | Томагавк | Tomahawk | Hacha tomahawk | Machado tomahawk | Tomahawk de guerre | Kriegs-Tomahawk | トマホーク | 토마호크 | 战斧 | 戰斧 | โทมาฮอว์ก
10 | Кунай | Kunai | Cuchillo kunai | Faca kunai | Dague kunai | Kunai-Wurfmesser | 苦無 | 쿠나이 | 苦无 | 苦無 | คุไน
11 | Тесак | Cleaver | Cuchilla de carnicero | Cutelo | Couperet | Hackbeil | 肉切り包丁 | 고기 써는 칼 | 剁肉刀 | 剁肉刀 | มีดสับ
12 | Сюрикен | Shuriken | Estrella ninja | Estrela ninja | Étoile de ninja | Wurfstern | 手裏剣 | 수리검 | 手里剑 | 手裡劍 | ดาวกระจาย
13 | Кузнечный молот | Smith's Hammer | Martillo de herrero | Martelo de ferreiro | Marteau de forgeron | Schmiedehammer | 鍛冶屋のハンマー | 대장장이 망치 | 铁匠锤 | 鐵匠錘 | ค้อนช่างตีเหล็ก
14 | Кирка | Pickaxe | Pico | Picareta | Pioche | Spitzhacke | つるはし | 곡괭이 | 鹤嘴锄 | 鶴嘴鋤 | อีเต้อ
15 | Метательное копьё | Javelin | Jabalina | Dardo de arremesso | Javelot | Wurfspeer | 投げ槍 | 투창 | 标枪 | 標槍 | หอกซัด
16 | Чакрам | Chakram | Aro chakram | Anel chakram | Disque chakram | Chakram-Wurfring | チャクラム | 차크람 | 飞轮 | 飛輪 | จักร
17 | Боевой топор | Battle Axe | Hacha de batalla | Machado de batalha | Hache de guerre | Streitaxt | バトルアックス | 전투 도끼 | 战斗斧 | 戰鬥斧 | ขวานศึก
18 | Стальной бумеранг | Steel Boomerang | Bumerán de acero | Bumerangue de aço | Boomerang d'acier | Stahlbumerang | 鋼のブーメラン | 강철 부메랑 | 钢制回旋镖 | 鋼製迴力鏢 | บูมเมอแรงเหล็กกล้า
19 | Отравленный кинжал | Poison Dagger | Daga envenenada | Adaga envenenada | Dague empoisonnée | Giftdolch | 毒の短剣 | 독 단검 | 淬毒匕首 | 淬毒匕首 | กริชอาบยาพิษ
20 | Гарпун | Harpoon | Arpón | Arpão | Harpon | Harpune | 銛 | 작살 | 鱼叉 | 魚叉 | ฉมวก
21 | Ятаган | Scimitar | Cimitarra | Cimitarra | Cimeterre | Krummsäbel | シミター | 시미터 | 弯刀 | 彎刀 | ดาบโค้ง
22 | Корабельный якорь | Ship Anchor | Ancla de barco | Âncora de navio | Ancre de navire | Schiffsanker | 船のいかり | 배의 닻 | 船锚 | 船錨 | สมอเรือ
23 | Ледяной осколок | Ice Shard | Fragmento de hielo | Fragmento de gelo | Éclat de glace | Eissplitter | 氷の欠片 | 얼음 파편 | 冰晶碎片 | 冰晶碎片 | เศษน้ำแข็ง
25 | Катана | Katana | Espada katana | Espada katana | Sabre katana | Katana-Schwert | 刀 | 카타나 | 武士刀 | 武士刀 | ดาบคาตานะ
26 | Морской трезубец | Sea Trident | Tridente marino | Tridente marinho | Trident des mers | Meeresdreizack | 海の三叉槍 | 바다의 삼지창 | 海之三叉戟 | 海之三叉戟 | ตรีศูลแห่งท้องทะเล
27 | Моргенштерн | Morning Star | Lucero del alba | Maça estrela | Étoile du matin | Morgenstern | モーニングスター | 모닝스타 | 流星锤 | 流星錘 | กระบองหนาม
28 | Лунная глефа | Moon Glaive | Guja lunar | Glaive lunar | Glaive lunaire | Mondgleve | 月のグレイブ | 달의 글레이브 | 月刃 | 月刃 | ใบมีดจันทรา
29 | Огненный топор | Fire Axe | Hacha de fuego | Machado de fogo | Hache de feu | Feueraxt | 炎の斧 | 화염 도끼 | 烈焰斧 | 烈焰斧 | ขวานเพลิง
30 | Хрустальный чакрам | Crystal Chakram | Chakram de cristal | Chakram de cristal | Chakram de cristal | Kristall-Chakram | クリスタルチャクラム | 수정 차크람 | 水晶飞轮 | 水晶飛輪 | จักรคริสตัล
42 | Снежная звезда | Snowflake Star | Estrella de nieve | Estrela de neve | Étoile de neige | Schneeflockenstern | 雪の結晶スター | 눈송이 별 | 雪花星镖 | 雪花星鏢 | ดาวเกล็ดหิมะ
31 | Громовой молот | Thunder Hammer | Martillo del trueno | Martelo do trovão | Marteau de tonnerre | Donnerhammer | 雷鳴のハンマー | 천둥 망치 | 雷霆之锤 | 雷霆之錘 | ค้อนสายฟ้า
32 | Драконья коса | Dragon Scythe | Guadaña del dragón | Foice do dragão | Faux du dragon | Drachensense | 竜の大鎌 | 용의 낫 | 巨龙镰刀 | 巨龍鐮刀 | เคียวมังกร
33 | Золотой сюрикен | Golden Shuriken | Estrella ninja dorada | Estrela ninja dourada | Étoile de ninja dorée | Goldener Wurfstern | 黄金の手裏剣 | 황금 수리검 | 黄金手里剑 | 黃金手裡劍 | ดาวกระจายทองคำ
34 | Клинок пустоты | Void Blade | Hoja del vacío | Lâmina do vazio | Lame du néant | Klinge der Leere | 虚空の刃 | 공허의 칼날 | 虚空之刃 | 虛空之刃 | ใบมีดแห่งความว่างเปล่า
41 | Леденцовая трость | Candy Cane | Bastón de caramelo | Bengala doce | Sucre d'orge | Zuckerstange | キャンディケイン | 지팡이 사탕 | 拐杖糖 | 拐杖糖 | ลูกกวาดไม้เท้า
"""


def build(texts):
    """Returns the WeaponsData catalogue and adds the weapon names to `texts`."""
    texts.add_table("equip_weapon_name_{}", NAMES)
    weapons, views = [], []
    for (wid, quality, kind, damage, sps, kind_of_price, amount, lock, spin, rotating,
         perk_list, parts) in WEAPONS:
        weapons.append({
            "id": wid,
            "price": price(kind_of_price, amount),
            "quality": quality,
            "rotationSpeed": float(spin),
            "bonusStats": stats(damage=damage, sps=round(sps * THROW_RATE, 3), perk_list=perk_list),
            "equipUpgrades": {},  # the upgrade curve follows from the quality alone
            "levelLock": lock,
        })
        hand_pos, hand_rot, lobby_pos, lobby_rot, shot, body, ground = POSES[kind]
        views.append({
            "id": wid,
            "defScale": [1.0, 1.0, 1.0],
            "defPosition": [float(x) for x in hand_pos],
            "defRotation": [float(x) for x in hand_rot],
            "lobbyPosition": [float(x) for x in lobby_pos],
            "lobbyRotation": [float(x) for x in lobby_rot],
            "icon": f"weapon_icon_{wid}",
            "template": f"Weapon{wid}",
            "bulletTemplate": f"Weapon{wid}Bullet",
            "upgrades": {},
            "shotAudio": shot,
            "hitBodyAudio": body,
            "hitGroundAudio": ground,
            "model": m.model(parts, rotating),
        })
    return {"baseBulletTravelDistance": BASE_THROW_DISTANCE, "Weapons": weapons, "Views": views}
