#!/usr/bin/env python3
"""Writes the interface layout: assets/Scenes/Preload.json (the UI root with every screen) and the
interface's rows of assets/Localizations/localization.tsv.

    python3 tools/ui/generate.py

Everything is laid out by anchors (fractions of the parent) or by fixed offsets from an anchored
corner, so that one layout serves 16:9 and 4:3 (canvas units: 1080 high, 1920 or 1440 wide).
Draw order is the order of the objects: main screens, then the state screens, overlays, the bars
(currency bar, level badge, back button) and the popups last, on top. The texts come from the
localization table by key; rows the interface owns replace their namesakes, new ones are added at
the end, and other rows stay as they are. The output is deterministic.
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from texts import UI_TEXTS  # noqa: E402

# Areas of the interface that keep their screens and texts in a module of their own (tools/ui/<area>.py):
# each module has a TEXTS table in the form of texts.py; its screen functions are placed in preload().
AREA_MODULES = ["lobby", "equip", "progress", "shop", "look", "boards"]

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENE_PATH = os.path.join(REPO, "assets", "Scenes", "Preload.json")
TABLE_PATH = os.path.join(REPO, "assets", "Localizations", "localization.tsv")
LANGUAGE_COUNT = 11

import importlib  # noqa: E402

import lobby as lobby_area  # noqa: E402
import equip  # noqa: E402
import progress  # noqa: E402
import shop  # noqa: E402
import look  # noqa: E402
import boards  # noqa: E402
from blocks import ACCENT, BUTTON, DIM, PANEL, button, home, label, match_start, node, overlay, page, rect, \
    screen, state_page, title, value  # noqa: E402

# ---- the screens -----------------------------------------------------------------------------




def board_row(name, slot, hidden=False):
    """A row of the IO match's live table: place, name and score over a dark strip, gold for the player.
    The player's own row stands apart below the top five and shows only while the player is not among them."""
    top = 1 - slot / 6.25
    def text(n, x0, x1, size):
        return node(n, [rect((x0, 0), (x1, 1)), {"type": "Text", "text": "", "fontSize": size}])
    strip = lambda n, color, active=True: node(n, [rect((0, 0.06), (1, 0.94)),
                                                   {"type": "Image", "sprite": "row", "color": color,
                                                    "raycastTarget": False}], active=active)
    return node(name, [rect((0, top - 1 / 6.25), (1, top)), {"type": "CanvasGroup", "alpha": 0 if hidden else 1,
                                                            "blocksRaycasts": False},
                       {"type": "InGameLeaderboardItem"}], [
        strip("bg", [0, 0, 0, 0.35]),
        strip("IsMe", [1.0, 0.72, 0.1, 0.45], active=False),
        text("Place", 0.0, 0.17, 26),
        text("Name", 0.17, 0.74, 26),
        text("Score", 0.74, 1.0, 26)])


