"""Presentation and tuning (most of GameSettings.json): store links, input, match timing, icons,
colours, sounds, bot counts, effect templates and kill-effect colours, and the texts of quality
names, stat lines, perk bonus lines and kill announcements."""

from common import QUEST_TYPES

ANDROID_STORE_LINK = "https://play.google.com/store/apps/details?id=games.volleyarena"
ITUNES_STORE_LINK = "https://apps.apple.com/app/volley-arena/id6400000001"

CONTROL = {"inputMoveClamp": 0.5}
NETWORK = {"waitForPlayersTime": 10.0, "gameTime": 120.0, "cloudSaveTimeoutSeconds": 30.0}

# Bots at the start of an IO, arena or boss fight match, of the guided first match and of a
# battle-royale match; every map holds 14 spawn points, so 13 bots and the player each get one.
BOTS = {"BotsNumber": 13, "BotsNumberTutorial": 3, "BotsNumberBattleRoyale": 9}

QUALITY_COLORS = [
    [0.62, 0.65, 0.68, 1.0],  # q1 grey
    [0.30, 0.75, 0.35, 1.0],  # q2 green
    [0.25, 0.55, 0.95, 1.0],  # q3 blue
    [0.65, 0.35, 0.90, 1.0],  # q4 purple
    [1.00, 0.65, 0.15, 1.0],  # q5 orange
]


def icons():
    record = {
        "SoftMoneySmall": "soft_money_small",
        "HardMoneySmall": "hard_money_small",
        "Key1Icon": "key1_icon",
        "Key2Icon": "key2_icon",
        "SoftMoneyBig": "soft_money_big",
        "HardMoneyBig": "hard_money_big",
        "MedkitBig": "medkit_big",
        "Energy": "energy_icon",
    }
    for q in range(1, 6):
        record[f"q{q}Bg"] = f"quality_bg_{q}"
    for q in range(1, 6):
        record[f"Quality{q}Color"] = QUALITY_COLORS[q - 1]
    record["leaguesBg"] = ["league_bg_bronze", "league_bg_silver", "league_bg_gold"]
    record["EmptyInventoryCell"] = "inventory_cell_empty"
    record["QuestIcons"] = [{"type": t, "icon": f"quest_icon_{name[2:]}"}
                            for t, name in enumerate(QUEST_TYPES)]
    record["WorldsIcons"] = [{"worldId": w, "icon": f"world_icon_{w}"} for w in range(1, 6)]
    return record


AUDIO = {
    "LobbyClips": ["music_lobby_1", "music_lobby_2"],
    "Clicks": ["ui_click_1", "ui_click_2", "ui_click_3"],
    "PopupShow": ["ui_popup_show"],
    "PopupHide": ["ui_popup_hide"],
    "WeaponChoose": "ui_weapon_choose",
    "Upgrade": "ui_upgrade",
    "Reward": "ui_reward",
    "ClickPlay": "ui_click_play",
    "LevelUp": "ui_level_up",
    "PoisonHit": "sfx_poison_hit",
    "CandyPoisonHit": "sfx_candy_poison_hit",
    "ChestOpen": "ui_chest_open",
    "ChestShow": "ui_chest_show",
    "CollectGem": "ui_collect_gem",
    "AddExp": "ui_add_exp",
    "Punches": ["sfx_punch_1", "sfx_punch_2", "sfx_punch_3"],
    "HitSounds": ["sfx_hit_1", "sfx_hit_2", "sfx_hit_3"],
    "Death": "sfx_death",
    "Respawn": "sfx_respawn",
}

TEMPLATES = {
    "pointTemplates": ["BottlePoint"],
    "gemPickUpFX": "GemPickUpFX",
    "healthItem": "HealthItem",
    # By the Damage perk level of the holder: none, then brighter trails and glows.
    "weaponLevelEffects": ["WeaponLevelEffect0", "WeaponLevelEffect1", "WeaponLevelEffect2",
                           "WeaponLevelEffect3", "WeaponLevelEffect4"],
    "punchEffects": ["PunchEffect1", "PunchEffect2"],
    "rotatingWeapon": "RotatingBlade",
    "explosions": ["Explosion1", "Explosion2"],
    "quadPowerUpEffect": "QuadPowerUpEffect",
    "PlayerTemplate": "PlayerCharacter",
    "BotTemplate": "BotCharacter",
}

# EffectType: DoubleKill 0, TripleKill 1, Butcher 2, Bullseye 3, Poison 4, MegaKill 5.
KILL_EFFECTS = {"colors": [
    {"type": 0, "color": [1.00, 0.85, 0.20, 1.0]},
    {"type": 1, "color": [1.00, 0.55, 0.10, 1.0]},
    {"type": 2, "color": [0.90, 0.10, 0.10, 1.0]},
    {"type": 3, "color": [0.20, 0.80, 1.00, 1.0]},
    {"type": 4, "color": [0.45, 0.90, 0.20, 1.0]},
    {"type": 5, "color": [0.80, 0.30, 1.00, 1.0]},
]}

