#!/usr/bin/env python3
"""Writes the menus' content: content/scenes/start.json (the start screen,
settings, rate-us, error, coming-soon, the level screen with its choice
buttons, progress bar and star counter, game over, revive, the continue screen
with the win dance, the level select, the curtain and shadow, and the gift
unboxing overlay), the loading screen block of content/scenes/main.json, the
screen references, the unboxing timelines and the gear and book sprites.
The level flow's screens reuse the look authored for them in
content/scenes/story_flow.json (choice buttons, game over, revive, dimming) and
content/scenes/stars_demo.json (continue screen, level select, star counter).
Run from anywhere; the output is committed:  python3 tools/menu-scenes/make_menu_scenes.py
"""
import json
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

INK = "#2B2340"
CREAM = "#FFF4E0"
CORAL = "#FF7A59"
BLUE = "#3A86FF"
WHITE = "#FFFFFF"
ROUNDED = "sprites/ui/rounded.png"
BORDER = {"left": 24, "bottom": 24, "right": 24, "top": 24}


def rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0), pivot=None):
    f = {"m_anchorMin": list(amin), "m_anchorMax": list(amax), "m_anchoredPosition": list(pos), "m_sizeDelta": list(size)}
    if pivot:
        f["m_pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def image(color=WHITE, sprite=None, sliced=False, raycast=False, extra=None, cid=None):
    f = {"m_color": color, "m_raycastTarget": raycast}
    if sprite:
        f["m_sprite"] = sprite
    if sliced:
        f["m_type"] = "Sliced"
        f["m_border"] = BORDER
    if extra:
        f.update(extra)
    c = {"type": "Image", "fields": f}
    if cid:
        c["id"] = cid
    return c


def text(value, size=32, color=INK, bold=False, align="MiddleCenter", cid=None):
    f = {"m_text": value, "m_fontSize": size, "m_alignment": align, "m_color": color, "m_raycastTarget": False}
    if bold:
        f["m_fontStyle"] = "Bold"
    c = {"type": "Text", "fields": f}
    if cid:
        c["id"] = cid
    return c


def obj(oid, components, children=None, name=None, active=True):
    o = {"id": oid, "name": name or oid.split("_")[-1], "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def button(oid, amin, amax, label, on_click, color=CORAL, label_color=WHITE, size=34, name=None, interactable=True,
           pos=(0, 0), rsize=(0, 0), bid=None, label_id=None):
    b = {"type": "Button", "fields": {"m_onClick": on_click, "m_interactable": interactable}}
    if bid:
        b["id"] = bid
    return obj(oid, [rect(amin, amax, pos, rsize), image(color, ROUNDED, True, True), b],
               [obj(oid + "_label", [rect(), text(label, size, label_color, True, cid=label_id)], name="Label")], name=name)


def call(target, method, argument=None):
    e = {"target": target, "method": method}
    if argument is not None:
        e["argument"] = argument
    return [e]


def canvas(oid, order, children, match=0.5):
    return obj(oid, [rect(), {"type": "Canvas", "fields": {"m_sortingOrder": order}},
                     {"type": "CanvasScaler", "fields": {"m_referenceResolution": [540, 960], "m_matchWidthOrHeight": match}}],
               children)


def screen(oid, sid, children, push="Simultaneous", pop="Simultaneous", color=CREAM, events=None, back=None, cid=None):
    fields = {"m_id": sid, "m_pushTransition": push, "m_popTransition": pop, "m_showDuration": 0.25, "m_hideDuration": 0.25}
    if events:
        fields.update(events)
    if back:
        fields["m_backButton"] = back
    behaviour = {"type": "UIScreenBehaviour", "fields": fields}
    if cid:
        behaviour["id"] = cid
    return obj(oid, [rect(), {"type": "CanvasGroup"}, behaviour, image(color, raycast=True)], children)


def popup(oid, sid, title, body_children, height=0.4, back=None, events=None, extra_components=None, cid=None):
    """A card over a dimmed screen, shown on top of the one below."""
    lo, hi = 0.5 - height / 2, 0.5 + height / 2
    card = obj(oid + "_Card", [rect((0.08, lo), (0.92, hi)), image(WHITE, ROUNDED, True, True)],
               [obj(oid + "_Title", [rect((0, 0.8), (1, 0.97)), text(title, 40, INK, True)], name="Title")] + body_children,
               name="Card")
    s = screen(oid, sid, [card], push="OnlyShow", pop="OnlyHide", color="#2B234099", back=back, events=events, cid=cid)
    if extra_components:
        s["components"] += extra_components
    return s


def tab(oid, amin, amax, tab_id, pos=(0, 0), size=(0, 0)):
    return obj(oid, [rect(amin, amax, pos, size, (0.5, 0.5)), image(WHITE, ROUNDED, True, True, cid=oid + "_bg"), {"type": "Button", "id": oid + "_button"},
                     {"type": "StartScreenTab", "id": tab_id,
                      "fields": {"m_button": oid + "_button", "m_background": oid + "_bg", "m_icon": oid + "_icon",
                                 "m_label": oid + "_text"}}],
               [obj(oid + "_Icon", [rect((0.06, 0.2), (0.06, 0.8), (34, 0), (56, 0), (0.5, 0.5)),
                                    image("#FFB000", "sprites/star.png", cid=oid + "_icon", extra={"m_preserveAspect": True})], name="Icon"),
                obj(oid + "_Label", [rect((0.34, 0), (1, 1)), text("", 30, INK, True, "MiddleLeft", cid=oid + "_text")], name="Label")])


def toggle(oid, amin, amax, label, on_change):
    return obj(oid, [rect(amin, amax), image("#F4EBD9", ROUNDED, True, True),
                     {"type": "Toggle", "id": oid + "_toggle",
                      "fields": {"m_isOn": True, "m_graphic": oid + "_Check", "m_onValueChanged": on_change}}],
               [obj(oid + "_Label", [rect((0.06, 0), (0.7, 1)), text(label, 32, INK, True, "MiddleLeft")], name="Label"),
                obj(oid + "_Box", [rect((1, 0.5), (1, 0.5), (-52, 0), (60, 60), (0.5, 0.5)), image(WHITE, ROUNDED, True)],
                    [obj(oid + "_Check", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (48, 48), (0.5, 0.5)),
                                          image(BLUE, "sprites/ui/check.png")], name="Check")], name="Box")])


