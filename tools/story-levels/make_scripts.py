#!/usr/bin/env python3
"""Writes the scripted player's runs of every shipped story level, from the
level data of the two level generators (which option of which choice is good,
bad or special):

    tests/fixtures/scripts/level_<scene>.jsonl          first run, on fresh data
    tests/fixtures/scripts/level_<scene>_again.jsonl    second run, same data folder

The first run plays the level on the level_flow scene by tapping the choice
buttons: once through a bad option with the revive declined (the level is lost
and reloaded: a retry), then through a bad option with a revive, a special
(rewarded) option and two hidden stars tapped, to the win dance and Next,
which loads the next level. The second run finds the stars and the unlocked
level in the stored progress. Each first run names, in a "# trace-order:"
line, the level events its trace must show in this order; CTest reads it.
Run from the repository root:  python3 tools/story-levels/make_scripts.py
"""
import importlib.util
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "tests", "fixtures", "scripts")

# Fast-forward: the level's game time runs this much faster than the script's clock.
SPEED = 2
# Real seconds after a good pick until its buttons have surely hidden.
HIDE_WAIT = {"timeline": 1.2, "pages": 4.0}
# Real seconds after a tap on a star until it is on its way to the counter (its drop is done).
FLIGHT_AT = {"timeline": 2.05, "pages": 1.6}


