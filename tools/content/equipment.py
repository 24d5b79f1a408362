"""Rings and armours (GameData.Equip) and the older equipment list (EquipmentData.json).

Armours carry health and run speed, rings a small stat and perks, so that every loadout (a weapon
and an armour are always worn) sums to positive damage, throws, health and run speed.

Health is about five hits of a weapon of the same quality (four with a critical one): the starting
armour's 500 against the starting axe's 100, so that a fight between equals takes a few throws and can be dodged, and a
single lucky hit never decides it.
"""

from common import ITEM_ARMOR, ITEM_RING, Q1, Q2, Q3, Q4, Q5, stats

MAX_EQUIP_LEVEL = 9  # shown as level 10
DEFAULT_WEAPON_ID = 24
DEFAULT_ARMOR_ID = 1

# Weight of an item when chosen by weight, by quality.
WEIGHTS = {Q1: 100, Q2: 80, Q3: 60, Q4: 40, Q5: 20}

# id, quality, health, run speed, perks.
ARMORS = [
    (1, Q1, 500, 4.0, []),
    (2, Q1, 550, 3.9, []),
    (3, Q1, 475, 4.1, []),
    (4, Q1, 575, 3.85, []),
    (5, Q2, 700, 4.0, []),
    (6, Q2, 650, 4.15, []),
    (7, Q2, 750, 3.9, []),
    (8, Q2, 625, 4.25, []),
    (9, Q3, 975, 3.95, [("LowerDamageFromWeapons", 1)]),
    (10, Q3, 900, 4.2, [("ThrowDistance", 1)]),
    (11, Q3, 950, 4.1, [("CritChance", 1)]),
    (12, Q3, 1000, 3.9, [("Punch", 1)]),
    (13, Q4, 1250, 4.0, [("LowerDamageFromWeapons", 1), ("MaxHealth", 1)]),
    (14, Q4, 1150, 4.35, [("MoveSpeed", 1), ("LowerDamageFromTraps", 1)]),
    (15, Q4, 1300, 4.1, [("LowerDamageFromPoison", 1), ("LowerDamageFromWeapons", 1)]),
    (16, Q4, 1225, 4.15, [("LowerDamageFromPunches", 1), ("HealOverTime", 1)]),
    (17, Q5, 1650, 4.0, [("LowerDamageFromWeapons", 2), ("MaxHealth", 1)]),
    (18, Q5, 1550, 4.25, [("HealOverTime", 2), ("MaxHealth", 1)]),
    (19, Q5, 1500, 4.4, [("MoveSpeed", 2), ("BulletSpeed", 1)]),
    (20, Q5, 1700, 4.1, [("LowerDamageFromWeapons", 1), ("LowerDamageFromTraps", 1),
                        ("LowerDamageFromPoison", 1)]),
]

# id, quality, damage, health, run speed, perks.
RINGS = [
    (1, Q1, 6, 0, 0.0, []),
    (2, Q1, 0, 60, 0.0, []),
    (3, Q1, 3, 0, 0.0, [("BonusGold", 1)]),
    (4, Q1, 0, 40, 0.0, [("BonusExp", 1)]),
    (5, Q2, 12, 0, 0.0, [("CritChance", 1)]),
    (6, Q2, 0, 125, 0.0, [("HealOverTime", 1)]),
    (7, Q2, 8, 0, 0.0, [("BonusGold", 2)]),
    (8, Q2, 0, 100, 0.0, [("BonusExp", 2)]),
    (9, Q3, 20, 0, 0.0, [("Damage", 1)]),
    (10, Q3, 0, 200, 0.0, [("MaxHealth", 1)]),
    (11, Q3, 0, 0, 0.3, [("ReloadSpeed", 1)]),
    (12, Q3, 15, 0, 0.0, [("BonusGold", 3), ("BonusExp", 1)]),
    (13, Q4, 30, 0, 0.0, [("CritChance", 2)]),
    (14, Q4, 0, 300, 0.0, [("HealOverTime", 2)]),
    (15, Q4, 25, 0, 0.0, [("ThrowDistance", 1), ("BulletSpeed", 1)]),
    (16, Q4, 20, 0, 0.0, [("BonusGold", 4), ("BonusExp", 2)]),
    (17, Q5, 45, 0, 0.0, [("Damage", 2), ("CritChance", 1)]),
    (18, Q5, 0, 450, 0.0, [("MaxHealth", 1), ("HealOverTime", 2)]),
    (19, Q5, 35, 0, 0.0, [("ReloadSpeed", 2), ("BulletSpeed", 1)]),
    (20, Q5, 30, 0, 0.0, [("BonusGold", 5), ("BonusExp", 3)]),
]