# --- the start screen -----------------------------------------------------------
STYLE_LEVELS = {"m_normalBackground": ROUNDED, "m_pressedBackground": ROUNDED, "m_icon": "sprites/star.png", "m_label": "Levels"}
STYLE_ALBUM = {"m_normalBackground": ROUNDED, "m_pressedBackground": ROUNDED, "m_icon": "sprites/ui/book.png", "m_label": "Album"}

gift = obj("Start_Gift", [rect((0.5, 0.39), (0.5, 0.39), (0, 0), (170, 180), (0.5, 0)),
                          {"type": "GiftButtonController", "id": "giftButton",
                           "fields": {"m_button": "giftTap", "m_root": "Start_Gift", "m_transition": "unboxing",
                                      "m_transitionOrigin": "Start_GiftBox", "m_animation": "giftAnimation"}}],
           [obj("Start_GiftBox", [rect((0.5, 0), (0.5, 0), (0, 44), (150, 136), (0.5, 0)),
                                  {"type": "SkeletonGraphic", "id": "giftSkeleton",
                                   "fields": {"m_skeletonData": "skeletons/giftbox/skeleton.json", "m_startingAnimation": "idle",
                                              "m_scale": 52, "m_raycastTarget": True}},
                                  {"type": "Button", "id": "giftTap"},
                                  {"type": "GiftAnimation", "id": "giftAnimation",
                                   "fields": {"m_animation": "giftSkeleton", "m_endpointIK": "Start_GiftIK",
                                              "m_endpointPosition": "Start_GiftIKEnd"}}],
                [obj("Start_GiftIK", [rect((0.5, 0), (0.5, 0), (72, 22), (10, 10))], name="IK"),
                 obj("Start_GiftIKEnd", [rect((0.5, 0), (0.5, 0), (60, 240), (10, 10))], name="IKEnd")], name="Box"),
            obj("Start_GiftTime", [rect((0, 0), (1, 0), (0, 20), (0, 40)), text("", 28, INK, True, cid="giftCountdownText"),
                                   {"type": "GiftCountdown", "fields": {"m_text": "giftCountdownText"}}], name="Countdown")],
           name="Gift")

