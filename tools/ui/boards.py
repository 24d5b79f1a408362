"""The global leaderboards screen: board tabs on the left, the top 20 and the player's own place on the
right; its texts: key | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th."""

from blocks import ACCENT, button, label, node, rect, screen

TEXTS = """
lb_kills | Убийства | Kills | Bajas | Abates | Éliminations | Besiegte | 撃破数 | 처치 수 | 击杀 | 擊殺 | สังหาร
lb_max_kills | Рекорд убийств | Best Kills | Récord de bajas | Recorde de abates | Record d'éliminations | Rekord Besiegte | 最多撃破 | 최다 처치 | 最高击杀 | 最高擊殺 | สังหารสูงสุด
lb_score | Рекорд очков | Best Score | Mejor puntuación | Melhor pontuação | Meilleur score | Bestwert | ベストスコア | 최고 점수 | 最高得分 | 最高得分 | คะแนนสูงสุด
lb_level | Уровень | Level | Nivel | Nível | Niveau | Stufe | レベル | 레벨 | 等级 | 等級 | เลเวล
lb_daily | За день | Today | Hoy | Hoje | Aujourd'hui | Heute | 今日 | 오늘 | 今日 | 今日 | วันนี้
lb_weekly | За неделю | This week | Esta semana | Esta semana | Cette semaine | Diese Woche | 今週 | 이번 주 | 本周 | 本週 | สัปดาห์นี้
lb_total | За всё время | All time | Siempre | Sempre | Toujours | Gesamt | 全期間 | 전체 | 总榜 | 總榜 | ตลอดกาล
lb_place | Место | Place | Puesto | Posição | Place | Platz | 順位 | 순위 | 名次 | 名次 | อันดับ
lb_player | Игрок | Player | Jugador | Jogador | Joueur | Spieler | プレイヤー | 플레이어 | 玩家 | 玩家 | ผู้เล่น
lb_value | Счёт | Value | Valor | Valor | Valeur | Wert | 記録 | 기록 | 成绩 | 成績 | ผลงาน
lb_loading | Загружаем рейтинг… | Loading the board… | Cargando la clasificación… | Carregando a classificação… | Chargement du classement… | Bestenliste wird geladen … | ランキングを読み込み中… | 순위표를 불러오는 중… | 正在加载排行榜… | 正在載入排行榜… | กำลังโหลดกระดานผู้นำ…
lb_error | Не удалось загрузить рейтинг. Проверьте соединение. | The board could not be loaded. Check your connection. | No se pudo cargar la clasificación. Revisa tu conexión. | Não foi possível carregar a classificação. Verifique sua conexão. | Impossible de charger le classement. Vérifiez votre connexion. | Die Bestenliste konnte nicht geladen werden. Prüfe deine Verbindung. | ランキングを読み込めませんでした。接続を確認してください。 | 순위표를 불러오지 못했습니다. 연결을 확인하세요. | 无法加载排行榜，请检查网络连接。 | 無法載入排行榜，請檢查網路連線。 | โหลดกระดานผู้นำไม่สำเร็จ โปรดตรวจสอบการเชื่อมต่อ
lb_retry | Повторить | Retry | Reintentar | Tentar de novo | Réessayer | Erneut versuchen | 再試行 | 다시 시도 | 重试 | 重試 | ลองอีกครั้ง
lb_unnamed | Боец без имени | Nameless fighter | Luchador sin nombre | Lutador sem nome | Combattant sans nom | Namenloser Kämpfer | 名無しのファイター | 이름 없는 전사 | 无名斗士 | 無名鬥士 | นักสู้ไร้ชื่อ
"""

ROWS = 21
ONLINE = [0.35, 0.85, 0.4, 1.0]
TYPE_TABS = [("btnKills", "lb_kills"), ("btnMaxKills", "lb_max_kills"), ("btnScore", "lb_score"),
             ("btnPlayerLevel", "lb_level")]