def battle():
    """The match HUD: the centre stays free; bars at the top, feed top-right, counters top-left."""
    def img(name, amin, amax, sprite, color=ACCENT, fill=None, omin=(0, 0), omax=(0, 0)):
        c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}
        if fill is not None:
            c["fillAmount"] = fill
        return node(name, [rect(amin, amax, omin, omax), c])
    return screen("battle", "UIGame", [
        node("labels", [rect((0, 0), (1, 1))]),
        node("damage", [rect((0, 0), (1, 1)), {"type": "HitDamageUI"}]),
        node("vignette", [rect((0, 0), (1, 1)), {"type": "Image", "sprite": "vignette", "color": [0.8, 0.1, 0.1, 0.35],
                                                  "raycastTarget": False}, {"type": "CanvasGroup"}, {"type": "UIAnimation"}], active=False),
        img("expBar", (0.3, 1), (0.7, 1), "bar", fill=0, omin=(0, -70), omax=(0, -40)),
        node("levelText", [rect((0.3, 1), (0.7, 1), (0, -130), (0, -75)), {"type": "Text", "text": "", "fontSize": 40}]),
        img("reloadGauge", (0.42, 0.3), (0.58, 0.3), "gauge", color=[1, 1, 1, 0.9], fill=1, omax=(0, 14)),
        node("leaderboard", [rect((0, 1), (0, 1), (30, -560), (430, -150)), {"type": "InGameLeaderboard"}],
             [board_row("Item%d" % i, i) for i in range(5)] + [board_row("PlayerItem", 5.25, hidden=True)],
             active=False),
        node("brCounters", [rect((0, 1), (0, 1), (250, -130), (650, -30))], [
            # Each count beside its picture: the fighters still in, the player's kills.
            img("aliveIcon", (0, 0.1), (0.16, 0.9), "fighters", color=[1, 1, 1, 1]),
            value("alive", (0.16, 0), (0.45, 1), 44),
            img("killsIcon", (0.52, 0.1), (0.68, 0.9), "kills", color=[1, 1, 1, 1]),
            value("kills", (0.68, 0), (0.97, 1), 44)], active=False),
        node("brCountdown", [rect((0.3, 0.64), (0.7, 0.76)), {"type": "CanvasGroup"}, {"type": "UIAnimation"},
                             {"type": "Text", "text": "", "fontSize": 72}, {"type": "TranslateByKey", "key": "br_fight"}],
             active=False),
        node("killStreak", [rect((0.3, 0.72), (0.7, 0.8))], [
            node("banner", [rect((0, 0), (1, 1)), {"type": "CanvasGroup"}, {"type": "UIAnimation"}], [
                node("text", [rect((0, 0), (1, 1)), {"type": "Text", "text": "", "fontSize": 64}])], active=False)]),
        node("perkBanner", [rect((0.36, 0.58), (0.64, 0.7))], [
            img("bg", (0, 0), (0.25, 1), "perk_bg", color=[1, 1, 1, 1]),
            img("icon", (0.03, 0.1), (0.22, 0.9), "perk", color=[1, 1, 1, 1]),
            node("feature", [rect((0.27, 0.5), (1, 1)), {"type": "Text", "text": "", "fontSize": 34}], active=False),
            node("values", [rect((0.27, 0), (1, 0.5)), {"type": "Text", "text": "", "fontSize": 34}], active=False),
        ], active=False),
        node("feed", [rect((1, 1), (1, 1), (-560, -460), (-30, -150)), {"type": "KillsActionsUI"}]),
        button("btnMenu", "menu", (0, 1), (0, 1), (30, -130), (230, -30)),
    ], background=False, extra={"instaShow": True})


def choose_perk():
    cells = []
    for i in range(3):
        x = 0.06 + i * 0.31
        cells.append(button("cell%d" % i, None, (x, 0.12), (x + 0.26, 0.74), children=[
            node("icon", [rect((0.15, 0.35), (0.85, 0.9)), {"type": "Image", "sprite": "perk", "raycastTarget": False}]),
            node("title", [rect((0.05, 0.05), (0.95, 0.3)), {"type": "Text", "text": "", "fontSize": 30}]),
        ]))
    return screen("choosePerk", "UIChoosePerk", [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        node("panel", [rect((0.18, 0.2), (0.82, 0.8)), {"type": "Image", "sprite": "panel", "color": PANEL}], [
            label("title", "choose_perk", (0.1, 0.8), (0.9, 0.95), size=52, color=ACCENT), *cells]),
    ], anim="Popup", background=False)


# The three advertising popups wire their own buttons (no CloseButton: closing is an answer).


def life_for_ads():
    return overlay("lifeForAds", "second_life",
                   node("timer", [rect((0.4, 0.6), (0.6, 0.76)), {"type": "Text", "text": "", "fontSize": 64}]),
                   button("btnAds", "watch_video", (0.08, 0.3), (0.48, 0.5), color=ACCENT),
                   button("btnHard", "revive", (0.52, 0.3), (0.92, 0.5)),
                   shop.gem_price("price", (0.6, 0.22), (0.82, 0.3), 34),
                   label("noMoney", "not_enough_gems", (0.52, 0.5), (0.92, 0.58), size=30),
                   button("btnClose", "close", (0.35, 0.04), (0.65, 0.18)),
                   kind="UILifeForAds", closable=False)