start_screen = screen("Start", "Start", [
    obj("Start_Sky", [rect((0, 0.45), (1, 1)), image("#FFE3B3")], name="Sky"),
    obj("Start_Hills", [rect((0, 0.22), (1, 0.5)), image("#F7CF94", "sprites/hills_far.png")], name="Hills"),
    obj("Start_Header", [rect((0.15, 0.9), (0.85, 0.97)), text("", 44, INK, True, cid="startHeader")], name="Header"),
    button("Start_Settings", (1, 1), (1, 1), "", call("startController", "ShowSettings"), color=WHITE, name="Settings",
           pos=(-52, -52), rsize=(76, 76)),
    obj("Start_Logo", [rect((0.5, 0.63), (0.5, 0.63), (0, 0), (400, 260), (0.5, 0)),
                       {"type": "SkeletonGraphic", "fields": {"m_skeletonData": "skeletons/logo/skeleton.json",
                                                               "m_startingAnimation": "Idle", "m_scale": 66}}], name="Logo"),
    gift,
    obj("Start_Play", [rect((0.5, 0.32), (0.5, 0.32), (0, 0), (390, 96), (0.5, 0.5)), image(CORAL, ROUNDED, True, True),
                       {"type": "Button", "fields": {"m_onClick": call("startController", "StartLevel")}}],
        [obj("Start_PlayLabel", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (380, 90), (0.5, 0.5)),
                                 text("PLAY", 56, WHITE, True)], name="Label")], name="Play"),
    # Phone-proportioned at any window shape: fixed sizes about the centre, not stretched by the width.
    tab("Start_LeftTab", (0.5, 0.13), (0.5, 0.13), "leftTab", pos=(-116, 0), size=(216, 92)),
    tab("Start_RightTab", (0.5, 0.13), (0.5, 0.13), "rightTab", pos=(116, 0), size=(216, 92)),
    obj("Start_Badge", [rect((0.5, 0.13), (0.5, 0.13), (214, 36), (44, 44), (0.5, 0.5)), image("#E63946", "sprites/circle.png")],
        [obj("Start_BadgeMark", [rect(), text("!", 28, WHITE, True)], name="Mark")], name="NewPagesBadge"),
], events={"m_beforeShow": call("startController", "OnBeforeShow") + call("giftButton", "OnBeforeShow"),
           "m_afterShow": call("startController", "StartButtonAnimation")})
start_screen["components"].append({"type": "StartUIController", "id": "startController", "fields": {
    "m_levelScreen": "screens/level.json",
    "m_levelSelectScreen": "screens/level_select.json",
    "m_settingsScreen": "screens/settings.json",
    "m_albumScreen": "screens/album.json",
    "m_canvasGroup": "Start", "m_startLabel": "Start_PlayLabel", "m_header": "startHeader", "m_newPagesBadge": "Start_Badge",
    "m_leftTab": "leftTab", "m_rightTab": "rightTab", "m_levelSelectStyle": STYLE_LEVELS, "m_albumStyle": STYLE_ALBUM}})
# The settings button's icon: a gear (drawn below).
next(c for c in start_screen["children"] if c["id"] == "Start_Settings")["children"].append(
    obj("Start_SettingsIcon", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (52, 52), (0.5, 0.5)), image(INK, "sprites/ui/gear.png")], name="Icon"))

settings = popup("Settings", "Settings", "Settings", [
    toggle("Settings_Music", (0.08, 0.56), (0.92, 0.72), "Music", call("settingsController", "SetMusic")),
    toggle("Settings_Vibration", (0.08, 0.37), (0.92, 0.53), "Vibration", call("settingsController", "SetVibro")),
    button("Settings_Revoke", (0.08, 0.2), (0.92, 0.31), "Revoke consent", call("settingsController", "RevokeGDPR"),
           color="#F4EBD9", label_color=INK, size=26, name="Revoke"),
    button("Settings_Close", (0.25, 0.04), (0.75, 0.16), "Close", call("back_Settings", "Back"), name="Close", bid="settingsClose"),
], height=0.46, back="settingsClose", events={"m_beforeShow": call("settingsController", "BeforeShow")},
    extra_components=[{"type": "SettingsUIController", "id": "settingsController",
                       "fields": {"m_vibroToggle": "Settings_Vibration_toggle", "m_musicToggle": "Settings_Music_toggle",
                                  "m_revokeGDPR": "Settings_Revoke"}},
                      {"type": "BackToPreviousScreen", "id": "back_Settings"}])

