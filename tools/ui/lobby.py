"""The lobby's layout and texts: the home screen (its buttons, attention markers, the right panel with
the free-currency and follow-us buttons, the equipment tutorial's overlay and hands) and the daily
bonus popup. Its screens are placed in generate.py's preload().
"""

from blocks import ACCENT, DIM, PANEL, button, label, node, rect, screen, value
import progress
import shop

TEXTS = """
lobby_collect | Забрать | Collect | Recoger | Coletar | Récupérer | Abholen | 受け取る | 받기 | 领取 | 領取 | รับ
lobby_next_day | Завтрашняя награда сейчас | Tomorrow's reward now | La recompensa de mañana ya | A recompensa de amanhã agora | La récompense de demain maintenant | Die Belohnung von morgen jetzt | 明日の報酬を今すぐ | 내일 보상을 지금 받기 | 立即领取明日奖励 | 立即領取明日獎勵 | รับรางวัลของพรุ่งนี้ตอนนี้
lobby_day | День | Day | Día | Dia | Jour | Tag | 日目 | 일차 | 天 | 天 | วันที่
lobby_day_n | День {0} | Day {0} | Día {0} | Dia {0} | Jour {0} | Tag {0} | {0}日目 | {0}일차 | 第{0}天 | 第{0}天 | วันที่ {0}
lobby_free_coins | Монеты за видео | Coins for a video | Monedas por un vídeo | Moedas por um vídeo | Pièces contre une vidéo | Münzen für ein Video | 動画でコイン | 영상 보고 코인 받기 | 看视频得金币 | 看影片得金幣 | เหรียญจากการดูวิดีโอ
lobby_free_gems | Кристаллы за видео | Gems for a video | Gemas por un vídeo | Gemas por um vídeo | Gemmes contre une vidéo | Edelsteine für ein Video | 動画でジェム | 영상 보고 보석 받기 | 看视频得宝石 | 看影片得寶石 | อัญมณีจากการดูวิดีโอ
lobby_follow_us | Подпишись на нас | Follow us | Síguenos | Siga-nos | Suivez-nous | Folge uns | フォローする | 팔로우하기 | 关注我们 | 追蹤我們 | ติดตามเรา
lobby_tutorial_shop | Открой первый сундук в магазине | Open your first chest in the shop | Abre tu primer cofre en la tienda | Abra seu primeiro baú na loja | Ouvre ton premier coffre dans la boutique | Öffne deine erste Truhe im Shop | ショップで最初の宝箱を開けよう | 상점에서 첫 상자를 열어 보세요 | 在商店打开你的第一个宝箱 | 在商店打開你的第一個寶箱 | เปิดหีบใบแรกของคุณในร้านค้า
lobby_tutorial_equip | Надень новый предмет | Put on your new item | Equípate tu nuevo objeto | Equipe seu novo item | Équipe ton nouvel objet | Lege deinen neuen Gegenstand an | 新しいアイテムを装備しよう | 새 아이템을 장착하세요 | 装备你的新物品 | 裝備你的新物品 | สวมใส่ไอเท็มใหม่ของคุณ
"""

ALERT = [1.0, 0.25, 0.2, 1.0]


def marker(name):
    """A red dot at the button's top right corner; the lobby switches it."""
    return node(name, [rect((0.86, 0.66), (1.02, 1.08)), {"type": "Image", "sprite": "attention", "color": ALERT,
                                                          "raycastTarget": False}], active=False)


def hand(name):
    """A pointing hand below the button's right side; taps pass through it to the button."""
    return node(name, [rect((0.55, -0.55), (0.95, 0.15)), {"type": "Image", "sprite": "hand", "color": [1, 1, 1, 1],
                                                           "raycastTarget": False}, {"type": "UIAnimation"}],
                active=False)


def free_currency(name, kind, key, sprite):
    """A free currency button: its pay-out with the currency's icon, and "free" or the cool-down
    under it."""
    pay_out = value("value", (0.05, 0.02), (0.36, 0.32), 30)
    pay_out["children"] = [node("icon", [rect((1.0, 0.05), (1.3, 0.95)),
                                         {"type": "Image", "sprite": sprite, "raycastTarget": False}])]
    return button(name, key, (0, 0), (1, 1), children=[
        pay_out,
        label("free", "shop_free", (0.5, 0.02), (0.95, 0.32), size=30, color=ACCENT),
        value("timer", (0.5, 0.02), (0.95, 0.32), 26),
        marker("attention"),
    ], extra=[{"type": kind, "place": "lobby"}])


