"""The perks a fighter can take in a match (PerksData.json).

Level-0 values leave a fighter unchanged (1 for multipliers, 0 for additions), since every
fighter reads them before taking any perk. A perk can be drawn as many times as its table has
entries, and its last level reads the last value again. A perk's id is its type number.
"""

from common import PERK

# The perk given when nothing else can be drawn; it may be taken beyond its table.
DEFAULT_PERK = "Damage"

# name, title key, background, upgrades (value per level), min game level, weight, in game.
# The first level's perks make a fighter last (health, guards, speed); the big damage perks come
# from the second level, so a fighter one level up is harder to kill, not a faster killer.
PERKS = [
    ("ThrowDistance", "perk_throw_distance", "offense", [1.0, 1.15, 1.3, 1.45], 1, 60, True),
    ("BulletSpeed", "perk_bullet_speed", "offense", [1.0, 1.15, 1.3, 1.45], 0, 60, True),
    # Multiplies the time between throws: lower is faster.
    ("ReloadSpeed", "perk_reload_speed", "offense", [1.0, 0.88, 0.77, 0.68], 2, 80, True),
    ("BulletSize", "perk_bullet_size", "offense", [1.0, 1.2, 1.4, 1.6], 1, 50, True),
    # Added to the run speed, world units per second.
    ("MoveSpeed", "perk_move_speed", "utility", [0.0, 0.4, 0.8, 1.2], 0, 60, True),
    # On/off perks: one level is all they have.
    ("BulletPlayersPenetration", "perk_players_penetration", "arcane", [0.0], 3, 30, True),
    ("BulletObstaclesPenetration", "perk_obstacles_penetration", "arcane", [0.0], 3, 30, True),
    ("BulletObstaclesRebound", "perk_obstacles_rebound", "arcane", [0.0], 2, 35, True),
    # Read by level: 2, 3, 4 weapons forward; forward damage grows with the level past 1.
    ("ExtraBullet", "perk_extra_bullet", "arcane", [0.0, 1.0, 2.0], 4, 30, True),
    # Damage factor of the extra weapons, from level 1 on.
    ("FiremodeSides", "perk_firemode_sides", "arcane", [0.0, 0.6, 0.8, 1.0], 2, 40, True),
    ("FiremodeBack", "perk_firemode_back", "arcane", [0.0, 0.6, 0.8, 1.0], 2, 40, True),
    # Damage of one poisoning (dealt in quarters every 0.25 s, twice over its 2 s).
    ("BulletPoison", "perk_bullet_poison", "offense", [0.0, 40.0, 60.0, 80.0], 1, 45, True),
    # Read by level: maximum health x 1.25 per level.
    ("MaxHealth", "perk_max_health", "defense", [1.0, 1.0, 1.0, 1.0], 0, 70, True),
    # Read as the product of the values up to the level.
    ("Damage", "perk_damage", "offense", [1.0, 1.15, 1.12, 1.1, 1.08], 2, 80, True),
    # Read by level (critical chance 10 % + 5 % per level); the values are that chance, shown
    # in the perk popup.
    ("CritChance", "perk_crit_chance", "offense", [0.1, 0.15, 0.2, 0.25], 0, 50, True),
    # Damage of a bump, from level 1 on.
    ("Punch", "perk_punch", "defense", [0.0, 30.0, 45.0, 60.0], 1, 35, True),
    # Read by level: one blade per level (the ring holds five).
    ("RotatingWeapon1", "perk_rotating_weapon", "arcane", [0.0, 1.0, 2.0], 3, 35, True),
    # Blast damage: the product of the values up to the level times the hit damage (50 %, 60 %,
    # 72 %, ...); values past the first level are growth factors above 1.
    ("Explosion", "perk_explosion", "arcane", [1.0, 0.5, 1.2, 1.2], 4, 30, True),
    # Arena reward bonuses, only from equipment, read at the total equipment level.
    ("BonusGold", "perk_bonus_gold", "utility",
     [1.0, 1.05, 1.1, 1.15, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5, 1.55, 1.6], 0, 0, False),
    ("BonusExp", "perk_bonus_exp", "utility",
     [1.0, 1.05, 1.1, 1.15, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5, 1.55, 1.6], 0, 0, False),
    ("BonusInGameExp", "perk_bonus_ingame_exp", "utility", [1.0, 1.2, 1.4, 1.6], 0, 40, True),
    # Health restored each second.
    ("HealOverTime", "perk_heal_over_time", "defense", [0.0, 3.0, 5.0, 8.0], 0, 50, True),
    # Multiply the damage taken: lower is better.
    ("LowerDamageFromWeapons", "perk_guard_weapons", "defense", [1.0, 0.9, 0.8, 0.7], 1, 40, True),
    ("LowerDamageFromPunches", "perk_guard_punches", "defense", [1.0, 0.85, 0.7, 0.55], 1, 20,
     True),
    ("LowerDamageFromTraps", "perk_guard_traps", "defense", [1.0, 0.8, 0.6, 0.4], 1, 20, True),
    ("LowerDamageFromPoison", "perk_guard_poison", "defense", [1.0, 0.8, 0.6, 0.4], 1, 25, True),
    ("CandyPoison", "perk_candy_poison", "arcane", [0.0], 5, 20, True),
    ("GiftForEveryone", "perk_gift_for_everyone", "arcane", [0.0], 6, 15, True),
]