stars = [obj(f"RateUs_Star{i}", [rect((0.18 + i * 0.16, 0.44), (0.18 + i * 0.16, 0.44), (0, 0), (76, 76), (0.5, 0.5)),
                                  image("#FFCA3A", "sprites/ui/ring.png", raycast=True, cid=f"rateStar{i}"),
                                  {"type": "Button", "fields": {"m_onClick": call("rateController", "OnStarClicked", i + 1)}}],
             name=f"Star{i + 1}") for i in range(5)]
rate = popup("RateUs", "RateUs", "Enjoying it?", [
    obj("RateUs_Text", [rect((0.06, 0.58), (0.94, 0.78)), text("Tap a star to rate the game", 28, "#6B6580")], name="Text"),
] + stars + [
    button("RateUs_Submit", (0.08, 0.06), (0.48, 0.22), "Rate", call("rateController", "OnSubmitClicked"), name="Submit",
           interactable=False, bid="rateSubmit"),
    button("RateUs_Exit", (0.52, 0.06), (0.92, 0.22), "Not now", call("back_RateUs", "Back"), color="#F4EBD9", label_color=INK,
           name="Exit", bid="rateExit"),
], height=0.4, back="rateExit",
    # The popup controller resolves the request once the screen has hidden: the level's win waits for it.
    events={"m_beforeShow": call("rateController", "OnBeforeShow"), "m_beforeHide": call("rateController", "OnBeforeHide"),
            "m_onRequest": call("ratePopup", "OnRequest"), "m_afterHide": call("ratePopup", "AfterHide")},
    extra_components=[{"type": "RateUsUIController", "id": "rateController",
                       "fields": {"m_stars": [f"rateStar{i}" for i in range(5)], "m_submitButton": "rateSubmit",
                                  "m_exitButton": "rateExit", "m_activeSprite": "sprites/star.png",
                                  "m_inactiveSprite": "sprites/ui/ring.png"}},
                      {"type": "BackToPreviousScreen", "id": "back_RateUs"}, {"type": "PopupUIController", "id": "ratePopup"}])


def message(oid, sid, title, body):
    return popup(oid, sid, title, [
        obj(oid + "_Text", [rect((0.08, 0.38), (0.92, 0.76)), text(body, 30, "#6B6580")], name="Text"),
        button(oid + "_Ok", (0.25, 0.08), (0.75, 0.28), "OK", call("back_" + oid, "Back"), name="Ok", bid=oid + "_okButton"),
    ], height=0.32, back=oid + "_okButton", extra_components=[{"type": "BackToPreviousScreen", "id": "back_" + oid}])


# --- the level flow ---------------------------------------------------------------
def load_scene(name):
    return json.loads((CONTENT / "scenes" / name).read_text())


def find(objects, oid):
    for o in objects:
        if o.get("id") == oid:
            return o
        found = find(o.get("children", []), oid)
        if found:
            return found
    return None


def copied(objects, oid):
    found = find(objects, oid)
    if found is None:
        raise KeyError(f"{oid} is not in the source scene")
    return json.loads(json.dumps(found))


story_flow = load_scene("story_flow.json")["objects"]
stars_demo = load_scene("stars_demo.json")["objects"]

choice_row = copied(story_flow, "ChoiceRow")
choice_row["name"] = "ChoiceRow"


def with_one_time_special(node):
    """A special option bought once shows as a special one: give every outcome
    style list that lacks it a copy of its Special style."""
    if isinstance(node, dict):
        styles = node.get("m_outcomeStyles")
        if isinstance(styles, list) and not any(st.get("m_type") == "OneTimeSpecial" for st in styles):
            special = next((st for st in styles if st.get("m_type") == "Special"), None)
            if special is not None:
                styles.append(dict(special, m_type="OneTimeSpecial"))
        for value in node.values():
            with_one_time_special(value)
    elif isinstance(node, list):
        for value in node:
            with_one_time_special(value)


with_one_time_special(choice_row)

# The strip of choice outcomes between this level's number and the next.
OUTCOMES = [{"m_type": "Good", "m_progressColor": "#4CD07A"}, {"m_type": "Bad", "m_progressColor": "#E8505B"},
            {"m_type": "Special", "m_progressColor": "#FFC93C"}, {"m_type": "OneTimeSpecial", "m_progressColor": "#FFC93C"}]
