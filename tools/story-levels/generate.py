#!/usr/bin/env python3
"""Writes the timeline story levels: for each level a scene
(content/scenes/levels/<name>.json), its main timeline
(content/timelines/<name>.json) and one short timeline per option
(content/timelines/<name>_c<choice>_<option>.json); and the level_flow scene
(content/scenes/levels/level_flow.json) that plays any level, of either kind,
on the real level screen with the game-over, revive and win screens and the
star counter (and page_level_standin.json, the same starting on the first
Tovik level). Run from the repository root:

    python3 tools/story-levels/generate.py [--story-flow]

--story-flow also writes the older story_flow scene and its screen references
(the level flow's files: only on request, so that their edits are kept).

Every level is an intro, three choices between Tovik and Mira and an ending,
told by captions low on the screen. Each option plays its own short
scene: good and special ones (the special one rewarded) come back to the story
just after their choice, bad ones end in a game over. A checkpoint before each
choice is where a revive comes back to; three stars hide in the sky.
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

STORY_ICONS = "sprites/story/icon_{}.png"

# The stories, as data. Each level: scene name, story, title, sky colour, the
# music of the story and of its ending, the win dance, who is shown on the
# revive screen, the intro line, three choices and the ending line. A choice
# is a question and its options, each (outcome, icon, what happens); the
# order of the options is the order of the buttons.
LEVELS = [
    ("late_space_early_1", "ManiacLateSpaceEarly", "A star falls into the garden", "#1B2447", "music_gentle", "music_deliberate",
     "dances/tovik_dance.json", "Tovik",
     "Crash! Something bright lands in the garden.",
     [("It's a baby star! How do they greet it?",
       [("Good", "friend", "A gentle wave. The star blinks back!"), ("Bad", "stick", "Tovik pokes it... ZAP!"),
        ("Special", "song", "A welcome song! The star twinkles along.")]),
      ("The star is shivering. What now?",
       [("Bad", "pond", "A bath in the pond? Fizz... it fades!"), ("Good", "lantern", "A warm lantern. The star glows again."),
        ("Special", "wish", "Mira makes a wish. Sparkles everywhere!")]),
      ("The star yawns. Where can it sleep?",
       [("Good", "tree", "A cosy nest in the old tree."), ("Special", "friend", "Bobo's soft antenna makes a pillow!"),
        ("Bad", "dark", "In the dark shed? It cries all night...")])],
     "Good night, little star!"),
    ("late_space_early_2", "ManiacLateSpaceEarly", "The star wants to go home", "#23305C", "music_deliberate", "music_gentle",
     "dances/tovik_dance.json", "CaveGirl",
     "Morning. The star looks up at the sky and sighs.",
     [("How can they get it up high?",
       [("Bad", "stick", "Throw it? It bonks Tovik on the head!"), ("Good", "kite", "Tie it to a kite. Up it goes!"),
        ("Special", "wish", "A wish lifts them off the ground!")]),
      ("The wind is too strong!",
       [("Good", "tree", "They hold on to the tall tree."), ("Bad", "wind", "Let go! The kite spins away..."),
        ("Special", "song", "A calm song hushes the wind.")]),
      ("A grey cloud blocks the way.",
       [("Special", "ladder", "A rainbow ladder over the cloud!"), ("Good", "wind", "One big puff blows the cloud aside."),
        ("Bad", "dark", "Into the cloud... and they get lost.")])],
     "The star waves from the sky. See you tonight!"),
    ("late_space_early_3", "ManiacLateSpaceEarly", "A rocket made of boxes", "#2E3B70", "music_gentle", "music_deliberate",
     "dances/tovik_dance.json", "Tovik",
     "The star calls: come and visit me! Tovik has an idea.",
     [("What do they build the rocket from?",
       [("Good", "ladder", "Boxes, tape and a ladder. Perfect!"), ("Bad", "pond", "A leaky bucket? It sinks in the pond..."),
        ("Special", "wish", "Gold stardust paint. So shiny!")]),
      ("Three, two, one... what makes it fly?",
       [("Bad", "stick", "Tovik kicks it. It topples over!"), ("Good", "wind", "A huge gust of wind. Whoosh!"),
        ("Special", "song", "They sing, and the rocket hums to life!")]),
      ("Space is dark. How do they find the star?",
       [("Good", "lantern", "They follow the lantern's glow."), ("Special", "friend", "The star flies out to meet them!"),
        ("Bad", "dark", "Lights off? They drift away...")])],
     "A space party with the star!"),
    ("early_space_late_1", "ManiacEarlySpaceLate", "Mira's moon lamp goes dark", "#3A2350", "music_deliberate", "music_gentle",
     "dances/mira_dance.json", "CaveGirl",
     "Mira's moon lamp flickers... and goes out.",
     [("What can fix the lamp?",
       [("Good", "lantern", "A new candle. Flicker, flicker, glow!"), ("Bad", "pond", "Water? Psst! Now it is soggy..."),
        ("Special", "wish", "A wish on the real moon. It shines!")]),
      ("Something rustles outside!",
       [("Bad", "dark", "They hide under the bed... all night."), ("Good", "friend", "It's Bobo, come to help!"),
        ("Special", "song", "A brave song. The shadow runs off!")]),
      ("The lamp needs moonlight to stay lit.",
       [("Good", "ladder", "Up the ladder to the roof!"), ("Special", "kite", "A kite carries the lamp to the moon!"),
        ("Bad", "stick", "Poke the moon with a stick? Crack!")])],
     "The moon lamp glows all night long."),
    ("early_space_late_2", "ManiacEarlySpaceLate", "Looking for light in the woods", "#2A3D2E", "music_gentle", "music_deliberate",
     "dances/mira_dance.json", "Tovik",
     "The lamp needs a firefly friend. Into the woods!",
     [("Two paths. Which way?",
       [("Bad", "dark", "The dark path. Spooky! They run back..."), ("Good", "tree", "The path by the big oak tree."),
        ("Special", "lantern", "A glowing path appears!")]),
      ("A river blocks the way.",
       [("Good", "ladder", "A ladder makes a bridge."), ("Bad", "pond", "Jump in? Splash! Far too cold..."),
        ("Special", "wind", "The wind blows a leaf boat over.")]),
      ("A firefly! How do they ask it along?",
       [("Special", "friend", "Bobo blinks his antenna hello!"), ("Good", "song", "A soft song. It flies closer."),
        ("Bad", "stick", "Grab it! It zooms away...")])],
     "A new friend lights the way home."),
    ("early_space_late_3", "ManiacEarlySpaceLate", "The fireflies' parade", "#1E2E3E", "music_deliberate", "music_gentle",
     "dances/bobo_dance.json", "CaveGirl",
     "Tonight the fireflies have their big parade!",
     [("Who leads the parade?",
       [("Good", "friend", "Mira and the firefly, side by side."), ("Bad", "dark", "Nobody? The fireflies go home..."),
        ("Special", "wish", "The moon comes down to lead it!")]),
      ("Oh no, it starts to rain!",
       [("Bad", "pond", "Dance in the puddles? Lights out!"), ("Good", "tree", "Shelter under the big leaves."),
        ("Special", "wind", "A warm wind blows the clouds away.")]),
      ("The grand finale! What now?",
       [("Good", "song", "Everyone sings the firefly song!"), ("Special", "kite", "Kites with lanterns fill the sky!"),
        ("Bad", "stick", "Bang the drum too hard... they scatter!")])],
     "The brightest parade ever!"),
]

# Main timeline: an intro, then per choice a segment (checkpoint, question,
# choice), then the ending. Every option jumps to its own short branch: good
# and special ones come back to the bookmark after their choice, bad ones end
# in a game over.
INTRO = 3.0
SEGMENT = 3.0
CHOICE_AT = 2.0    # within a segment
LANDING_AT = 2.5   # the bookmark the branches come back to
BRANCH = 3.0
ENDING = 3.5
REVEAL_DELAY = 0.4
STARS = [(-1.9, 0.9), (1.6, 0.2), (-0.3, 1.9)]  # where the three hidden stars hide (world units)


# The special option of the second choice is bought once (its advert plays the
# first time; a "BuyChoice" key remembers it and it is free from then on).
ONE_TIME_CHOICE = 1


def outcome_of(c, outcome):
    return "OneTimeSpecial" if outcome == "Special" and c == ONE_TIME_CHOICE else outcome


def segment_start(c):
    return INTRO + SEGMENT * c


def ending_start(choices):
    return segment_start(choices)


def marker(kind, time, **fields):
    m = {"type": kind, "time": round(time, 3)}
    if fields:
        m["fields"] = fields
    return m


def branch_key(name, c, k):
    return f"timelines/{name}_c{c + 1}_{k + 1}.json"


def options(name, c, choice):
    result = []
    for k, (outcome, icon, _line) in enumerate(choice[1]):
        result.append({"m_outcome": outcome_of(c, outcome), "m_icon": STORY_ICONS.format(icon), "m_revealDelay": REVEAL_DELAY,
                       "m_jump": {"m_timeline": branch_key(name, c, k), "m_landing": "Start"}})
    return result


def caption_track(tag, start, duration):
    return {"name": "Caption_" + tag, "kind": "Activation", "clips": [{"start": round(start, 3), "duration": round(duration, 3)}]}


def main_timeline(name, level):
    _n, _story, _title, _sky, _music, end_music, dance, _actor, intro, choices, _ending = level
    story = [marker("Checkpoint", 0.05)]
    tovik_markers, mira_markers = [marker("SnapshotMarker", 0.1)], [marker("SnapshotMarker", 0.1)]
    captions = [caption_track("intro", 0.1, INTRO - 0.3)]
    tovik_clips = [{"start": 0, "duration": INTRO, "animation": "walk", "loop": True}]
    mira_clips = [{"start": 0, "duration": INTRO, "animation": "surprised" if "!" in intro else "talk", "loop": True}]
    for c, choice in enumerate(choices):
        s = segment_start(c)
        story.append(marker("Checkpoint", s + 0.05))
        (tovik_markers if c % 2 == 0 else mira_markers).append(marker("SnapshotMarker", s + 0.1))
        story.append(marker("ChoiceMarker", s + CHOICE_AT, m_options=options(name, c, choice)))
        story.append(marker("Bookmark", s + LANDING_AT, m_tag=f"after_{c + 1}"))
        story.append(marker("VibroMarker", s + LANDING_AT + 0.1, m_type="Light"))
        if c == 1:
            story.append(marker("InterstitialMarker", s + LANDING_AT + 0.2))
        captions.append(caption_track(f"q{c + 1}", s + 0.1, CHOICE_AT + 0.1))
        talker, listener = (tovik_clips, mira_clips) if c % 2 == 0 else (mira_clips, tovik_clips)
        talker.append({"start": s, "duration": SEGMENT, "animation": "talk", "loop": True})
        listener.append({"start": s, "duration": SEGMENT, "animation": "idle", "loop": True})
    e = ending_start(len(choices))
    story.append(marker("MusicMarker", e + 0.05, m_music=f"audio/{end_music}.wav", m_fadeOut=0.5, m_fadeIn=0.5))
    story.append(marker("WinMarker", e + ENDING - 0.5, m_winDance=dance))
    captions.append(caption_track("end", e + 0.1, ENDING - 0.2))
    tovik_clips.append({"start": e, "duration": ENDING, "animation": "dance", "loop": True})
    mira_clips.append({"start": e, "duration": ENDING, "animation": "dance_jump", "loop": True})
    tovik_markers.append(marker("BubbleMarker", e + 0.3, m_message="sprites/ui/star_full.png", m_duration=1.6))
    camera = [{"start": 0, "duration": INTRO + 0.5, "easeOut": 0.5, "type": "StaticFrameClip",
               "fields": {"m_position": [0, -1.2], "m_size": 6.5}}]
    for c in range(len(choices)):
        s = segment_start(c)
        camera.append({"start": s, "duration": SEGMENT + 0.5, "easeIn": 0.5, "easeOut": 0.5, "type": "StaticFrameClip",
                       "fields": {"m_position": [-0.5 if c % 2 == 0 else 0.5, -1.6], "m_size": 5.6}})
    camera.append({"start": e, "duration": ENDING, "easeIn": 0.5, "type": "StaticFrameClip",
                   "fields": {"m_position": [0, -1.0], "m_size": 7.0}})
    return {
        "_comment": f"Generated by tools/story-levels/generate.py: {name}, the main line of the story.",
        "duration": round(e + ENDING, 3),
        "tracks": [
            {"name": "Story", "kind": "Marker", "markers": story},
            {"name": "Tovik", "kind": "Animation", "clips": tovik_clips, "markers": tovik_markers},
            {"name": "Mira", "kind": "Animation", "clips": mira_clips, "markers": mira_markers},
            {"name": "Camera", "kind": "Custom", "clips": camera},
        ] + captions,
    }


def branch_timeline(name, c, k, level):
    """What one option leads to: a reaction, then back to the story or a game over."""
    _n, _story, _title, _sky, _music, _end, _dance, actor, _intro, choices, _ending = level
    outcome, icon, _line = choices[c][1][k]
    hero_is_tovik = (c % 2 == 0)
    if outcome == "Bad":
        story = [marker("VibroMarker", 0.3, m_type="Medium"), marker("GameOverMarker", 2.2, m_actor=actor)]
        anims = ("surprised", "surprised")
        bubble = "sprites/spark.png"
        camera = [{"start": 0, "duration": BRANCH, "type": "StaticFrameClip", "fields": {"m_position": [0, -1.8], "m_size": 4.8}},
                  {"start": 0.3, "type": "BumpClip", "fields": {"m_template": {"m_bumpTime": 0.3, "m_bumpVector": [0, -0.3]}}}]
    else:
        landing = {"m_timeline": f"timelines/{name}.json", "m_landing": "Bookmark", "m_bookmark": f"after_{c + 1}"}
        story = [marker("JumpMarker", BRANCH - 0.2, m_jump=landing)]
        anims = ("dance_jump", "dance") if outcome == "Special" else ("talk", "idle")
        bubble = STORY_ICONS.format(icon)
        camera = [{"start": 0, "duration": BRANCH, "type": "StaticFrameClip",
                   "fields": {"m_position": [-0.6 if hero_is_tovik else 0.6, -1.6], "m_size": 5.2}}]
    hero, other = (anims[0], anims[1]) if hero_is_tovik else (anims[1], anims[0])
    bubble_marker = [marker("BubbleMarker", 0.3, m_message=bubble, m_duration=1.6)]
    return {
        "_comment": f"Generated by tools/story-levels/generate.py: {name}, option {k + 1} of choice {c + 1} ({outcome}).",
        "duration": BRANCH,
        "tracks": [
            {"name": "Story", "kind": "Marker", "markers": story},
            {"name": "Tovik", "kind": "Animation", "clips": [{"start": 0, "duration": BRANCH, "animation": hero, "loop": True}],
             "markers": bubble_marker if hero_is_tovik else []},
            {"name": "Mira", "kind": "Animation", "clips": [{"start": 0, "duration": BRANCH, "animation": other, "loop": True}],
             "markers": [] if hero_is_tovik else bubble_marker},
            {"name": "Camera", "kind": "Custom", "clips": camera},
            caption_track(f"c{c + 1}_{k + 1}", 0.1, BRANCH - 0.2),
        ],
    }


def rect(anchor_min, anchor_max):
    return {"type": "RectTransform", "fields": {"m_anchorMin": anchor_min, "m_anchorMax": anchor_max,
                                                "m_anchoredPosition": [0, 0], "m_sizeDelta": [0, 0]}}


def caption(tag, text):
    """A line of the story low on the screen, between the characters' feet and the choice buttons (the top
    is the level screen's: its back button, progress bar and stars), shown by its activation track."""
    cid = "Caption_" + tag
    return {"id": cid, "active": False, "components": [
        # Anchored to the top of the choice row (0.22 of the height), so taller screens keep it clear.
        {"type": "RectTransform", "fields": {"m_anchorMin": [0.5, 0.22], "m_anchorMax": [0.5, 0.22],
                                             "m_anchoredPosition": [0, 64], "m_sizeDelta": [500, 104]}},
        {"type": "Image", "fields": {"m_color": "#0B0E24B8", "m_sprite": "sprites/ui/rounded.png", "m_type": "Sliced",
                                     "m_border": {"left": 24, "bottom": 24, "right": 24, "top": 24}, "m_raycastTarget": False}}],
        "children": [{"id": cid + "_text", "name": "Text", "components": [
            {"type": "RectTransform", "fields": {"m_anchorMin": [0.5, 0.5], "m_anchorMax": [0.5, 0.5],
                                                 "m_anchoredPosition": [0, 0], "m_sizeDelta": [470, 100]}},
            {"type": "Text", "fields": {"m_text": text, "m_fontSize": 28, "m_color": "#FFFFFF", "m_alignment": "MiddleCenter",
                                        "m_raycastTarget": False}}]}]}


