#!/usr/bin/env python3
"""The soak: the headless game plays with seeded random input for many rounds
in ONE process, switching between the shipped scenes that play, then restarts
on the same data folder and reads its stored progress back.

Each scene of SCENES plays in a process of its own for its share of the
rounds. A round plays RandomInput actions (the "monkey" script command: taps
on visible interactable elements, random points and drags on the canvas, back
presses) and samples the process's memory. The run fails when:
  - the game exits with an error, or any error line is logged (the trace
    records every error-level log line);
  - anonymous resident memory (heap and stacks; mapped files come and go
    with the machine's memory pressure) grows faster than --max-slope KB per round after the
    warm-up: least-squares lines through the samples (so that screens of
    different sizes average out), through all of them and through each half,
    so that a one-off step such as the first visit of a screen is not growth;
  - the player gets stuck in main (nothing interactable on screen for 100
    actions), unless --allow-stuck;
  - after a restart on the same data folder the game does not read back every
    integer and text it had stored (checked through the game's own
    preferences, "expect_pref"), or the store's values differ at all.

Prints the levels and pages played, frames, and peak and steady memory.
Used by scripts/soak.sh (short in CTest, --long on demand)."""
import argparse
import json
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

# Scenes that play on their own, each the first scene of a process: each one
# installs the game's services, and a world's container takes them once, so
# one process plays one of them (main reaches the levels, the album and its
# coloring through the menus). Named only, never by object path, so that their
# content may change freely. --scenes NAME:ROUNDS,... chooses.
# Share of --rounds and the fewest rounds of each: enough samples past the
# warm-up for a slope through each half. The coloring page fills its caches
# (labels, brushes) over its first 30 or so rounds.
# A stand-in scene may end on an empty screen (its one screen closed, with
# nothing beneath): stuck there is reported, not a failure. In main it fails.
SCENES = {"main": (1.0, 12, False), "story_flow": (0.5, 12, True), "page_level_standin": (0.5, 12, True),
          "coloring": (1.0, 72, True), "album": (0.5, 12, True)}
FPS = 60
# Every monkey line: the level screen's back button is tapped only when nothing
# else is, and the back key is pressed less often than the default, so that
# plays reach their choices, game overs and wins instead of being left within
# seconds of their start.
MONKEY = {"spare": ["LevelScreen/Back"], "chances": {"back": 0.01}}


def build_list(content):
    try:
        with open(os.path.join(content, "scenes", "build.json")) as f:
            names = [os.path.splitext(os.path.basename(s))[0] for s in json.load(f)["scenes"]]
    except (OSError, ValueError, KeyError):
        return set(SCENES)
    return set(names)


def play_script(seed, rounds, actions):
    rng = random.Random(seed)
    lines = [{"frames": 60}, {"memory": "start"}]
    for r in range(1, rounds + 1):
        lines.append(dict({"monkey": actions, "seed": rng.randrange(1 << 32)}, **MONKEY))
        lines.append({"memory": "round %d" % r})
    lines.append({"quit": True})
    return lines


def write_lines(path, lines):
    with open(path, "w") as f:
        for line in lines:
            f.write(json.dumps(line) + "\n")


def run_game(game, args, log):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with open(log, "w") as out:
        return subprocess.run([game] + args, stdout=out, stderr=subprocess.STDOUT, env=env).returncode


def iter_trace(path):
    if not os.path.exists(path):
        return
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line:
                try:
                    yield json.loads(line)
                except ValueError:
                    pass  # a line cut by a crash