ICONS = 6
CENTRE = ((0.5, 0.5), (0.5, 0.5))
bar_icons = []
for i in range(ICONS):
    bar_icons.append(obj(f"Level_BarIcon{i}", [rect(*CENTRE, size=(30, 30), pivot=(0.5, 0.5)),
                                               image("#FFFFFF", "sprites/circle.png", cid=f"barIcon{i}")],
                         name=f"Icon{i + 1}", active=False))
    if i < ICONS - 1:
        bar_icons.append(obj(f"Level_BarSep{i}", [rect(*CENTRE, size=(14, 6), pivot=(0.5, 0.5)), image("#FFFFFFAA", cid=f"barSep{i}")],
                             name=f"Separator{i + 1}", active=False))
# The bar places the outline 8 units around the icon row and the numbers 22 units beyond its lower-left and
# upper-right corners; the numbers' pivots turn those corners into their inner edges.
progress_bar = obj("Level_Progress", [rect((0.5, 1), (0.5, 1), (0, -62), (0, 0), (0.5, 0.5)), {"type": "CanvasGroup", "id": "barBody"},
                                      {"type": "ProgressBarUI", "fields": {
                                          "m_config": OUTCOMES, "m_clearStyle": {"m_type": "Good", "m_progressColor": "#FFFFFF66"},
                                          "m_body": "barBody", "m_content": "Level_BarContent", "m_outline": "Level_BarOutline",
                                          "m_levelNumber": "barNumber", "m_nextLevelNumber": "barNext",
                                          "m_pageIcons": [f"barIcon{i}" for i in range(ICONS)],
                                          "m_separators": [f"barSep{i}" for i in range(ICONS - 1)]}}], [
    obj("Level_BarOutline", [rect(*CENTRE, pivot=(0.5, 0.5)), image("#2B234099", ROUNDED, True)], name="Outline"),
    obj("Level_BarContent", [rect(*CENTRE, size=(0, 44), pivot=(0.5, 0.5)),
                             {"type": "HorizontalLayoutGroup", "fields": {"m_spacing": 6, "m_childAlignment": "MiddleCenter",
                                                                          "m_childControlWidth": False, "m_childControlHeight": False}},
                             {"type": "ContentSizeFitter", "fields": {"m_horizontalFit": "PreferredSize"}}], bar_icons, name="Content"),
    obj("Level_BarNumber", [rect(*CENTRE, size=(44, 44), pivot=(1, 0)), text("1", 34, CORAL, True, cid="barNumber")], name="Number"),
    obj("Level_BarNext", [rect(*CENTRE, size=(44, 44), pivot=(0, 1)), text("2", 34, WHITE, True, cid="barNext")], name="Next"),
], name="Progress")

star_counter = copied(stars_demo, "Counter")
star_counter["id"] = "Level_Stars"
star_counter["name"] = "Stars"
star_counter["components"][0]["fields"]["m_anchoredPosition"] = [0, -128]
star_counter["components"][0]["fields"]["m_sizeDelta"] = [200, 70]
for slot, child in enumerate(star_counter["children"]):
    child["components"][0]["fields"]["m_anchoredPosition"] = [(slot - 1) * 60, 0]
    child["components"][0]["fields"]["m_sizeDelta"] = [50, 50]

level_screen = obj("LevelScreen", [rect(), {"type": "CanvasGroup"},
                                   {"type": "LevelScreen", "id": "levelScreen", "fields": {
                                       "m_id": "LevelScreen", "m_showDuration": 0.25, "m_hideDuration": 0.25,
                                       "m_pushTransition": "Simultaneous", "m_popTransition": "Simultaneous",
                                       "m_rateUsScreen": "screens/rate_us.json", "m_backButton": "levelBack"}},
                                   {"type": "StarCounter", "fields": {"m_group": "counterGroup", "m_stars": ["slot0", "slot1", "slot2"],
                                                                      "m_emptyStar": "sprites/ui/star_empty.png",
                                                                      "m_fullStar": "sprites/ui/star_full.png"}},
                                   {"type": "FlyAnimation", "fields": {"m_canvas": "LevelCanvas", "m_collectAnimator": "collectAnimator",
                                                                       "m_flyTime": 0.8,
                                                                       "m_endPositions": ["Counter_slot0", "Counter_slot1", "Counter_slot2"]}}],
                   [progress_bar, star_counter, choice_row,
                    button("Level_Back", (0, 1), (0, 1), "<", call("levelScreen", "LeaveLevel"), color="#FFFFFFCC", label_color=INK,
                           size=40, name="Back", pos=(50, -62), rsize=(72, 72), bid="levelBack")], name="LevelScreen")