def confirm_game_bonus_ads():
    return overlay("confirmGameBonusAds", "game_bonus",
                   node("message", [rect((0.08, 0.56), (0.92, 0.76)), {"type": "Text", "text": "", "fontSize": 40}]),
                   node("pictureDamage", [rect((0.42, 0.38), (0.58, 0.54)),
                                          {"type": "Image", "sprite": "perk", "raycastTarget": False}]),
                   node("pictureMaxHealth", [rect((0.42, 0.38), (0.58, 0.54)),
                                             {"type": "Image", "sprite": "perk", "raycastTarget": False}]),
                   button("btnAds", "watch_video", (0.3, 0.2), (0.7, 0.36), color=ACCENT),
                   button("btnClose", "close", (0.35, 0.04), (0.65, 0.18)),
                   kind="UIConfirmGameBonusAds", closable=False)


def ads_loading():
    return overlay("loadingAds", "ad_loading", button("btnClose", "close", (0.35, 0.06), (0.65, 0.2)),
                   kind="UIAdsLoading", closable=False)


def game_menu():
    return screen("gameMenu", "UIGameMenu", [
        button("background", None, (0, 0), (1, 1), color=DIM),
        node("panel", [rect((0.32, 0.2), (0.68, 0.8)), {"type": "Image", "sprite": "panel", "color": PANEL}], [
            label("title", "pause", (0.1, 0.8), (0.9, 0.95), size=56, color=ACCENT),
            button("btnContinue", "continue", (0.15, 0.56), (0.85, 0.72), color=ACCENT),
            button("btnSettings", "settings", (0.15, 0.34), (0.85, 0.5)),
            button("btnQuit", "leave_game", (0.15, 0.12), (0.85, 0.28)),
        ]),
    ], anim="Popup", background=False)


def confirm():
    return screen("confirm", "UIPopupConfirm", [
        button("background", None, (0, 0), (1, 1), color=DIM),
        node("panel", [rect((0.26, 0.28), (0.74, 0.72)), {"type": "Image", "sprite": "panel", "color": PANEL}], [
            node("message", [rect((0.08, 0.4), (0.92, 0.92)), {"type": "Text", "text": "", "fontSize": 42}]),
            button("btnYes", "yes", (0.1, 0.08), (0.45, 0.3), color=ACCENT),
            button("btnNo", "no", (0.55, 0.08), (0.9, 0.3)),
        ]),
    ], anim="Popup", background=False)


def quit_popup():
    return screen("quit", "UIPopupQuit", [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        node("panel", [rect((0.3, 0.3), (0.7, 0.7)), {"type": "Image", "sprite": "panel", "color": PANEL}], [
            label("message", "quit_confirm", (0.08, 0.45), (0.92, 0.9), size=44),
            button("btnYes", "yes", (0.1, 0.08), (0.45, 0.32), color=ACCENT),
            button("btnNo", "no", (0.55, 0.08), (0.9, 0.32)),
        ]),
    ], anim="Popup", background=False)


def no_money():
    return overlay("noMoney", "not_enough_coins",
                   button("btnShop", "to_shop", (0.35, 0.3), (0.65, 0.44), color=ACCENT), kind="UINoMoney")


def no_money_hard():
    variants = []
    for i, key in enumerate(["to_shop", "get_gems", "shop_gems"]):
        variants.append(node("variant%d" % (i + 1), [rect((0, 0.28), (1, 0.5))], [
            button("btnShop", key, (0.3, 0.1), (0.7, 0.9), color=ACCENT)]))
    return overlay("noMoneyHard", "not_enough_gems", *variants, kind="UINoMoneyHard")


