"""The shop's screens: the shop itself (chests, free items, offers, crystals, coins, energy), the chest
screen, the offer popup and the lobby's strip of offers; with their texts.
"""

from blocks import ACCENT, DIM, PANEL, button, label, node, overlay, rect, screen, title, value

GEM = [0.45, 0.85, 1.0, 1.0]
ICON = [0.85, 0.88, 0.95, 1.0]  # item pictures over their quality colour
CHEST = {"Key1": [0.72, 0.48, 0.25, 1.0], "Key2": [0.85, 0.68, 0.2, 1.0]}
CONTENT_WIDTH = 2.0  # the strip's content, in widths of its view (UIBank moves it by the scroll position)
CHEST_PRICES = {"Key1": 40, "Key2": 120}  # crystals, when no key is held
OFFER_SLOTS = 6  # offer buttons in the shop and in the lobby's strip, bound to the catalogue in order


def image(name, amin, amax, sprite, color=None, active=True):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if color:
        c["color"] = color
    return node(name, [rect(amin, amax), c], active=active)


def text(name, amin, amax, size=36, color=None, active=True):
    c = {"type": "Text", "text": "", "fontSize": size}
    if color:
        c["color"] = color
    return node(name, [rect(amin, amax), c], active=active)


def gem_price(name, amin, amax, size):
    """A crystal price: the number, then the gem beside it (currencies always show their icon)."""
    return node(name, [rect(amin, amax), {"type": "Text", "text": "", "fontSize": size, "color": GEM}],
                [image("gem", (1.0, 0.05), (1.45, 0.95), "gem")])


def section(name, x0, x1, key, children):
    """A column of the strip, in the content's fractions, with its heading."""
    return node(name, [rect((x0, 0), (x1, 1))], [
        node("frame", [rect((0.01, 0), (0.99, 1)), {"type": "Image", "sprite": "panel", "color": PANEL,
                                                   "raycastTarget": False}]),
        label("heading", key, (0.02, 0.88), (0.98, 0.99), size=36, color=ACCENT), *children])


def chest_item(name, key, amin, amax, hand=False):
    kids = [
        image("icon", (0.2, 0.4), (0.8, 0.9), "chest_closed_" + key, color=CHEST[key]),
        label("name", "chest_%s_title" % key.lower(), (0.05, 0.26), (0.95, 0.4), size=34),
        label("priceKey", "chest_price_key", (0.1, 0.04), (0.9, 0.22), size=34, color=ACCENT),
        gem_price("priceHard", (0.3, 0.04), (0.62, 0.22), 36),
        label("priceAds", "shop_free", (0.1, 0.04), (0.9, 0.22), size=34),
        image("attention", (0.8, 0.82), (0.95, 0.97), "attention", color=[1, 0.3, 0.2, 1]),
    ]
    if hand:
        kids.append(image("hand", (0.55, -0.1), (0.95, 0.3), "hand", active=False))
    return button(name, None, amin, amax, color=[0.3, 0.36, 0.5, 1], children=kids,
                  extra=[{"type": "ShopChestItem", "keyType": key, "hardPrice": CHEST_PRICES[key]}])


def offer_button(name, amin, amax, lobby=False):
    kids = [
        text("titleField", (0.04, 0.8), (0.96, 0.97), size=30 if lobby else 34, color=ACCENT),
        # No "back" behind a slot: a faint copy of the picture, larger than its tile, read as
        # smudged glyphs around it.
        node("reward1", [rect((0.04, 0.28), (0.48, 0.78))], [
            image("quality", (0.05, 0.05), (0.95, 0.95), "quality_1"),
            image("icon", (0.2, 0.2), (0.8, 0.8), "skin", color=ICON)]),
        gem_price("reward3Field", (0.3, 0.12), (0.62, 0.28), 30),
        text("timerField", (0.04, 0.0), (0.96, 0.13), size=26),
    ]
    if not lobby:
        kids.insert(2, node("reward2", [rect((0.52, 0.28), (0.96, 0.78))], [
            image("quality", (0.05, 0.05), (0.95, 0.95), "quality_1"),
            image("icon", (0.2, 0.2), (0.8, 0.8), "weapon", color=ICON)]))
    return button(name, None, amin, amax, color=[0.42, 0.22, 0.55, 1], children=kids,
                  extra=[{"type": "OfferButton"}])