def load(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def levels():
    """(scene, story, index, kind, [[outcome per option] per choice], next scene, its index)."""
    timeline = load(os.path.join(HERE, "generate.py"), "story_levels")
    pages = load(os.path.join(ROOT, "tools", "story-pages", "make_levels.py"), "story_pages")
    result = []
    by_story = {}
    for level in timeline.LEVELS:
        by_story.setdefault(level[1], []).append(
            (level[0], "timeline", [[timeline.outcome_of(c, o[0]) for o in choice[1]] for c, choice in enumerate(level[9])]))
    for level in pages.LEVELS:
        choices = [[o[0] for o in page[2]] for page in level["pages"] if page[0] == "C"]
        by_story.setdefault("TovikStory", []).append((level["name"], "pages", choices))
    # After a story's last level comes the level its sequence merges into (the catalogue in main.json).
    main = json.load(open(os.path.join(ROOT, "content", "scenes", "main.json")))
    installer = next(c["fields"] for o in main["objects"] for c in o.get("components", []) if c["type"] == "LevelManagerInstaller")
    merge = {s["m_story"]: (s["m_mergeStory"], s["m_mergeIndex"]) for s in installer["m_levelSequences"]}
    for story, entries in by_story.items():
        for i, (scene, kind, choices) in enumerate(entries):
            if i + 1 < len(entries):
                following, next_index = entries[i + 1][0], i + 1
            else:
                to_story, next_index = merge[story]
                following = by_story[to_story][next_index][0]
            result.append((scene, story, i, kind, choices, following, next_index))
    return result


def line(**command):
    return json.dumps(command)


def pick(scene, kind, choice, option, shot=None):
    """Wait for the choice buttons, then tap one (buttons are Option1..3 in the level screen's row)."""
    lines = [line(until={"object": f"ChoiceRow/Option{option + 1}"}, timeout=20), line(wait=0.5)]
    if shot:
        lines.append(line(screenshot=shot))
    lines.append(line(tap=f"ChoiceRow/Option{option + 1}"))
    return lines


def game_over(decline, shots=None):
    lines = [line(until={"screen": "GameOver"}, timeout=15), line(wait=0.4)]
    if shots:
        lines.append(line(screenshot=shots[0]))
    lines += [line(tap="GameOver/Continue"), line(until={"screen": "Revive"}, timeout=10), line(wait=0.4)]
    if shots:
        lines.append(line(screenshot=shots[1]))
    if decline:
        lines += [line(until={"object": "Revive/NoThanks"}, timeout=10), line(wait=0.3), line(tap="Revive/NoThanks")]
    else:
        lines.append(line(tap="Revive/Revive"))
    return lines


def first_run(scene, story, index, kind, choices, following, _next_index):
    first_choice = 0 if kind == "pages" else 1   # page levels count choices from 0
    bad = [c.index("Bad") for c in choices]
    good = [c.index("Good") for c in choices]
    special = [next((k for k, o in enumerate(c) if o in ("Special", "OneTimeSpecial")), None) for c in choices]
    # The revive comes at the second choice (a page level cannot revive its first).
    revive_at = 1
    special_at = next((c for c in range(len(choices)) if c >= revive_at and special[c] is not None),
                      next(c for c in range(len(choices)) if special[c] is not None))
    ev = '"type":"level_event"'

    def event(name, choice=None, outcome=None, completed=None):
        parts = [ev]
        if choice is not None:
            parts.append(f'"choice":{choice}')
        if completed is not None:
            parts.append(f'"completed":{"true" if completed else "false"}')
        parts.append(f'"event":"{name}"')
        if outcome:
            parts.append(f'"outcome":"{outcome}"')
        return ",".join(parts)

    order = [event("LevelLoaded"), event("LevelStarted"), event("ChoiceStarted", first_choice),
             event("ChoiceFinished", first_choice, "Bad"), '"screen_shown","screen":"GameOver"', '"screen_shown","screen":"Revive"',
             event("LevelEnded", completed=False), event("LevelUnloaded"), event("LevelLoaded"), event("LevelStarted")]
    out = [f"# {scene}: written by tools/story-levels/make_scripts.py (edit it there). The level's choices, options in",
           "# button order: " + "; ".join(f"{c + 1}: " + ", ".join(o) for c, o in enumerate(choices)),
           "# Retry: the bad option at choice 1, revive declined; the level is lost and reloaded. Then a run",
           f"# with the bad option at choice {revive_at + 1} and a revive, the special option at choice {special_at + 1},",
           "# two hidden stars, to the win dance; Next loads the next level.",
           line(until={"screen": "StartStandIn"}, timeout=10),
           line(game_speed=SPEED),
           "# The SDK brings the remote rules (stars on) a few frames after start.",
           line(wait=1.0),
           line(open_level=f"{story}/{index}"),
           line(wait=0.5),
           line(tap="StartStandIn/Play"),
           line(until={"screen": "LevelScreen"}, timeout=5)]
    out += pick(scene, kind, 0, bad[0], shot=f"{scene}/choice.png")
    out += game_over(decline=True, shots=(f"{scene}/game_over.png", f"{scene}/revive.png"))
    out += [line(until={"screen": "StartStandIn"}, timeout=15), line(until={"scene": scene}, timeout=15), line(wait=0.5),
            "# The second play.",
            line(tap="StartStandIn/Play"), line(until={"screen": "LevelScreen"}, timeout=5), line(wait=0.6),
            line(tap="Stars/Star1"), line(wait=0.4), line(screenshot=f"{scene}/star_drop.png"),
            line(wait=FLIGHT_AT[kind] - 0.4), line(screenshot=f"{scene}/star_flying.png")]
    for c in range(len(choices)):
        if c == revive_at:
            out += pick(scene, kind, c, bad[c])
            out += game_over(decline=False)
            # A timeline level reports the choice number it steps back to (its second choice, 2, steps
            # back to 1); a page level the index of the failed choice (its second, 1): c both times.
            order += [event("ChoiceFinished", c + first_choice, "Bad"), '"screen_shown","screen":"Revive"',
                      event("ReviveUsed", c), event("ChoiceStarted", c + first_choice)]
        option = special[c] if c == special_at else good[c]
        if c == 0:
            out += [line(until={"object": f"ChoiceRow/Option{option + 1}"}, timeout=20), line(tap="Stars/Star2"), line(wait=0.3)]
        out += pick(scene, kind, c, option)
        if c == special_at:
            out += ["# A rewarded option: its test advert plays (3 s) before the story goes on.", line(wait=3.5)]
        # Until the picked choice's buttons have gone (a page level keeps them through its outro).
        out.append(line(wait=HIDE_WAIT[kind]))
        if kind == "timeline" and c == 1:
            out += ["# The interstitial after the second choice (3 s) covers the story.", line(wait=3.0)]
        order.append(event("ChoiceFinished", c + first_choice, choices[c][option]))
    order += [event("LevelEnded", completed=True), '"screen_shown","screen":"Continue"', event("LevelUnloaded"),
              event("LevelLoaded")]
    out += [line(until={"screen": "Continue"}, timeout=30), line(wait=1.5), line(screenshot=f"{scene}/win_dance.png"),
            line(until={"object": "Continue/Next"}, timeout=5), line(tap="Continue/Next"),
            line(until={"screen": "StartStandIn"}, timeout=15), line(until={"scene": following}, timeout=15),
            line(wait=0.5), line(quit=True)]
    out.insert(5, "# trace-order: " + "|".join(order))
    if kind == "timeline":
        # The characters' bubbles react to the picks, over the head of the one who speaks.
        out.insert(6, "# trace-match: " + '"type":"bubble_shown","message":"sprites/story/icon_[a-z]+.png","bone":"bone_Head_Main","thinker":"[a-z]+"')
    return out


def second_run(scene, story, index, kind, choices, following, next_index):
    bought = [f"BuyChoice_{story}_{index}_{c + 1}_{k}" for c, options in enumerate(choices)
              for k, o in enumerate(options) if o == "OneTimeSpecial"]
    return [f"# {scene}, run again on the first run's data: the stars 1 and 2 it collected are stored",
            "# (flags 3), the next level is unlocked (\"LastUnlocked\" holds the highest unlocked index),",
            "# and the level shows only its third star. Written by tools/story-levels/make_scripts.py.",
            line(until={"screen": "StartStandIn"}, timeout=10),
            line(expect_pref=f"LevelStars{story}_{index}", equals=3),
            ] + ([line(expect_pref="LastUnlocked", equals=next_index)] if next_index > 0 else
                 ["# The next level is the first of a story: unlocked from the start."]) + [
            ] + ["# The one-time special option the first run picked is bought for good."] * bool(bought) + [
            line(expect_pref=key, equals=1) for key in bought] + [
            line(wait=1.0),
            line(open_level=f"{story}/{index}"),
            line(wait=0.5),
            line(tap="StartStandIn/Play"), line(until={"screen": "LevelScreen"}, timeout=5), line(wait=1.0),
            line(screenshot=f"{scene}/again.png"),
            line(quit=True)]


def main():
    for level in levels():
        scene = level[0]
        for suffix, lines in (("", first_run(*level)), ("_again", second_run(*level))):
            with open(os.path.join(OUT, f"level_{scene}{suffix}.jsonl"), "w") as f:
                f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
