"""The equipment screens, the skins screen, the settings and the rate-us prompt, with their texts.

The screens fill most texts themselves (names, levels, prices, stats); the labels here are the
fixed ones. Grid cells and skin entries are made by the screens from the catalogue at start-up.
"""

from blocks import ACCENT, DIM, PANEL, button, label, node, rect, screen, title
import look

TEXTS = """
on | Вкл | On | Sí | Sim | Oui | An | オン | 켜기 | 开 | 開 | เปิด
off | Выкл | Off | No | Não | Non | Aus | オフ | 끄기 | 关 | 關 | ปิด
change_hero | Сменить героя | Change hero | Cambiar héroe | Trocar herói | Changer de héros | Held wechseln | ヒーロー変更 | 영웅 변경 | 更换英雄 | 更換英雄 | เปลี่ยนฮีโร่
no_perks | Нет навыков | No perks | Sin ventajas | Sem vantagens | Aucun atout | Keine Vorteile | パークなし | 특전 없음 | 没有技能 | 沒有技能 | ไม่มีความสามารถ
equip | Надеть | Equip | Equipar | Equipar | Équiper | Ausrüsten | 装備する | 장착 | 装备 | 裝備 | สวมใส่
buy | Купить | Buy | Comprar | Comprar | Acheter | Kaufen | 購入 | 구매 | 购买 | 購買 | ซื้อ
buy_now | Купить сейчас | Buy now | Comprar ya | Comprar já | Acheter maintenant | Jetzt kaufen | 今すぐ購入 | 지금 구매 | 立即购买 | 立即購買 | ซื้อเลย
max_level | Макс. уровень | Max level | Nivel máx. | Nível máx. | Niveau max | Max. Stufe | 最大レベル | 최대 레벨 | 最高等级 | 最高等級 | เลเวลสูงสุด
slot_weapon | Оружие | Weapon | Arma | Arma | Arme | Waffe | 武器 | 무기 | 武器 | 武器 | อาวุธ
slot_armor | Броня | Armour | Armadura | Armadura | Armure | Rüstung | 防具 | 방어구 | 护甲 | 護甲 | เกราะ
slot_ring | Кольцо | Ring | Anillo | Anel | Anneau | Ring | 指輪 | 반지 | 戒指 | 戒指 | แหวน
forge_materials | Материалы | Materials | Materiales | Materiais | Matériaux | Materialien | 素材 | 재료 | 材料 | 材料 | วัตถุดิบ
no_items_to_use | Нет предметов этого типа для улучшения | No items of this kind to forge | No hay objetos de este tipo para forjar | Nenhum item deste tipo para forjar | Aucun objet de ce type à forger | Keine Gegenstände dieser Art zum Schmieden | 強化に使えるこの種類のアイテムがありません | 강화에 쓸 이 종류의 아이템이 없습니다 | 没有可用于锻造的同类物品 | 沒有可用於鍛造的同類物品 | ไม่มีไอเทมประเภทนี้สำหรับตีบวก
rate_us_text | Нравится игра? Поставьте оценку! | Enjoying the game? Rate it! | ¿Te gusta el juego? ¡Valóralo! | Gostando do jogo? Avalie! | Le jeu vous plaît ? Notez-le ! | Gefällt dir das Spiel? Bewerte es! | ゲームを楽しんでいますか？評価してください！ | 게임이 마음에 드시나요? 평가해 주세요! | 喜欢这款游戏吗？请给我们评分！ | 喜歡這款遊戲嗎？請給我們評分！ | ชอบเกมนี้ไหม? ให้คะแนนเลย!
"""


def text(name, amin, amax, size=36, color=None):
    """A text the screen writes."""
    t = {"type": "Text", "text": "", "fontSize": size}
    if color:
        t["color"] = color
    return node(name, [rect(amin, amax), t])


def image(name, amin, amax, sprite, color=None, fill=None, active=True):
    img = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if color:
        img["color"] = color
    if fill is not None:
        img["fillAmount"] = fill
    return node(name, [rect(amin, amax), img], active=active)


def panel(name, amin, amax, children):
    return node(name, [rect(amin, amax), {"type": "Image", "sprite": "panel", "color": PANEL}], children)