def pack_button(name, kind, index, amin, amax, sprite):
    # Coins and energy are bought with gems: their price shows the gem; a gem pack's price is the
    # store's own text.
    price = (gem_price("price", (0.45, 0.05), (0.8, 0.5), 30) if kind != "hard"
             else text("price", (0.32, 0.05), (0.98, 0.5), size=30, color=GEM))
    return button(name, None, amin, amax, color=[0.22, 0.3, 0.46, 1], children=[
        image("icon", (0.06, 0.2), (0.26, 0.8), sprite),
        text("amount", (0.32, 0.5), (0.98, 0.95), size=36),
        price,
    ], extra=[{"type": "ShopPackButton", "kind": kind, "index": index}])


def bank():
    tabs = [("btnChests", "shop_chests", "Bank"), ("btnFree", "shop_free", "BankFreeItems"),
            ("btnGems", "shop_gems", "BankHard"), ("btnCoins", "shop_coins", "BankSoft"),
            ("btnEnergy", "shop_energy", "BankEnergy")]
    chrome = node("chrome", [rect((0, 0), (1, 1)), {"type": "CanvasGroup"}], [
        title("shop"),
        *[button(n, k, (0.06 + i * 0.18, 0.79), (0.22 + i * 0.18, 0.86), state=s) for i, (n, k, s) in enumerate(tabs)],
        button("btnHome", "home", (0.4, 0.04), (0.6, 0.13), state="Lobby"),
    ])
    # Draw order inside the chests: the second chest, the tutorial's overlay, the first chest on top.
    overlay_node = node("tutorialOverlay", [rect((0, 0), (1, 1), (-4000, -4000), (4000, 4000)),
                                            {"type": "Image", "color": DIM}], active=False)
    # Each tab's scroll position (0 for the chests, 0.7 for the gems, 1 for the coins and energy)
    # shows a run of whole columns from edge to edge: the view is half the content, a column shows
    # only while it is wholly in view, so the columns end where the views do (0.5, 0.85, 1).
    chests = section("chests", 0.0, 0.2, "shop_chests", [
        chest_item("chest2", "Key2", (0.52, 0.06), (0.96, 0.84)), overlay_node,
        chest_item("chest1", "Key1", (0.04, 0.06), (0.48, 0.84), hand=True)])
    free = section("free", 0.205, 0.345, "shop_free", [
        label("text", "shop_free_text", (0.05, 0.55), (0.95, 0.85), size=30),
        button("btnOfferwall", "offer_wall", (0.1, 0.2), (0.9, 0.45), color=ACCENT)])
    slots = []
    for i in range(OFFER_SLOTS):
        col, row = i % 2, i // 2
        x, y = 0.03 + col * 0.485, 0.59 - row * 0.285
        slots.append(offer_button("offer%d" % i, (x, y), (x + 0.455, y + 0.27)))
    offers = section("offers", 0.35, 0.5, "special_offers", slots)
    gems = section("gems", 0.5, 0.67, "shop_gems", [
        pack_button("pack%d" % i, "hard", i, (0.06, 0.6 - i * 0.27), (0.94, 0.84 - i * 0.27), "gem") for i in range(3)])
    coins = section("coins", 0.675, 0.85, "shop_coins", [
        pack_button("pack%d" % i, "soft", i, (0.06, 0.6 - i * 0.27), (0.94, 0.84 - i * 0.27), "coin") for i in range(3)])
    energy = section("energy", 0.855, 1.0, "shop_energy", [
        label("unlimited", "shop_energy_unlimited", (0.06, 0.4), (0.94, 0.7), size=30),
        *[pack_button("pack%d" % i, "energy", i, (0.06, 0.6 - i * 0.27), (0.94, 0.84 - i * 0.27), "energy")
          for i in range(2)]])
    content = node("content", [rect((0, 0), (CONTENT_WIDTH, 1))], [free, offers, gems, coins, energy, chests])
    scroll = node("scroll", [rect((0.02, 0.15), (0.98, 0.77)), {"type": "ScrollRect", "vertical": False}], [content])
    return screen("bank", "UIBank", [chrome, scroll])