def star_objects(positions, ground, scale=0.32):
    """The level's three hidden stars; tapping one drops it and flies it to the counter."""
    stars = []
    for n, (x, y) in enumerate(positions, start=1):
        stars.append({"id": f"Star{n}", "transform": {"position": [x, y, 0], "scale": scale}, "components": [
            {"type": "SpriteRenderer", "fields": {"m_sprite": "sprites/star.png", "m_color": "#FFE27A", "m_sortingOrder": -5}},
            {"type": "CircleCollider2D", "fields": {"m_radius": 0.9}},
            {"type": "StarComponent", "fields": {"m_type": "LevelStar", "m_number": n}},
            {"type": "DropAnimation", "fields": {"m_groundLevel": ground}},
            {"type": "StarTrail", "fields": {"m_color": "#FFE9809A"}}]})
    return {"id": "Stars", "children": stars}


def bubble():
    """The speech bubble: an animated bubble that follows the head of whoever thinks (the
    marker's character, Tovik by default) and shows the marker's picture."""
    return {"id": "Bubble", "components": [
        {"type": "BoneFollower", "id": "bubbleFollower", "fields": {"m_skeletonRenderer": "tovikSkeleton", "m_boneName": "bone_Head_Main"}},
        {"type": "SpeechBubbleAnimation", "id": "bubbleAnimation", "fields": {
            "m_bubble": "bubbleSkeleton", "m_icon": "bubbleIcon", "m_boneFollower": "bubbleFollower",
            "m_bubbleObjects": ["BubbleVisual"], "m_thinker": "tovikSkeleton", "m_bubbleIcon": "sprites/star.png",
            "m_duration": 1.6, "m_boneName": "bone_Head_Main"}},
        {"type": "SpeechBubbleRelay", "id": "bubble", "fields": {"m_bubble": "bubbleAnimation"}}],
        "children": [{"id": "BubbleVisual", "active": False, "transform": {"position": [0.9, 0.9, 0], "scale": [0.42, 0.42]},
                      "components": [{"type": "SkeletonAnimation", "id": "bubbleSkeleton", "fields": {
                          "m_skeletonData": "skeletons/bubble/skeleton.json", "m_sortingOrder": 30}}],
                      "children": [{"id": "BubbleIconAnchor", "transform": {"position": [0, 1.23, 0]}, "components": [
                          {"type": "BoneFollower", "fields": {"m_skeletonRenderer": "bubbleSkeleton", "m_boneName": "icon"}}],
                          "children": [
                              {"id": "BubbleIconDisc", "components": [{"type": "SpriteRenderer", "fields": {
                                  "m_sprite": "sprites/circle.png", "m_sortingOrder": 31, "m_color": "#FBFAF6"}}]},
                              {"id": "BubbleIconPicture", "transform": {"scale": [0.8, 0.8]}, "components": [
                                  {"type": "SpriteRenderer", "id": "bubbleIcon", "fields": {
                                      "m_sprite": "sprites/star.png", "m_sortingOrder": 32}}]}]}]}]}


