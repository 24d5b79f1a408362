"""The progress screens: daily quests, the worlds list, the trophy road, the miner, the no-energy popup
and the achievements; their texts: key | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th."""

from blocks import ACCENT, DIM, PANEL, button, home, label, node, overlay, rect, screen, title, value

TEXTS = """
collect | Забрать | Collect | Recoger | Coletar | Récupérer | Abholen | 受け取る | 받기 | 领取 | 領取 | รับ
go | Вперёд | Go | Ir | Ir | Go | Los | 行く | 가기 | 前往 | 前往 | ไป
claim | Собрать | Claim | Reclamar | Resgatar | Réclamer | Einsammeln | 回収 | 수령 | 收取 | 收取 | เก็บ
full | Полно | Full | Lleno | Cheio | Plein | Voll | 満杯 | 가득 참 | 已满 | 已滿 | เต็ม
new_quests_in | Новые задания через | New quests in | Nuevas misiones en | Novas missões em | Nouvelles quêtes dans | Neue Aufgaben in | 新しいクエストまで | 새 퀘스트까지 | 新任务倒计时 | 新任務倒數 | ภารกิจใหม่ใน
stars | Звёзды | Stars | Estrellas | Estrelas | Étoiles | Sterne | スター | 별 | 星星 | 星星 | ดาว
unlock_world_text | Пройдите «{0}», чтобы открыть | Complete {0} to unlock | Completa {0} para desbloquear | Conclua {0} para desbloquear | Terminez {0} pour débloquer | Schließe {0} ab, um freizuschalten | {0}をクリアして解放 | {0}을(를) 완료하면 열립니다 | 完成{0}后解锁 | 完成{0}後解鎖 | ผ่าน {0} เพื่อปลดล็อก
world_complete | Пройдено | Completed | Completado | Concluído | Terminé | Abgeschlossen | クリア | 완료 | 已完成 | 已完成 | ผ่านแล้ว
free_track | Бесплатно | Free | Gratis | Grátis | Gratuit | Gratis | 無料 | 무료 | 免费 | 免費 | ฟรี
vip_track | VIP-награды | VIP rewards | Premios VIP | Prêmios VIP | Récompenses VIP | VIP-Belohnungen | VIP報酬 | VIP 보상 | VIP奖励 | VIP獎勵 | รางวัล VIP
prev | Назад | Previous | Anterior | Anterior | Précédent | Zurück | 前へ | 이전 | 上一个 | 上一個 | ก่อนหน้า
taken | Получено | Taken | Recogido | Recebido | Obtenu | Erhalten | 受取済み | 받음 | 已领取 | 已領取 | รับแล้ว
miner_idle | Шахта закрыта. Её открывает награда шахты. | The mine is closed. A mine reward opens it. | La mina está cerrada. Una recompensa de mina la abre. | A mina está fechada. Uma recompensa de mina a abre. | La mine est fermée. Une récompense de mine l'ouvre. | Die Mine ist geschlossen. Eine Minen-Belohnung öffnet sie. | 鉱山は閉まっています。鉱山の報酬で開きます。 | 광산이 닫혀 있습니다. 광산 보상으로 열립니다. | 矿场已关闭，获得矿场奖励即可开启。 | 礦場已關閉，獲得礦場獎勵即可開啟。 | เหมืองปิดอยู่ รางวัลเหมืองจะเปิดมัน
next_crystal | Следующий кристалл через | Next crystal in | Próximo cristal en | Próximo cristal em | Prochain cristal dans | Nächster Kristall in | 次のクリスタルまで | 다음 크리스탈까지 | 下一颗水晶 | 下一顆水晶 | คริสตัลถัดไปใน
free_energy | Энергия за видео | Energy for a video | Energía por un vídeo | Energia por um vídeo | Énergie contre une vidéo | Energie für ein Video | 動画でエネルギー | 영상 보고 에너지 받기 | 看视频得体力 | 看影片得體力 | ดูวิดีโอรับพลังงาน
achievements | Достижения | Achievements | Logros | Conquistas | Succès | Erfolge | 実績 | 업적 | 成就 | 成就 | ความสำเร็จ
ach_first_kill | Первая кровь | First Blood | Primera sangre | Primeiro sangue | Premier sang | Erstes Blut | ファーストブラッド | 첫 킬 | 首杀 | 首殺 | เลือดแรก
ach_first_kill_text | Победите {0} противника | Defeat {0} rival | Derrota a {0} rival | Derrote {0} rival | Battez {0} rival | Besiege {0} Gegner | ライバルを{0}人倒す | 라이벌 {0}명 처치 | 击败{0}名对手 | 擊敗{0}名對手 | เอาชนะคู่แข่ง {0} คน
ach_kills_100 | Охотник | Hunter | Cazador | Caçador | Chasseur | Jäger | ハンター | 사냥꾼 | 猎手 | 獵手 | นักล่า
ach_kills_100_text | Победите {0} противников | Defeat {0} rivals | Derrota a {0} rivales | Derrote {0} rivais | Battez {0} rivaux | Besiege {0} Gegner | ライバルを{0}人倒す | 라이벌 {0}명 처치 | 击败{0}名对手 | 擊敗{0}名對手 | เอาชนะคู่แข่ง {0} คน
ach_kills_1000 | Легенда арены | Arena Legend | Leyenda de la arena | Lenda da arena | Légende de l'arène | Arenalegende | アリーナの伝説 | 아레나의 전설 | 竞技场传奇 | 競技場傳奇 | ตำนานอารีน่า
ach_kills_1000_text | Победите {0} противников | Defeat {0} rivals | Derrota a {0} rivales | Derrote {0} rivais | Battez {0} rivaux | Besiege {0} Gegner | ライバルを{0}人倒す | 라이벌 {0}명 처치 | 击败{0}名对手 | 擊敗{0}名對手 | เอาชนะคู่แข่ง {0} คน
ach_throws_1000 | Меткая рука | Steady Arm | Brazo firme | Braço firme | Bras sûr | Ruhige Hand | 鉄の腕 | 강철 팔 | 稳健之臂 | 穩健之臂 | แขนมั่นคง
ach_throws_1000_text | Сделайте {0} бросков | Make {0} throws | Haz {0} lanzamientos | Faça {0} arremessos | Effectuez {0} lancers | Mache {0} Würfe | {0}回投げる | {0}번 던지기 | 投掷{0}次 | 投擲{0}次 | ขว้าง {0} ครั้ง
ach_double_kill | Дубль | Double Trouble | Doble problema | Dose dupla | Coup double | Doppelschlag | ダブルキル | 더블 킬 | 双杀 | 雙殺 | ดับเบิลคิล
ach_double_kill_text | Сделайте двойное убийство {0} раз | Get a double kill {0} time | Logra una doble eliminación {0} vez | Faça uma eliminação dupla {0} vez | Réussissez un doublé {0} fois | Schaffe {0}-mal einen Doppelkill | ダブルキルを{0}回 | 더블 킬 {0}회 | 完成双杀{0}次 | 完成雙殺{0}次 | ทำดับเบิลคิล {0} ครั้ง
ach_triple_kill | Тройной удар | Hat Trick | Triplete | Tripleta | Triplé | Dreierpack | トリプルキル | 트리플 킬 | 三杀 | 三殺 | ทริปเปิลคิล
ach_triple_kill_text | Сделайте тройное убийство {0} раз | Get a triple kill {0} time | Logra una triple eliminación {0} vez | Faça uma eliminação tripla {0} vez | Réussissez un triplé {0} fois | Schaffe {0}-mal einen Dreifachkill | トリプルキルを{0}回 | 트리플 킬 {0}회 | 完成三杀{0}次 | 完成三殺{0}次 | ทำทริปเปิลคิล {0} ครั้ง
ach_mega_kill | Мегаудар | Mega Strike | Megagolpe | Megagolpe | Méga frappe | Megaschlag | メガキル | 메가 킬 | 超神一击 | 超神一擊 | เมกะคิล
ach_mega_kill_text | Сделайте мегаубийство {0} раз | Get a mega kill {0} time | Logra una megaeliminación {0} vez | Faça uma megaeliminação {0} vez | Réussissez une méga élimination {0} fois | Schaffe {0}-mal einen Megakill | メガキルを{0}回 | 메가 킬 {0}회 | 完成超神击杀{0}次 | 完成超神擊殺{0}次 | ทำเมกะคิล {0} ครั้ง
ach_butcher | Мясник | Butcher | Carnicero | Açougueiro | Boucher | Schlächter | ブッチャー | 도살자 | 屠夫 | 屠夫 | จอมโหด
ach_butcher_text | Получите серию «Мясник» {0} раз | Get a butcher streak {0} time | Logra una racha de carnicero {0} vez | Faça uma sequência de açougueiro {0} vez | Réussissez une série de boucher {0} fois | Schaffe {0}-mal eine Schlächter-Serie | ブッチャーを{0}回 | 도살자 연속 처치 {0}회 | 达成屠夫连杀{0}次 | 達成屠夫連殺{0}次 | ทำสตรีคจอมโหด {0} ครั้ง
ach_games_10 | Новичок | Rookie | Novato | Novato | Recrue | Neuling | ルーキー | 신인 | 新秀 | 新秀 | มือใหม่
ach_games_10_text | Сыграйте {0} матчей | Play {0} matches | Juega {0} partidas | Jogue {0} partidas | Jouez {0} matchs | Spiele {0} Matches | {0}試合プレイ | {0}경기 플레이 | 进行{0}场比赛 | 進行{0}場比賽 | เล่น {0} แมตช์
ach_games_100 | Ветеран | Veteran | Veterano | Veterano | Vétéran | Veteran | ベテラン | 베테랑 | 老将 | 老將 | ทหารผ่านศึก
ach_games_100_text | Сыграйте {0} матчей | Play {0} matches | Juega {0} partidas | Jogue {0} partidas | Jouez {0} matchs | Spiele {0} Matches | {0}試合プレイ | {0}경기 플레이 | 进行{0}场比赛 | 進行{0}場比賽 | เล่น {0} แมตช์
ach_money_10000 | Копилка | Piggy Bank | Hucha | Cofrinho | Tirelire | Sparschwein | 貯金箱 | 저금통 | 存钱罐 | 存錢筒 | กระปุกออมสิน
ach_money_10000_text | Заработайте {0} монет в матчах | Earn {0} coins in matches | Gana {0} monedas en partidas | Ganhe {0} moedas em partidas | Gagnez {0} pièces en match | Verdiene {0} Münzen in Matches | 試合で{0}コイン獲得 | 경기에서 코인 {0}개 획득 | 在比赛中赚取{0}金币 | 在比賽中賺取{0}金幣 | รับ {0} เหรียญจากแมตช์
ach_new_hero | Новое лицо | New Face | Cara nueva | Rosto novo | Nouveau visage | Neues Gesicht | 新しい顔 | 새 얼굴 | 新面孔 | 新面孔 | หน้าใหม่
ach_new_hero_text | Откройте {0} нового героя | Unlock {0} new hero | Desbloquea {0} héroe nuevo | Desbloqueie {0} herói novo | Débloquez {0} nouveau héros | Schalte {0} neuen Helden frei | 新しいヒーローを{0}人解放 | 새 영웅 {0}명 잠금 해제 | 解锁{0}名新英雄 | 解鎖{0}名新英雄 | ปลดล็อกฮีโร่ใหม่ {0} ตัว
"""