def open_case():
    cells = []
    for i in range(5):
        x = -280 + i * 140
        cells.append(node("cell%d" % i, [rect((0.5, 0), (0.5, 1), (x - 60, 0), (x + 60, 0))], [
            image("bg", (0, 0), (1, 1), "quality_1"), image("icon", (0.2, 0.2), (0.8, 0.8), "weapon", color=ICON)]))
    price = [
        label("priceFree", "shop_free", (0, 0), (1, 0.4), size=28),
        label("priceKey", "chest_price_key", (0, 0), (1, 0.4), size=28),
        gem_price("priceHard", (0.3, 0), (0.62, 0.4), 30),
    ]
    return screen("openCase", "UIOpenCase", [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        node("panel", [rect((0.2, 0.08), (0.8, 0.92)), {"type": "Image", "sprite": "panel", "color": PANEL}], [
            text("title", (0.1, 0.87), (0.9, 0.97), size=52, color=ACCENT),
            image("chest", (0.36, 0.5), (0.64, 0.84), "chest_closed_Key1", color=CHEST["Key1"]),
            node("strip", [rect((0.06, 0.3), (0.94, 0.47)), {"type": "Image", "color": [0, 0, 0, 0.3],
                                                             "raycastTarget": False}], cells),
            node("content", [rect((0.25, 0.25), (0.75, 0.62)), {"type": "Image", "color": [0, 0, 0, 0.55],
                                                               "raycastTarget": False}], [
                image("bg", (0.3, 0.3), (0.7, 0.95), "quality_1"),
                image("icon", (0.38, 0.4), (0.62, 0.85), "weapon", color=ICON),
                text("name", (0.02, 0.02), (0.98, 0.28), size=40),
                text("number", (0.02, 0.02), (0.98, 0.28), size=44, color=GEM),
            ], active=False),
            button("btnOpen", "open", (0.35, 0.05), (0.65, 0.21), color=ACCENT, children=price),
            button("btnOk", "ok", (0.35, 0.05), (0.65, 0.21), color=ACCENT),
            button("btnMore", "chest_open_more", (0.68, 0.05), (0.96, 0.21)),
            button("btnClose", "close", (0.04, 0.05), (0.3, 0.21)),
        ]),
    ], anim="Popup", background=False)


def general_offer():
    def slot(prefix, x0, x1):
        return [image(prefix + "quality", (x0, 0.4), (x1, 0.74), "quality_1"),
                image(prefix + "content", (x0 + 0.02, 0.42), (x1 - 0.02, 0.72), "skin")]
    return overlay(
        "generalOffer", None,
        text("timer", (0.1, 0.74), (0.9, 0.8), size=34),
        *slot("r1", 0.06, 0.36), *slot("r2", 0.38, 0.68),
        image("skinWeaponOfferImage", (0.7, 0.4), (0.96, 0.74), "offer_preview"),
        image("equipOfferImage", (0.7, 0.4), (0.96, 0.74), "offer_equip"),
        gem_price("r3number", (0.27, 0.3), (0.47, 0.39), 40),
        button("skinInfoBtn", "skin", (0.06, 0.22), (0.36, 0.3)),
        button("weaponInfoBtn", "weapon_info", (0.38, 0.22), (0.68, 0.3)),
        button("btnBuy", "buy", (0.68, 0.06), (0.95, 0.2), color=ACCENT),
        kind="UIGeneralOffer")


def offers_strip():
    """The lobby's turning strip of offers (OffersContainer), beside the fighter."""
    slots = [offer_button("offer%d" % i, (0, 0), (1, 1), lobby=True) for i in range(OFFER_SLOTS)]
    return node("offersContainer", [rect((0.22, 0.44), (0.37, 0.72)), {"type": "OffersContainer"}], [
        *slots,
        button("prevOfferBtn", "offer_prev", (-0.12, 0.4), (0.0, 0.6)),
        button("nextOfferBtn", "offer_next", (1.0, 0.4), (1.12, 0.6)),
    ])