# Names: id | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th
ARMOR_NAMES = """
1 | Кожаный жилет | Leather Vest | Chaleco de cuero | Colete de couro | Gilet de cuir | Lederweste | 革のベスト | 가죽 조끼 | 皮革背心 | 皮革背心 | เสื้อกั๊กหนัง
2 | Стёганая куртка | Padded Jacket | Chaqueta acolchada | Jaqueta acolchoada | Veste matelassée | Gepolsterte Jacke | 綿入れの上着 | 누빔 재킷 | 棉衬外套 | 棉襯外套 | เสื้อแจ็กเก็ตบุนวม
3 | Плетёная туника | Woven Tunic | Túnica tejida | Túnica tecida | Tunique tissée | Gewebte Tunika | 織りのチュニック | 직물 튜닉 | 编织长衫 | 編織長衫 | เสื้อทูนิกทอมือ
4 | Меховая шуба | Fur Coat | Abrigo de piel | Casaco de pele | Manteau de fourrure | Pelzmantel | 毛皮のコート | 털가죽 외투 | 毛皮大衣 | 毛皮大衣 | เสื้อคลุมขนสัตว์
5 | Кольчуга | Chainmail | Cota de malla | Cota de malha | Cotte de mailles | Kettenhemd | 鎖かたびら | 사슬 갑옷 | 锁子甲 | 鎖子甲 | เสื้อเกราะโซ่
6 | Клёпаная кожа | Studded Leather | Cuero tachonado | Couro tachonado | Cuir clouté | Beschlagenes Leder | 鋲打ちの革鎧 | 징 박힌 가죽 갑옷 | 镶钉皮甲 | 鑲釘皮甲 | เกราะหนังตอกหมุด
7 | Бронзовая кираса | Bronze Cuirass | Coraza de bronce | Couraça de bronze | Cuirasse de bronze | Bronzekürass | 青銅の胸当て | 청동 흉갑 | 青铜胸甲 | 青銅胸甲 | เกราะอกสำริด
8 | Плащ разведчика | Scout Cloak | Capa de explorador | Manto de batedor | Cape d'éclaireur | Späherumhang | 斥候のマント | 정찰병 망토 | 斥候斗篷 | 斥候斗篷 | เสื้อคลุมหน่วยสอดแนม
9 | Железные латы | Iron Plate | Armadura de hierro | Armadura de ferro | Armure de fer | Eiserner Plattenpanzer | 鉄の鎧 | 철판 갑옷 | 铁板甲 | 鐵板甲 | เกราะแผ่นเหล็ก
10 | Доспех следопыта | Ranger Armor | Armadura de guardabosques | Armadura de patrulheiro | Armure de rôdeur | Waldläuferrüstung | レンジャーの鎧 | 레인저 갑옷 | 游侠护甲 | 遊俠護甲 | เกราะพรานป่า
11 | Доспех самурая | Samurai Armor | Armadura samurái | Armadura samurai | Armure de samouraï | Samurairüstung | 侍の鎧 | 사무라이 갑옷 | 武士铠甲 | 武士鎧甲 | เกราะซามูไร
12 | Шипастый доспех | Spiked Armor | Armadura con púas | Armadura com espinhos | Armure à pointes | Stachelrüstung | トゲの鎧 | 가시 갑옷 | 尖刺护甲 | 尖刺護甲 | เกราะหนาม
13 | Рыцарские латы | Knight Armor | Armadura de caballero | Armadura de cavaleiro | Armure de chevalier | Ritterrüstung | 騎士の鎧 | 기사 갑옷 | 骑士铠甲 | 騎士鎧甲 | เกราะอัศวิน
14 | Одеяние тени | Shadow Garb | Atuendo de sombra | Traje das sombras | Tenue de l'ombre | Schattengewand | 影の装束 | 그림자 복장 | 暗影服 | 暗影服 | ชุดเงา
15 | Драконья чешуя | Dragon Scale | Escamas de dragón | Escamas de dragão | Écailles de dragon | Drachenschuppen | 竜鱗の鎧 | 용비늘 갑옷 | 龙鳞甲 | 龍鱗甲 | เกราะเกล็ดมังกร
16 | Морозная кольчуга | Frost Mail | Malla de escarcha | Malha de gelo | Mailles de givre | Frostpanzer | 霜の鎖鎧 | 서리 갑옷 | 寒霜链甲 | 寒霜鏈甲 | เกราะน้ำแข็ง
17 | Латы титана | Titan Plate | Armadura de titán | Armadura de titã | Armure de titan | Titanenpanzer | 巨人の鎧 | 타이탄 판금 갑옷 | 泰坦板甲 | 泰坦板甲 | เกราะไททัน
18 | Доспех феникса | Phoenix Armor | Armadura del fénix | Armadura da fênix | Armure du phénix | Phönixrüstung | 不死鳥の鎧 | 불사조 갑옷 | 凤凰铠甲 | 鳳凰鎧甲 | เกราะฟีนิกซ์
19 | Мантия бури | Storm Mantle | Manto de la tormenta | Manto da tempestade | Manteau de la tempête | Sturmmantel | 嵐のマント | 폭풍의 망토 | 风暴披风 | 風暴披風 | เสื้อคลุมพายุ
20 | Королевская эгида | Royal Aegis | Égida real | Égide real | Égide royale | Königliche Ägis | 王家のイージス | 왕실의 수호 갑옷 | 皇家神盾 | 皇家神盾 | โล่เกราะราชันย์
"""