game_over = copied(story_flow, "GameOver")
revive = copied(story_flow, "Revive")
dim = copied(story_flow, "Dim")

continue_screen = copied(stars_demo, "Continue")
level_select = copied(stars_demo, "LevelSelect")
for c in level_select["components"]:
    if c["type"] == "UIScreenBehaviour":
        c["fields"]["m_backButton"] = "LevelSelect_Back"
# Title and story name at fixed heights under the top edge, so that a short (landscape) window keeps them.
TOP_ROWS = {"LevelSelect_title": rect((0.05, 1), (0.95, 1), (0, -72), (0, 62), (0.5, 0.5)),
            "LevelSelect_storyEarly": rect((0.05, 1), (0.95, 1), (0, -124), (0, 36), (0.5, 0.5)),
            "LevelSelect_storyLate": rect((0.05, 1), (0.95, 1), (0, -124), (0, 36), (0.5, 0.5)),
            "LevelSelect_scroll": rect((0.04, 0.23), (0.96, 1), (0, -80), (0, -160), (0.5, 0.5))}
for child in level_select["children"]:
    if child["id"] in TOP_ROWS:
        child["components"][0] = TOP_ROWS[child["id"]]
# Unlocking, clearing data, forgetting stars and switching the story are for
# developers: players never see them (DebugOnly switches them off at once).
DEVELOPER_BUTTONS = {"LevelSelect_UnlockAll", "LevelSelect_ClearData", "LevelSelect_LooseStars", "LevelSelect_SwitchStory"}
for child in level_select["children"]:
    if child["id"] in DEVELOPER_BUTTONS:
        child["components"].append({"type": "DebugOnly"})

services = obj("LevelServices", [
    {"type": "WinCaller", "id": "winCaller", "fields": {"m_winScreen": "screens/continue.json"}},
    {"type": "CollectAnimator", "id": "collectAnimator"},
    {"type": "Collector", "id": "collector", "fields": {"m_animator": "collectAnimator"}},
    {"type": "VellPromoManager", "id": "promo"}])

screens = canvas("StartCanvas", 0, [
    obj("RateUsStarter", [{"type": "RateUsStarter", "id": "rateUsStarter", "fields": {"m_rateUsScreen": "screens/rate_us.json"}}]),
    start_screen,
    level_select,
    settings,
    message("Error", "Error", "Oops!", "Something went wrong. Please try again."),
])
# Above the shadow (order 5) that dims the level at a choice, below the curtain (order 50).
level_canvas = canvas("LevelCanvas", 10, [level_screen, game_over, revive, continue_screen, rate,
                                          message("ComingSoon", "ComingSoon", "Coming soon", "New levels are on their way!")])