def cell(name, amin, amax):
    """An item cell (InventoryItemUI): its image is the quality background; the container moves
    while the item is dragged."""
    return node(name, [rect(amin, amax), {"type": "Image", "sprite": "cell"}, {"type": "Button"},
                       {"type": "InventoryItemUI"}], [
        node("container", [rect((0, 0), (1, 1))], [
            node("content", [rect((0, 0), (1, 1))], [
                image("icon", (0.15, 0.25), (0.85, 0.92), "item"),
                text("level", (0, 0), (1, 0.25), 28)], active=False)]),
        image("hand", (0.55, -0.3), (1.05, 0.3), "hand", active=False)])


def perk_button(name, amin, amax):
    return button(name, None, amin, amax, children=[
        image("bg", (0, 0), (1, 1), "perk_bg"), image("icon", (0.1, 0.2), (0.9, 0.95), "perk"),
        text("level", (0.6, 0), (1, 0.3), 26)])


def perk_grid(name, amin, amax, count, columns):
    rows = (count + columns - 1) // columns
    kids = []
    for k in range(count):
        c, r = k % columns, k // columns
        x0, y1 = c / columns, 1 - r / rows
        kids.append(perk_button("perk%d" % k, (x0 + 0.04, y1 - 1 / rows + 0.04), (x0 + 1 / columns - 0.04, y1 - 0.04)))
    return node(name, [rect(amin, amax)], kids)


def stat_rows(amin, amax, count=3, size=32):
    kids = []
    for k in range(count):
        y1 = 1 - k / count
        kids.append(text("row%d" % k, (0, y1 - 1 / count), (1, y1), size))
    return node("stats", [rect(amin, amax)], kids)


def scroll(name, amin, amax, horizontal):
    return node(name, [rect(amin, amax), {"type": "Image", "sprite": "panel", "color": PANEL},
                       {"type": "ScrollRect", "horizontal": horizontal, "vertical": not horizontal}],
                [node("content", [rect((0, 0), (1, 1))])])


# ---- the screens ---------------------------------------------------------------------------


def equip():
    hero = panel("hero", (0.02, 0.1), (0.29, 0.76), [
        text("name", (0.05, 0.86), (0.95, 0.98), 40, ACCENT),
        text("quality", (0.05, 0.77), (0.95, 0.86), 30),
        perk_grid("perks", (0.05, 0.3), (0.95, 0.75), 4, 2),
        label("noPerks", "no_perks", (0.05, 0.45), (0.95, 0.6), size=30),
        button("btnChangeHero", "change_hero", (0.08, 0.04), (0.92, 0.2), color=ACCENT),
    ])
    slots = []
    # Each slot: its name in a band above the cell (the ring names show while the slot is empty).
    for k, (name, key) in enumerate([("slotWeapon", "slot_weapon"), ("slotArmor", "slot_armor"),
                                     ("slotRing1", None), ("slotRing2", None)]):
        y1 = 1 - k * 0.25
        slots.append(cell(name, (0.06, y1 - 0.235), (0.94, y1 - 0.075)))
        title_name = name + "Title" if key else ("ring1Title" if name == "slotRing1" else "ring2Title")
        slots.append(label(title_name, key or "slot_ring", (0.06, y1 - 0.07), (0.94, y1 - 0.01), size=26))
    return screen("equip", "UIEquip", [
        title("equipment"),
        hero,
        node("slots", [rect((0.3, 0.1), (0.44, 0.76)), {"type": "Image", "sprite": "panel", "color": PANEL}], slots),
        # Below the grid in draw order: while the tutorial runs it dims the rest and the first
        # cell keeps its hand above it.
        node("tutorialOverlay", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}], active=False),
        scroll("inventory", (0.46, 0.1), (0.98, 0.78), horizontal=False),
    ])  # opaque: the grid stands where the close-up fighter would, whose hat would cross the title


def equip_item():
    return screen("equipItem", "UIEquipItem", [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        panel("panel", (0.22, 0.14), (0.78, 0.86), [
            text("title", (0.1, 0.86), (0.9, 0.97), 48, ACCENT),
            image("bg", (0.06, 0.52), (0.3, 0.84), "cell"),
            image("icon", (0.09, 0.56), (0.27, 0.82), "item"),
            text("level", (0.06, 0.46), (0.3, 0.52), 30),
            stat_rows((0.34, 0.52), (0.96, 0.84)),
            perk_grid("perks", (0.06, 0.22), (0.94, 0.42), 3, 3),
            label("noPerks", "no_perks", (0.1, 0.26), (0.9, 0.38), size=30),
            button("btnEquip", "equip", (0.06, 0.04), (0.34, 0.16), color=ACCENT, children=[
                image("hand", (0.6, -0.5), (1.1, 0.5), "hand", active=False)]),
            button("btnUpgrade", "upgrade", (0.36, 0.04), (0.64, 0.16)),
            button("btnClose", "close", (0.66, 0.04), (0.94, 0.16), close=True),
        ]),
    ], anim="Popup", background=False)


