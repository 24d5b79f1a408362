"""The daily quest pool (DailyQuestsData.json).

Every quest type comes at every star value (20, 35, 45, 60) in three level tiers, so a pack of
any set can always be drawn from quests of distinct types at the player's own level.
"""

from common import QUEST_TYPES, R_HARD, R_SOFT, reward

STARS = [20, 35, 45, 60]
TIERS = [(0, 5), (6, 15), (16, 1000)]  # profile levels (0-based); 1000: no upper bound

# Targets at 20, 35, 45 and 60 stars, for each tier.
TARGETS = {
    "q_make_n_throws": [[50, 100, 150, 250], [80, 150, 220, 350], [120, 220, 320, 500]],
    "q_make_n_hits": [[20, 40, 60, 100], [30, 60, 90, 150], [45, 90, 135, 220]],
    "q_make_n_kills": [[5, 10, 15, 25], [8, 15, 22, 35], [12, 22, 32, 50]],
    # Levels gained within one match (shown + 1).
    "q_reach_level": [[2, 3, 4, 6], [3, 4, 5, 7], [4, 5, 6, 8]],
    "q_play_n_games": [[2, 4, 5, 8], [3, 5, 6, 10], [4, 6, 8, 12]],
    "q_earn_coins_in_game": [[200, 400, 600, 1000], [400, 800, 1200, 2000],
                             [800, 1600, 2400, 4000]],
    # Seconds within one match, whole minutes.
    "q_be_alive_n_seconds": [[60, 120, 180, 240], [120, 180, 240, 300], [180, 240, 300, 360]],
    # A kill at most this many seconds into a match: smaller is harder.
    "q_kill_in_the_first_n_seconds": [[60, 45, 35, 25], [50, 40, 30, 20], [45, 35, 25, 15]],
    "q_run_n_meters": [[300, 600, 900, 1500], [450, 900, 1350, 2200], [700, 1400, 2000, 3300]],
    "q_kill_with_n_different_weapons": [[2, 2, 3, 4], [2, 3, 3, 4], [2, 3, 4, 5]],
    "q_kill_by_poison": [[1, 2, 3, 5], [2, 3, 4, 6], [3, 4, 5, 8]],
    "q_be_alive_after_poison": [[1, 2, 3, 5], [2, 3, 4, 6], [3, 4, 5, 8]],
    "q_get_n_lives": [[300, 600, 900, 1500], [450, 900, 1350, 2200], [700, 1400, 2000, 3300]],
    "q_get_n_doublekills": [[1, 2, 3, 5], [2, 3, 4, 6], [3, 4, 5, 8]],
    "q_get_n_triplekills": [[1, 1, 2, 3], [1, 2, 2, 4], [1, 2, 3, 5]],
    "q_get_n_butchers": [[1, 1, 1, 2], [1, 1, 2, 2], [1, 1, 2, 3]],
    "q_get_n_bullseye": [[5, 10, 15, 25], [8, 15, 22, 35], [12, 22, 32, 50]],
    "q_collect_n_bottles": [[50, 100, 150, 250], [80, 150, 220, 350], [120, 220, 320, 500]],
    "q_get_n_megakills": [[1, 1, 2, 2], [1, 2, 2, 3], [1, 2, 3, 4]],
}

# Soft currency for 20, 35 and 45 stars, hard currency for 60, by tier.
REWARDS = [[150, 250, 350, 5], [300, 500, 700, 8], [600, 1000, 1400, 12]]