def level_scene(name, level, timelines):
    _n, _story, title, sky, music, _end, _dance, _actor, intro, choices, ending = level
    lines = [("intro", intro)] + [(f"q{c + 1}", q) for c, (q, _o) in enumerate(choices)] + [("end", ending)]
    for c, (_q, opts) in enumerate(choices):
        lines += [(f"c{c + 1}_{k + 1}", line) for k, (_t, _i, line) in enumerate(opts)]
    bindings = [{"m_track": "Tovik", "m_object": "tovik"}, {"m_track": "Mira", "m_object": "mira"},
                {"m_track": "Camera", "m_object": "Main Camera"}]
    bindings += [{"m_track": "Caption_" + tag, "m_object": "Caption_" + tag} for tag, _ in lines]
    return {
        "_about": f"Generated by tools/story-levels/generate.py: {title}.",
        "objects": [
            {"id": "Main Camera", "transform": {"position": [0, 0.5, -10]}, "components": [
                # Laid out for 9:16: taller phones keep its width and see more sky and ground.
                {"type": "Camera", "fields": {"m_orthographicSize": 4.2, "m_minAspect": 0.5625, "m_backgroundColor": sky}},
                {"type": "Framer"}]},
            {"id": "Hills", "transform": {"position": [0, -2.6, 0], "scale": [3.2, 1.6]},
             "components": [{"type": "SpriteRenderer", "fields": {"m_sprite": "sprites/hills_far.png", "m_color": "#3E6B4F", "m_sortingOrder": -20}}]},
            {"id": "Ground", "transform": {"position": [0, -4.6, 0], "scale": [3.2, 3.0]},
             "components": [{"type": "SpriteRenderer", "fields": {"m_sprite": "sprites/hills_near.png", "m_color": "#56925F", "m_sortingOrder": -10}}]},
            {"id": "Soil", "transform": {"position": [0, -7.5, 0], "scale": [30, 8]},
             "components": [{"type": "SpriteRenderer", "fields": {"m_color": "#4A7F55", "m_sortingOrder": -25}}]},
            # Up on the right, clear of the level screen's star counter.
            {"id": "Moon", "transform": {"position": [1.45, 2.2, 0], "scale": 0.4},
             "components": [{"type": "SpriteRenderer", "fields": {"m_sprite": "sprites/moon.png", "m_sortingOrder": -30}}]},
            star_objects(STARS, -3.4),
            {"id": "tovik", "transform": {"position": [-1.1, -2.9, 0], "scale": [0.62, 0.62]}, "components": [
                {"type": "SkeletonAnimation", "id": "tovikSkeleton", "fields": {"m_skeletonData": "skeletons/tovik/skeleton.json",
                                                         "m_animationName": "idle", "m_sortingOrder": 0}}]},
            {"id": "mira", "transform": {"position": [1.1, -2.9, 0], "scale": [0.62, 0.62]}, "components": [
                {"type": "SkeletonAnimation", "fields": {"m_skeletonData": "skeletons/mira/skeleton.json",
                                                         "m_animationName": "idle", "m_initialFlipX": True,
                                                         "m_sortingOrder": 0}}]},
            bubble(),
            {"id": "Captions", "components": [
                rect([0, 0], [1, 1]), {"type": "Canvas", "fields": {"m_sortingOrder": 5}},
                {"type": "CanvasScaler", "fields": {"m_referenceResolution": [540, 960], "m_matchWidthOrHeight": 0}}],
             "children": [caption(tag, text) for tag, text in lines]},
            {"id": "LevelRoot", "name": name, "components": [
                {"type": "HapticsVibrator", "id": "vibrator"},
                {"type": "PlayableDirector", "id": "director", "fields": {"m_timeline": timelines[0], "m_bindings": bindings}},
                {"type": "LevelPlayer", "id": "level", "fields": {
                    "m_timelines": timelines, "m_music": f"audio/{music}.wav", "m_director": "director",
                    "m_gameOverScreen": "screens/game_over.json", "m_reviveScreen": "screens/revive.json",
                    "m_vibrator": "vibrator", "m_bubble": "bubble"}}]},
        ],
        "bindings": [{"component": "level", "as": ["ILevel"]}],
    }