def text(name, amin, amax, size=32, color=None):
    c = {"type": "Text", "text": "", "fontSize": size}
    if color:
        c["color"] = color
    return node(name, [rect(amin, amax), c])


def img(name, amin, amax, sprite, color=(1, 1, 1, 1), fill=None, active=True):
    c = {"type": "Image", "sprite": sprite, "color": list(color), "raycastTarget": False}
    if fill is not None:
        c["fillAmount"] = fill
    return node(name, [rect(amin, amax), c], active=active)


def iconed(text_node, sprite):
    """A number with its icon just after it (currencies and stars always show theirs)."""
    text_node["children"] = text_node.get("children", []) + [img("icon", (1.0, 0.2), (1.4, 0.8), sprite)]
    return text_node


def quests():
    rows = []
    for i in range(10):
        y = 0.9 - i * 0.1
        rows.append(node("row%d" % i, [rect((0, y), (1, y + 0.095))], [
            img("bg", (0, 0), (1, 1), "row", color=(1, 1, 1, 0.08)),
            img("icon", (0.01, 0.08), (0.045, 0.92), "quest_icon_make_n_kills"),
            text("text", (0.07, 0), (0.5, 1), 28),
            iconed(text("stars", (0.5, 0), (0.56, 1), 28, ACCENT), "star"),
            iconed(text("reward", (0.6, 0), (0.66, 1), 28), "soft_money_small"),
            text("progress", (0.69, 0), (0.8, 1), 28),
            button("btnGo", "go", (0.82, 0.08), (0.98, 0.92)),
            button("btnCollect", "collect", (0.82, 0.08), (0.98, 0.92), color=ACCENT),
            img("check", (0.88, 0.08), (0.92, 0.92), "check", color=ACCENT, active=False),
        ], active=False))
    chests = []
    for i, x in enumerate((0.2, 0.6, 1.0)):
        cx = 0.16 + x * 0.74
        # The star chests: two ordinary ones, then the big one at the end of the bar.
        chests.append(button("chest%d" % i, None, (cx - 0.035, 0.66), (cx + 0.035, 0.76), color=(0.3, 0.36, 0.5, 1),
                             children=[img("light", (-0.2, -0.2), (1.2, 1.2), "light", color=ACCENT, active=False),
                                       img("picture", (0.08, 0.08), (0.92, 0.92),
                                           "chest_closed_Key2" if i == 2 else "chest_closed_Key1"),
                                       img("check", (0.6, 0.6), (1, 1), "check", color=ACCENT, active=False)]))
    return screen("quests", "UIQuests", [
        title("quests"),
        label("starsLabel", "stars", (0.02, 0.68), (0.12, 0.74), size=30),
        img("starsBarBg", (0.16, 0.69), (0.9, 0.73), "bar", color=(1, 1, 1, 0.2)),
        img("starsBar", (0.16, 0.69), (0.9, 0.73), "bar", color=ACCENT, fill=0),
        text("stars", (0.92, 0.68), (0.99, 0.74), 30),
        *chests,
        node("rows", [rect((0.05, 0.15), (0.95, 0.65))], rows),
        label("timerLabel", "new_quests_in", (0.62, 0.04), (0.84, 0.13), size=28),
        text("timer", (0.84, 0.04), (0.98, 0.13), 32),
        home(),
    ])