def stored_values(data):
    db = os.path.join(data, "prefs.sqlite3")
    if not os.path.exists(db):
        return {}
    con = sqlite3.connect("file:%s?mode=ro" % db, uri=True)
    try:
        return dict(con.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        con.close()


def slope(points):
    """Least-squares slope of (x, y) points."""
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0


def read_back_script(values):
    lines = [{"frames": 2}]
    for key, value in sorted(values.items()):
        if isinstance(value, bool) or isinstance(value, int):
            if -(1 << 31) <= value < (1 << 31):
                lines.append({"expect_pref": key, "equals": value})
        elif isinstance(value, str):
            lines.append({"expect_pref": key, "matches": "^" + re.escape(value) + "$"})
    lines.append({"quit": True})
    return lines


def play_scene(a, scene, rounds, work, data, out, seed):
    """One process playing `scene` for `rounds`, then a restart reading the store back.
    Returns (failures, figures)."""
    failures = []
    tag = scene
    script = os.path.join(work, tag + ".jsonl")
    write_lines(script, play_script(seed, rounds, a.actions))
    trace_path = os.path.join(work, tag + "-trace.jsonl")
    common = ["--headless", "--size", a.size, "--output-dir", out, "--data-dir", data]
    if a.content:
        common += ["--content", a.content]
    started = time.time()
    code = run_game(a.game, common + ["--scene", scene, "--seed", str(seed), "--script", script, "--trace", trace_path],
                    os.path.join(work, tag + ".log"))
    seconds = time.time() - started
    # One pass over the trace, keeping counts only: a long run's trace has millions of lines.
    counts, samples, stuck, errors = {}, [], [], []
    frames = 0
    for e in iter_trace(trace_path):
        t = e.get("type")
        frames = max(frames, e.get("frame", 0))
        for key in ((t,), (t, e.get("event")), (t, e.get("what")), (t, e.get("action"))):
            counts[key] = counts.get(key, 0) + 1
        if t == "memory":
            samples.append(e)
        elif t == "monkey_stuck":
            stuck.append(e)
        elif t == "error" and len(errors) < 10:
            errors.append("error logged: %s" % e.get("line", e))
        elif t == "step" and e.get("result") not in (None, "ok") and len(errors) < 20:
            errors.append("step failed: line %s: %s" % (e.get("line"), e.get("message", e.get("result"))))
    if code != 0:
        failures.append("the game exited with %d (see %s)" % (code, os.path.join(work, tag + ".log")))
    failures += errors

    def events(kind, **match):
        if not match:
            return counts.get((kind,), 0)
        (k, v), = match.items()
        return counts.get((kind, v), 0)

    f = {
        "frames": frames,
        "seconds": seconds,
        "levels": events("level_event", event="LevelStarted"),
        "levels_ended": events("level_event", event="LevelEnded"),
        "choices": events("level_event", event="ChoiceStarted"),
        "pages": events("coloring_started") + events("album_open", what="coloring"),
        "regions": events("coloring_region_painted") + events("coloring_standin_paint"),
        "pages_won": events("coloring_win_ended"),
        "actions": events("monkey"),
        "target_taps": events("monkey", action="tap"),
        "screens": events("screen_shown"),
    }
    # Growth is judged on the anonymous resident memory (heap, stacks): mapped
    # files' pages come and go with the machine's memory pressure.
    rounds_rss = [(i, e.get("anon_kb", e["rss_kb"])) for i, e in enumerate(samples) if i > 0]
    steady = rounds_rss[max(3, int(len(rounds_rss) * a.warmup)):]
    f["peak_kb"] = max((e["peak_kb"] for e in samples), default=0)
    f["steady_kb"] = (min((y for _, y in steady), default=0), max((y for _, y in steady), default=0))
    # Growth that goes on, not a one-off step (the first visit of a screen
    # caches its pictures): the line through the steady samples, and through
    # each half of them, must all climb faster than the limit.
    f["slope"] = slope(steady) if len(steady) >= 4 else 0.0
    half = len(steady) // 2
    halves = [slope(steady[:half]), slope(steady[half:])] if len(steady) >= 6 else [f["slope"]] * 2
    f["growing"] = f["slope"] > a.max_slope and min(halves) > a.max_slope
    print("soak: %s: %d rounds of %d actions: %d frames (%.0f s of game time) in %.0f s" %
          (scene, rounds, a.actions, f["frames"], f["frames"] / FPS, seconds))
    print("soak: %s: levels started %d, ended %d, choices %d; pages opened %d, regions painted %d, pages finished %d;"
          " actions %d (%d on targets), screens shown %d" %
          (scene, f["levels"], f["levels_ended"], f["choices"], f["pages"], f["regions"], f["pages_won"],
           f["actions"], f["target_taps"], f["screens"]))
    for e in stuck[:3]:
        print("soak: %s: STUCK at frame %d: nothing to tap for %d actions; visible: %s" %
              (scene, e.get("frame", 0), e.get("actions", 0), "; ".join(e.get("visible", [])[:15])))
    if stuck and not a.allow_stuck and not SCENES.get(scene, (0, 0, False))[2]:
        failures.append("the player got stuck %d time(s): nothing interactable on screen (see above)" % len(stuck))
    if samples:
        print("soak: %s: memory: start %d KB resident, peak %d KB; anonymous after warm-up %d..%d KB, slope %.1f KB/round, halves %.1f and %.1f (limit %.1f)" %
              (scene, samples[0]["rss_kb"], f["peak_kb"], f["steady_kb"][0], f["steady_kb"][1], f["slope"], halves[0], halves[1],
               a.max_slope))
    elif code == 0:
        failures.append("no memory samples in the trace")
    if len(samples) < rounds + 1 and code == 0:
        failures.append("only %d of %d memory samples: the run stopped early" % (len(samples), rounds + 1))
    if f["growing"] and a.memory_check:
        failures.append("memory grows %.1f KB per round after warm-up, in both halves of it (limit %.1f)" %
                        (f["slope"], a.max_slope))

    # The same data folder in a new process: what was stored reads back, and nothing changes on the way.
    before = stored_values(data)
    if not before:
        print("soak: %s: nothing was stored" % scene)
    check = os.path.join(work, tag + "-read-back.jsonl")
    write_lines(check, read_back_script(before))
    check_trace = os.path.join(work, tag + "-read-back-trace.jsonl")
    code = run_game(a.game, common + ["--scene", scene, "--script", check, "--trace", check_trace],
                    os.path.join(work, tag + "-read-back.log"))
    back = list(iter_trace(check_trace))
    if code != 0:
        failures += ["read back: " + e.get("message", "") for e in back if e.get("type") == "step" and e.get("result") != "ok"][:10]
        failures.append("the restarted game exited with %d (see %s)" % (code, os.path.join(work, tag + "-read-back.log")))
    failures += ["error logged after the restart: %s" % e.get("line", e) for e in back if e.get("type") == "error"][:10]
    after = stored_values(data)
    changed = sorted(k for k in before if after.get(k) != before[k])
    if changed:
        failures.append("stored values changed or vanished across the restart: %s" % ", ".join(changed[:20]))
    print("soak: %s: %d stored values read back after a restart" % (scene, len(before)))
    return ["%s: %s" % (scene, x) for x in failures], f


def parse_scenes(text, rounds):
    plan = []
    for part in text.split(","):
        name, _, share = part.partition(":")
        plan.append((name.strip(), int(share) if share else None))
    def default(name):
        share, least, _ = SCENES.get(name, (0.5, 12, True))
        return max(least, int(round(rounds * share)))
    return [(n, r if r is not None else default(n)) for n, r in plan]


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", required=True, help="the game binary")
    p.add_argument("--content", default=None, help="content folder (default: the game's own)")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--rounds", type=int, default=12, help="rounds of main; the others get their share of it (see SCENES)")
    p.add_argument("--scenes", default=",".join(SCENES), help="NAME[:ROUNDS],... (default: %(default)s)")
    p.add_argument("--actions", type=int, default=40, help="monkey actions per round")
    p.add_argument("--warmup", type=float, default=0.5, help="share of the rounds (3 at least) left out of the memory slope")
    p.add_argument("--max-slope", type=float, default=64.0, help="KB per round of resident growth allowed after warm-up")
    p.add_argument("--no-memory-check", dest="memory_check", action="store_false",
                   help="report memory without judging it (sanitizer builds keep freed memory in quarantine)")
    p.add_argument("--allow-stuck", action="store_true", help="report, but do not fail on, screens with nothing to tap")
    p.add_argument("--work", default=None, help="folder for the run (kept); default: a temporary one, removed on success")
    p.add_argument("--size", default="540x960", help="the phone-shaped window")
    a = p.parse_args()

    work = a.work or tempfile.mkdtemp(prefix="soak-")
    os.makedirs(work, exist_ok=True)
    content = a.content or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    known = build_list(content)
    plan = parse_scenes(a.scenes, a.rounds)
    missing = [n for n, _ in plan if n not in known]
    if missing:
        print("soak: scenes not in the build list, left out: %s" % ", ".join(missing))
    plan = [(n, r) for n, r in plan if n in known]
    if not plan:
        print("soak: FAILED: none of the scenes is in the build list")
        return 1
    print("soak: seed %d, %d actions a round: %s" % (a.seed, a.actions, ", ".join("%s %d rounds" % x for x in plan)))
    failures, total = [], {}
    rng = random.Random(a.seed)
    for scene, rounds in plan:
        # A data folder per scene: each is a game of its own (their stand-ins store different things).
        data, out = os.path.join(work, scene, "data"), os.path.join(work, scene, "out")
        for d in (data, out):
            shutil.rmtree(d, ignore_errors=True)
            os.makedirs(d, exist_ok=True)
        found, f = play_scene(a, scene, rounds, work, data, out, rng.randrange(1 << 31))
        failures += found
        for k in ("frames", "seconds", "levels", "pages", "regions", "pages_won", "actions"):
            total[k] = total.get(k, 0) + f[k]
        total["peak_kb"] = max(total.get("peak_kb", 0), f["peak_kb"])
    print("soak: total: %d frames (%.0f s of game time) in %.0f s; levels %d, pages %d, regions %d, pages finished %d;"
          " actions %d; peak %d KB" %
          (total["frames"], total["frames"] / FPS, total["seconds"], total["levels"], total["pages"], total["regions"],
           total["pages_won"], total["actions"], total["peak_kb"]))
    if failures:
        print("soak: FAILED (run kept in %s)" % work)
        for f in failures:
            print("  - " + f)
        return 1
    print("soak: passed")
    if not a.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