def button(id_, name, anchors, color, target, method, label):
    return {"id": id_, "name": name, "components": [
        rect(*anchors), {"type": "Image", "fields": {"m_sprite": "sprites/ui/rounded.png", "m_color": color, "m_raycastTarget": True}},
        {"type": "Button", "fields": {"m_onClick": [{"target": target, "method": method}]}}],
        "children": [{"id": id_ + "_label", "name": "Label", "components": [
            rect([0, 0], [1, 1]), {"type": "Text", "fields": {"m_text": label, "m_fontSize": 30, "m_alignment": "MiddleCenter",
                                                              "m_color": "#202030", "m_raycastTarget": False}}]}]}


def label(id_, anchors, text, size, color="#FFFFFF"):
    return {"id": id_, "components": [rect(*anchors), {"type": "Text", "fields": {
        "m_text": text, "m_fontSize": size, "m_alignment": "MiddleCenter", "m_color": color, "m_raycastTarget": False}}]}


def screen(id_, color, children, extra=None, behaviour="UIScreenBehaviour", fields=None):
    f = {"m_id": id_, "m_showDuration": 0.2, "m_hideDuration": 0.2}
    f.update(fields or {})
    comps = [rect([0, 0], [1, 1]), {"type": "CanvasGroup"}, {"type": behaviour, "id": id_ + "Screen", "fields": f}]
    if color:
        comps.append({"type": "Image", "fields": {"m_color": color, "m_raycastTarget": True}})
    comps += extra or []
    return {"id": id_, "components": comps, "children": children}