def game_worlds():
    entries = []
    for i in range(5):
        x = 0.02 + i * 0.2
        entries.append(button("world%d" % i, None, (x, 0.05), (x + 0.17, 0.95), children=[
            img("icon", (0.15, 0.42), (0.85, 0.84), "world_icon_%d" % (i + 1)),
            text("title", (0, 0.86), (1, 0.98), 30, ACCENT),
            text("count", (0, 0.25), (1, 0.38), 30),
            node("lock", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM, "raycastTarget": False}],
                 [text("text", (0.05, 0.1), (0.95, 0.35), 24)], active=False),
            label("complete", "world_complete", (0, 0.25), (1, 0.38), size=30, color=ACCENT),
            text("energyPrice", (0, 0.08), (1, 0.2), 28),
        ]))
    markers = []
    for i in range(3):
        x = 0.36 + i * 0.1
        markers.append(node("league%d" % i, [rect((x, 0.7), (x + 0.08, 0.76))], [
            img("complete", (0.25, 0), (0.75, 1), "badge", color=(0.45, 0.8, 0.5, 1), active=False),
            img("lock", (0.25, 0), (0.75, 1), "badge", color=(0.4, 0.4, 0.45, 1), active=False),
            img("current", (0.25, 0), (0.75, 1), "badge", color=ACCENT, active=False)]))
    return screen("gameWorlds", "UIGameWorlds", [
        title("worlds"),
        text("leagueTitle", (0.3, 0.77), (0.7, 0.8), 34),
        *markers,
        node("list", [rect((0.04, 0.18), (0.96, 0.68)), {"type": "ScrollRect", "vertical": False}], entries),
        button("btnTrophy", "trophy_road", (0.04, 0.04), (0.26, 0.13), children=[
            img("attention", (0.88, 0.6), (1.0, 1.1), "attention", color=(1, 0.2, 0.2, 1), active=False)]),
        home(),
    ])


