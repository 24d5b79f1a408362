"""The playable skins and the income bonus for owning many (GameData.Skins, GameData.SkinsBonus).

Skin 1 is the starting skin, skin 10 dresses the guided game's bots, skin 25 is a seasonal offer
skin that random rewards never give.
"""

from common import HARD, OFFER, Q1, Q2, Q3, Q4, Q5, SOFT, perks, price

# id, quality, level lock, price kind, price, perks.
SKINS = [
    (1, Q1, 0, SOFT, 0, []),
    (2, Q1, 1, SOFT, 600, [("Damage", 1)]),
    (3, Q1, 2, SOFT, 800, [("HealOverTime", 1)]),
    (10, Q1, 2, SOFT, 500, [("LowerDamageFromWeapons", 1)]),
    (4, Q1, 3, SOFT, 1000, [("MoveSpeed", 1)]),
    (5, Q1, 4, SOFT, 1200, [("MaxHealth", 1)]),
    (6, Q1, 5, SOFT, 1400, [("BulletSpeed", 1)]),
    (7, Q1, 6, SOFT, 1600, [("BonusInGameExp", 1)]),
    (29, Q2, 4, HARD, 30, [("BulletSize", 1), ("BonusInGameExp", 1)]),
    (8, Q2, 5, SOFT, 3000, [("CritChance", 1), ("ThrowDistance", 1)]),
    (9, Q2, 6, SOFT, 3500, [("Damage", 1), ("MaxHealth", 1)]),
    (11, Q2, 7, SOFT, 4000, [("ReloadSpeed", 1), ("MoveSpeed", 1)]),
    (12, Q2, 8, SOFT, 4500, [("CritChance", 1), ("BulletSpeed", 1)]),
    (13, Q2, 9, SOFT, 5000, [("LowerDamageFromPoison", 1), ("HealOverTime", 1)]),
    (14, Q2, 10, SOFT, 5500, [("Punch", 1), ("MaxHealth", 1)]),
    (15, Q3, 10, SOFT, 9000, [("CritChance", 2), ("ReloadSpeed", 1)]),
    (16, Q3, 11, SOFT, 10000, [("MaxHealth", 2), ("LowerDamageFromWeapons", 1)]),
    (24, Q3, 12, SOFT, 10500, [("MaxHealth", 1), ("Punch", 1), ("HealOverTime", 1)]),
    (17, Q3, 12, SOFT, 11000, [("BulletSpeed", 1), ("ThrowDistance", 1), ("MoveSpeed", 1)]),
    (18, Q3, 13, HARD, 90, [("BulletPoison", 1), ("LowerDamageFromPoison", 1)]),
    (19, Q3, 14, SOFT, 12000, [("ReloadSpeed", 1), ("Damage", 1), ("LowerDamageFromPunches", 1)]),
    (20, Q4, 16, HARD, 160, [("Explosion", 1), ("ReloadSpeed", 1)]),
    (21, Q4, 17, HARD, 180, [("BulletPoison", 1), ("MaxHealth", 1), ("BonusInGameExp", 1)]),
    (22, Q4, 18, HARD, 200, [("MoveSpeed", 2), ("Punch", 1), ("HealOverTime", 1)]),
    (23, Q4, 19, HARD, 220, [("RotatingWeapon1", 1), ("ReloadSpeed", 1)]),
    (30, Q4, 20, HARD, 240, [("HealOverTime", 2), ("Damage", 1), ("CritChance", 1)]),
    (25, Q5, 0, OFFER, 0, [("GiftForEveryone", 1), ("MaxHealth", 1), ("HealOverTime", 1)]),
    (26, Q5, 22, HARD, 450, [("Explosion", 1), ("MaxHealth", 1), ("Damage", 1)]),
    (27, Q5, 25, HARD, 500,
     [("BulletObstaclesPenetration", 1), ("MoveSpeed", 1), ("CritChance", 2)]),
    (28, Q5, 0, OFFER, 0, [("ExtraBullet", 1), ("Damage", 1), ("LowerDamageFromWeapons", 1)]),
]

# Owning this many skins (or more) adds this fraction to the IO and battle-royale rewards.
SKINS_BONUS = {
    "skinsNumber": [0, 3, 5, 8, 12, 16, 20, 25],
    "incomeBonus": [0.0, 0.03, 0.05, 0.08, 0.12, 0.16, 0.2, 0.25],
}