# Titles and descriptions ("desc_" + title): key | ru | en | es | pt | fr | de | ja | ko | zh-CN |
# zh-TW | th
TEXTS = """
perk_throw_distance | Дальний бросок | Long Throw | Lanzamiento largo | Arremesso longo | Lancer lointain | Weiter Wurf | 遠投 | 장거리 투척 | 远投 | 遠投 | ขว้างไกล
desc_perk_throw_distance | Оружие летит дальше. | Your weapons fly farther. | Tus armas vuelan más lejos. | Suas armas voam mais longe. | Vos armes volent plus loin. | Deine Waffen fliegen weiter. | 武器がより遠くまで飛ぶ。 | 무기가 더 멀리 날아갑니다. | 武器飞得更远。 | 武器飛得更遠。 | อาวุธของคุณพุ่งไปได้ไกลขึ้น
perk_bullet_speed | Быстрый бросок | Fast Throw | Lanzamiento rápido | Arremesso rápido | Lancer rapide | Schneller Wurf | 速投 | 빠른 투척 | 快投 | 快投 | ขว้างเร็ว
desc_perk_bullet_speed | Оружие летит быстрее. | Your weapons fly faster. | Tus armas vuelan más rápido. | Suas armas voam mais rápido. | Vos armes volent plus vite. | Deine Waffen fliegen schneller. | 武器がより速く飛ぶ。 | 무기가 더 빠르게 날아갑니다. | 武器飞得更快。 | 武器飛得更快。 | อาวุธของคุณพุ่งเร็วขึ้น
perk_reload_speed | Быстрые руки | Quick Hands | Manos rápidas | Mãos rápidas | Mains agiles | Flinke Hände | 早業 | 재빠른 손 | 快手 | 快手 | มือไว
desc_perk_reload_speed | Меньше времени между бросками. | Less time between throws. | Menos tiempo entre lanzamientos. | Menos tempo entre arremessos. | Moins de temps entre les lancers. | Weniger Zeit zwischen den Würfen. | 投げる間隔が短くなる。 | 투척 간격이 짧아집니다. | 投掷间隔更短。 | 投擲間隔更短。 | ระยะเวลาระหว่างการขว้างสั้นลง
perk_bullet_size | Гигантское оружие | Giant Weapon | Arma gigante | Arma gigante | Arme géante | Riesenwaffe | 巨大武器 | 거대 무기 | 巨型武器 | 巨型武器 | อาวุธยักษ์
desc_perk_bullet_size | Ваше оружие становится больше. | Your weapons grow bigger. | Tus armas se hacen más grandes. | Suas armas ficam maiores. | Vos armes deviennent plus grandes. | Deine Waffen werden größer. | 武器が大きくなる。 | 무기가 커집니다. | 武器变得更大。 | 武器變得更大。 | อาวุธของคุณใหญ่ขึ้น
perk_move_speed | Быстрые ноги | Swift Feet | Pies veloces | Pés velozes | Pieds légers | Flinke Füße | 俊足 | 날쌘 발 | 疾步 | 疾步 | เท้าไว
desc_perk_move_speed | Вы бегаете быстрее. | You run faster. | Corres más rápido. | Você corre mais rápido. | Vous courez plus vite. | Du läufst schneller. | 走る速度が上がる。 | 더 빨리 달립니다. | 奔跑速度更快。 | 奔跑速度更快。 | คุณวิ่งได้เร็วขึ้น
perk_players_penetration | Пронзающий бросок | Piercing Throw | Lanzamiento perforante | Arremesso perfurante | Lancer perforant | Durchschlagender Wurf | 貫通投げ | 관통 투척 | 穿透投掷 | 穿透投擲 | ขว้างทะลุ
desc_perk_players_penetration | Оружие пролетает сквозь врагов. | Your weapons pass through enemies. | Tus armas atraviesan a los enemigos. | Suas armas atravessam os inimigos. | Vos armes traversent les ennemis. | Deine Waffen fliegen durch Gegner hindurch. | 武器が敵を貫通する。 | 무기가 적을 관통합니다. | 武器可穿透敌人。 | 武器可穿透敵人。 | อาวุธของคุณทะลุผ่านศัตรู
perk_obstacles_penetration | Призрачный бросок | Ghost Throw | Lanzamiento fantasma | Arremesso fantasma | Lancer fantôme | Geisterwurf | 幽霊投げ | 유령 투척 | 幽灵投掷 | 幽靈投擲 | ขว้างผี
desc_perk_obstacles_penetration | Оружие пролетает сквозь стены. | Your weapons fly through walls. | Tus armas atraviesan las paredes. | Suas armas atravessam paredes. | Vos armes traversent les murs. | Deine Waffen fliegen durch Wände. | 武器が壁をすり抜ける。 | 무기가 벽을 통과합니다. | 武器可穿过墙壁。 | 武器可穿過牆壁。 | อาวุธของคุณพุ่งทะลุกำแพง
perk_obstacles_rebound | Рикошет | Ricochet | Rebote | Ricochete | Rebond | Abpraller | 跳弾 | 도탄 | 反弹 | 反彈 | กระดอน
desc_perk_obstacles_rebound | Оружие отскакивает от стен. | Your weapons bounce off walls. | Tus armas rebotan en las paredes. | Suas armas ricocheteiam nas paredes. | Vos armes rebondissent sur les murs. | Deine Waffen prallen von Wänden ab. | 武器が壁で跳ね返る。 | 무기가 벽에 튕겨 나갑니다. | 武器会从墙上弹开。 | 武器會從牆上彈開。 | อาวุธของคุณกระดอนจากกำแพง
perk_extra_bullet | Мультибросок | Multi Throw | Lanzamiento múltiple | Arremesso múltiplo | Lancer multiple | Mehrfachwurf | 多重投げ | 다중 투척 | 多重投掷 | 多重投擲 | ขว้างหลายชิ้น
desc_perk_extra_bullet | Бросайте больше оружия за раз. | Throw more weapons at once. | Lanza más armas a la vez. | Arremesse mais armas de uma vez. | Lancez plus d'armes à la fois. | Wirf mehr Waffen auf einmal. | 一度に投げる武器が増える。 | 한 번에 더 많은 무기를 던집니다. | 一次投出更多武器。 | 一次投出更多武器。 | ขว้างอาวุธได้มากขึ้นในครั้งเดียว
perk_firemode_sides | Бросок в стороны | Side Throw | Lanzamiento lateral | Arremesso lateral | Lancer latéral | Seitenwurf | 側面投げ | 측면 투척 | 侧向投掷 | 側向投擲 | ขว้างด้านข้าง
desc_perk_firemode_sides | Оружие летит ещё и в обе стороны. | Also throw weapons to both sides. | Lanza también armas a ambos lados. | Arremesse armas também para os dois lados. | Lancez aussi des armes sur les côtés. | Wirf auch Waffen zu beiden Seiten. | 左右にも武器を投げる。 | 양옆으로도 무기를 던집니다. | 同时向两侧投出武器。 | 同時向兩側投出武器。 | ขว้างอาวุธไปทั้งสองข้างด้วย
perk_firemode_back | Бросок назад | Back Throw | Lanzamiento trasero | Arremesso traseiro | Lancer arrière | Rückwurf | 背面投げ | 후방 투척 | 后向投掷 | 後向投擲 | ขว้างด้านหลัง
desc_perk_firemode_back | Оружие летит ещё и назад. | Also throw a weapon behind you. | Lanza también un arma hacia atrás. | Arremesse também uma arma para trás. | Lancez aussi une arme derrière vous. | Wirf auch eine Waffe nach hinten. | 背後にも武器を投げる。 | 뒤로도 무기를 던집니다. | 同时向身后投出武器。 | 同時向身後投出武器。 | ขว้างอาวุธไปด้านหลังด้วย
perk_bullet_poison | Ядовитый клинок | Poison Blade | Filo venenoso | Lâmina venenosa | Lame empoisonnée | Giftklinge | 毒の刃 | 독 칼날 | 毒刃 | 毒刃 | ใบมีดพิษ
desc_perk_bullet_poison | Попадания отравляют врага. | Hits poison the enemy. | Los golpes envenenan al enemigo. | Os acertos envenenam o inimigo. | Les coups empoisonnent l'ennemi. | Treffer vergiften den Gegner. | 命中した敵を毒状態にする。 | 적중 시 적을 중독시킵니다. | 命中时使敌人中毒。 | 命中時使敵人中毒。 | การโจมตีโดนจะทำให้ศัตรูติดพิษ
perk_max_health | Живучесть | Vitality | Vitalidad | Vitalidade | Vitalité | Vitalität | 生命力 | 생명력 | 活力 | 活力 | พลังชีวิต
desc_perk_max_health | Увеличивает максимальное здоровье на 25%. | Raises maximum health by 25%. | Aumenta la salud máxima un 25%. | Aumenta a vida máxima em 25%. | Augmente la santé maximale de 25 %. | Erhöht die maximale Gesundheit um 25 %. | 最大体力が25%上がる。 | 최대 체력이 25% 증가합니다. | 最大生命值提高25%。 | 最大生命值提高25%。 | เพิ่มพลังชีวิตสูงสุด 25%
perk_damage | Сила | Power | Poder | Poder | Puissance | Kraft | パワー | 파워 | 力量 | 力量 | พลังโจมตี
desc_perk_damage | Увеличивает урон от попаданий. | Raises the damage of your hits. | Aumenta el daño de tus golpes. | Aumenta o dano dos seus acertos. | Augmente les dégâts de vos coups. | Erhöht den Schaden deiner Treffer. | 攻撃のダメージが上がる。 | 적중 피해가 증가합니다. | 提高命中伤害。 | 提高命中傷害。 | เพิ่มความเสียหายจากการโจมตี
perk_crit_chance | Меткий глаз | Sharp Eye | Ojo certero | Olho certeiro | Œil perçant | Scharfes Auge | 鋭い目 | 예리한 눈 | 锐眼 | 銳眼 | ตาเหยี่ยว
desc_perk_crit_chance | Выше шанс критического удара. | Higher chance of critical hits. | Mayor probabilidad de golpe crítico. | Maior chance de acerto crítico. | Plus de chances de coup critique. | Höhere Chance auf kritische Treffer. | クリティカル率が上がる。 | 치명타 확률이 증가합니다. | 提高暴击几率。 | 提高暴擊機率。 | โอกาสโจมตีคริติคอลสูงขึ้น
perk_punch | Таран плечом | Shoulder Bash | Embestida | Investida | Coup d'épaule | Schulterstoß | 体当たり | 몸통 박치기 | 冲撞 | 衝撞 | พุ่งชน
desc_perk_punch | Столкновение ранит врагов. | Bumping into enemies hurts them. | Chocar con los enemigos los hiere. | Esbarrar nos inimigos os fere. | Heurter les ennemis les blesse. | Zusammenstöße verletzen Gegner. | ぶつかった敵にダメージを与える。 | 적과 부딪히면 피해를 줍니다. | 撞到敌人会造成伤害。 | 撞到敵人會造成傷害。 | การชนศัตรูจะทำให้ศัตรูบาดเจ็บ
perk_rotating_weapon | Кольцо клинков | Blade Ring | Anillo de cuchillas | Anel de lâminas | Anneau de lames | Klingenring | 回転刃 | 칼날 고리 | 旋刃 | 旋刃 | วงใบมีด
desc_perk_rotating_weapon | Вокруг вас вращается клинок. | A blade circles around you. | Una cuchilla gira a tu alrededor. | Uma lâmina gira ao seu redor. | Une lame tourne autour de vous. | Eine Klinge kreist um dich. | 刃があなたの周りを回る。 | 칼날이 주위를 돕니다. | 一把刀刃环绕着你旋转。 | 一把刀刃環繞著你旋轉。 | ใบมีดหมุนวนรอบตัวคุณ
perk_explosion | Взрыв | Blast | Explosión | Explosão | Déflagration | Explosion | 爆発 | 폭발 | 爆破 | 爆破 | ระเบิด
desc_perk_explosion | Попадания взрываются вокруг врага. | Hits explode around the enemy. | Los golpes explotan alrededor del enemigo. | Os acertos explodem ao redor do inimigo. | Les coups explosent autour de l'ennemi. | Treffer explodieren um den Gegner herum. | 命中すると敵の周りで爆発する。 | 적중 시 적 주변이 폭발합니다. | 命中时在敌人周围爆炸。 | 命中時在敵人周圍爆炸。 | การโจมตีจะระเบิดรอบตัวศัตรู
perk_bonus_gold | Бонус золота | Gold Bonus | Bono de oro | Bônus de ouro | Bonus d'or | Goldbonus | ゴールドボーナス | 골드 보너스 | 金币加成 | 金幣加成 | โบนัสทอง
desc_perk_bonus_gold | Больше монет после матчей на арене. | More coins after arena matches. | Más monedas tras las partidas de arena. | Mais moedas após as partidas na arena. | Plus de pièces après les matchs d'arène. | Mehr Münzen nach Arena-Matches. | アリーナの試合後にもらえるコインが増える。 | 아레나 경기 후 코인을 더 받습니다. | 竞技场比赛后获得更多金币。 | 競技場比賽後獲得更多金幣。 | ได้เหรียญมากขึ้นหลังการแข่งในอารีน่า
perk_bonus_exp | Бонус опыта | Experience Bonus | Bono de experiencia | Bônus de experiência | Bonus d'expérience | Erfahrungsbonus | 経験値ボーナス | 경험치 보너스 | 经验加成 | 經驗加成 | โบนัสค่าประสบการณ์
desc_perk_bonus_exp | Больше опыта после матчей на арене. | More experience after arena matches. | Más experiencia tras las partidas de arena. | Mais experiência após as partidas na arena. | Plus d'expérience après les matchs d'arène. | Mehr Erfahrung nach Arena-Matches. | アリーナの試合後にもらえる経験値が増える。 | 아레나 경기 후 경험치를 더 받습니다. | 竞技场比赛后获得更多经验。 | 競技場比賽後獲得更多經驗。 | ได้ค่าประสบการณ์มากขึ้นหลังการแข่งในอารีน่า
perk_bonus_ingame_exp | Способный ученик | Fast Learner | Aprendiz rápido | Aprendiz veloz | Apprenti doué | Schnelllerner | 飲み込みが早い | 빠른 학습 | 快速学习 | 快速學習 | เรียนรู้ไว
desc_perk_bonus_ingame_exp | Больше опыта во время матча. | Gain more experience during the match. | Gana más experiencia durante la partida. | Ganhe mais experiência durante a partida. | Gagnez plus d'expérience pendant le match. | Sammle im Match mehr Erfahrung. | 試合中に得る経験値が増える。 | 경기 중 얻는 경험치가 증가합니다. | 比赛中获得更多经验。 | 比賽中獲得更多經驗。 | ได้รับค่าประสบการณ์มากขึ้นระหว่างการแข่ง
perk_heal_over_time | Регенерация | Regeneration | Regeneración | Regeneração | Régénération | Selbstheilung | 再生 | 재생 | 再生 | 再生 | ฟื้นฟู
desc_perk_heal_over_time | Восстанавливает здоровье каждую секунду. | Restores health every second. | Recupera salud cada segundo. | Recupera vida a cada segundo. | Restaure de la santé chaque seconde. | Stellt jede Sekunde Gesundheit wieder her. | 毎秒体力が回復する。 | 매초 체력을 회복합니다. | 每秒恢复生命值。 | 每秒恢復生命值。 | ฟื้นฟูพลังชีวิตทุกวินาที
perk_guard_weapons | Защита от оружия | Weapon Guard | Guardia contra armas | Proteção contra armas | Garde contre les armes | Waffenschutz | 武器ガード | 무기 방어 | 兵器防护 | 兵器防護 | ป้องกันอาวุธ
desc_perk_guard_weapons | Вы получаете меньше урона от оружия. | Take less damage from weapons. | Recibes menos daño de las armas. | Receba menos dano de armas. | Subissez moins de dégâts des armes. | Nimm weniger Schaden durch Waffen. | 武器から受けるダメージが減る。 | 무기로부터 받는 피해가 줄어듭니다. | 受到的武器伤害降低。 | 受到的武器傷害降低。 | รับความเสียหายจากอาวุธน้อยลง
perk_guard_punches | Толстая кожа | Thick Skin | Piel gruesa | Pele grossa | Peau épaisse | Dickes Fell | 頑丈な体 | 두꺼운 피부 | 厚皮 | 厚皮 | หนังหนา
desc_perk_guard_punches | Вы получаете меньше урона от столкновений. | Take less damage from bumps. | Recibes menos daño de los choques. | Receba menos dano de colisões. | Subissez moins de dégâts des chocs. | Nimm weniger Schaden durch Zusammenstöße. | 体当たりから受けるダメージが減る。 | 부딪힘으로 받는 피해가 줄어듭니다. | 受到的冲撞伤害降低。 | 受到的衝撞傷害降低。 | รับความเสียหายจากการชนน้อยลง
perk_guard_traps | Чутьё на ловушки | Trap Sense | Instinto contra trampas | Instinto contra armadilhas | Flair des pièges | Fallengespür | 罠の勘 | 함정 감지 | 陷阱感知 | 陷阱感知 | สัมผัสกับดัก
desc_perk_guard_traps | Вы получаете меньше урона от ловушек. | Take less damage from traps. | Recibes menos daño de las trampas. | Receba menos dano de armadilhas. | Subissez moins de dégâts des pièges. | Nimm weniger Schaden durch Fallen. | 罠から受けるダメージが減る。 | 함정으로 받는 피해가 줄어듭니다. | 受到的陷阱伤害降低。 | 受到的陷阱傷害降低。 | รับความเสียหายจากกับดักน้อยลง
perk_guard_poison | Противоядие | Antidote | Antídoto | Antídoto | Contrepoison | Gegengift | 解毒剤 | 해독제 | 解毒剂 | 解毒劑 | ยาแก้พิษ
desc_perk_guard_poison | Вы получаете меньше урона от яда. | Take less damage from poison. | Recibes menos daño del veneno. | Receba menos dano de veneno. | Subissez moins de dégâts du poison. | Nimm weniger Schaden durch Gift. | 毒から受けるダメージが減る。 | 독으로 받는 피해가 줄어듭니다. | 受到的毒素伤害降低。 | 受到的毒素傷害降低。 | รับความเสียหายจากพิษน้อยลง
perk_candy_poison | Сахарный удар | Sugar Rush | Subidón de azúcar | Pico de açúcar | Overdose de sucre | Zuckerschock | シュガーラッシュ | 슈가 러시 | 糖分冲击 | 糖分衝擊 | พลังน้ำตาล
desc_perk_candy_poison | Попадания ещё и отравляют липкой конфетой. | Hits also give a sticky candy poisoning. | Los golpes también causan un envenenamiento de caramelo. | Os acertos também causam envenenamento de doce. | Les coups infligent aussi un empoisonnement au bonbon. | Treffer verursachen zusätzlich eine Bonbonvergiftung. | 命中するとキャンディの毒も与える。 | 적중 시 사탕 중독도 일으킵니다. | 命中时还会造成糖果中毒。 | 命中時還會造成糖果中毒。 | การโจมตีจะทำให้ติดพิษลูกกวาดด้วย
perk_gift_for_everyone | Подарки для всех | Gifts for Everyone | Regalos para todos | Presentes para todos | Cadeaux pour tous | Geschenke für alle | みんなにプレゼント | 모두에게 선물을 | 人人有礼 | 人人有禮 | ของขวัญสำหรับทุกคน
desc_perk_gift_for_everyone | Попадание выпускает из жертвы ещё четыре оружия. | A hit sends four more weapons flying from the victim. | Un golpe lanza cuatro armas más desde la víctima. | Um acerto lança mais quatro armas a partir da vítima. | Un coup fait jaillir quatre armes de plus de la victime. | Ein Treffer lässt vier weitere Waffen vom Opfer davonfliegen. | 命中すると相手からさらに4つの武器が飛び出す。 | 적중 시 대상에게서 무기 4개가 더 날아갑니다. | 命中后从目标身上再飞出四把武器。 | 命中後從目標身上再飛出四把武器。 | เมื่อโจมตีโดน อาวุธอีกสี่ชิ้นจะพุ่งออกจากเป้าหมาย
"""


def build(texts):
    """Returns the PerksData catalogue and adds the perk titles and descriptions to `texts`."""
    texts.add_table("{}", TEXTS)
    records = []
    for name, title, bg, upgrades, min_level, weight, in_game in PERKS:
        ptype = PERK[name]
        records.append({
            "id": ptype,
            "type": ptype,
            "icon": f"perk_icon_{title[len('perk_'):]}",
            "bg": f"perk_bg_{bg}",
            "title": title,
            "upgrades": upgrades,
            "minLevel": min_level,
            "weight": weight,
            "availableInGame": in_game,
        })
    return {"Perks": records, "DefaultPerk": PERK[DEFAULT_PERK]}