def money_buttons():
    def slot(name, right, children, key=None):
        return button(name, key, (1, 1), (1, 1), (-right - 300, -130), (-right, -30), children=children)
    return screen("moneyButtons", "UIMoneyButtons", [
        slot("btnEnergy", 790, [value("value", (0.3, 0.45), (0.95, 1)), value("timer", (0.3, 0), (0.95, 0.45), 28)]),
        slot("btnSoft", 470, [value("value", (0.3, 0), (0.95, 1)),
                              node("coins", [rect((0, 0), (0.3, 1)), {"type": "ParticleSystem"}])]),
        slot("btnHard", 150, [value("value", (0.3, 0), (0.95, 1))]),
        button("btnSettings", None, (1, 1), (1, 1), (-130, -130), (-30, -30), children=[
            node("icon", [rect((0.15, 0.15), (0.85, 0.85)), {"type": "Image", "sprite": "gear", "raycastTarget": False}])]),
    ], background=False)


def player_level():
    return screen("playerLevel", "UIPlayerLevel", [
        node("badge", [rect((0, 1), (0, 1), (30, -130), (530, -30)), {"type": "Image", "sprite": "badge", "color": PANEL,
                                                                     "raycastTarget": False}], [
            node("level", [rect((0, 0), (0.25, 1)), {"type": "Text", "text": "", "fontSize": 44}]),
            node("name", [rect((0.27, 0.5), (1, 1)), {"type": "InputField", "characterLimit": 24},
                          {"type": "Text", "text": "", "fontSize": 32}]),
            node("expBar", [rect((0.27, 0.1), (0.98, 0.4)), {"type": "Image", "sprite": "bar", "color": ACCENT,
                                                             "fillAmount": 0, "raycastTarget": False}]),
            value("exp", (0.27, 0.1), (0.98, 0.4), 24),
        ]),
    ], background=False, extra={"instaShow": True})


def back():
    return screen("back", "UIBack", [
        button("btnBack", "back", (0, 1), (0, 1), (30, -130), (230, -30)),
    ], background=False, extra={"instaShow": True})


def input_tutorial():
    steps = [("step1", "tutorial_move"), ("step2", "tutorial_fire"), ("step3", "tutorial_kill")]
    return screen("inputTutorial", "UIInputTutorial", [
        node(name, [rect((0.25, 0.62), (0.75, 0.74)), {"type": "CanvasGroup", "alpha": 0}],
             [label("text", key, size=52, color=ACCENT)]) for name, key in steps
    ], background=False)


# ---- the results after a match and the mode chooser -------------------------------------------


BOX = ((0.08, 0.16), (0.92, 0.76))  # the results panel's box on the screen


def inbox(amin, amax):
    """A rectangle given in the box's fractions, in the screen's (the box is decoration only)."""
    (x0, y0), (x1, y1) = BOX
    fx = lambda v: x0 + v * (x1 - x0)  # noqa: E731
    fy = lambda v: y0 + v * (y1 - y0)  # noqa: E731
    return (fx(amin[0]), fy(amin[1])), (fx(amax[0]), fy(amax[1]))


def stat_rows(rows):
    """Label and value pairs down the left half of a results panel."""
    kids = []
    for i, (name, key) in enumerate(rows):
        y = 0.8 - i * 0.15
        kids.append(label(name + "Label", key, *inbox((0.04, y), (0.3, y + 0.13)), size=34))
        kids.append(value(name, *inbox((0.3, y), (0.48, y + 0.13)), 36))
    return kids


def payout():
    """The plain amounts and the multiplied ones, down the right half of a results panel."""
    def amount(name, sprite, y):
        return [node(name + "Icon", [rect(*inbox((0.52, y + 0.01), (0.58, y + 0.11))),
                                     {"type": "Image", "sprite": sprite, "raycastTarget": False}]),
                value(name, *inbox((0.6, y), (0.96, y + 0.12)), 40)]
    return [
        label("rewardLabel", "reward", *inbox((0.52, 0.82), (0.96, 0.94)), size=40, color=ACCENT),
        *amount("soft", "coin", 0.68), *amount("exp", "exp", 0.54),
        label("adsLabel", "with_ad", *inbox((0.52, 0.38), (0.96, 0.5)), size=36, color=ACCENT),
        *amount("softAds", "coin", 0.24), *amount("expAds", "exp", 0.1),
    ]