def trophy_road():
    def track(name, key, y):
        cells = []
        for i in range(5):
            x = 0.2 + i * 0.16
            cells.append(button("step%d" % i, None, (x, 0), (x + 0.145, 1), children=[
                img("highlight", (0, 0.92), (1, 1), "bar", color=ACCENT, active=False),
                img("icon", (0.25, 0.4), (0.75, 0.85), "reward"),
                text("amount", (0, 0.08), (1, 0.4), 30),
                img("progress", (0.05, 0.02), (0.95, 0.08), "bar", color=(0.45, 0.8, 0.5, 1), fill=1, active=False),
                label("taken", "taken", (0, 0.4), (1, 0.62), size=24, color=ACCENT)]))
        comps = [rect((0.03, y), (0.97, y + 0.2))]
        if name == "vip":
            comps.append({"type": "CanvasGroup"})
        return node(name, comps, [label("trackTitle", key, (0, 0.2), (0.19, 0.8), size=28, color=ACCENT), *cells])
    return overlay("trophyRoad", None,
                   text("league", (0.25, 0.7), (0.6, 0.77), 32),
                   label("leagueDone", "world_complete", (0.25, 0.64), (0.6, 0.7), size=24,
                         color=(0.45, 0.8, 0.5, 1)),
                   text("taken", (0.6, 0.7), (0.78, 0.77), 30, ACCENT),
                   track("free", "free_track", 0.47),
                   track("vip", "vip_track", 0.23),
                   button("btnPrev", "prev", (0.02, 0.7), (0.22, 0.78)),
                   button("btnNext", "next", (0.78, 0.7), (0.98, 0.78)),
                   kind="UITrophyRoad", closable=True)