TIME_TABS = [("btnDaily", "lb_daily"), ("btnWeekly", "lb_weekly"), ("btnTotal", "lb_total")]


def text(name, amin, amax, size=28, color=None):
    c = {"type": "Text", "text": "", "fontSize": size}
    if color:
        c["color"] = color
    return node(name, [rect(amin, amax), c])


def img(name, amin, amax, sprite, color=(1, 1, 1, 1), omin=(0, 0), omax=(0, 0), active=True):
    return node(name, [rect(amin, amax, omin, omax),
                       {"type": "Image", "sprite": sprite, "color": list(color), "raycastTarget": False}],
                active=active)


def square(name, x, sprite, color, half=15, active=True):
    """An icon kept square whatever the window's shape: centred on `x` of its row."""
    return img(name, (x, 0.5), (x, 0.5), sprite, color, (-half, -half), (half, half), active=active)


def tab(name, key, top, height):
    # The board on show cannot be pressed again: its tab greys and an accent bar marks it.
    return button(name, None, (0, top - height), (1, top), children=[
        label("label", key, size=30),
        img("selected", (0.06, 0.06), (0.94, 0.16), "bar", ACCENT, active=False)])


def hidden(o):
    return {"name": o["name"], "active": False, **{k: v for k, v in o.items() if k != "name"}}


def row(i):
    top = 1 - i / ROWS
    return node("row%d" % i, [rect((0, top - 1 / ROWS), (1, top))], [
        img("bg", (0, 0.04), (1, 0.96), "row", (1, 1, 1, 0.07)),
        img("bgMine", (0, 0.04), (1, 0.96), "row", (1.0, 0.72, 0.1, 0.35), active=False),
        text("place", (0.0, 0), (0.09, 1), 26, ACCENT),
        square("country", 0.115, "", (1, 1, 1, 1), 13, active=False),
        text("name", (0.14, 0), (0.62, 1), 26),
        square("online", 0.645, "badge", ONLINE, 9, active=False),
        square("weapon", 0.7, "", (1, 1, 1, 1), 17),
        text("rank", (0.74, 0), (0.99, 1), 26),
    ], active=False)


def leaderboards():
    h = 0.125
    tabs = [tab(n, k, 1 - i * (h + 0.012), h) for i, (n, k) in enumerate(TYPE_TABS)]
    tabs += [tab(n, k, 0.42 - i * (h + 0.012), h) for i, (n, k) in enumerate(TIME_TABS)]
    header = node("header", [rect((0.23, 0.825), (0.98, 0.865))], [
        label("place", "lb_place", (0.0, 0), (0.09, 1), size=24, color=ACCENT),
        label("name", "lb_player", (0.14, 0), (0.62, 1), size=24, color=ACCENT),
        label("rank", "lb_value", (0.74, 0), (0.99, 1), size=24, color=ACCENT)], active=False)
    return screen("leaderboards", "UILeaderboards", [
        label("title", "leaderboards", (0.3, 0.88), (0.7, 0.96), size=56, color=ACCENT),
        node("tabs", [rect((0.02, 0.15), (0.2, 0.84))], tabs),
        header,
        node("rows", [rect((0.23, 0.03), (0.98, 0.82))], [row(i) for i in range(ROWS)], active=False),
        img("loading", (0.605, 0.5), (0.605, 0.5), "gear", ACCENT, (-60, -20), (60, 100)),
        label("loadingText", "lb_loading", (0.3, 0.36), (0.91, 0.46), size=36),
        node("error", [rect((0.26, 0.5), (0.95, 0.62)), {"type": "Text", "text": "", "fontSize": 36},
                       {"type": "TranslateByKey", "key": "lb_error"}], active=False),
        hidden(button("btnRetry", "lb_retry", (0.5, 0.36), (0.71, 0.46), color=ACCENT)),
        button("btnHome", "home", (0.02, 0.03), (0.2, 0.12), state="Lobby"),
    ])
