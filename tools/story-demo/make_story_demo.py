#!/usr/bin/env python3
"""Writes content/scenes/story_demo.json and content/timelines/story_demo.json:
two characters talk under a panning story camera, with speech bubbles on their
heads, swaying hair and a looping parallax background. Run from the repository
root after changing the layout; the files are checked in."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHAR_SCALE = 0.55
GROUND_Y = -3.0


def obj(oid, position=(0, 0, 0), scale=None, components=(), parent=None, active=True):
    o = {"id": oid, "transform": {"position": list(position)}, "components": list(components)}
    if scale is not None:
        o["transform"]["scale"] = list(scale)
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    return o


def sprite(key, order, color=None, cid=None, flip=False):
    f = {"m_sprite": key, "m_sortingOrder": order}
    if color:
        f["m_color"] = color
    if flip:
        f["m_flipX"] = True
    c = {"type": "SpriteRenderer", "fields": f}
    if cid:
        c["id"] = cid
    return c


def row(prefix, key, width, y, order, color, count=3):
    return [obj(f"{prefix}{i}", ((i - 1) * width, y, 0), components=[sprite(key, order, color, flip=i % 2 == 1)], parent=prefix) for i in range(count)]


def character(name, x, flip, hair_bones, animation):
    return obj(name, (x, GROUND_Y, 0), (CHAR_SCALE, CHAR_SCALE), [
        {"type": "SkeletonAnimation", "id": f"{name}Skeleton", "fields": {
            "m_skeletonData": f"skeletons/{name}/skeleton.json", "m_animationName": animation,
            "m_initialFlipX": flip, "m_sortingOrder": 10}},
        {"type": "InertiaController", "fields": {"m_skeleton": f"{name}Skeleton", "m_bones": [{"m_boneName": b} for b in hair_bones]}},
    ])


def bubble(name, thinker, icon, color, offset):
    """A bubble root on the thinker's head bone; its picture sits above and beside the head."""
    return [
        obj(f"{name}", components=[
            {"type": "BoneFollower", "id": f"{name}Follower", "fields": {"m_skeletonRenderer": f"{thinker}Skeleton", "m_boneName": "bone_Head_Main"}},
            {"type": "SpeechBubbleAnimation", "id": f"{name}Animation", "fields": {
                "m_bubble": f"{name}Skeleton", "m_icon": f"{name}IconSprite", "m_boneFollower": f"{name}Follower",
                "m_bubbleObjects": [f"{name}Visual"], "m_thinker": f"{thinker}Skeleton", "m_bubbleIcon": icon,
                "m_duration": 1.6, "m_boneName": "bone_Head_Main"}}]),
        obj(f"{name}Visual", offset, (0.42, 0.42), [
            {"type": "SkeletonAnimation", "id": f"{name}Skeleton", "fields": {
                "m_skeletonData": "skeletons/bubble/skeleton.json", "m_sortingOrder": 30}}], parent=name, active=False),
        # The message icon sits on the bubble's icon bone, over a disc that hides the thinking dots.
        obj(f"{name}Icon", (0, 1.23, 0), components=[
            {"type": "BoneFollower", "fields": {"m_skeletonRenderer": f"{name}Skeleton", "m_boneName": "icon"}}], parent=f"{name}Visual"),
        obj(f"{name}IconDisc", (0, 0, 0), (1.0, 1.0), [sprite("sprites/circle.png", 31, "#FBFAF6")], parent=f"{name}Icon"),
        obj(f"{name}IconPicture", (0, 0, 0), (1.1, 1.1), [sprite(icon, 32, color, cid=f"{name}IconSprite")], parent=f"{name}Icon"),
    ]


def scene():
    objects = [
        obj("Main Camera", (0, 0, -10), components=[
            {"type": "Camera", "id": "camera", "fields": {"m_orthographicSize": 5, "m_backgroundColor": "#CDEBFF"}},
            {"type": "Framer", "id": "framer"},
            {"type": "FloatingCameraEffect", "fields": {"m_framer": "framer", "m_amplitude": [0.05, 0.08], "m_period": 0.9}}]),
        # Far away: the sky and the moon keep (almost) still in the view.
        obj("Sky", components=[sprite("sprites/sky.png", -100), {"type": "Parallax", "fields": {
            "m_camera": "camera", "m_distance": 1000, "m_zeroPosition": [0, 0.5, 20]}}], scale=(400, 3.4)),
        obj("Moon", components=[sprite("sprites/moon.png", -90, "#FFF6D8"), {"type": "Parallax", "fields": {
            "m_camera": "camera", "m_distance": 12, "m_zeroPosition": [1.6, 3.0, 15]}}], scale=(0.7, 0.7)),
        # Hills far behind: the row follows the camera at two thirds and recycles its tiles.
        obj("HillsFar", components=[{"type": "Parallax", "fields": {"m_camera": "camera", "m_distance": 3, "m_zeroPosition": [0, -1.5, 10], "m_constY": True}},
                                    {"type": "Recycle", "fields": {"m_targetCamera": "camera"}}]),
        *row("HillsFar", "sprites/hills_far.png", 13.2, 0, -60, "#8CC7A1"),
        # The ground the characters stand on, in the world.
        obj("Ground", (0, GROUND_Y - 2.0, 5), (300, 4.8), [{"type": "SpriteRenderer", "fields": {"m_color": "#6DB07A", "m_sortingOrder": -20}}]),
        character("tovik", -2.0, False, ["hair"], "idle"),
        character("mira", 2.2, True, ["pigtail_L", "pigtail_R", "hair"], "idle"),
        *bubble("TovikBubble", "tovik", "sprites/star.png", "#FFC83D", (0.9, 0.9, 0)),
        *bubble("MiraBubble", "mira", "sprites/ui/check.png", "#3DAA5C", (-0.9, 0.9, 0)),
        # Bushes in front move faster than the world (shifted against the camera) and loop.
        obj("Bushes", components=[{"type": "ParallaxLoop", "fields": {"m_targetCamera": "camera", "m_depth": 3, "m_forceUpdate": True}}]),
        *row("Bushes", "sprites/hills_near.png", 13.2, GROUND_Y - 1.55, 40, "#2F6B45"),
        obj("Director", components=[
            {"type": "PlayableDirector", "fields": {
                "m_timeline": "timelines/story_demo.json", "m_playOnAwake": True, "m_wrapMode": "Loop",
                "m_bindings": [{"m_track": "Camera", "m_object": "Main Camera"}, {"m_track": "Tovik", "m_object": "tovik"},
                               {"m_track": "Mira", "m_object": "mira"}, {"m_track": "Cues", "m_object": "Director"}],
                "m_references": [{"m_name": "tovik", "m_object": "tovik"}, {"m_name": "mira", "m_object": "mira"}]}},
            {"type": "SignalReceiver", "fields": {"m_reactions": [
                {"m_signal": "TovikSpeaks", "m_reaction": [{"target": "TovikBubble", "component": "SpeechBubbleAnimation", "method": "ShowBubble"}]},
                {"m_signal": "MiraSpeaks", "m_reaction": [{"target": "MiraBubble", "component": "SpeechBubbleAnimation", "method": "ShowBubble"}]}]}}]),
    ]
    return {"_about": "The story demo: a timeline plays two characters talking with speech bubbles on their heads, "
                      "a camera that glides between framings and bumps, swaying hair and a looping parallax background. "
                      "Written by tools/story-demo/make_story_demo.py.", "objects": nest(objects)}