def choice_button(i):
    bid = f"Option{i + 1}"
    return {"id": bid, "components": [
        {"type": "RectTransform", "fields": {"m_sizeDelta": [130, 130]}},
        {"type": "Image", "id": bid + "_bg", "fields": {"m_sprite": "sprites/ui/rounded.png", "m_raycastTarget": True}},
        {"type": "Button"},
        {"type": "ChoiceButton", "id": bid + "_choice", "fields": {
            "m_background": bid + "_bg", "m_outcomeBorder": bid + "_Ring", "m_icon": bid + "_Icon",
            "m_outcomeIcon": bid + "_Outcome", "m_badge": bid + "_Badge"}}],
        "children": [
            {"id": bid + "_Ring", "components": [rect([-0.06, -0.06], [1.06, 1.06]),
                                                 {"type": "Image", "fields": {"m_sprite": "sprites/ui/ring.png", "m_raycastTarget": False}}]},
            {"id": bid + "_Icon", "components": [rect([0.18, 0.18], [0.82, 0.82]),
                                                 {"type": "Image", "fields": {"m_raycastTarget": False}}]},
            {"id": bid + "_Outcome", "components": [rect([0.55, 0.55], [1.0, 1.0]),
                                                    {"type": "Image", "fields": {"m_raycastTarget": False}}]},
            {"id": bid + "_Badge", "components": [rect([0.0, 0.75], [0.45, 1.05]), {"type": "CanvasGroup"}],
             "children": [{"id": bid + "_BadgeIcon", "components": [rect([0, 0], [1, 1]), {"type": "Image", "fields": {
                 "m_sprite": "sprites/star.png", "m_raycastTarget": False}}]}]}]}


def style(kind, border, start, icon, rewarded=False, shiny=False, badge=None):
    s = {"m_type": kind, "m_borderColor": border, "m_progressColor": border, "m_overlayIcon": icon,
         "m_isShiny": shiny, "m_isRewarded": rewarded, "m_startingColor": start}
    if badge:
        s["m_badge"] = badge
    return s