def lobby():
    left = [("btnLeaderboards", "leaderboards", None), ("btnQuests", "quests", ["attentionQuests", "missionsTutorialHand"]),
            ("btnShop", "shop", ["shopAlert", "shopTutorialHand"]), ("btnFreeItems", "shop_free", None),
            ("btnInfo", "info", None)]
    right = [("btnChangeHero", "skins", None), ("equipBtn", "equipment", ["equipTutorialHand"]),
             ("btnWeapons", "weapons", None), ("btnTrophy", "trophy_road", ["trophyAttention"]),
             ("btnModes", "game_modes", None)]

    def extras(names):
        return [hand(n) if n.endswith("Hand") else marker(n) for n in names or []]

    kids = [
        # Drawn below everything until a tutorial step brings it (and the one button it leaves lit)
        # to the front; it takes the taps meant for the rest of the lobby.
        node("tutorialOverlay", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}], [
            label("hintShop", "lobby_tutorial_shop", (0.25, 0.78), (0.75, 0.86), size=44, color=ACCENT),
            label("hintEquip", "lobby_tutorial_equip", (0.25, 0.78), (0.75, 0.86), size=44, color=ACCENT),
        ], active=False),
    ]
    for i, (name, key, more) in enumerate(left):
        y = 0.62 - i * 0.12
        kids.append(button(name, key, (0.02, y), (0.2, y + 0.1), children=extras(more)))
    for i, (name, key, more) in enumerate(right):
        y = 0.62 - i * 0.12
        kids.append(button(name, key, (0.8, y), (0.98, y + 0.1), children=extras(more)))
    kids += [
        # Beside the level badge, clear of the fighter on its stand.
        button("btnPlayer", "profile", (0.02, 0.76), (0.2, 0.84)),
        button("btnPlay", "play", (0.38, 0.04), (0.62, 0.17), color=ACCENT),
        button("offerwallBtn", "offer_wall", (0.22, 0.04), (0.36, 0.12)),
        button("btnSettings", "settings", (0.64, 0.04), (0.78, 0.12)),
        # Between the fighter and the right column: the free rewards.
        node("rightPanel", [rect((0.64, 0.4), (0.78, 0.74))], [
            node("freeMoneyAds", [rect((0, 0.68), (1, 1))], [free_currency("btn", "FreeSoftButton", "lobby_free_coins", "coin")]),
            node("freeGemsAds", [rect((0, 0.35), (1, 0.65))], [free_currency("btn", "FreeHardButton", "lobby_free_gems", "gem")]),
            button("instagramBtn", "lobby_follow_us", (0, 0.02), (1, 0.3), color=[0.76, 0.22, 0.55, 1],
                   extra=[{"type": "InstagramButton"}]),
            button("shareBtn", None, (0, 0), (0.3, 0.1)),
        ]),
    ]
    kids.append(shop.offers_strip())  # the turning strip of offers
    progress_pieces = progress.lobby_pieces()
    kids += progress_pieces["buttons"]
    # The lobby wires its own buttons (UILobby::Init).
    lobby_screen = screen("lobby", "UILobby", kids, background=False)
    lobby_screen["components"].append(progress_pieces["component"])
    return lobby_screen


def daily_bonus(days=7):
    """The daily cycle's days in a row, the collect button, then the next day for a video."""
    cells = []
    width = 0.92 / days
    for i in range(days):
        x = 0.04 + i * width
        cells.append(node("day%d" % i, [rect((x + 0.005, 0), (x + width - 0.005, 1)),
                                         {"type": "Image", "sprite": "panel", "color": [0.22, 0.26, 0.36, 1]}], [
            node("current", [rect((0, 0), (1, 1)), {"type": "Image", "sprite": "frame", "color": ACCENT,
                                                   "raycastTarget": False}], active=False),
            value("label", (0.04, 0.8), (0.96, 0.97), 24),  # "Day N", written by the screen
            node("icon", [rect((0.15, 0.3), (0.85, 0.78)), {"type": "Image", "sprite": "reward", "raycastTarget": False}]),
            value("value", (0.05, 0.04), (0.95, 0.28), 26),
            node("taken", [rect((0.2, 0.3), (0.8, 0.78)), {"type": "Image", "sprite": "check", "color": [0.3, 0.9, 0.4, 1],
                                                          "raycastTarget": False}], active=False),
        ]))
    return screen("dailyBonus", "UIDailyBonus", [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        node("panel", [rect((0.12, 0.18), (0.88, 0.82)), {"type": "Image", "sprite": "panel", "color": PANEL}], [
            label("title", "daily_bonus", (0.1, 0.82), (0.9, 0.96), size=52, color=ACCENT),
            node("days", [rect((0, 0.36), (1, 0.78))], cells),
            button("btnCollect", "lobby_collect", (0.36, 0.08), (0.64, 0.26), color=ACCENT),
            button("btnCollectNextDay", "lobby_next_day", (0.3, 0.08), (0.7, 0.26), color=ACCENT),
            button("btnClose", "close", (0.76, 0.08), (0.96, 0.22), close=True),
        ]),
    ], anim="Popup", background=False)