def rewards_buttons(results):
    """The ways out below the panel; the multiplier's label is written by the screen."""
    ads = button("btnAds", None, (0.52, 0.03), (0.74, 0.13), color=ACCENT,
                 children=[node("label", [rect((0, 0), (1, 1)), {"type": "Text", "text": "", "fontSize": 36}])])
    kids = [button("btnHome", "home", (0.06, 0.03), (0.26, 0.13)),
            button("btnRestart", "restart", (0.28, 0.03), (0.48, 0.13)), ads]
    if results:
        kids.append(button("btnResults", "results", (0.78, 0.03), (0.94, 0.13)))
    return kids


def rewards_screen(name, kind, rows, *, results, extra_panel=(), extra=()):
    panel = node("panel", [rect((0, 0), (1, 1))], [
        node("box", [rect(*BOX), {"type": "Image", "sprite": "panel", "color": PANEL, "raycastTarget": False}]),
        *stat_rows(rows), *payout(), *extra_panel, *rewards_buttons(results), *extra])
    return screen(name, kind, [title("results"), panel])


def game_rewards_io():
    return rewards_screen("gameRewardsIO", "UIGameRewardsIO",
                          [("time", "time"), ("kills", "kills"), ("level", "match_level"),
                           ("weaponBonus", "weapon_bonus"), ("skinsBonus", "skins_bonus")], results=True)


def game_rewards_br():
    return rewards_screen("gameRewardsBR", "UIGameRewardsBR",
                          [("place", "place"), ("kills", "kills"), ("name", "player_name")], results=True)


def game_rewards_arena():
    return rewards_screen("gameRewardsArena", "UIGameRewardsArena",
                          [("time", "time"), ("kills", "kills"), ("level", "match_level"), ("goldBonus", "gold_bonus")],
                          results=False,
                          extra=[
                              label("victory", "victory", (0.3, 0.88), (0.7, 0.97), size=64, color=ACCENT),
                              button("btnNewWorld", "new_world", (0.78, 0.03), (0.96, 0.13), color=ACCENT),
                              node("energyPrice", [rect((0.28, 0.14), (0.48, 0.2)),
                                                   {"type": "Text", "text": "", "fontSize": 30}]),
                          ])


def game_results():
    header = node("header", [rect((0.05, 0.7), (0.95, 0.78))], [
        label("kills", "kills", (0.62, 0), (0.8, 1), size=30), label("deaths", "deaths", (0.82, 0), (1, 1), size=30)])
    rows = []
    for i in range(10):
        y = 0.9 - i * 0.1
        rows.append(node("row%d" % i, [rect((0, y), (1, y + 0.1))], [
            node("highlight", [rect((0, 0), (1, 1)), {"type": "Image", "color": [1, 0.72, 0.1, 0.25],
                                                      "raycastTarget": False}]),
            node("portrait", [rect((0, 0.05), (0.1, 0.95)), {"type": "Image", "sprite": "skin", "raycastTarget": False}]),
            node("name", [rect((0.12, 0), (0.6, 1)), {"type": "Text", "text": "", "fontSize": 28}]),
            value("kills", (0.62, 0), (0.8, 1), 28), value("deaths", (0.82, 0), (1, 1), 28)]))
    return overlay("gameResults", "results", header,
                   node("rows", [rect((0.05, 0.22), (0.95, 0.7))], rows),
                   button("btnNext", "next", (0.35, 0.04), (0.65, 0.18), color=ACCENT),
                   kind="UIGameResults", closable=False)


def level_up():
    slots = []
    for i in range(3):
        x = 0.02 + i * 0.33
        slots.append(node("slot%d" % i, [rect((x, 0), (x + 0.3, 1))], [
            node("icon", [rect((0.25, 0.35), (0.75, 1)), {"type": "Image", "sprite": "skin", "raycastTarget": False}]),
            node("level", [rect((0, 0), (1, 0.33)), {"type": "Text", "text": "", "fontSize": 28}]),
            node("check", [rect((0.7, 0.7), (0.95, 1)), {"type": "Image", "sprite": "check", "color": ACCENT,
                                                         "raycastTarget": False}], active=False)]))
    return overlay("exp", "experience",
                   node("level", [rect((0.1, 0.66), (0.9, 0.77)), {"type": "Text", "text": "", "fontSize": 44}]),
                   node("bar", [rect((0.1, 0.54), (0.9, 0.63)), {"type": "Image", "sprite": "bar", "color": ACCENT,
                                                                 "fillAmount": 0, "raycastTarget": False}]),
                   node("expText", [rect((0.1, 0.54), (0.9, 0.63)), {"type": "Text", "text": "", "fontSize": 32}]),
                   node("rewards", [rect((0.08, 0.24), (0.92, 0.5))], slots),
                   button("btnOk", "ok", (0.35, 0.05), (0.65, 0.19), color=ACCENT),
                   kind="UILevelUp", closable=False)