# Texts: a format whose {0} is the target (q_reach_level: the level; q_be_alive_n_seconds:
# minutes). key | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th
TEXTS = """
q_make_n_throws | Сделайте {0} бросков | Make {0} throws | Haz {0} lanzamientos | Faça {0} arremessos | Effectuez {0} lancers | Mache {0} Würfe | {0}回投げる | {0}번 던지기 | 投掷{0}次 | 投擲{0}次 | ขว้าง {0} ครั้ง
q_make_n_hits | Попадите по врагам {0} раз | Hit enemies {0} times | Golpea a enemigos {0} veces | Acerte inimigos {0} vezes | Touchez des ennemis {0} fois | Triff Gegner {0}-mal | 敵に{0}回命中させる | 적을 {0}번 맞히기 | 命中敌人{0}次 | 命中敵人{0}次 | โจมตีโดนศัตรู {0} ครั้ง
q_make_n_kills | Победите {0} врагов | Defeat {0} enemies | Derrota a {0} enemigos | Derrote {0} inimigos | Éliminez {0} ennemis | Besiege {0} Gegner | 敵を{0}体倒す | 적 {0}명 처치하기 | 击败{0}名敌人 | 擊敗{0}名敵人 | กำจัดศัตรู {0} คน
q_reach_level | Достигните {0} уровня в матче | Reach level {0} in a match | Alcanza el nivel {0} en una partida | Alcance o nível {0} em uma partida | Atteignez le niveau {0} en un match | Erreiche Stufe {0} in einem Match | 試合中にレベル{0}に到達する | 한 경기에서 {0}레벨 달성하기 | 在一场比赛中达到{0}级 | 在一場比賽中達到{0}級 | ถึงเลเวล {0} ในการแข่งหนึ่งครั้ง
q_play_n_games | Сыграйте {0} матчей | Play {0} matches | Juega {0} partidas | Jogue {0} partidas | Jouez {0} matchs | Spiele {0} Matches | {0}試合プレイする | {0}경기 플레이하기 | 进行{0}场比赛 | 進行{0}場比賽 | เล่น {0} แมตช์
q_earn_coins_in_game | Заработайте {0} монет в матчах | Earn {0} coins in matches | Gana {0} monedas en partidas | Ganhe {0} moedas em partidas | Gagnez {0} pièces en match | Verdiene {0} Münzen in Matches | 試合で{0}コイン稼ぐ | 경기에서 코인 {0}개 획득하기 | 在比赛中赚取{0}金币 | 在比賽中賺取{0}金幣 | รับ {0} เหรียญจากการแข่ง
q_be_alive_n_seconds | Продержитесь {0} мин. в одном матче | Stay alive for {0} min in one match | Sobrevive {0} min en una partida | Sobreviva {0} min em uma partida | Survivez {0} min en un match | Überlebe {0} Min. in einem Match | 1試合で{0}分間生き残る | 한 경기에서 {0}분 동안 살아남기 | 在一场比赛中存活{0}分钟 | 在一場比賽中存活{0}分鐘 | เอาชีวิตรอด {0} นาทีในการแข่งหนึ่งครั้ง
q_kill_in_the_first_n_seconds | Победите врага в первые {0} секунд | Defeat an enemy within the first {0} seconds | Derrota a un enemigo en los primeros {0} segundos | Derrote um inimigo nos primeiros {0} segundos | Éliminez un ennemi dans les {0} premières secondes | Besiege einen Gegner in den ersten {0} Sekunden | 最初の{0}秒以内に敵を倒す | 처음 {0}초 안에 적 처치하기 | 在开局{0}秒内击败一名敌人 | 在開局{0}秒內擊敗一名敵人 | กำจัดศัตรูภายใน {0} วินาทีแรก
q_run_n_meters | Пробегите {0} метров | Run {0} meters | Corre {0} metros | Corra {0} metros | Courez {0} mètres | Laufe {0} Meter | {0}メートル走る | {0}미터 달리기 | 奔跑{0}米 | 奔跑{0}公尺 | วิ่ง {0} เมตร
q_kill_with_n_different_weapons | Побеждайте врагов {0} разными видами оружия | Defeat enemies with {0} different weapons | Derrota enemigos con {0} armas distintas | Derrote inimigos com {0} armas diferentes | Éliminez des ennemis avec {0} armes différentes | Besiege Gegner mit {0} verschiedenen Waffen | {0}種類の武器で敵を倒す | 서로 다른 무기 {0}종으로 적 처치하기 | 用{0}种不同武器击败敌人 | 用{0}種不同武器擊敗敵人 | กำจัดศัตรูด้วยอาวุธต่างกัน {0} ชนิด
q_kill_by_poison | Победите {0} врагов ядом | Defeat {0} enemies with poison | Derrota a {0} enemigos con veneno | Derrote {0} inimigos com veneno | Éliminez {0} ennemis par le poison | Besiege {0} Gegner mit Gift | 毒で敵を{0}体倒す | 독으로 적 {0}명 처치하기 | 用毒素击败{0}名敌人 | 用毒素擊敗{0}名敵人 | กำจัดศัตรู {0} คนด้วยพิษ
q_be_alive_after_poison | Переживите {0} отравлений | Survive {0} poisonings | Sobrevive a {0} envenenamientos | Sobreviva a {0} envenenamentos | Survivez à {0} empoisonnements | Überlebe {0} Vergiftungen | 毒を{0}回耐え抜く | 중독에서 {0}번 살아남기 | 中毒后存活{0}次 | 中毒後存活{0}次 | รอดจากพิษ {0} ครั้ง
q_get_n_lives | Восстановите {0} здоровья | Restore {0} health | Recupera {0} de salud | Recupere {0} de vida | Récupérez {0} points de santé | Stelle {0} Gesundheit wieder her | 体力を{0}回復する | 체력 {0} 회복하기 | 恢复{0}点生命值 | 恢復{0}點生命值 | ฟื้นฟูพลังชีวิต {0} หน่วย
q_get_n_doublekills | Совершите {0} двойных убийств | Get {0} double kills | Consigue {0} dobles bajas | Consiga {0} mortes duplas | Réussissez {0} doublés | Erziele {0} Doppelkills | ダブルキルを{0}回達成する | 더블 킬 {0}회 달성하기 | 完成{0}次双杀 | 完成{0}次雙殺 | ทำดับเบิลคิล {0} ครั้ง
q_get_n_triplekills | Совершите {0} тройных убийств | Get {0} triple kills | Consigue {0} triples bajas | Consiga {0} mortes triplas | Réussissez {0} triplés | Erziele {0} Dreifachkills | トリプルキルを{0}回達成する | 트리플 킬 {0}회 달성하기 | 完成{0}次三杀 | 完成{0}次三殺 | ทำทริปเปิลคิล {0} ครั้ง
q_get_n_butchers | Станьте Мясником {0} раз | Become a Butcher {0} times | Conviértete en Carnicero {0} veces | Torne-se Açougueiro {0} vezes | Devenez Boucher {0} fois | Werde {0}-mal zum Schlächter | ブッチャーを{0}回達成する | 학살자 {0}회 달성하기 | 成为屠夫{0}次 | 成為屠夫{0}次 | เป็นจอมเชือด {0} ครั้ง
q_get_n_bullseye | Попадите {0} раз с дальней дистанции | Land {0} long-range hits | Acierta {0} golpes a larga distancia | Acerte {0} golpes de longa distância | Réussissez {0} coups à longue portée | Lande {0} Treffer auf große Distanz | 遠距離から{0}回命中させる | 원거리 명중 {0}회 달성하기 | 完成{0}次远距离命中 | 完成{0}次遠距離命中 | โจมตีโดนจากระยะไกล {0} ครั้ง
q_collect_n_bottles | Соберите {0} бутылок | Collect {0} bottles | Recoge {0} botellas | Colete {0} garrafas | Ramassez {0} bouteilles | Sammle {0} Flaschen | ボトルを{0}個集める | 병 {0}개 모으기 | 收集{0}个瓶子 | 收集{0}個瓶子 | เก็บขวด {0} ใบ
q_get_n_megakills | Совершите {0} мегаубийств | Get {0} mega kills | Consigue {0} megabajas | Consiga {0} megamortes | Réussissez {0} méga-éliminations | Erziele {0} Megakills | メガキルを{0}回達成する | 메가 킬 {0}회 달성하기 | 完成{0}次超级击杀 | 完成{0}次超級擊殺 | ทำเมกะคิล {0} ครั้ง
"""


def build(texts):
    """Returns the daily quest pool and adds the quest texts to `texts`."""
    texts.add_table("{}", TEXTS)
    quests = []
    for tier, (min_level, max_level) in enumerate(TIERS):
        for qtype, name in enumerate(QUEST_TYPES):
            for s, stars in enumerate(STARS):
                amount = REWARDS[tier][s]
                quests.append({
                    "id": len(quests) + 1,
                    "questType": qtype,
                    "targetNumber": TARGETS[name][tier][s],
                    "reward": reward(R_HARD if stars == 60 else R_SOFT, amount),
                    "minLevel": min_level,
                    "maxLevel": max_level,
                    "progressPoints": stars,
                })
    return {"QuestsDaily": quests}