def curve(*keys):
    return {"m_keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in keys]}


def paper_tracks(duration, size_keys, y_keys, alpha_keys):
    return [
        {"name": "PaperShown", "kind": "Activation", "clips": [{"start": 0, "duration": duration}]},
        {"name": "PaperSize", "kind": "Animation", "component": "RectTransform", "field": "m_sizeDelta",
         "clips": [{"start": 0, "duration": duration, "curves": [curve(*size_keys), curve(*size_keys)]}]},
        {"name": "PaperPlace", "kind": "Animation", "component": "RectTransform", "field": "m_anchoredPosition",
         "clips": [{"start": 0, "duration": duration, "curves": [curve((0, 0), (duration, 0)), curve(*y_keys)]}]},
        {"name": "PaperFade", "kind": "Animation", "component": "CanvasGroup", "field": "m_alpha",
         "clips": [{"start": 0, "duration": duration, "curves": [curve(*alpha_keys)]}]},
    ]


TIMELINES = {
    "intro": {"duration": 0.8, "tracks": paper_tracks(0.8, [(0, 40), (0.6, 400), (0.8, 380)], [(0, 40), (0.8, 250)],
                                                      [(0, 0), (0.25, 1), (0.8, 1)])},
    "idle": {"duration": 4.0, "tracks": paper_tracks(4.0, [(0, 380), (2, 396), (4, 380)], [(0, 250), (2, 260), (4, 250)],
                                                     [(0, 1), (4, 1)])
             + [{"name": "TapCatcherShown", "kind": "Activation", "postPlayback": "Inactive", "clips": [{"start": 0, "duration": 4.0}]}]},
    "outro": {"duration": 0.6, "tracks": paper_tracks(0.6, [(0, 380), (0.6, 60)], [(0, 0), (0.6, 0)], [(0, 1), (0.45, 1), (0.6, 0)])},
}

unboxing = canvas("UnboxingCanvas", 3000, [
    obj("Unboxing", [rect(), {"type": "PlayableDirector", "id": "unboxingDirector",
                              "fields": {"m_bindings": [{"m_track": t, "m_object": "Unboxing_Paper"}
                                                        for t in ("PaperShown", "PaperSize", "PaperPlace", "PaperFade")]
                                         + [{"m_track": "TapCatcherShown", "m_object": "Unboxing_TapCatcher"}]}},
                     {"type": "UnboxingTransition", "id": "unboxing",
                      "fields": {"m_albumScreen": "screens/album.json", "m_director": "unboxingDirector",
                                 "m_introTimeline": "timelines/gifts/unboxing_intro.json",
                                 "m_idleTimeline": "timelines/gifts/unboxing_idle.json",
                                 "m_outroTimeline": "timelines/gifts/unboxing_outro.json",
                                 "m_tapListener": "Unboxing_TapCatcher", "m_ikTransform": "Unboxing_Anchor",
                                 "m_paperColor": "paperColor", "m_paperLines": "paperLines",
                                 "m_fallbackButton": "Unboxing_FlyTarget"}}],
        [obj("Unboxing_TapCatcher", [rect(), image("#2B234066", raycast=True), {"type": "TapListener"}], name="TapCatcher",
             active=False),
         obj("Unboxing_FlyTarget", [rect((0.5, 0.8), (0.5, 0.8), (0, 0), (10, 10))], name="FlyTarget"),
         obj("Unboxing_Anchor", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0))],
             [obj("Unboxing_Paper", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (380, 380), (0.5, 0.5)), {"type": "CanvasGroup"},
                                     image(WHITE, ROUNDED, True)],
                  [obj("Unboxing_PaperColor", [rect((0, 0), (1, 1), (0, 0), (-36, -36)),
                                               {"type": "RawImage", "id": "paperColor", "fields": {"m_raycastTarget": False}}],
                       name="Color"),
                   obj("Unboxing_PaperLines", [rect((0, 0), (1, 1), (0, 0), (-36, -36)),
                                               {"type": "RawImage", "id": "paperLines", "fields": {"m_raycastTarget": False}}],
                       name="Lines")], name="Paper", active=False)], name="Anchor")], name="Unboxing")
])

start = {"_about": "The menus and the level flow: the start screen with its gift box, settings, rate-us, error and "
                   "coming-soon screens, the level select, the level screen (choice buttons, progress bar, stars), game over, "
                   "revive, the continue screen with the win dance, the curtain and shadow, and the gift unboxing overlay. "
                   "Loaded on top of main by the start screen's reference. Written by tools/menu-scenes/make_menu_scenes.py.",
         "objects": [screens, level_canvas, dim, services, unboxing],
         "bindings": [{"component": "choices", "as": ["IChoiceMaker", "IMakeChoices"]}, {"component": "dimmer", "as": ["IDimScreen"]},
                      {"component": "winCaller", "as": ["IWinCaller"]}, {"component": "collector", "as": ["ICollector"]},
                      {"component": "collectAnimator", "as": ["ICollectAnimator"]}]}
(CONTENT / "scenes" / "start.json").write_text(json.dumps(start, indent=1) + "\n")

(CONTENT / "timelines" / "gifts").mkdir(parents=True, exist_ok=True)
for name, timeline in TIMELINES.items():
    (CONTENT / "timelines" / "gifts" / f"unboxing_{name}.json").write_text(json.dumps(timeline, indent=1) + "\n")

REFS = {
    "start.json": {"type": "ScreenReferenceFromScene", "m_screenID": "Start", "m_sceneName": "start"},
    "settings.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "Settings"},
    "rate_us.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "RateUs"},
    "error.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "Error"},
    "coming_soon.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "ComingSoon"},
    "level.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "LevelScreen"},
    "level_select.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "LevelSelect"},
    "game_over.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "GameOver"},
    "revive.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "Revive"},
    "continue.json": {"type": "ScreenReferenceNotLoadable", "m_screenID": "Continue"},
}
for name, ref in REFS.items():
    (CONTENT / "screens" / name).write_text(json.dumps(ref) + "\n")