def game_modes():
    lock = node("lock", [rect((0, 0), (1, 0.34)), {"type": "Image", "color": DIM, "raycastTarget": False}], [
        node("text", [rect((0, 0), (1, 1)), {"type": "Text", "text": "", "fontSize": 28}])])
    toggle = node("onlineToggle", [rect((0.4, 0.26), (0.6, 0.36)), {"type": "Image", "sprite": "toggle", "color": PANEL},
                                   {"type": "Toggle"}], [
        label("offline", "offline", (0, 0), (0.45, 1), size=30),
        node("on", [rect((0.45, 0.2), (0.55, 0.8)), {"type": "Image", "color": ACCENT, "raycastTarget": False}],
             active=False),
        label("online", "online", (0.55, 0), (1, 1), size=30)])
    return screen("gameModes", "UIGameModes", [
        title("game_modes"),
        button("btnIO", "game_mode_io", (0.06, 0.45), (0.26, 0.62), color=ACCENT),
        button("btnBattleRoyale", "game_mode_battle_royale", (0.29, 0.45), (0.49, 0.62), color=ACCENT, children=[lock]),
        button("btnCampaign", "campaign", (0.52, 0.45), (0.72, 0.62)),
        button("btnBossFight", "boss_fight", (0.75, 0.45), (0.95, 0.62)),
        toggle, home()])


def boss_fight_menu():
    return screen("bossFightMenu", "UIBossFightMenu", [
        title("boss_fight"), button("btnPlay", "play", (0.38, 0.4), (0.62, 0.55), color=ACCENT), home()])


def preload():
    ui_children = [
        screen("loader", "UIBase", [label("text", "loading", (0.3, 0.45), (0.7, 0.55), size=56)],
               extra={"instaShow": True}),
        battle(),
        lobby_area.lobby(),
        shop.bank(),
        boards.leaderboards(),
        progress.quests(),
        equip.skins(),
        progress.game_worlds(),
        equip.equip(),
        game_rewards_arena(),
        game_rewards_io(),
        game_rewards_br(),
        state_page("player", "profile", ["Player"]),
        state_page("disconnected", "disconnected", ["Disconnected"]),
        screen("connecting", "UIStateScreen", [label("text", "connecting", (0.3, 0.45), (0.7, 0.55), size=56)],
               states=["ConnectingToGame"]),
        game_modes(),
        state_page("weapons", "weapons", ["Weapons"]),
        state_page("info", "info", ["Info"], label("text", "info_text", (0.15, 0.4), (0.85, 0.6), size=44)),
        boss_fight_menu(),
        input_tutorial(),
        overlay("nextArenaAlert", "next_arena", closable=False),
        choose_perk(),
        progress.trophy_road(),
        progress.miner(),
        progress.achievements(),
        lobby_area.daily_bonus(),
        overlay("vip", "vip"),
        shop.general_offer(),
        equip.equip_item(),
        equip.equip_upgrade(),
        equip.skin_info(),
        overlay("perkInfo", None,
                node("level", [rect((0.1, 0.68), (0.9, 0.76)), {"type": "Text", "text": "", "fontSize": 36}]),
                node("bg", [rect((0.4, 0.46), (0.6, 0.66)), {"type": "Image", "sprite": "perk_bg", "raycastTarget": False}]),
                node("icon", [rect((0.42, 0.48), (0.58, 0.64)), {"type": "Image", "sprite": "perk", "raycastTarget": False}]),
                node("description", [rect((0.08, 0.24), (0.92, 0.44)), {"type": "Text", "text": "", "fontSize": 34}]),
                kind="UIPerkInfo"),
        game_results(),
        level_up(),
        shop.open_case(),
        look.reward_popup(),
        life_for_ads(),
        confirm_game_bonus_ads(),
        ads_loading(),
        screen("levelProgressEffect", "UIBase", [
            node("sparks", [rect((0, 0), (0.01, 0.01)), {"type": "ParticleSystem"}])], background=False),
        game_menu(),
        equip.settings(),  # above the pause menu, which opens it
        money_buttons(),
        player_level(),
        back(),
        no_money(),
        no_money_hard(),
        progress.no_energy(),
        equip.rate_us(),
        confirm(),
        quit_popup(),
        overlay("gdpr", "privacy"),
    ]
    return {"objects": [
        node("UI", [{"type": "Canvas"}, rect((0, 0), (1, 1)), {"type": "UICore"}, {"type": "EquipTutorial"}],
             ui_children),
        {"name": "CoreChecker", "components": [{"type": "CoreChecker"}]},
    ]}