# key | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th
TEXTS = """
quality_1 | Обычный | Common | Común | Comum | Commun | Gewöhnlich | コモン | 일반 | 普通 | 普通 | ธรรมดา
quality_2 | Необычный | Uncommon | Poco común | Incomum | Peu commun | Ungewöhnlich | アンコモン | 고급 | 优秀 | 優秀 | ไม่ธรรมดา
quality_3 | Редкий | Rare | Raro | Raro | Rare | Selten | レア | 희귀 | 稀有 | 稀有 | หายาก
quality_4 | Эпический | Epic | Épico | Épico | Épique | Episch | エピック | 영웅 | 史诗 | 史詩 | มหากาพย์
quality_5 | Легендарный | Legendary | Legendario | Lendário | Légendaire | Legendär | レジェンダリー | 전설 | 传说 | 傳說 | ตำนาน
stats_damage | Урон | Damage | Daño | Dano | Dégâts | Schaden | ダメージ | 피해량 | 伤害 | 傷害 | ความเสียหาย
stats_reload_speed | Темп бросков | Throw rate | Ritmo de lanzamiento | Ritmo de arremesso | Cadence de lancer | Wurfrate | 連投速度 | 투척 빈도 | 投掷频率 | 投擲頻率 | อัตราการขว้าง
stats_health | Здоровье | Health | Salud | Vida | Santé | Gesundheit | 体力 | 체력 | 生命值 | 生命值 | พลังชีวิต
stats_move_speed | Скорость | Speed | Velocidad | Velocidade | Vitesse | Tempo | スピード | 속도 | 速度 | 速度 | ความเร็ว
equip_bonus_distance | Дальность броска | Throw distance | Alcance de lanzamiento | Alcance do arremesso | Portée de lancer | Wurfweite | 投てき距離 | 투척 거리 | 投掷距离 | 投擲距離 | ระยะขว้าง
equip_bonus_bulletspeed | Скорость броска | Throw speed | Velocidad de lanzamiento | Velocidade do arremesso | Vitesse de lancer | Wurfgeschwindigkeit | 投てき速度 | 투척 속도 | 投掷速度 | 投擲速度 | ความเร็วการขว้าง
equip_bonus_reloadspeed | Скорость перезарядки | Reload speed | Velocidad de recarga | Velocidade de recarga | Vitesse de recharge | Nachladetempo | リロード速度 | 재장전 속도 | 装填速度 | 裝填速度 | ความเร็วรีโหลด
equip_bonus_size | Размер оружия | Weapon size | Tamaño del arma | Tamanho da arma | Taille de l'arme | Waffengröße | 武器の大きさ | 무기 크기 | 武器尺寸 | 武器尺寸 | ขนาดอาวุธ
equip_bonus_speed | Скорость бега | Run speed | Velocidad de carrera | Velocidade de corrida | Vitesse de course | Laufgeschwindigkeit | 移動速度 | 이동 속도 | 移动速度 | 移動速度 | ความเร็ววิ่ง
equip_bonus_axesnumber | Оружия за бросок | Weapons per throw | Armas por lanzamiento | Armas por arremesso | Armes par lancer | Waffen pro Wurf | 1回の投てき数 | 투척당 무기 수 | 每次投掷武器数 | 每次投擲武器數 | อาวุธต่อการขว้าง
equip_bonus_firemode_sides | Броски в стороны | Side throws | Lanzamientos laterales | Arremessos laterais | Lancers latéraux | Seitenwürfe | 側面への投てき | 측면 투척 | 侧向投掷 | 側向投擲 | การขว้างด้านข้าง
equip_bonus_firemode_back | Броски назад | Back throws | Lanzamientos traseros | Arremessos traseiros | Lancers arrière | Rückwürfe | 背面への投てき | 후방 투척 | 后向投掷 | 後向投擲 | การขว้างด้านหลัง
equip_bonus_poison | Яд | Poison | Veneno | Veneno | Venin | Gift | 毒 | 독 | 毒素 | 毒素 | พิษ
equip_bonus_health | Макс. здоровье | Max health | Salud máxima | Vida máxima | Santé max. | Max. Gesundheit | 最大体力 | 최대 체력 | 最大生命值 | 最大生命值 | พลังชีวิตสูงสุด
equip_bonus_damage | Бонус урона | Damage bonus | Bono de daño | Bônus de dano | Bonus de dégâts | Schadensbonus | ダメージボーナス | 피해 보너스 | 伤害加成 | 傷害加成 | โบนัสความเสียหาย
equip_bonus_critchance | Шанс крита | Critical chance | Probabilidad de crítico | Chance de crítico | Chance de critique | Kritische Chance | クリティカル率 | 치명타 확률 | 暴击几率 | 暴擊機率 | โอกาสคริติคอล
equip_bonus_punch | Урон тараном | Bash damage | Daño de embestida | Dano de investida | Dégâts de choc | Stoßschaden | 体当たりダメージ | 박치기 피해 | 冲撞伤害 | 衝撞傷害 | ความเสียหายจากการชน
equip_bonus_weaponsnumber | Вращающиеся клинки | Orbiting blades | Cuchillas giratorias | Lâminas giratórias | Lames tournoyantes | Kreisende Klingen | 回転刃の数 | 회전 칼날 | 环绕刀刃 | 環繞刀刃 | ใบมีดหมุนวน
equip_bonus_aoedamage | Урон по площади | Area damage | Daño en área | Dano em área | Dégâts de zone | Flächenschaden | 範囲ダメージ | 범위 피해 | 范围伤害 | 範圍傷害 | ความเสียหายเป็นวงกว้าง
equip_bonus_gold_bonus | Бонус монет | Coin bonus | Bono de monedas | Bônus de moedas | Bonus de pièces | Münzbonus | コインボーナス | 코인 보너스 | 金币奖励 | 金幣獎勵 | โบนัสเหรียญ
equip_bonus_exp_bonus | Бонус к опыту | Bonus experience | Experiencia extra | Experiência extra | Expérience en plus | Bonuserfahrung | 追加経験値 | 추가 경험치 | 额外经验 | 額外經驗 | ค่าประสบการณ์เพิ่มเติม
equip_bonus_healthpersecond | Здоровье в секунду | Health per second | Salud por segundo | Vida por segundo | Santé par seconde | Gesundheit pro Sekunde | 毎秒の体力回復 | 초당 체력 회복 | 每秒生命恢复 | 每秒生命恢復 | พลังชีวิตต่อวินาที
equip_bonus_blockdamage_weapons | Урон от оружия | Damage from weapons | Daño de armas | Dano de armas | Dégâts des armes | Schaden durch Waffen | 武器から受けるダメージ | 무기로 받는 피해 | 受到的武器伤害 | 受到的武器傷害 | ความเสียหายจากอาวุธ
equip_bonus_blockdamage_punch | Урон от таранов | Damage from bumps | Daño de choques | Dano de colisões | Dégâts des chocs | Schaden durch Stöße | 体当たりから受けるダメージ | 부딪힘으로 받는 피해 | 受到的冲撞伤害 | 受到的衝撞傷害 | ความเสียหายจากการชน
equip_bonus_blockdamage_traps | Урон от ловушек | Damage from traps | Daño de trampas | Dano de armadilhas | Dégâts des pièges | Schaden durch Fallen | 罠から受けるダメージ | 함정으로 받는 피해 | 受到的陷阱伤害 | 受到的陷阱傷害 | ความเสียหายจากกับดัก
equip_bonus_blockdamage_poison | Урон от яда | Damage from poison | Daño de veneno | Dano de veneno | Dégâts du poison | Schaden durch Gift | 毒から受けるダメージ | 독으로 받는 피해 | 受到的毒素伤害 | 受到的毒素傷害 | ความเสียหายจากพิษ
double_kill | Двойное убийство! | Double kill! | ¡Doble baja! | Morte dupla! | Doublé ! | Doppelkill! | ダブルキル！ | 더블 킬! | 双杀！ | 雙殺！ | ดับเบิลคิล!
triple_kill | Тройное убийство! | Triple kill! | ¡Triple baja! | Morte tripla! | Triplé ! | Dreifachkill! | トリプルキル！ | 트리플 킬! | 三杀！ | 三殺！ | ทริปเปิลคิล!
megakill | Мегаубийство! | Mega kill! | ¡Megabaja! | Megamorte! | Méga-élimination ! | Megakill! | メガキル！ | 메가 킬! | 超级击杀！ | 超級擊殺！ | เมกะคิล!
butcher | Мясник! | Butcher! | ¡Carnicero! | Açougueiro! | Boucher ! | Schlächter! | ブッチャー！ | 학살자! | 屠夫！ | 屠夫！ | จอมเชือด!
bullseye | В яблочко! | Bullseye! | ¡En el blanco! | Na mosca! | En plein dans le mille ! | Volltreffer! | ど真ん中！ | 명중! | 正中靶心！ | 正中靶心！ | เข้าเป้า!
"""


def add_texts(texts):
    texts.add_table("{}", TEXTS)