def timeline():
    return {
        "_comment": "The story demo's beat, looped: wide shot, Tovik speaks, Mira answers, both react, wide shot.",
        "duration": 12,
        "tracks": [
            {"name": "Camera", "kind": "Custom", "clips": [
                {"start": 0, "duration": 3, "easeOut": 1.2, "type": "StaticFrameClip", "fields": {"m_position": [-4.5, 0.6], "m_size": 6}},
                {"start": 1.8, "duration": 3.4, "easeIn": 1.2, "easeOut": 1.0, "type": "DynamicBoneFrameClip",
                 "fields": {"m_skeleton": {"m_name": "tovik"}, "m_skeletonData": "skeletons/tovik/skeleton.json", "m_bone": "bone_Head_Main", "m_offset": [0.6, 0.3], "m_size": 3.2}},
                {"start": 4.2, "duration": 3.6, "easeIn": 1.0, "easeOut": 1.2, "type": "DynamicBoneFrameClip",
                 "fields": {"m_skeleton": {"m_name": "mira"}, "m_skeletonData": "skeletons/mira/skeleton.json", "m_bone": "bone_Head_Main", "m_offset": [-0.6, 0.3], "m_size": 3.2}},
                {"start": 6.6, "duration": 3.4, "easeIn": 1.2, "easeOut": 1.6, "type": "StaticFrameClip", "fields": {"m_position": [0, -0.5], "m_size": 4.4}},
                {"start": 8.4, "duration": 3.6, "easeIn": 1.6, "type": "StaticFrameClip", "fields": {"m_position": [5, 0.6], "m_size": 6}},
                {"start": 7.4, "type": "BumpClip", "fields": {"m_template": {"m_bumpTime": 0.3, "m_bumpVector": [0, -0.35], "m_bumpRotation": 2}}},
            ]},
            {"name": "Tovik", "kind": "Animation", "clips": [
                {"start": 0, "duration": 2.6, "animation": "idle", "loop": True, "easeOut": 0.3},
                {"start": 2.3, "duration": 2.3, "animation": "talk", "loop": True, "easeIn": 0.3, "easeOut": 0.3},
                {"start": 4.3, "duration": 3.0, "animation": "idle", "loop": True, "easeIn": 0.3, "easeOut": 0.3},
                {"start": 7.0, "duration": 1.6, "animation": "surprised", "easeIn": 0.3, "easeOut": 0.4},
                {"start": 8.2, "duration": 3.8, "animation": "dance", "loop": True, "easeIn": 0.4}]},
            {"name": "Mira", "kind": "Animation", "clips": [
                {"start": 0, "duration": 4.9, "animation": "idle", "loop": True, "easeOut": 0.3},
                {"start": 4.6, "duration": 2.6, "animation": "talk", "loop": True, "easeIn": 0.3, "easeOut": 0.3},
                {"start": 6.9, "duration": 1.7, "animation": "surprised", "easeIn": 0.3, "easeOut": 0.4},
                {"start": 8.2, "duration": 3.8, "animation": "dance", "loop": True, "easeIn": 0.4}]},
            {"name": "Cues", "kind": "Signal", "markers": [
                {"type": "SignalEmitter", "time": 2.4, "fields": {"m_signal": "TovikSpeaks"}},
                {"type": "SignalEmitter", "time": 4.8, "fields": {"m_signal": "MiraSpeaks"}}]},
        ],
    }


def nest(objects):
    """Puts each object with a "parent" under that object's "children"."""
    by_id = {o["id"]: o for o in objects}
    top = []
    for o in objects:
        parent = o.pop("parent", None)
        if parent:
            by_id[parent].setdefault("children", []).append(o)
        else:
            top.append(o)
    return top


def main():
    (ROOT / "content/scenes/story_demo.json").write_text(json.dumps(scene(), indent=1) + "\n")
    (ROOT / "content/timelines/story_demo.json").write_text(json.dumps(timeline(), indent=1) + "\n")


if __name__ == "__main__":
    main()