# Names ("skin_name_" + id): id | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th
NAMES = """
1 | Новичок | Rookie | Novato | Novato | Recrue | Neuling | ルーキー | 신참 | 新手 | 新手 | มือใหม่
2 | Лесоруб | Lumberjack | Leñador | Lenhador | Bûcheron | Holzfäller | 木こり | 나무꾼 | 伐木工 | 伐木工 | คนตัดไม้
3 | Фермер | Farmer | Granjero | Fazendeiro | Fermier | Bauer | 農家 | 농부 | 农夫 | 農夫 | ชาวนา
4 | Моряк | Sailor | Marinero | Marinheiro | Marin | Matrose | 船乗り | 선원 | 水手 | 水手 | กะลาสี
5 | Повар | Chef | Cocinero | Cozinheiro | Cuisinier | Koch | コック | 요리사 | 厨师 | 廚師 | พ่อครัว
6 | Почтальон | Postman | Cartero | Carteiro | Facteur | Postbote | 郵便屋さん | 우체부 | 邮递员 | 郵差 | บุรุษไปรษณีย์
7 | Шахтёр | Miner | Minero | Mineiro | Mineur | Bergmann | 炭鉱夫 | 광부 | 矿工 | 礦工 | คนงานเหมือง
8 | Капитан пиратов | Pirate Captain | Capitán pirata | Capitão pirata | Capitaine pirate | Piratenkapitän | 海賊船長 | 해적 선장 | 海盗船长 | 海盜船長 | กัปตันโจรสลัด
9 | Воин-викинг | Viking Warrior | Guerrero vikingo | Guerreiro viking | Guerrier viking | Wikingerkrieger | バイキングの戦士 | 바이킹 전사 | 维京战士 | 維京戰士 | นักรบไวกิ้ง
10 | Тренировочный манекен | Training Dummy | Muñeco de práctica | Boneco de treino | Mannequin d'entraînement | Trainingspuppe | 練習用かかし | 훈련용 허수아비 | 训练假人 | 訓練假人 | หุ่นซ้อม
11 | Теневой ниндзя | Shadow Ninja | Ninja de las sombras | Ninja das sombras | Ninja de l'ombre | Schattenninja | 影の忍者 | 그림자 닌자 | 暗影忍者 | 暗影忍者 | นินจาเงา
12 | Стрелок | Gunslinger | Pistolero | Pistoleiro | As de la gâchette | Revolverheld | ガンスリンガー | 총잡이 | 神枪手 | 神槍手 | มือปืน
13 | Пожарный | Firefighter | Bombero | Bombeiro | Pompier | Feuerwehrmann | 消防士 | 소방관 | 消防员 | 消防員 | นักดับเพลิง
14 | Гладиатор арены | Arena Gladiator | Gladiador de la arena | Gladiador da arena | Gladiateur de l'arène | Arenagladiator | 闘技場の剣闘士 | 투기장 검투사 | 竞技场角斗士 | 競技場角鬥士 | นักสู้กลาดิเอเตอร์
15 | Странствующий самурай | Wandering Samurai | Samurái errante | Samurai errante | Samouraï errant | Wandernder Samurai | さすらいの侍 | 떠돌이 사무라이 | 流浪武士 | 流浪武士 | ซามูไรพเนจร
16 | Рыцарь | Knight | Caballero | Cavaleiro | Chevalier | Ritter | 騎士 | 기사 | 骑士 | 騎士 | อัศวิน
17 | Космонавт | Astronaut | Astronauta | Astronauta | Astronaute | Raumfahrer | 宇宙飛行士 | 우주비행사 | 宇航员 | 太空人 | นักบินอวกาศ
18 | Мумия | Mummy | Momia | Múmia | Momie | Mumie | ミイラ | 미라 | 木乃伊 | 木乃伊 | มัมมี่
19 | Паровой робот | Steam Robot | Robot de vapor | Robô a vapor | Robot à vapeur | Dampfroboter | 蒸気ロボット | 증기 로봇 | 蒸汽机器人 | 蒸汽機器人 | หุ่นยนต์ไอน้ำ
20 | Волшебник | Wizard | Mago | Mago | Magicien | Zauberer | 魔法使い | 마법사 | 巫师 | 巫師 | พ่อมด
21 | Фараон | Pharaoh | Faraón | Faraó | Pharaon | Pharao | ファラオ | 파라오 | 法老 | 法老 | ฟาโรห์
22 | Оборотень | Werewolf | Hombre lobo | Lobisomem | Loup-garou | Werwolf | 狼男 | 늑대인간 | 狼人 | 狼人 | มนุษย์หมาป่า
23 | Боевой киборг | Battle Cyborg | Cíborg de combate | Ciborgue de combate | Cyborg de combat | Kampfcyborg | 戦闘サイボーグ | 전투 사이보그 | 战斗机械人 | 戰鬥機械人 | ไซบอร์กนักรบ
24 | Горный йети | Mountain Yeti | Yeti de las montañas | Yeti da montanha | Yéti des montagnes | Bergyeti | 山のイエティ | 설산의 예티 | 雪山雪人 | 雪山雪人 | เยติแห่งขุนเขา
25 | Дед Мороз | Santa Claus | Papá Noel | Papai Noel | Père Noël | Weihnachtsmann | サンタクロース | 산타클로스 | 圣诞老人 | 聖誕老人 | ซานตาคลอส
26 | Рыцарь дракона | Dragon Knight | Caballero dragón | Cavaleiro dragão | Chevalier dragon | Drachenritter | 竜騎士 | 용기사 | 龙骑士 | 龍騎士 | อัศวินมังกร
27 | Призрак | Phantom | Fantasma | Fantasma | Fantôme | Gespenst | ファントム | 유령 | 幻影 | 幻影 | ภูตผี
28 | Золотой император | Golden Emperor | Emperador dorado | Imperador dourado | Empereur doré | Goldener Kaiser | 黄金の皇帝 | 황금 황제 | 黄金皇帝 | 黃金皇帝 | จักรพรรดิทองคำ
29 | Шут | Jester | Bufón | Bobo da corte | Bouffon | Hofnarr | 道化師 | 광대 | 小丑 | 小丑 | ตัวตลก
30 | Граф-вампир | Vampire Count | Conde vampiro | Conde vampiro | Comte vampire | Vampirgraf | 吸血鬼の伯爵 | 흡혈귀 백작 | 吸血鬼伯爵 | 吸血鬼伯爵 | เคานต์แวมไพร์
"""


def build(texts):
    """Returns (skins, skins bonus) and adds the skin names to `texts`."""
    texts.add_table("skin_name_{}", NAMES)
    skins = []
    for sid, quality, lock, kind, amount, perk_list in SKINS:
        skins.append({
            "id": sid,
            "template": f"Skin{sid}",
            "icon": f"skin_icon_{sid}",
            "quality": quality,
            "levelLock": lock,
            "price": price(kind, amount),
            "perks": perks(*perk_list),
        })
    return skins, SKINS_BONUS