def story_flow_scene():
    main = json.load(open(os.path.join(CONTENT, "scenes", "main.json")))
    keep = [o for o in main["objects"] if o["id"] in ("Services", "Adverts", "AdvertErrorController", "AdvertErrorCanvas",
                                                      "AdvertInputBlocker")]
    config = {"m_outcomeStyles": [
        style("Good", "#4CD07A", "#FFFFFF", "sprites/ui/check.png"),
        style("Bad", "#E8505B", "#FFFFFF", "sprites/spark.png"),
        style("Special", "#FFC93C", "#FFE9A8", "sprites/star.png", rewarded=True, shiny=True, badge="sprites/star.png"),
        # Revealed like a special one (the buttons turn one not yet bought into Special, a bought one into Good).
        style("OneTimeSpecial", "#FFC93C", "#FFE9A8", "sprites/star.png", rewarded=True, shiny=True, badge="sprites/star.png")]}
    revive_children = [
        label("Revive_Line", [[0.05, 0.62], [0.95, 0.72]], "", 38),
        {"id": "Revive_Countdown", "components": [rect([0.3, 0.45], [0.7, 0.58])], "children": [
            {"id": "Revive_Bar", "components": [rect([0, 0], [1, 0.2]), {"type": "Image", "fields": {
                "m_color": "#FFC93C", "m_type": "Filled", "m_raycastTarget": False}}]},
            label("Revive_Seconds", [[0, 0.25], [1, 1]], "5", 48)]},
        dict(button("Revive_Button", "Revive", [[0.2, 0.3], [0.8, 0.4]], "#4CD07A", "reviveController", "OnReviveClicked",
                    "Revive"), children=[
            label("Revive_Button_label", [[0, 0], [1, 1]], "Revive", 32, "#202030"),
            {"id": "Revive_Loading", "active": False, "components": [rect([0, 0], [1, 1])]},
            {"id": "Revive_Badge", "components": [rect([0.85, 0.6], [1.05, 1.2]), {"type": "Image", "fields": {
                "m_sprite": "sprites/star.png", "m_raycastTarget": False}}]}]),
        label("Revive_Continue", [[0.1, 0.22], [0.9, 0.28]], "Go back to the last checkpoint", 22),
        button("Revive_NoThanks", "NoThanks", [[0.3, 0.1], [0.7, 0.17]], "#FFFFFF", "reviveController", "OnSkipClicked",
               "No thanks"),
    ]
    revive_controller = {"type": "ReviveUIController", "id": "reviveController", "fields": {
        "m_config": {"m_styles": [{"m_actor": "Tovik", "m_reviveText": "Help Tovik try again?"},
                                  {"m_actor": "CaveGirl", "m_reviveText": "Help Mira try again?"}]},
        "m_canvasGroup": "Revive", "m_countdownBar": "Revive_Bar", "m_countdownText": "Revive_Seconds",
        "m_noThanksButton": "Revive_NoThanks", "m_reviveButtonDefault": "Revive_Button_label",
        "m_reviveButtonLoading": "Revive_Loading", "m_reviveText": "Revive_Line", "m_rewardedBadge": "Revive_Badge",
        "m_reviveButtonObject": "Revive_Button", "m_countdownObject": "Revive_Countdown",
        "m_continueTextObject": "Revive_Continue"}}
    # Over the level screen, which must not hide (showing it again would play the level again).
    overlay = {"m_pushTransition": "OnlyShow", "m_popTransition": "OnlyHide"}
    revive = screen("Revive", "#000000A0", revive_children, [revive_controller],
                    fields={**overlay, "m_onRequest": [{"target": "reviveController", "method": "OnRequestReceived"}],
                            "m_afterShow": [{"target": "reviveController", "method": "StartCountdown"}]})
    game_over = screen("GameOver", "#00000080", [
        label("GameOver_Title", [[0.05, 0.55], [0.95, 0.7]], "Oh no!", 64),
        button("GameOver_Continue", "Continue", [[0.25, 0.35], [0.75, 0.45]], "#FFFFFF", "gameOverController",
               "OnContinueClicked", "Continue")], [{"type": "GameOverUIController", "id": "gameOverController"}],
        fields={**overlay, "m_onRequest": [{"target": "gameOverController", "method": "OnRequestReceived"}]})
    start = screen("StartStandIn", "#F4EBD9", [
        label("Start_Title", [[0.05, 0.7], [0.95, 0.85]], "Tovik and Mira", 52, "#202030"),
        button("Start_Play", "Play", [[0.25, 0.4], [0.75, 0.5]], "#FFC93C", "startStandIn", "Play", "Play")],
        [{"type": "StartScreenStandIn", "id": "startStandIn", "fields": {
            "m_story": "ManiacLateSpaceEarly", "m_index": 0, "m_levelScreen": "screens/level.json",
            "m_startScreen": "screens/start_stand_in.json"}}])
    level_screen = screen("LevelScreen", None, [
        {"id": "ChoiceRow", "components": [
            rect([0.05, 0.06], [0.95, 0.22]),
            {"type": "HorizontalLayoutGroup", "id": "choiceLayout", "fields": {"m_spacing": 30, "m_childAlignment": "MiddleCenter",
                                                                               "m_childControlWidth": False, "m_childControlHeight": False}},
            {"type": "SpecialsButtonConstructor", "fields": {"m_config": config}},
            {"type": "ChoiceUI", "id": "choices", "fields": {
                "m_buttons": ["Option1_choice", "Option2_choice", "Option3_choice"], "m_config": config,
                "m_layout": "choiceLayout", "m_spacings": [0, 60, 30]}}],
         "children": [choice_button(i) for i in range(3)]}],
        behaviour="LevelScreen", fields={"m_rateUsScreen": ""})
    # The shadow dims the level under the screens; the curtain covers everything.
    dim = {"id": "Dim", "components": [{"type": "DimController", "id": "dimmer", "fields": {"m_shadow": "Shadow", "m_curtain": "Curtain"}}],
           "children": [
               {"id": "ShadowCanvas", "components": [rect([0, 0], [1, 1]), {"type": "Canvas", "fields": {"m_sortingOrder": 5}}],
                "children": [{"id": "Shadow", "components": [rect([0, 0], [1, 1]), {"type": "Image", "fields": {
                    "m_color": "#00000000", "m_raycastTarget": False}}]}]},
               {"id": "CurtainCanvas", "components": [rect([0, 0], [1, 1]), {"type": "Canvas", "fields": {"m_sortingOrder": 50}}],
                "children": [{"id": "Curtain", "components": [rect([0, 0], [1, 1]), {"type": "Image", "fields": {
                    "m_color": "#10101800", "m_raycastTarget": False}}]}]}]}
    canvas = {"id": "StoryCanvas", "components": [
        rect([0, 0], [1, 1]), {"type": "Canvas", "fields": {"m_sortingOrder": 10}},
        {"type": "CanvasScaler", "fields": {"m_referenceResolution": [540, 960], "m_matchWidthOrHeight": 0}}],
        "children": [start, level_screen, game_over, revive]}
    return {"_about": "Generated by tools/story-levels/generate.py: the level flow around a timeline level "
                      "(a start-screen stand-in, the level screen with the choice buttons, game over, revive, dimming).",
            "objects": keep + [canvas, dim, {"id": "Start", "components": [start["components"].pop()]}],
            "bindings": main.get("bindings", []) + [{"component": "choices", "as": ["IChoiceMaker"]},
                                                     {"component": "dimmer", "as": ["IDimScreen"]}]}