RING_NAMES = """
1 | Медное кольцо | Copper Ring | Anillo de cobre | Anel de cobre | Anneau de cuivre | Kupferring | 銅の指輪 | 구리 반지 | 铜戒指 | 銅戒指 | แหวนทองแดง
2 | Костяное кольцо | Bone Ring | Anillo de hueso | Anel de osso | Anneau d'os | Knochenring | 骨の指輪 | 뼈 반지 | 骨戒指 | 骨戒指 | แหวนกระดูก
3 | Кольцо удачи | Lucky Ring | Anillo de la suerte | Anel da sorte | Anneau porte-bonheur | Glücksring | 幸運の指輪 | 행운의 반지 | 幸运戒指 | 幸運戒指 | แหวนนำโชค
4 | Кольцо учёного | Scholar's Ring | Anillo del erudito | Anel do erudito | Anneau du savant | Gelehrtenring | 学者の指輪 | 학자의 반지 | 学者戒指 | 學者戒指 | แหวนนักปราชญ์
5 | Серебряное кольцо | Silver Ring | Anillo de plata | Anel de prata | Anneau d'argent | Silberring | 銀の指輪 | 은 반지 | 银戒指 | 銀戒指 | แหวนเงิน
6 | Нефритовое кольцо | Jade Ring | Anillo de jade | Anel de jade | Anneau de jade | Jadering | 翡翠の指輪 | 비취 반지 | 翡翠戒指 | 翡翠戒指 | แหวนหยก
7 | Кольцо торговца | Merchant's Ring | Anillo del mercader | Anel do mercador | Anneau du marchand | Händlerring | 商人の指輪 | 상인의 반지 | 商人戒指 | 商人戒指 | แหวนพ่อค้า
8 | Кольцо мудреца | Sage's Ring | Anillo del sabio | Anel do sábio | Anneau du sage | Ring des Weisen | 賢者の指輪 | 현자의 반지 | 贤者戒指 | 賢者戒指 | แหวนผู้รอบรู้
9 | Золотое кольцо | Gold Ring | Anillo de oro | Anel de ouro | Anneau d'or | Goldring | 金の指輪 | 금 반지 | 金戒指 | 金戒指 | แหวนทองคำ
10 | Рубиновое кольцо | Ruby Ring | Anillo de rubí | Anel de rubi | Anneau de rubis | Rubinring | ルビーの指輪 | 루비 반지 | 红宝石戒指 | 紅寶石戒指 | แหวนทับทิม
11 | Кольцо быстроты | Swift Ring | Anillo veloz | Anel veloz | Anneau de célérité | Ring der Schnelligkeit | 疾風の指輪 | 신속의 반지 | 疾风戒指 | 疾風戒指 | แหวนแห่งความว่องไว
12 | Кольцо богатства | Fortune Ring | Anillo de la fortuna | Anel da fortuna | Anneau de fortune | Ring des Reichtums | 富の指輪 | 부의 반지 | 财富戒指 | 財富戒指 | แหวนแห่งโชคลาภ
13 | Сапфировое кольцо | Sapphire Ring | Anillo de zafiro | Anel de safira | Anneau de saphir | Saphirring | サファイアの指輪 | 사파이어 반지 | 蓝宝石戒指 | 藍寶石戒指 | แหวนไพลิน
14 | Изумрудное кольцо | Emerald Ring | Anillo de esmeralda | Anel de esmeralda | Anneau d'émeraude | Smaragdring | エメラルドの指輪 | 에메랄드 반지 | 祖母绿戒指 | 祖母綠戒指 | แหวนมรกต
15 | Кольцо охотника | Hunter's Ring | Anillo del cazador | Anel do caçador | Anneau du chasseur | Jägerring | 狩人の指輪 | 사냥꾼의 반지 | 猎人戒指 | 獵人戒指 | แหวนนักล่า
16 | Кольцо магната | Tycoon's Ring | Anillo del magnate | Anel do magnata | Anneau du magnat | Magnatenring | 大富豪の指輪 | 거상의 반지 | 大亨戒指 | 大亨戒指 | แหวนเศรษฐี
17 | Бриллиантовое кольцо | Diamond Ring | Anillo de diamante | Anel de diamante | Anneau de diamant | Diamantring | ダイヤモンドの指輪 | 다이아몬드 반지 | 钻石戒指 | 鑽石戒指 | แหวนเพชร
18 | Кольцо феникса | Phoenix Ring | Anillo del fénix | Anel da fênix | Anneau du phénix | Phönixring | 不死鳥の指輪 | 불사조의 반지 | 凤凰戒指 | 鳳凰戒指 | แหวนฟีนิกซ์
19 | Кольцо бури | Storm Ring | Anillo de la tormenta | Anel da tempestade | Anneau de la tempête | Sturmring | 嵐の指輪 | 폭풍의 반지 | 风暴戒指 | 風暴戒指 | แหวนพายุ
20 | Кольцо императора | Emperor's Ring | Anillo del emperador | Anel do imperador | Anneau de l'empereur | Kaiserring | 皇帝の指輪 | 황제의 반지 | 皇帝戒指 | 皇帝戒指 | แหวนจักรพรรดิ
"""