for gone in ("level_screen_standin.json", "level_select_standin.json"):
    (CONTENT / "screens" / gone).unlink(missing_ok=True)

# --- the loading screen, in the main scene --------------------------------------
loading = canvas("LoadingCanvas", 4000, [
    obj("Loading", [rect(), {"type": "CanvasGroup", "id": "loadingGroup"}, image(CREAM, raycast=True),
                    {"type": "LoadingScreenController",
                     "fields": {"m_canvasGroup": "loadingGroup", "m_progressBar": "loadingFill", "m_startScreen": "screens/start.json"}}],
        [obj("Loading_Logo", [rect((0.5, 0.55), (0.5, 0.55), (0, 0), (420, 320), (0.5, 0)),
                              {"type": "SkeletonGraphic", "fields": {"m_skeletonData": "skeletons/logo/skeleton.json",
                                                                      "m_startingAnimation": "Idle", "m_scale": 80}}], name="Logo"),
         obj("Loading_Bar", [rect((0.2, 0.36), (0.8, 0.36), (0, 0), (0, 28), (0.5, 0.5)), image("#E9DCC3", ROUNDED, True)],
             [obj("Loading_Fill", [rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                                   image(CORAL, ROUNDED, extra={"m_type": "Filled", "m_fillMethod": "Horizontal", "m_fillAmount": 0},
                                         cid="loadingFill")], name="Fill")], name="Bar"),
         obj("Loading_Text", [rect((0.1, 0.28), (0.9, 0.33)), text("Loading...", 28, "#6B6580")], name="Text")])
], match=0.5)

main_path = CONTENT / "scenes" / "main.json"
main = json.loads(main_path.read_text())
# In place when present, so that objects added after them by others keep their order.
for block in (loading, obj("MusicSetting", [{"type": "MusicSettingApplier"}])):
    at = next((i for i, o in enumerate(main["objects"]) if o["id"] == block["id"]), None)
    if at is None:
        main["objects"].append(block)
    else:
        main["objects"][at] = block
main_path.write_text(json.dumps(main, indent=1) + "\n")

build_path = CONTENT / "scenes" / "build.json"
build = json.loads(build_path.read_text())
if "start.json" not in build["scenes"]:
    build["scenes"].append("start.json")
    build_path.write_text(json.dumps(build, indent=2) + "\n")
# --- the settings gear and the album tab's book: white, tinted by their images --------
def png(path, size, coverage):
    """Writes a white RGBA picture whose alpha is coverage(x, y) (0..1, y down, in pixels)."""
    rows = b""
    for y in range(size):
        rows += b"\x00" + b"".join(b"\xff\xff\xff" + bytes([round(255 * coverage(x, y))]) for x in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def gear(x, y, size=128, teeth=8, samples=4):
    inside = 0
    for sy in range(samples):
        for sx in range(samples):
            u = ((x + (sx + 0.5) / samples) / size) * 2 - 1
            v = ((y + (sy + 0.5) / samples) / size) * 2 - 1
            r = math.hypot(u, v)
            # A tooth covers 40% of its sector, a little narrower at its tip.
            phase = (math.atan2(v, u) / (2 * math.pi) * teeth) % 1.0
            half_width = 0.2 - 0.06 * max(0.0, (r - 0.7) / 0.26)
            tooth = abs(phase - 0.5) < half_width
            inside += 0.34 < r < 0.7 or (0.34 < r < 0.96 and tooth)
    return inside / (samples * samples)


def book(x, y, size=128, samples=4):
    """An open book seen from the front: two pages with text lines cut out, over a cover."""
    inside = 0
    for sy in range(samples):
        for sx in range(samples):
            u = ((x + (sx + 0.5) / samples) / size) * 2 - 1
            v = ((y + (sy + 0.5) / samples) / size) * 2 - 1
            a = abs(u)
            top, bottom = -0.5 - 0.14 * a, 0.5 - 0.14 * a
            page = 0.07 < a < 0.86 and top < v < bottom
            line = any(abs(v - (top + d)) < 0.035 for d in (0.25, 0.45, 0.65)) and 0.2 < a < 0.74
            cover = a < 0.96 and bottom + 0.05 < v < bottom + 0.17
            inside += (page and not line) or cover
    return inside / (samples * samples)


png(CONTENT / "sprites" / "ui" / "gear.png", 128, gear)
png(CONTENT / "sprites" / "ui" / "book.png", 128, book)
print("menus content written")
