#!/usr/bin/env python3
"""Writes the page-based Tovik story: three level scenes
(content/scenes/levels/tovik_{1,2,3}.json), their cutscene timelines
(content/timelines/tovik/*.json). They play on the level_flow scene (or
page_level_standin, which starts on the first of them), both written by
tools/story-levels/generate.py. The story is data here, at the top; the rest
lays it out. Usage: tools/story-pages/make_levels.py
The files are committed; run this again after changing the story."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CAST = ("tovik", "mira", "bobo")

# A cutscene: (seconds, caption, {character: [(start, duration, animation)]}, props shown [(prop, start, duration)])
# A page: ("T", cutscene) or ("C", intro, [(type, icon, cutscene)], outro)
LEVELS = [
    {
        "name": "tovik_1", "dance": "dances/bobo_dance.json", "actor": "Tovik", "sky": "#17204D", "far": "#2E3A78", "near": "#141A3D", "music": "audio/music_gentle.wav",
        "props": {"star": ("sprites/star.png", "#FFD966", (0.9, 0.3), 0.5), "splash": ("sprites/circle.png", "#7EC8FFAA", (-1.0, -2.6), 0.9),
                  "ladder": ("sprites/story/icon_ladder.png", "#FFFFFF", (0.0, 0.6), 2.2), "glow": ("sprites/glow.png", "#FFE9A8AA", (0.9, 0.3), 2.0)},
        "pages": [
            ("T", (4.0, "One night, a little star fell behind the hill.",
                   {"tovik": [(0, 2, "walk"), (2, 2, "surprised")], "mira": [(0, 2.5, "idle"), (2.5, 1.5, "talk")], "bobo": [(0, 4, "idle")]},
                   [("star", 1.0, 3.0)])),
            ("C", (3.0, "How will they reach the star?", {"tovik": [(0, 3, "talk")], "mira": [(0, 3, "idle")], "bobo": [(0, 3, "idle")]}, [("star", 0, 3)]),
             [("Good", "icon_friend", (3.5, "Bobo lifts them over the hill!", {"bobo": [(0, 2, "walk"), (2, 1.5, "talk")], "tovik": [(0, 3.5, "idle")], "mira": [(1, 2.5, "dance")]}, [("star", 0, 3.5)])),
              ("Bad", "icon_pond", (3.5, "Splash! The pond is far too deep...", {"tovik": [(0, 1, "walk"), (1, 2.5, "surprised")], "mira": [(0, 3.5, "surprised")], "bobo": [(0, 3.5, "idle")]}, [("splash", 1.0, 2.5)])),
              ("Special", "icon_wish", (3.5, "A moon ladder! Up they climb.", {"tovik": [(0, 3.5, "dance_jump")], "mira": [(0, 3.5, "dance")], "bobo": [(0, 3.5, "dance")]}, [("ladder", 0.3, 3.2), ("star", 0, 3.5)]))],
             (3.0, "There it is, dim and sad.", {"tovik": [(0, 3, "idle")], "mira": [(0, 3, "talk")], "bobo": [(0, 3, "idle")]}, [("star", 0, 3)])),
            ("C", (3.0, "How can they cheer the star up?", {"tovik": [(0, 3, "talk")], "mira": [(0, 3, "idle")], "bobo": [(0, 3, "talk")]}, [("star", 0, 3)]),
             [("Good", "icon_song", (3.5, "They sing, and the star glows again!", {"tovik": [(0, 3.5, "talk")], "mira": [(0, 3.5, "talk")], "bobo": [(0, 3.5, "talk")]}, [("star", 0, 3.5), ("glow", 1.0, 2.5)])),
              ("Bad", "icon_stick", (3.5, "Ouch! The star hides away for good...", {"tovik": [(0, 1.5, "walk"), (1.5, 2, "surprised")], "mira": [(0, 3.5, "surprised")], "bobo": [(0, 3.5, "surprised")]}, [("star", 0, 1.6)]))],
             (3.0, "The star rises back into the sky.", {"tovik": [(0, 3, "idle")], "mira": [(0, 3, "idle")], "bobo": [(0, 3, "idle")]}, [("glow", 0, 3)])),
            ("T", (4.0, "Friends and stars, together at last!", {"tovik": [(0, 4, "dance")], "mira": [(0, 4, "dance_jump")], "bobo": [(0, 4, "dance")]}, [("glow", 0, 4)])),
        ],
    },
    {
        "name": "tovik_2", "dance": "dances/mira_dance.json", "actor": "CaveGirl", "sky": "#7CC4F0", "far": "#7FBF6A", "near": "#4E9A4B", "music": "audio/music_deliberate.wav",
        "props": {"kite": ("sprites/story/icon_kite.png", "#FFFFFF", (0.6, 1.1), 1.4), "tree": ("sprites/story/icon_tree.png", "#FFFFFF", (1.3, -0.9), 2.6),
                  "wind": ("sprites/story/icon_wind.png", "#FFFFFFCC", (-0.9, 1.2), 1.4), "dark": ("sprites/circle.png", "#1A1433CC", (0.0, 0.0), 9.0)},
        "pages": [
            ("T", (4.0, "Mira's new kite is stuck high in the old tree.", {"mira": [(0, 2, "talk"), (2, 2, "surprised")], "tovik": [(0, 4, "idle")], "bobo": [(0, 4, "idle")]}, [("tree", 0, 4), ("kite", 0, 4)])),
            ("C", (3.0, "How will they get the kite down?", {"tovik": [(0, 3, "talk")], "mira": [(0, 3, "idle")], "bobo": [(0, 3, "idle")]}, [("tree", 0, 3), ("kite", 0, 3)]),
             [("Good", "icon_wind", (3.5, "A gust of wind sets the kite free!", {"tovik": [(0, 3.5, "dance_jump")], "mira": [(0, 3.5, "dance")], "bobo": [(0, 3.5, "idle")]}, [("tree", 0, 3.5), ("wind", 0.5, 3), ("kite", 0, 3.5)])),
              ("Bad", "icon_tree", (3.5, "Tovik climbs... and the branch snaps!", {"tovik": [(0, 1.5, "walk"), (1.5, 2, "surprised")], "mira": [(0, 3.5, "surprised")], "bobo": [(0, 3.5, "surprised")]}, [("tree", 0, 3.5), ("kite", 0, 3.5)])),
              ("Special", "icon_wish", (3.5, "Bobo's antenna pulls the kite down like magic!", {"bobo": [(0, 3.5, "dance")], "tovik": [(0, 3.5, "dance_jump")], "mira": [(0, 3.5, "dance")]}, [("tree", 0, 3.5), ("kite", 0, 2.0)]))],
             (3.0, "The kite is free! But the sun is going down.", {"tovik": [(0, 3, "talk")], "mira": [(0, 3, "idle")], "bobo": [(0, 3, "idle")]}, [("kite", 0, 3)])),
            ("C", (3.0, "Which way home?", {"tovik": [(0, 3, "idle")], "mira": [(0, 3, "talk")], "bobo": [(0, 3, "idle")]}, [("kite", 0, 3)]),
             [("Good", "icon_kite", (3.5, "They follow the kite's long tail home.", {"tovik": [(0, 3.5, "walk")], "mira": [(0, 3.5, "walk")], "bobo": [(0, 3.5, "walk")]}, [("kite", 0, 3.5)])),
              ("Bad", "icon_dark", (3.5, "They run into the dark wood and get lost...", {"tovik": [(0, 3.5, "surprised")], "mira": [(0, 3.5, "surprised")], "bobo": [(0, 3.5, "surprised")]}, [("dark", 0.5, 3)]))],
             (3.0, "Home, safe and sound.", {"tovik": [(0, 3, "idle")], "mira": [(0, 3, "talk")], "bobo": [(0, 3, "idle")]}, [("kite", 0, 3)])),
            ("T", (4.0, "A kite dance before bed!", {"tovik": [(0, 4, "dance")], "mira": [(0, 4, "dance")], "bobo": [(0, 4, "dance_jump")]}, [("kite", 0, 4)])),
        ],
    },
    {
        "name": "tovik_3", "dance": "dances/tovik_dance.json", "actor": "Tovik", "sky": "#3B2A5C", "far": "#5B3F7A", "near": "#2A1D40", "music": "audio/music_gentle.wav",
        "props": {"lantern": ("sprites/story/icon_lantern.png", "#FFFFFF", (0.0, 0.9), 1.2), "glow": ("sprites/glow.png", "#FFD27FAA", (0.0, 0.9), 3.0),
                  "moon": ("sprites/moon.png", "#FFF4D6", (1.1, 2.3), 0.8), "dark": ("sprites/circle.png", "#0D0A1ACC", (0.0, 0.0), 9.0),
                  "splash": ("sprites/circle.png", "#7EC8FFAA", (0.0, -2.6), 0.9)},
        "pages": [
            ("T", (4.0, "The village lantern has gone out before the festival.", {"tovik": [(0, 2, "walk"), (2, 2, "talk")], "mira": [(0, 4, "idle")], "bobo": [(0, 4, "idle")]}, [("lantern", 0, 4), ("moon", 0, 4)])),
            ("C", (3.0, "What will light it again?", {"tovik": [(0, 3, "talk")], "mira": [(0, 3, "idle")], "bobo": [(0, 3, "idle")]}, [("lantern", 0, 3), ("moon", 0, 3)]),
             [("Good", "icon_wish", (3.5, "They wish on the first star, and a spark lands.", {"tovik": [(0, 3.5, "dance")], "mira": [(0, 3.5, "dance")], "bobo": [(0, 3.5, "idle")]}, [("lantern", 0, 3.5), ("glow", 1, 2.5), ("moon", 0, 3.5)])),
              ("Bad", "icon_pond", (3.5, "They splash pond water on it. Hiss...", {"tovik": [(0, 3.5, "surprised")], "mira": [(0, 3.5, "surprised")], "bobo": [(0, 3.5, "idle")]}, [("lantern", 0, 3.5), ("splash", 0.8, 2.7)]))],
             (3.0, "A tiny flame! It needs to grow.", {"tovik": [(0, 3, "idle")], "mira": [(0, 3, "talk")], "bobo": [(0, 3, "idle")]}, [("lantern", 0, 3), ("glow", 0, 3)])),
            ("C", (3.0, "How do they make the flame grow?", {"tovik": [(0, 3, "idle")], "mira": [(0, 3, "talk")], "bobo": [(0, 3, "talk")]}, [("lantern", 0, 3), ("glow", 0, 3)]),
             [("Good", "icon_song", (3.5, "A gentle song, and the flame dances up!", {"tovik": [(0, 3.5, "talk")], "mira": [(0, 3.5, "talk")], "bobo": [(0, 3.5, "dance")]}, [("lantern", 0, 3.5), ("glow", 0, 3.5)])),
              ("Bad", "icon_wind", (3.5, "Bobo blows too hard... it goes dark.", {"bobo": [(0, 3.5, "surprised")], "tovik": [(0, 3.5, "surprised")], "mira": [(0, 3.5, "surprised")]}, [("lantern", 0, 3.5), ("dark", 1.5, 2)])),
              ("Special", "icon_friend", (3.5, "Bobo's antenna glows like a torch!", {"bobo": [(0, 3.5, "dance_jump")], "tovik": [(0, 3.5, "dance")], "mira": [(0, 3.5, "dance")]}, [("lantern", 0, 3.5), ("glow", 0.5, 3)]))],
             (3.0, "The lantern shines over the whole village.", {"tovik": [(0, 3, "idle")], "mira": [(0, 3, "idle")], "bobo": [(0, 3, "idle")]}, [("lantern", 0, 3), ("glow", 0, 3)])),
            ("C", (3.0, "Who opens the festival?", {"tovik": [(0, 3, "talk")], "mira": [(0, 3, "talk")], "bobo": [(0, 3, "idle")]}, [("lantern", 0, 3), ("glow", 0, 3)]),
             [("Good", "icon_friend", (3.5, "All three together, of course!", {"tovik": [(0, 3.5, "dance_jump")], "mira": [(0, 3.5, "dance_jump")], "bobo": [(0, 3.5, "dance_jump")]}, [("lantern", 0, 3.5), ("glow", 0, 3.5)])),
              ("Bad", "icon_dark", (3.5, "Nobody dares, and the crowd goes home...", {"tovik": [(0, 3.5, "idle")], "mira": [(0, 3.5, "idle")], "bobo": [(0, 3.5, "idle")]}, [("lantern", 0, 3.5), ("dark", 1, 2.5)]))],
             (3.0, "Let the festival begin!", {"tovik": [(0, 3, "talk")], "mira": [(0, 3, "idle")], "bobo": [(0, 3, "idle")]}, [("lantern", 0, 3), ("glow", 0, 3), ("moon", 0, 3)])),
            ("T", (4.5, "The happiest festival the village ever had!", {"tovik": [(0, 4.5, "dance")], "mira": [(0, 4.5, "dance")], "bobo": [(0, 4.5, "dance")]}, [("lantern", 0, 4.5), ("glow", 0, 4.5), ("moon", 0, 4.5)])),
        ],
    },
]


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"m_anchorMin": list(amin), "m_anchorMax": list(amax), "m_anchoredPosition": list(pos),
                                                "m_sizeDelta": list(size), "m_pivot": list(pivot)}}


def canvas(order, ref=(1080, 1920)):
    return [rect((0, 0), (1, 1)), {"type": "Canvas", "fields": {"m_sortingOrder": order}},
            {"type": "CanvasScaler", "fields": {"m_uiScaleMode": "ScaleWithScreenSize", "m_referenceResolution": list(ref), "m_matchWidthOrHeight": 0.5}}]


def timeline(seconds, caption_track, anims, props, keep_caption=False, hide=()):
    """keep_caption: the caption stays up after the cutscene (a question, while the
    buttons ask it); hide: captions such a cutscene left up, taken down by this one."""
    tracks = []
    for who in CAST:
        clips = anims.get(who, [(0, seconds, "idle")])
        tracks.append({"name": who.capitalize(), "kind": "Animation",
                       "clips": [{"start": s, "duration": d, "animation": a, "loop": True} for s, d, a in clips]})
    caption = {"name": caption_track, "kind": "Activation", "clips": [{"start": 0.1, "duration": seconds - 0.2}]}
    if keep_caption:
        caption["postPlayback"] = "Active"
    tracks.append(caption)
    tracks += [{"name": track, "kind": "Activation", "clips": []} for track in hide]
    for prop in sorted({p for p, _, _ in props}):
        tracks.append({"name": "Prop_" + prop, "kind": "Activation",
                       "clips": [{"start": s, "duration": min(d, seconds - s)} for p, s, d in props if p == prop]})
    return {"duration": seconds, "tracks": tracks}


def write(rel, data):
    path = os.path.join(ROOT, "content", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def level_scene(level):
    name = level["name"]
    cutscenes = []  # (key, caption)

    def cut(tag, spec, **how):
        seconds, caption, anims, props = spec
        key = f"timelines/tovik/{name}_{tag}.json"
        track = f"Caption_{tag}"
        write(key, timeline(seconds, track, anims, props, **how))
        cutscenes.append((track, caption))
        return key

    pages = []
    for i, page in enumerate(level["pages"]):
        if page[0] == "T":
            pages.append({"m_kind": "Transition", "m_cutscene": cut(f"p{i}", page[1])})
            continue
        _, intro, options, outro = page
        # The question stays up while the player chooses; the picked option's scene takes it down.
        question = f"Caption_p{i}_intro"
        record = {"m_kind": "Choice", "m_intro": cut(f"p{i}_intro", intro, keep_caption=True), "m_outro": cut(f"p{i}_outro", outro),
                  "m_choiceOptions": []}
        for k, (kind, icon, spec) in enumerate(options):
            record["m_choiceOptions"].append({"m_type": kind, "m_icon": f"sprites/story/{icon}.png",
                                              "m_cutScene": cut(f"p{i}_o{k}", spec, hide=(question,))})
        pages.append(record)

    objects = [
        # Looking a little low, so that the characters stand clear of the captions above the choice buttons.
        {"id": "Main Camera", "transform": {"position": [0, -0.7, -10]},
         # Laid out for 9:16: taller phones keep its width and see more sky and ground.
         "components": [{"type": "Camera", "fields": {"m_orthographicSize": 3.6, "m_minAspect": 0.5625, "m_backgroundColor": level["sky"]}}]},
        {"id": "HillsFar", "transform": {"position": [0, -1.3, 0], "scale": [0.9, 0.9]},
         "components": [{"type": "SpriteRenderer", "fields": {"m_sprite": "sprites/hills_far.png", "m_color": level["far"], "m_sortingOrder": -40}}]},
        {"id": "HillsNear", "transform": {"position": [0, -2.6, 0], "scale": [0.95, 2.2]},
         "components": [{"type": "SpriteRenderer", "fields": {"m_sprite": "sprites/hills_near.png", "m_color": level["near"], "m_sortingOrder": -30}}]},
    ]
    bindings = []
    for who, x, flip in (("tovik", -1.15, False), ("mira", 0.05, False), ("bobo", 1.2, True)):
        objects.append({"id": who, "transform": {"position": [x, -1.75, 0], "scale": [0.42, 0.42]},
                        "components": [{"type": "SkeletonAnimation", "fields": {"m_skeletonData": f"skeletons/{who}/skeleton.json",
                                                                                "m_animationName": "idle", "m_initialFlipX": flip, "m_sortingOrder": 0}}]})
        bindings.append({"m_track": who.capitalize(), "m_object": who})
    for prop, (sprite, color, pos, scale) in level["props"].items():
        objects.append({"id": "prop_" + prop, "active": False, "transform": {"position": [pos[0], pos[1], 0], "scale": [scale, scale]},
                        "components": [{"type": "SpriteRenderer", "fields": {"m_sprite": sprite, "m_color": color,
                                                                             "m_sortingOrder": 10 if prop == "dark" else -10}}]})
        bindings.append({"m_track": "Prop_" + prop, "m_object": "prop_" + prop})
    objects.append(star_objects())
    captions = []
    for track, caption in cutscenes:
        cid = "cap_" + track
        captions.append({"id": cid, "name": track, "active": False,
                         # On the top of the choice row (0.22 of the height), so taller screens keep it clear.
                         "components": [rect((0.5, 0.22), (0.5, 0.22), pos=(0, 130), size=(960, 212)),
                                        {"type": "Image", "fields": {"m_color": "#0B0E24B0", "m_sprite": "sprites/ui/rounded.png", "m_type": "Sliced",
                                                                     "m_border": {"left": 24, "bottom": 24, "right": 24, "top": 24}, "m_raycastTarget": False}}],
                         "children": [{"id": cid + "_text", "name": "Text", "components": [
                             rect((0.5, 0.5), (0.5, 0.5), size=(900, 200)),
                             {"type": "Text", "fields": {"m_text": caption, "m_fontSize": 54, "m_color": "#FFFFFF", "m_alignment": "MiddleCenter",
                                                         "m_raycastTarget": False}}]}]})
        bindings.append({"m_track": track, "m_object": cid})
    objects.append({"id": "Captions", "name": "Captions", "components": canvas(5), "children": captions})
    objects.append({"id": "LevelRoot", "name": name, "components": [
        {"type": "PlayableDirector", "id": "director", "fields": {"m_wrapMode": "None", "m_bindings": bindings}},
        {"type": "LevelComponent", "id": "level", "fields": {
            "m_director": "director", "m_music": level["music"], "m_reviveScreen": "screens/revive.json",
            "m_gameOverScreen": "screens/game_over.json",
            "m_level": {"m_reviveActor": level["actor"], "m_winDance": level["dance"], "m_pages": pages}}}]})
    write(f"scenes/levels/{name}.json", {
        "_about": f"A page-based level of the Tovik story, written by tools/story-pages/make_levels.py (edit the story there).",
        "objects": objects, "bindings": [{"component": "level", "as": ["ILevel"]}]})


# Where the three hidden stars of a page level hide: above the characters, clear
# of the caption at the top and the choice buttons at the bottom (world units).
STARS = [(-1.5, 0.9), (1.55, 0.2), (-0.5, 1.4)]


def star_objects():
    stars = []
    for n, (x, y) in enumerate(STARS, start=1):
        stars.append({"id": f"Star{n}", "transform": {"position": [x, y, 0], "scale": [0.22, 0.22]}, "components": [
            {"type": "SpriteRenderer", "fields": {"m_sprite": "sprites/star.png", "m_color": "#FFE27A", "m_sortingOrder": -5}},
            {"type": "CircleCollider2D", "fields": {"m_radius": 0.9}},
            {"type": "StarComponent", "fields": {"m_type": "LevelStar", "m_number": n}},
            {"type": "DropAnimation", "fields": {"m_groundLevel": -1.9}},
            {"type": "StarTrail", "fields": {"m_color": "#FFE9809A"}}]})
    return {"id": "Stars", "children": stars}


def main():
    for level in LEVELS:
        level_scene(level)


if __name__ == "__main__":
    main()