def equip_upgrade():
    materials = []
    for k in range(8):
        c, r = k % 4, k // 4
        x0, y1 = c * 0.25, 1 - r * 0.5
        materials.append(cell("cell%d" % k, (x0 + 0.02, y1 - 0.48), (x0 + 0.23, y1 - 0.02)))
    return screen("equipUpgrade", "UIEquipUpgrade", [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        panel("panel", (0.03, 0.04), (0.97, 0.86), [
            label("title", "upgrade", (0.02, 0.9), (0.45, 0.99), size=48, color=ACCENT),
            text("name", (0.02, 0.82), (0.45, 0.9), 36),
            image("bg", (0.02, 0.6), (0.14, 0.8), "cell"),
            image("icon", (0.03, 0.62), (0.13, 0.78), "item"),
            text("level", (0.02, 0.55), (0.14, 0.6), 28),
            stat_rows((0.16, 0.6), (0.47, 0.8), size=28),
            node("progress", [rect((0.02, 0.45), (0.47, 0.54))], [
                text("current", (0, 0), (0.15, 1), 30), image("bar", (0.17, 0.25), (0.83, 0.75), "bar", ACCENT, 0),
                text("next", (0.85, 0), (1, 1), 30)]),
            label("maxLevel", "max_level", (0.17, 0.4), (0.32, 0.45), size=26),
            label("materialsTitle", "forge_materials", (0.02, 0.35), (0.47, 0.4), size=28),
            node("materials", [rect((0.02, 0.14), (0.47, 0.35))], materials),
            button("btnUpgrade", None, (0.1, 0.02), (0.38, 0.12), color=ACCENT, children=[
                label("label", "upgrade", (0, 0.5), (1, 1), size=30),
                image("coin", (0.2, 0.05), (0.32, 0.48), "coin"),
                text("price", (0.34, 0), (0.9, 0.5), 30)]),
            scroll("inventory", (0.5, 0.14), (0.98, 0.97), horizontal=False),
            label("noItems", "no_items_to_use", (0.52, 0.5), (0.96, 0.6), size=30),
            button("btnClose", "close", (0.62, 0.02), (0.86, 0.12), close=True),
        ]),
    ], anim="Popup", background=False)


def skins():
    info = panel("info", (0.64, 0.3), (0.98, 0.8), [
        text("name", (0.05, 0.86), (0.95, 0.98), 44, ACCENT),
        text("quality", (0.05, 0.77), (0.95, 0.86), 30),
        perk_grid("perks", (0.05, 0.38), (0.95, 0.76), 4, 4),
        label("noPerks", "no_perks", (0.05, 0.5), (0.95, 0.62), size=30),
        node("buy", [rect((0.05, 0.04), (0.95, 0.34))], [
            button("btnBuy", None, (0.15, 0.1), (0.85, 0.9), color=ACCENT, children=[
                label("label", "buy", (0, 0.5), (1, 1), size=34),
                image("currency", (0.25, 0.05), (0.4, 0.48), "coin"),
                text("price", (0.42, 0), (0.95, 0.5), 32)])], active=False),
        node("lock", [rect((0.05, 0.04), (0.95, 0.34))], [
            text("level", (0, 0.7), (1, 1), 30),
            button("btnBuyNow", None, (0.15, 0.0), (0.85, 0.66), color=ACCENT, children=[
                label("label", "buy_now", (0, 0.5), (1, 1), size=30),
                image("currency", (0.25, 0.05), (0.4, 0.48), "gem"),
                text("price", (0.42, 0), (0.95, 0.5), 30)])], active=False),
    ])
    return screen("skins", "UISkins", [
        title("skins"), info, scroll("list", (0.02, 0.04), (0.98, 0.27), horizontal=True),
    ], background=False)