def counter():
    """The three-slot star counter at the top of the level screen; stars fly into its slots."""
    slots = []
    for i in range(3):
        slots.append({"id": f"Counter_slot{i}", "name": f"Slot{i + 1}", "components": [
            {"type": "RectTransform", "fields": {"m_anchorMin": [0.5, 0.5], "m_anchorMax": [0.5, 0.5],
                                                 "m_anchoredPosition": [-60 + 60 * i, 0], "m_sizeDelta": [50, 50]}},
            {"type": "Image", "id": f"slot{i}", "fields": {"m_color": "#FFD34D", "m_raycastTarget": False,
                                                           "m_sprite": "sprites/ui/star_empty.png"}}]})
    return {"id": "Counter", "components": [
        {"type": "RectTransform", "fields": {"m_anchorMin": [1, 1], "m_anchorMax": [1, 1], "m_anchoredPosition": [-118, -192],
                                             "m_sizeDelta": [200, 70]}},
        {"type": "CanvasGroup", "id": "counterGroup", "fields": {"m_alpha": 0}},
        {"type": "Image", "fields": {"m_color": "#2B244099", "m_raycastTarget": False, "m_sprite": "sprites/ui/rounded.png",
                                     "m_type": "Sliced", "m_border": {"left": 24, "bottom": 24, "right": 24, "top": 24}}}],
        "children": slots}


def continue_screen():
    """The win screen: the level's dance, a header, the level's stars, Next."""
    def r(amin, amax, pos=(0, 0), size=(0, 0)):
        return {"type": "RectTransform", "fields": {"m_anchorMin": list(amin), "m_anchorMax": list(amax),
                                                    "m_anchoredPosition": list(pos), "m_sizeDelta": list(size)}}
    stars = [{"id": f"Continue_star{i}", "name": f"Star{i + 1}", "components": [
        r((0.5, 0.5), (0.5, 0.5), (-110 + 110 * i, 12 if i == 1 else 0), (96, 96) if i == 1 else (84, 84)),
        {"type": "Image", "id": f"winStar{i}", "fields": {"m_color": "#FFD34D", "m_raycastTarget": False,
                                                          "m_sprite": "sprites/ui/star_empty.png"}}]} for i in range(3)]
    controller = {"type": "ContinueUIController", "id": "continue", "fields": {
        "m_tovik": "Continue_dancer", "m_graphic": "dancerGraphic", "m_defaultDance": "dances/tovik_dance.json",
        "m_header": "Continue_header", "m_headerText": "headerText", "m_stars": ["winStar0", "winStar1", "winStar2"],
        "m_starsGroup": "Continue_stars", "m_nextButton": "nextButton", "m_fullStar": "sprites/ui/star_full.png",
        "m_emptyStar": "sprites/ui/star_empty.png", "m_albumScreen": "screens/album.json",
        "m_showPromo": [{"target": "promo", "method": "Show"}], "m_hidePromo": [{"target": "promo", "method": "Hide"}]}}
    return {"id": "Continue", "components": [
        r((0, 0), (1, 1)), {"type": "CanvasGroup"},
        {"type": "UIScreenBehaviour", "fields": {
            "m_id": "Continue", "m_pushTransition": "Simultaneous", "m_popTransition": "Simultaneous", "m_showDuration": 0.25,
            "m_hideDuration": 0.25, "m_onRequest": [{"target": "continue", "method": "OnRequest"}],
            "m_beforeShow": [{"target": "continue", "method": "BeforeShow"}],
            "m_afterShow": [{"target": "continue", "method": "AfterShow"}]}},
        {"type": "Image", "fields": {"m_color": "#6B4FD8", "m_raycastTarget": True}}, controller],
        "children": [
            {"id": "Continue_glow", "components": [r((0.5, 0.5), (0.5, 0.5), (0, -20), (520, 520)), {"type": "Image", "fields": {
                "m_color": "#FFFFFF80", "m_raycastTarget": False, "m_sprite": "sprites/glow.png"}}]},
            {"id": "Continue_header", "components": [r((0.05, 0.83), (0.95, 0.92))], "children": [
                {"id": "Continue_headerText", "components": [r((0, 0), (1, 1)), {"type": "Text", "id": "headerText", "fields": {
                    "m_text": "Well done!", "m_fontSize": 52, "m_alignment": "MiddleCenter", "m_color": "#FFFFFF",
                    "m_raycastTarget": False, "m_fontStyle": "Bold"}}]}]},
            {"id": "Continue_stars", "components": [r((0.5, 0.765), (0.5, 0.765), (0, 0), (330, 110))], "children": stars},
            {"id": "Continue_dancer", "components": [r((0.5, 0.3), (0.5, 0.3), (0, 0), (300, 420)), {
                "type": "SkeletonGraphic", "id": "dancerGraphic", "fields": {
                    "m_skeletonData": "skeletons/tovik/skeleton.json", "m_startingAnimation": "dance", "m_scale": 78}}]},
            {"id": "Continue_Next", "name": "Next", "components": [
                r((0.25, 0.08), (0.75, 0.16)),
                {"type": "Image", "fields": {"m_color": "#FF8A3D", "m_raycastTarget": True, "m_sprite": "sprites/ui/rounded.png",
                                             "m_type": "Sliced", "m_border": {"left": 24, "bottom": 24, "right": 24, "top": 24}}},
                {"type": "Button", "id": "nextButton", "fields": {"m_interactable": False,
                                                                  "m_onClick": [{"target": "continue", "method": "OnNextClicked"}]}}],
             "children": [{"id": "Continue_Next_label", "components": [r((0, 0), (1, 1)), {"type": "Text", "fields": {
                 "m_text": "Next", "m_fontSize": 40, "m_alignment": "MiddleCenter", "m_color": "#FFFFFF", "m_raycastTarget": False,
                 "m_fontStyle": "Bold"}}]}]}]}