def _item(iid, itype, quality, bonus):
    kind = "ring" if itype == ITEM_RING else "armor"
    return {
        "id": iid,
        "type": itype,
        "quality": quality,
        "icon": f"{kind}_icon_{iid}",
        "bg": f"quality_bg_{quality + 1}",
        "title": f"equip_{kind}_name_{iid}",
        "weight": WEIGHTS[quality],
        "upgrades": {},  # the upgrade curve follows from the quality alone
        "bonusStats": bonus,
    }


def build(texts):
    """Returns the equipment settings (GameData.Equip) and adds the item names to `texts`."""
    texts.add_table("equip_armor_name_{}", ARMOR_NAMES)
    texts.add_table("equip_ring_name_{}", RING_NAMES)
    items = []
    for iid, quality, health, speed, perk_list in ARMORS:
        items.append(_item(iid, ITEM_ARMOR, quality,
                           stats(health=health, speed=speed, perk_list=perk_list)))
    for iid, quality, damage, health, speed, perk_list in RINGS:
        items.append(_item(iid, ITEM_RING, quality,
                           stats(damage=damage, health=health, speed=speed, perk_list=perk_list)))
    default_armor = next(i for i in items
                         if i["type"] == ITEM_ARMOR and i["id"] == DEFAULT_ARMOR_ID)
    return {
        "defaultWeaponId": DEFAULT_WEAPON_ID,
        "defaultArmor": default_armor,
        "maxEquipLevel": MAX_EQUIP_LEVEL,
        "items": items,
    }


def _char_bonus(health=0, damage=0, sps=0.0, speed=0.0):
    return {"baseHealth": health, "shotsPerSecond": sps, "baseDamage": damage, "moveSpeed": speed,
            "bulletSpeed": 0.0, "bulletDistance": 0.0, "critChance": 0.0, "critFactor": 0.0,
            "punchDamage": 0, "healFromBottle": 0, "perks": []}


def build_legacy():
    """The older equipment list: EquipmentType 1 Armor / 2 Weapon / 3 Ring, EquipmentQuality
    1 Common / 2 Rare / 3 Legendary. Loaded for completeness; no rule reads it."""
    armor, weapon, ring = 1, 2, 3
    common, rare, legendary = 1, 2, 3
    rows = [
        (1, armor, common, _char_bonus(health=100, speed=4.0), 0),
        (2, armor, rare, _char_bonus(health=150, speed=4.0), 0),
        (3, armor, legendary, _char_bonus(health=250, speed=4.1), 0),
        (4, weapon, common, _char_bonus(damage=100, sps=1.0), 24),
        (5, weapon, rare, _char_bonus(damage=150, sps=1.0), 17),
        (6, weapon, legendary, _char_bonus(damage=220, sps=1.0), 31),
        (7, ring, common, _char_bonus(damage=6), 0),
        (8, ring, rare, _char_bonus(damage=15), 0),
        (9, ring, legendary, _char_bonus(damage=30), 0),
    ]
    return {"items": [{"id": i, "type": t, "quality": q, "charBonus": c, "weaponId": w}
                      for i, t, q, c, w in rows]}