TEXTS = """
shop_chests | Сундуки | Chests | Cofres | Baús | Coffres | Truhen | 宝箱 | 상자 | 宝箱 | 寶箱 | หีบสมบัติ
chest_key1_title | Сундук | Chest | Cofre | Baú | Coffre | Truhe | 宝箱 | 상자 | 宝箱 | 寶箱 | หีบสมบัติ
chest_key2_title | Большой сундук | Great Chest | Gran cofre | Grande baú | Grand coffre | Große Truhe | 大きな宝箱 | 큰 상자 | 大宝箱 | 大寶箱 | หีบสมบัติใหญ่
chest_price_key | 1 ключ | 1 key | 1 llave | 1 chave | 1 clé | 1 Schlüssel | 鍵1本 | 열쇠 1개 | 1把钥匙 | 1把鑰匙 | กุญแจ 1 ดอก
open | Открыть | Open | Abrir | Abrir | Ouvrir | Öffnen | 開ける | 열기 | 打开 | 打開 | เปิด
chest_open_more | Ещё один за видео | One more for a video | Otro por un vídeo | Mais um por um vídeo | Un de plus pour une vidéo | Noch eine für ein Video | 動画でもう1つ | 영상 보고 하나 더 | 看视频再开一个 | 看影片再開一個 | ดูวิดีโอรับอีกหีบ
special_offers | Предложения | Offers | Ofertas | Ofertas | Offres | Angebote | オファー | 제안 | 优惠 | 優惠 | ข้อเสนอ
weapon_info | Оружие | Weapon | Arma | Arma | Arme | Waffe | 武器 | 무기 | 武器 | 武器 | อาวุธ
offer_timer | {0} ч {1} м {2} с | {0}h {1}m {2}s | {0} h {1} m {2} s | {0} h {1} m {2} s | {0} h {1} min {2} s | {0} Std. {1} Min. {2} Sek. | {0}時間 {1}分 {2}秒 | {0}시간 {1}분 {2}초 | {0}小时 {1}分 {2}秒 | {0}小時 {1}分 {2}秒 | {0} ชม. {1} นาที {2} วิ
offer_prev | ‹ | ‹ | ‹ | ‹ | ‹ | ‹ | ‹ | ‹ | ‹ | ‹ | ‹
offer_next | › | › | › | › | › | › | › | › | › | › | ›
store_test_price | Тест | Test | Prueba | Teste | Test | Test | テスト | 테스트 | 测试 | 測試 | ทดสอบ
store_test_purchase | Эта версия не принимает оплату. «{0}» будет выдан вам как тестовая покупка. Продолжить? | This build takes no payment. "{0}" is granted to you as a test purchase. Continue? | Esta versión no acepta pagos. «{0}» se te entrega como compra de prueba. ¿Continuar? | Esta versão não aceita pagamentos. "{0}" será entregue a você como compra de teste. Continuar? | Cette version n'accepte aucun paiement. « {0} » vous est offert comme achat de test. Continuer ? | Diese Version nimmt keine Zahlung an. „{0}“ erhältst du als Testkauf. Fortfahren? | このビルドでは支払いは発生しません。「{0}」はテスト購入として付与されます。続けますか？ | 이 빌드는 결제를 받지 않습니다. "{0}"은(는) 테스트 구매로 지급됩니다. 계속할까요? | 此版本不收取任何费用。“{0}”将作为测试购买发放给你。继续吗？ | 此版本不收取任何費用。「{0}」將作為測試購買發放給你。繼續嗎？ | เวอร์ชันนี้ไม่มีการชำระเงิน "{0}" จะมอบให้คุณเป็นการซื้อทดสอบ ดำเนินการต่อไหม?
shop_gems_pack_1 | Горсть кристаллов | Handful of Gems | Puñado de gemas | Punhado de gemas | Poignée de gemmes | Handvoll Edelsteine | ジェムひとつかみ | 보석 한 줌 | 一把宝石 | 一把寶石 | อัญมณีหนึ่งกำมือ
shop_gems_pack_2 | Мешок кристаллов | Bag of Gems | Bolsa de gemas | Saco de gemas | Sac de gemmes | Beutel Edelsteine | ジェムの袋 | 보석 주머니 | 一袋宝石 | 一袋寶石 | ถุงอัญมณี
shop_gems_pack_3 | Сундук кристаллов | Chest of Gems | Cofre de gemas | Baú de gemas | Coffre de gemmes | Truhe voller Edelsteine | ジェムの宝箱 | 보석 상자 | 一箱宝石 | 一箱寶石 | หีบอัญมณี
shop_free_text | Выполняйте задания и получайте кристаллы | Complete tasks to earn gems | Completa tareas y gana gemas | Conclua tarefas e ganhe gemas | Accomplis des tâches pour gagner des gemmes | Erledige Aufgaben und verdiene Edelsteine | タスクを達成してジェムを獲得 | 과제를 완료하고 보석을 얻으세요 | 完成任务赚取宝石 | 完成任務賺取寶石 | ทำภารกิจเพื่อรับอัญมณี
shop_energy_unlimited | Сейчас энергия не тратится | Energy is not spent for now | Por ahora la energía no se gasta | Por enquanto a energia não é gasta | L'énergie n'est pas dépensée pour l'instant | Energie wird derzeit nicht verbraucht | 現在エネルギーは消費されません | 지금은 에너지가 소모되지 않습니다 | 目前不消耗体力 | 目前不消耗體力 | ขณะนี้ไม่มีการใช้พลังงาน
"""