def level_flow_scene(story="ManiacLateSpaceEarly", index=0, about=None):
    """Any level of either kind on the real level screen, with everything its end needs: the
    story flow's screens plus the star counter, the star collector and the win screen. The
    start screen's stand-in loads level `index` of `story` when the scene starts."""
    scene = story_flow_scene()
    start = next(o for o in scene["objects"] if o["id"] == "Start")["components"][0]["fields"]
    start["m_story"], start["m_index"] = story, index
    main = json.load(open(os.path.join(CONTENT, "scenes", "main.json")))
    music = [o for o in main["objects"] if o["id"] in ("MusicSetting", "GameMusic")]
    objects = scene["objects"]
    canvas = next(o for o in objects if o["id"] == "StoryCanvas")
    level_screen = next(o for o in canvas["children"] if o["id"] == "LevelScreen")
    level_screen["components"] += [
        {"type": "StarCounter", "fields": {"m_group": "counterGroup", "m_stars": ["slot0", "slot1", "slot2"],
                                           "m_emptyStar": "sprites/ui/star_empty.png", "m_fullStar": "sprites/ui/star_full.png"}},
        {"type": "FlyAnimation", "fields": {"m_canvas": "StoryCanvas", "m_collectAnimator": "animator", "m_flyTime": 0.8,
                                            "m_endPositions": ["Counter_slot0", "Counter_slot1", "Counter_slot2"]}}]
    level_screen["children"].append(counter())
    canvas["children"].append(continue_screen())
    start_at = len([o for o in objects if o["id"] in ("Services", "Adverts", "AdvertErrorController", "AdvertErrorCanvas",
                                                      "AdvertInputBlocker")])
    collect = [{"id": "Promo", "components": [{"type": "VellPromoManager", "id": "promo"}]},
               {"id": "Sparkle", "components": [{"type": "SparkleBurst", "id": "sparkle"}]},
               {"id": "Collectables", "components": [
                   {"type": "CollectAnimator", "id": "animator"},
                   {"type": "Collector", "id": "collector", "fields": {"m_animator": "animator"}},
                   {"type": "SparkleAnimation", "fields": {"m_particleSystem": "sparkle", "m_collectAnimator": "animator"}},
                   {"type": "WinCaller", "id": "winCaller", "fields": {"m_winScreen": "screens/continue.json"}}]}]
    objects[start_at:start_at] = music + collect
    bindings = [b for b in scene["bindings"] if b["component"] != "choices"]
    bindings += [{"component": "choices", "as": ["IChoiceMaker", "IMakeChoices"]},
                 {"component": "collector", "as": ["ICollector"]}, {"component": "animator", "as": ["ICollectAnimator"]},
                 {"component": "winCaller", "as": ["IWinCaller"]}]
    return {"_about": about or ("Generated by tools/story-levels/generate.py: plays any story level, timeline or page-based, "
                                "on the real level screen: a start-screen stand-in that a script points at a level (open_level), "
                                "the choice buttons, game over, revive, the hidden stars' counter and the win dance."),
            "objects": objects, "bindings": bindings}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def caption_tags(level):
    choices = level[9]
    return (["intro"] + [f"q{c + 1}" for c in range(len(choices))] + ["end"] +
            [f"c{c + 1}_{k + 1}" for c, choice in enumerate(choices) for k in range(len(choice[1]))])


def with_all_captions(timeline, level):
    """Every timeline carries every caption track, empty where it shows none, so that a
    jump from one timeline to another hides the caption that was up."""
    have = {t["name"] for t in timeline["tracks"]}
    timeline["tracks"] += [{"name": "Caption_" + tag, "kind": "Activation", "clips": []}
                           for tag in caption_tags(level) if "Caption_" + tag not in have]
    return timeline


def main(argv):
    for level in LEVELS:
        name = level[0]
        timelines = [f"timelines/{name}.json"]
        write(os.path.join(CONTENT, timelines[0]), with_all_captions(main_timeline(name, level), level))
        for c, choice in enumerate(level[9]):
            for k in range(len(choice[1])):
                key = branch_key(name, c, k)
                write(os.path.join(CONTENT, key), with_all_captions(branch_timeline(name, c, k, level), level))
                timelines.append(key)
        write(os.path.join(CONTENT, "scenes", "levels", name + ".json"), level_scene(name, level, timelines))
    write(os.path.join(CONTENT, "scenes", "levels", "level_flow.json"), level_flow_scene())
    write(os.path.join(CONTENT, "scenes", "page_level_standin.json"), level_flow_scene(
        "TovikStory", 0, "Generated by tools/story-levels/generate.py: the level_flow scene starting on the first page-based "
                         "Tovik level, on the real level screen."))
    # The story-flow scene and the screen references belong to the level flow's screens;
    # written only on request so that this tool does not undo their edits.
    if "--story-flow" in argv:
        write(os.path.join(CONTENT, "scenes", "story_flow.json"), story_flow_scene())
        for key, screen_id in [("level", "LevelScreen"), ("game_over", "GameOver"), ("revive", "Revive"),
                               ("start_stand_in", "StartStandIn")]:
            write(os.path.join(CONTENT, "screens", key + ".json"), {"type": "ScreenReferenceNotLoadable", "m_screenID": screen_id})
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