def skin_info():
    return screen("skinInfo", "UISkinInfo", [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        panel("panel", (0.3, 0.2), (0.7, 0.8), [
            text("name", (0.1, 0.86), (0.9, 0.97), 48, ACCENT),
            text("quality", (0.1, 0.78), (0.9, 0.86), 30),
            image("bg", (0.35, 0.5), (0.65, 0.77), "cell"),
            image("icon", (0.38, 0.52), (0.62, 0.75), "skin"),
            perk_grid("perks", (0.1, 0.24), (0.9, 0.46), 3, 3),
            label("noPerks", "no_perks", (0.1, 0.3), (0.9, 0.4), size=30),
            button("btnClose", "close", (0.35, 0.04), (0.65, 0.18), close=True),
        ]),
    ], anim="Popup", background=False)


def settings():
    langs = ["English", "Russian", "SpanishUA", "PortugueseEU", "French", "German", "Japanese", "Korean",
             "ChineseCN", "ChineseTW", "Thai"]
    keys = {"English": "language_english", "Russian": "language_russian", "SpanishUA": "language_spanish",
            "PortugueseEU": "language_portuguese", "French": "language_french", "German": "language_german",
            "Japanese": "language_japanese", "Korean": "language_korean", "ChineseCN": "language_chinese_simplified",
            "ChineseTW": "language_chinese_traditional", "Thai": "language_thai"}

    def toggle(name, amin, amax):
        return node(name, [rect(amin, amax), {"type": "Image", "sprite": "toggle", "color": PANEL}, {"type": "Toggle"}], [
            # The toggle's own box takes its left end.
            label("offLabel", "off", (0.34, 0), (0.6, 1), size=30),
            node("on", [rect((0.62, 0.2), (0.7, 0.8)), {"type": "Image", "color": ACCENT, "raycastTarget": False}],
                 active=False),
            label("onLabel", "on", (0.72, 0), (1, 1), size=30)])

    kids = [title("settings"),
            label("fpsTitle", "fps60", (0.04, 0.66), (0.16, 0.74), size=34), toggle("fpsToggle", (0.17, 0.66), (0.31, 0.74)),
            label("soundTitle", "sound", (0.35, 0.66), (0.47, 0.74), size=34),
            toggle("soundToggle", (0.48, 0.66), (0.62, 0.74)),
            label("sensTitle", "sensitivity", (0.65, 0.66), (0.8, 0.74), size=30),
            node("sensSlider", [rect((0.81, 0.67), (0.97, 0.73)), {"type": "Image", "sprite": "bar", "color": PANEL},
                                {"type": "Slider", "minValue": 0.05, "maxValue": 1, "value": 0.5}]),
            label("languageTitle", "language", (0.3, 0.56), (0.7, 0.63), size=44)]
    for i, lang in enumerate(langs):
        col, row = i % 4, i // 4
        x, y = 0.12 + col * 0.2, 0.44 - row * 0.11
        kids.append(button("lang" + lang, keys[lang], (x, y), (x + 0.17, y + 0.09),
                           extra=[{"type": "LanguageButton", "lang": lang}]))
    kids += [
        look.server_row((0.06, 0.145), (0.94, 0.205)),
        button("btnPrivacy", "privacy", (0.08, 0.04), (0.3, 0.13)),
        # Closes the overlay, or leaves the settings state: the back rule knows which.
        button("btnClose", "close", (0.4, 0.04), (0.6, 0.13), back=True),
        # Shown and hidden by five fingers resting on the screen; it asks before wiping.
        node("btnReset", [rect((0.7, 0.04), (0.92, 0.13)), {"type": "Image", "sprite": "button", "color": [0.8, 0.2, 0.2, 1]},
                          {"type": "Button"}], [label("label", "reset_progress", size=30)], active=False),
    ]
    return screen("settings", "UISettings", kids)


def rate_us():
    stars = []
    for k in range(5):
        x0 = 0.1 + k * 0.165
        stars.append(button("star%d" % k, None, (x0, 0.36), (x0 + 0.145, 0.56), color=PANEL, children=[
            image("icon", (0.1, 0.1), (0.9, 0.9), "star", [0.35, 0.35, 0.4, 1])]))
    return screen("rateUs", "UIRateUs", [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        panel("panel", (0.22, 0.2), (0.78, 0.8), [
            label("title", "rate_us", (0.1, 0.8), (0.9, 0.95), size=52, color=ACCENT),
            label("text", "rate_us_text", (0.08, 0.6), (0.92, 0.78), size=38),
            *stars,
            button("btnOk", "ok", (0.1, 0.06), (0.45, 0.22), color=ACCENT),
            button("btnClose", "close", (0.55, 0.06), (0.9, 0.22)),
        ]),
    ], anim="Popup", background=False)