def miner():
    running = node("running", [rect((0, 0), (1, 1))], [
        img("chest", (0.35, 0.44), (0.65, 0.74), "miner_chest_0"),
        img("hand", (0.6, 0.3), (0.72, 0.44), "hand", active=False),
        text("counter", (0.3, 0.36), (0.7, 0.44), 40),
        img("barBg", (0.15, 0.3), (0.85, 0.35), "bar", color=(1, 1, 1, 0.2)),
        img("bar", (0.15, 0.3), (0.85, 0.35), "bar", color=ACCENT, fill=0),
        label("timerLabel", "next_crystal", (0.1, 0.22), (0.6, 0.29), size=28),
        text("timer", (0.6, 0.22), (0.9, 0.29), 30),
        button("btnClaim", "claim", (0.55, 0.06), (0.9, 0.2), color=ACCENT),
    ], active=False)
    idle = node("idle", [rect((0, 0), (1, 1))], [label("text", "miner_idle", (0.1, 0.35), (0.9, 0.7), size=34)])
    return overlay("miner", "miner", running, idle, kind="UIMiner")


def no_energy():
    return overlay("noEnergy", "not_enough_energy",
                   button("btnShop", "to_shop", (0.1, 0.36), (0.48, 0.5), state="BankEnergy", close=True),
                   button("btnFreeEnergy", "free_energy", (0.52, 0.36), (0.9, 0.5), color=ACCENT,
                          extra=[{"type": "FreeEnergyButton"}],
                          children=[text("amount", (0, -0.6), (1, 0), 30)]),
                   kind="UINoEnergy")


def achievements():
    rows = []
    for i in range(12):
        y = 0.92 - i * 0.08
        rows.append(node("row%d" % i, [rect((0, y), (1, y + 0.075))], [
            text("title", (0, 0), (0.3, 1), 26, ACCENT), text("text", (0.31, 0), (0.72, 1), 24),
            text("progress", (0.72, 0), (0.9, 1), 24),
            img("check", (0.92, 0.1), (0.99, 0.9), "check", color=ACCENT, active=False)]))
    return overlay("achievements", "achievements",
                   text("count", (0.4, 0.72), (0.6, 0.78), 30),
                   node("rows", [rect((0.04, 0.2), (0.96, 0.72))], rows),
                   kind="UIAchievements")


def lobby_pieces():
    """The lobby's progress buttons: the miner and the achievements with the component that keeps
    their counter (the quests and trophy marks are the lobby's own)."""
    buttons = [
        button("btnMiner", "miner", (0.22, 0.14), (0.36, 0.22), extra=[{"type": "ButtonMiner"}], children=[
            text("counter", (0.6, 0.6), (1.0, 1.0), 24),
            label("full", "full", (0.55, 0.6), (1.0, 1.0), size=24, color=ACCENT)]),
        button("btnAchievements", "achievements", (0.64, 0.14), (0.78, 0.22), show="achievements",
               children=[text("count", (0.6, 0.6), (1.0, 1.0), 24)]),
    ]
    return {"component": {"type": "LobbyProgressMarks"}, "buttons": buttons}
