"""The building blocks of the interface layout: rectangles by anchors, texts by key, buttons, screens,
pages and popups. The layout's screens (generate.py and the area modules beside it) are made of these.
"""

PANEL = [0.16, 0.18, 0.26, 0.96]
DIM = [0.0, 0.0, 0.0, 0.6]
ACCENT = [1.0, 0.72, 0.1, 1.0]
BUTTON = [0.25, 0.55, 0.95, 1.0]

# ---- building blocks -------------------------------------------------------------------------


def rect(amin, amax, omin=(0, 0), omax=(0, 0)):
    amin, amax = [round(v, 4) for v in amin], [round(v, 4) for v in amax]
    omin, omax = [round(v, 4) for v in omin], [round(v, 4) for v in omax]
    r = {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax}
    if tuple(omin) != (0, 0):
        r["offsetMin"] = list(omin)
    if tuple(omax) != (0, 0):
        r["offsetMax"] = list(omax)
    return r


def node(name, components, children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def label(name, key, amin=(0, 0), amax=(1, 1), size=40, color=None):
    comps = [rect(amin, amax), {"type": "Text", "text": "", "fontSize": size}, {"type": "TranslateByKey", "key": key}]
    if color:
        comps[1]["color"] = color
    return node(name, comps)


def value(name, amin=(0, 0), amax=(1, 1), size=40):
    return node(name, [rect(amin, amax), {"type": "Text", "text": "0", "fontSize": size}])


def button(name, key, amin, amax, omin=(0, 0), omax=(0, 0), *, state=None, show=None, back=False, close=False,
           color=BUTTON, children=(), extra=()):
    comps = [rect(amin, amax, omin, omax), {"type": "Image", "sprite": "button", "color": color}, {"type": "Button"}]
    if state or show or back:
        sb = {"type": "UIStateButton"}
        if state:
            sb["state"] = state
        if show:
            sb["show"] = show
        if back:
            sb["back"] = True
        comps.append(sb)
    if close:
        comps.append({"type": "CloseButton"})
    comps.extend(extra)
    kids = [label("label", key, size=36)] if key else []
    kids.extend(children)
    return node(name, comps, kids)


def screen(name, kind, children, *, anim=None, background=True, states=None, except_arena=False, extra=None):
    comp = {"type": kind}
    if anim:
        comp["animType"] = anim
    if states:
        comp["states"] = states
    if except_arena:
        comp["exceptArena"] = True
    if extra:
        comp.update(extra)
    comps = [comp, rect((0, 0), (1, 1)), {"type": "CanvasGroup"}]
    if background:
        comps.append({"type": "Image", "sprite": "background", "color": PANEL})
    return node(name, comps, children)


def match_start(mode):
    """The button starts a match of `mode` (UIMatchButton)."""
    return {"type": "UIMatchButton", "mode": mode}


def title(key):
    return label("title", key, (0.3, 0.78), (0.7, 0.86), size=56, color=ACCENT)


def home():
    return button("btnHome", "home", (0.4, 0.04), (0.6, 0.13), state="Lobby")


def page(name, key, *buttons, kind="UIBase"):
    """A main screen that later work fills: its title, its buttons and the way home."""
    return screen(name, kind, [title(key), *buttons, home()])


def state_page(name, key, states, *buttons, except_arena=False):
    return screen(name, "UIStateScreen", [title(key), *buttons, home()], states=states, except_arena=except_arena)


def overlay(name, key, *children, kind="UIBase", closable=True, extra=None):
    """A popup over the current state: a dim, modal background and a centred panel."""
    if key:
        heading = label("title", key, (0.1, 0.78), (0.9, 0.94), size=52, color=ACCENT)
    else:  # the screen writes its own title
        heading = node("title", [rect((0.1, 0.78), (0.9, 0.94)), {"type": "Text", "text": "", "fontSize": 52,
                                                                  "color": ACCENT}])
    panel_kids = [heading, *children]
    if closable:
        panel_kids.append(button("btnClose", "close", (0.35, 0.06), (0.65, 0.2), close=True))
    return screen(name, kind, [
        node("dim", [rect((0, 0), (1, 1)), {"type": "Image", "color": DIM}]),
        node("panel", [rect((0.22, 0.2), (0.78, 0.8)), {"type": "Image", "sprite": "panel", "color": PANEL}],
             panel_kids),
    ], anim="Popup", background=False, extra=extra)