# ---- output ----------------------------------------------------------------------------------


def read_texts():
    rows = {}
    sources = [("texts.py", UI_TEXTS)] + [(m + ".py", importlib.import_module(m).TEXTS) for m in AREA_MODULES]
    for source, table in sources:
        for line in table.strip().splitlines():
            cells = [c.strip() for c in line.split("|")]
            key, texts = cells[0], cells[1:]
            if len(texts) != LANGUAGE_COUNT or not all(texts) or key in rows:
                raise SystemExit(f"{source}: row '{key}' needs {LANGUAGE_COUNT} texts and a key of its own")
            rows[key] = texts
    return rows


def merged_table(rows):
    """The text table with the interface's rows in place (updated where they are, new ones at the end)."""
    with open(TABLE_PATH, encoding="utf-8") as f:
        lines = f.read().splitlines()
    out, seen = [], set()
    for line in lines:
        key = line.split("\t", 1)[0]
        if key in rows:
            out.append("\t".join([key] + rows[key]))
            seen.add(key)
        else:
            out.append(line)
    out += ["\t".join([k] + rows[k]) for k in rows if k not in seen]
    return "\n".join(out) + "\n"


def dump_node(o, depth):
    """One object a line (its components compact), its children indented below it."""
    pad = "  " * depth
    head = {k: v for k, v in o.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False)
    if "children" not in o:
        return pad + text
    kids = ",\n".join(dump_node(c, depth + 1) for c in o["children"])
    return pad + text[:-1] + ', "children": [\n' + kids + "\n" + pad + "]}"


def used_keys(o, keys):
    for c in o.get("components", []):
        if c.get("type") == "TranslateByKey":
            keys.add(c["key"])
    for child in o.get("children", []):
        used_keys(child, keys)


def main():
    rows = read_texts()
    scene = preload()
    with open(TABLE_PATH, encoding="utf-8") as f:
        known = {line.split("\t", 1)[0] for line in f.read().splitlines()} | set(rows)
    keys = set()
    for o in scene["objects"]:
        used_keys(o, keys)
    missing = sorted(keys - known)
    if missing:
        raise SystemExit("keys without a row in the table: " + ", ".join(missing))
    table = merged_table(rows)
    layout = '{"objects": [\n' + ",\n".join(dump_node(o, 1) for o in scene["objects"]) + "\n]}\n"
    if "--check" in sys.argv[1:]:
        # CI: the shipped layout and the interface's rows must be what the sources make.
        for path, text in ((SCENE_PATH, layout), (TABLE_PATH, table)):
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    raise SystemExit(f"{path} differs from what tools/ui/generate.py makes: run it and commit the result")
        print("ui: the layout and the interface's text rows match their sources")
        return
    with open(TABLE_PATH, "w", encoding="utf-8") as f:
        f.write(table)
    with open(SCENE_PATH, "w", encoding="utf-8") as f:
        f.write(layout)


if __name__ == "__main__":
    main()
