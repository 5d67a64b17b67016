#!/usr/bin/env python3
# Writes content/scenes/stars_demo.json: hidden stars of a level, the star counter
# and the continue screen. Run from the source tree after changing the layout.
import json

def rect(amin, amax, pos=(0,0), size=(0,0), pivot=None):
    f = {"m_anchorMin": list(amin), "m_anchorMax": list(amax), "m_anchoredPosition": list(pos), "m_sizeDelta": list(size)}
    if pivot: f["m_pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}

def image(color, sprite=None, sliced=False, raycast=False, cid=None):
    f = {"m_color": color, "m_raycastTarget": raycast}
    if sprite: f["m_sprite"] = sprite
    if sliced:
        f["m_type"] = "Sliced"; f["m_border"] = {"left": 24, "bottom": 24, "right": 24, "top": 24}
    c = {"type": "Image", "fields": f}
    if cid: c["id"] = cid
    return c

def text(s, size, color="#2B2440", bold=False, cid=None, align="MiddleCenter"):
    f = {"m_text": s, "m_fontSize": size, "m_alignment": align, "m_color": color, "m_raycastTarget": False}
    if bold: f["m_fontStyle"] = "Bold"
    c = {"type": "Text", "fields": f}
    if cid: c["id"] = cid
    return c

def obj(oid, comps, children=None, name=None, active=None, transform=None):
    o = {"id": oid}
    if name: o["name"] = name
    if active is not None: o["active"] = active
    if transform: o["transform"] = transform
    o["components"] = comps
    if children: o["children"] = children
    return o

def button(oid, name, label, amin, amax, onclick, color="#FF8A3D", interactable=True, size=30):
    bf = {"m_onClick": onclick}
    if not interactable: bf["m_interactable"] = False
    return obj(oid, [rect(amin, amax), image(color, "sprites/ui/rounded.png", True, True), {"type": "Button", "fields": bf}],
               [obj(oid + "_label", [rect((0,0),(1,1)), text(label, size, "#FFFFFF", True)], name="Label")], name=name)

def screen(sid, comps_extra, children, bg=None, fields=None):
    f = {"m_id": sid, "m_pushTransition": "Simultaneous", "m_popTransition": "Simultaneous", "m_showDuration": 0.25, "m_hideDuration": 0.25}
    if fields: f.update(fields)
    comps = [rect((0,0),(1,1)), {"type": "CanvasGroup"}, {"type": "UIScreenBehaviour", "fields": f}]
    if bg: comps.append(image(bg, raycast=True))
    return obj(sid, comps + comps_extra, children)

def canvas(oid, order, children):
    return obj(oid, [rect((0,0),(1,1)), {"type": "Canvas", "fields": {"m_sortingOrder": order}},
                     {"type": "CanvasScaler", "fields": {"m_referenceResolution": [540, 960], "m_matchWidthOrHeight": 0}}], children)

def sprite_obj(oid, sprite, pos, scale, color="#FFFFFF", order=0, comps=None, active=None):
    c = [{"type": "SpriteRenderer", "fields": {"m_sprite": sprite, "m_color": color, "m_sortingOrder": order}}]
    return obj(oid, c + (comps or []), transform={"position": list(pos), "scale": scale}, active=active)

def star(n, pos):
    return sprite_obj("Star%d" % n, "sprites/ui/star_full.png", pos, [0.45, 0.45], "#FFD34D", 2, [
        {"type": "CircleCollider2D", "fields": {"m_radius": 0.6}},
        {"type": "StarComponent", "fields": {"m_type": "LevelStar", "m_number": n}},
        {"type": "DropAnimation", "fields": {"m_groundLevel": -2.7}},
        {"type": "StarTrail", "fields": {"m_color": "#FFE9809A"}},
    ])

objects = [
    obj("Services", [{"type": "LevelManagerInstaller", "fields": {
        "m_levelSequences": [
            {"m_story": "ManiacLateSpaceEarly", "m_firstLevelIndex": 0, "m_levels": [{"m_sceneBuildIndex": 2}, {"m_sceneBuildIndex": 3}, {"m_sceneBuildIndex": 4}], "m_mergeStory": "ManiacEarlySpaceLate", "m_mergeIndex": 0},
            {"m_story": "ManiacEarlySpaceLate", "m_firstLevelIndex": 0, "m_levels": [{"m_sceneBuildIndex": 5}, {"m_sceneBuildIndex": 6}, {"m_sceneBuildIndex": 7}], "m_mergeStory": "ManiacLateSpaceEarly", "m_mergeIndex": 0},
            {"m_story": "TovikStory", "m_firstLevelIndex": 0, "m_levels": [{"m_sceneBuildIndex": 8}, {"m_sceneBuildIndex": 9}], "m_mergeStory": "TovikStory", "m_mergeIndex": 0}],
        "m_adsSupplier": "ads", "m_coloringBook": "pages/book.json"}},
        {"type": "UserProgressTracker", "id": "progress"}]),
    obj("Adverts", [{"type": "OrvekAds", "id": "ads", "fields": {"m_errorScreen": "screens/advert_error.json"}}]),
    obj("Promo", [{"type": "VellPromoManager", "id": "promo"}]),
    obj("Main Camera", [{"type": "Camera", "fields": {"m_orthographicSize": 5, "m_backgroundColor": "#8FC8F0"}}], transform={"position": [0, 0, -10]}),
    sprite_obj("Sky", "sprites/sky.png", (0, 0), [160, 3.0], "#FFFFFF", -10),
    sprite_obj("Moon", "sprites/moon.png", (1.75, 2.2), [0.6, 0.6], "#FFF6D8", -9),
    sprite_obj("HillsFar", "sprites/hills_far.png", (0, -3.4), [1, 1.2], "#7FB07A", -8),
    sprite_obj("HillsNear", "sprites/hills_near.png", (0, -4.4), [1, 1.6], "#4E8A58", -7),
    obj("Stars", [], [star(1, (-1.7, 1.6)), star(2, (1.5, 0.2)), star(3, (-0.6, -1.6))], active=False),
    obj("Sparkle", [{"type": "SparkleBurst", "id": "sparkle"}]),
    obj("Level", [
        {"type": "CollectAnimator", "id": "animator"},
        {"type": "Collector", "id": "collector", "fields": {"m_animator": "animator"}},
        {"type": "SparkleAnimation", "fields": {"m_particleSystem": "sparkle", "m_collectAnimator": "animator"}},
        {"type": "WinCaller", "id": "winCaller", "fields": {"m_winScreen": "screens/continue.json"}},
        {"type": "StarsDemo", "id": "demo", "fields": {"m_story": "ManiacLateSpaceEarly", "m_index": 0, "m_stars": "Stars", "m_status": "StarsLevel_status"}},
    ]),
]

slot_ids = ["Counter_slot%d" % i for i in range(3)]
counter = obj("Counter", [rect((0.5, 1), (0.5, 1), (0, -70), (240, 84)), {"type": "CanvasGroup", "id": "counterGroup", "fields": {"m_alpha": 0}},
                          image("#2B244099", "sprites/ui/rounded.png", True)],
              [obj(slot_ids[i], [rect((0.5, 0.5), (0.5, 0.5), (-72 + 72 * i, 0), (60, 60)), image("#FFD34D", "sprites/ui/star_empty.png", cid="slot%d" % i)], name="Slot%d" % (i + 1)) for i in range(3)])
level_screen = screen("StarsLevel", [
        {"type": "StarCounter", "fields": {"m_group": "counterGroup", "m_stars": ["slot0", "slot1", "slot2"], "m_emptyStar": "sprites/ui/star_empty.png", "m_fullStar": "sprites/ui/star_full.png"}},
        {"type": "FlyAnimation", "fields": {"m_canvas": "OverlayCanvas", "m_collectAnimator": "animator", "m_flyTime": 0.8, "m_endPositions": slot_ids}},
    ], [
        counter,
        obj("StarsLevel_hint", [rect((0.05, 0.80), (0.95, 0.86)), text("Find the hidden stars and tap them", 24, "#FFFFFF", True)], name="Hint"),
        obj("StarsLevel_status", [rect((0.05, 0.20), (0.95, 0.25)), text("", 22, "#FFFFFF", cid="statusText")], name="Status"),
        button("StarsLevel_Finish", "Finish", "Finish level", (0.2, 0.07), (0.8, 0.15), [{"target": "demo", "method": "Finish"}], "#4F7CFF"),
    ])
start_screen = screen("StartScreenStandIn", [], [
        obj("Start_title", [rect((0.05, 0.55), (0.95, 0.65)), text("Start screen (stand-in)", 34, "#2B2440", True)], name="Title"),
        obj("Start_note", [rect((0.05, 0.45), (0.95, 0.53)), text("The menus bring the real one", 22, "#5A5370")], name="Note"),
    ], bg="#F4EBD9")

continue_screen = screen("Continue", [
        {"type": "ContinueUIController", "id": "continue", "fields": {
            "m_tovik": "Continue_dancer", "m_graphic": "dancerGraphic", "m_defaultDance": "dances/tovik_dance.json",
            "m_header": "Continue_header", "m_headerText": "headerText", "m_stars": ["winStar0", "winStar1", "winStar2"],
            "m_starsGroup": "Continue_stars", "m_nextButton": "nextButton", "m_fullStar": "sprites/ui/star_full.png",
            "m_emptyStar": "sprites/ui/star_empty.png", "m_albumScreen": "screens/album.json",
            "m_showPromo": [{"target": "promo", "method": "Show"}], "m_hidePromo": [{"target": "promo", "method": "Hide"}]}},
    ], [
        obj("Continue_glow", [rect((0.5, 0.5), (0.5, 0.5), (0, -20), (520, 520)), image("#FFFFFF80", "sprites/glow.png")], name="Glow"),
        obj("Continue_header", [rect((0.05, 0.83), (0.95, 0.92))], [
            obj("Continue_headerText", [rect((0, 0), (1, 1)), text("Well done!", 52, "#FFFFFF", True, cid="headerText")], name="Text")], name="Header"),
        obj("Continue_stars", [rect((0.5, 0.765), (0.5, 0.765), (0, 0), (330, 110))],
            [obj("Continue_star%d" % i, [rect((0.5, 0.5), (0.5, 0.5), (-110 + 110 * i, 12 if i == 1 else 0), (96 if i == 1 else 84, 96 if i == 1 else 84)),
                                          image("#FFD34D", "sprites/ui/star_empty.png", cid="winStar%d" % i)], name="Star%d" % (i + 1)) for i in range(3)], name="Stars"),
        obj("Continue_dancer", [rect((0.5, 0.285), (0.5, 0.285), (0, 0), (300, 340), (0.5, 0)),
                                {"type": "SkeletonGraphic", "id": "dancerGraphic", "fields": {"m_skeletonData": "skeletons/tovik/skeleton.json", "m_startingAnimation": "dance", "m_scale": 78}}], name="Dancer"),
        obj("Continue_Next", [rect((0.2, 0.15), (0.8, 0.235)), image("#FF8A3D", "sprites/ui/rounded.png", True, True),
                              {"type": "Button", "id": "nextButton", "fields": {"m_interactable": False, "m_onClick": [{"target": "continue", "method": "OnNextClicked"}]}}],
            [obj("Continue_Next_label", [rect((0, 0), (1, 1)), text("Next", 40, "#FFFFFF", True)], name="Label")], name="Next"),
    ], bg="#6B4FD8", fields={"m_pushTransition": "Simultaneous",
        "m_onRequest": [{"target": "continue", "method": "OnRequest"}],
        "m_beforeShow": [{"target": "continue", "method": "BeforeShow"}],
        "m_afterShow": [{"target": "continue", "method": "AfterShow"}]})

def style(image, size_with, size_without, clickable=False):
    return {"m_image": image, "m_pressedImage": image, "m_unlockedStar": "sprites/ui/star_full.png",
            "m_lockedStar": "sprites/ui/star_empty.png", "m_starGroupImage": image, "m_starGroupPressedImage": image,
            "m_textSizeWithStars": size_with, "m_textSizeWithoutStars": size_without,
            "m_clickableWhenLocked": clickable, "m_showStars": True}

def level_button(i):
    bid = "LevelSelect_Level%d" % (i + 1)
    stars = [obj(bid + "_star%d" % k, [rect((0.5, 0.5), (0.5, 0.5), (-30 + 30 * k, 0), (28, 28)),
                                        image("#FFD34D", "sprites/ui/star_empty.png", cid=bid + "_starImage%d" % k)], name="Star%d" % (k + 1))
             for k in range(3)]
    return obj(bid, [rect((0, 1), (0, 1), (0, 0), (140, 140)),
                     {"type": "Image", "fields": {"m_color": "#FFFFFF", "m_sprite": "sprites/ui/level_regular.png", "m_type": "Sliced",
                                                  "m_border": {"left": 24, "bottom": 24, "right": 24, "top": 24}, "m_raycastTarget": True}},
                     {"type": "Button"},
                     {"type": "LevelButton", "fields": {"m_text": bid + "_text", "m_stars": [bid + "_starImage%d" % k for k in range(3)],
                                                        "m_starsGroup": bid + "_stars",
                                                        "m_textOffsetWithStarsMin": [0, 30], "m_textOffsetWithStarsMax": [0, 0],
                                                        "m_textOffsetWithoutStarsMin": [0, 0], "m_textOffsetWithoutStarsMax": [0, 0]}}],
               [obj(bid + "_label", [rect((0, 0), (1, 1)), text("%d" % (i + 1), 52, "#3B2C7A", True, cid=bid + "_text")], name="Number"),
                obj(bid + "_stars", [rect((0, 0), (1, 0), (0, 30), (0, 36))], stars, name="Stars")],
               name="Level%d" % (i + 1))

level_select = screen("LevelSelect", [
        {"type": "LevelSelectController", "id": "levelSelect", "fields": {
            "m_listParent": "LevelSelect_list", "m_scrollRect": "levelScroll", "m_contentPanel": "LevelSelect_list",
            "m_storySwitcherDefault": "LevelSelect_storyLate", "m_storySwitcherAlternative": "LevelSelect_storyEarly",
            "m_comingSoonScreen": "screens/coming_soon.json",
            "m_config": {"m_regularButtonStyle": style("sprites/ui/level_regular.png", 44, 52),
                         "m_activeButtonStyle": style("sprites/ui/level_active.png", 48, 56),
                         "m_lockedButtonStyle": style("sprites/ui/level_locked.png", 44, 52),
                         "m_comingSoonStyle": dict(style("sprites/ui/level_soon.png", 44, 52, True), m_showStars=False)}}},
    ], [
        obj("LevelSelect_title", [rect((0.05, 0.885), (0.95, 0.95)), text("Choose a level", 44, "#FFFFFF", True)], name="Title"),
        obj("LevelSelect_storyEarly", [rect((0.05, 0.835), (0.95, 0.88)), text("Early space, late", 26, "#D9D0FF")], name="StoryEarly"),
        obj("LevelSelect_storyLate", [rect((0.05, 0.835), (0.95, 0.88)), text("Late space, early", 26, "#D9D0FF")], name="StoryLate"),
        obj("LevelSelect_scroll", [rect((0.04, 0.23), (0.96, 0.825)), image("#00000033", "sprites/ui/rounded.png", True, True),
                                   {"type": "RectMask2D"},
                                   {"type": "ScrollRect", "id": "levelScroll", "fields": {"m_content": "LevelSelect_list", "m_horizontal": False, "m_vertical": True}}],
            [obj("LevelSelect_list", [rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                                      {"type": "GridLayoutGroup", "fields": {"m_cellSize": [136, 136], "m_spacing": [22, 22], "m_constraint": "FixedColumnCount",
                                                                             "m_constraintCount": 3, "m_childAlignment": "UpperCenter",
                                                                             "m_padding": {"left": 20, "right": 20, "top": 22, "bottom": 22}}},
                                      {"type": "ContentSizeFitter", "fields": {"m_verticalFit": "PreferredSize"}}],
                 [level_button(i) for i in range(9)], name="List")], name="Scroll"),
        button("LevelSelect_UnlockAll", "UnlockAll", "Unlock all", (0.04, 0.145), (0.27, 0.205), [{"target": "levelSelect", "method": "OnUnlockAllClicked"}], "#8E7BE0", size=20),
        button("LevelSelect_ClearData", "ClearData", "Clear data", (0.275, 0.145), (0.505, 0.205), [{"target": "levelSelect", "method": "OnClearDataClicked"}], "#8E7BE0", size=20),
        button("LevelSelect_LooseStars", "LooseStars", "Forget stars", (0.51, 0.145), (0.74, 0.205), [{"target": "levelSelect", "method": "OnLooseStarsClicked"}], "#8E7BE0", size=20),
        button("LevelSelect_SwitchStory", "SwitchStory", "Other story", (0.745, 0.145), (0.96, 0.205), [{"target": "levelSelect", "method": "OnSwitchStoryClicked"}], "#8E7BE0", size=20),
        button("LevelSelect_Back", "Back", "Back", (0.25, 0.04), (0.75, 0.115), [{"target": "levelSelect", "method": "OnBackClicked"}], "#FF8A3D"),
    ], bg="#3B2C7A", fields={"m_beforeShow": [{"target": "levelSelect", "method": "UpdateView"}],
                             "m_afterShow": [{"target": "levelSelect", "method": "SnapToLastUnlocked"}]})

level_screen["children"].append(button("StarsLevel_Levels", "Levels", "Levels", (0.68, 0.895), (0.95, 0.955),
                                        [{"target": "demo", "method": "OpenLevelSelect"}], "#8E7BE0", size=24))
coming_soon = screen("ComingSoon", [], [
        obj("ComingSoon_panel", [rect((0.1, 0.38), (0.9, 0.62)), image("#FFF6E4", "sprites/ui/rounded.png", True, True)], [
            obj("ComingSoon_text", [rect((0.05, 0.45), (0.95, 0.9)), text("More levels are coming soon", 28, "#3B2C7A", True)], name="Text"),
            button("ComingSoon_Close", "Close", "OK", (0.3, 0.1), (0.7, 0.4), [{"target": "demo", "method": "Back"}], "#FF8A3D")],
            name="Panel")], bg="#00000088", fields={"m_pushTransition": "OnlyShow", "m_popTransition": "OnlyHide", "m_backButton": "ComingSoon_Close"})
objects.append(canvas("OverlayCanvas", 1, [start_screen, level_screen, continue_screen, level_select, coming_soon]))
scene = {"_about": "Hidden stars of a level, their counter and the continue screen after the win. Played by tests/fixtures/scripts/stars_demo.jsonl.",
         "objects": objects,
         "bindings": [{"component": "progress", "as": ["IStoreUserProgress"]},
                      {"component": "collector", "as": ["ICollector"]},
                      {"component": "animator", "as": ["ICollectAnimator"]},
                      {"component": "winCaller", "as": ["IWinCaller"]}]}
import os
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
with open(os.path.join(root, "content/scenes/stars_demo.json"), "w") as out:
    json.dump(scene, out, indent=1)
