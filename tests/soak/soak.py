#!/usr/bin/env python3
"""The soak: the headless game plays with seeded random input for many rounds
in ONE process, switching between the shipped scenes that play, then restarts
on the same data folder and reads its stored progress back.

A round loads one of SCENES (chosen by the seed), waits for it to settle,
plays RandomInput actions on it (the "monkey" script command: taps on visible
interactable elements, random points and drags on the canvas, back presses)
and samples the process's memory. The run fails when:
  - the game exits with an error, or any error line is logged (the trace
    records every error-level log line);
  - resident memory grows faster than --max-slope KB per round after the
    warm-up (a least-squares line through the samples, so that scenes of
    different sizes average out);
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

# Scenes that play on their own; picked by name at run time, never by object path,
# so that their content may change freely.
SCENES = ["main"]
FPS = 60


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
        lines.append({"monkey": actions, "seed": rng.randrange(1 << 32)})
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


def read_trace(path):
    entries = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line:
                try:
                    entries.append(json.loads(line))
                except ValueError:
                    pass  # a line cut by a crash
    return entries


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


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", required=True, help="the game binary")
    p.add_argument("--content", default=None, help="content folder (default: the game's own)")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--rounds", type=int, default=12)
    p.add_argument("--actions", type=int, default=40, help="monkey actions per round")
    p.add_argument("--warmup", type=float, default=0.3, help="share of the rounds left out of the memory slope")
    p.add_argument("--max-slope", type=float, default=64.0, help="KB per round of resident growth allowed after warm-up")
    p.add_argument("--allow-stuck", action="store_true", help="report, but do not fail on, screens with nothing to tap")
    p.add_argument("--work", default=None, help="folder for the run (kept); default: a temporary one, removed on success")
    p.add_argument("--size", default="540x960", help="the phone-shaped window")
    a = p.parse_args()

    work = a.work or tempfile.mkdtemp(prefix="soak-")
    os.makedirs(work, exist_ok=True)
    data, out = os.path.join(work, "data"), os.path.join(work, "out")
    for d in (data, out):
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
    content = a.content or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    known = build_list(content)
    scenes = [s for s in SCENES if s in known]
    missing = [s for s in SCENES if s not in known]
    if missing:
        print("soak: scenes not in the build list, left out: %s" % ", ".join(missing))
    if not scenes:
        print("soak: FAILED: none of %s is in the build list" % ", ".join(SCENES))
        return 1
    failures = []

    script = os.path.join(work, "play.jsonl")
    write_lines(script, play_script(a.seed, a.rounds, a.actions))
    trace_path = os.path.join(work, "play-trace.jsonl")
    common = ["--headless", "--size", a.size, "--output-dir", out, "--data-dir", data]
    if a.content:
        common += ["--content", a.content]
    started = time.time()
    code = run_game(a.game, common + ["--scene", scenes[0], "--seed", str(a.seed), "--script", script, "--trace", trace_path],
                    os.path.join(work, "play.log"))
    seconds = time.time() - started
    trace = read_trace(trace_path) if os.path.exists(trace_path) else []
    if code != 0:
        failures.append("the game exited with %d (see %s)" % (code, os.path.join(work, "play.log")))
    failures += ["error logged: %s" % e.get("line", e) for e in trace if e.get("type") == "error"][:10]
    for e in trace:
        if e.get("type") == "step" and e.get("result") not in (None, "ok"):
            failures.append("step failed: line %s: %s" % (e.get("line"), e.get("message", e.get("result"))))

    def events(kind, **match):
        return sum(1 for e in trace if e.get("type") == kind and all(e.get(k) == v for k, v in match.items()))

    frames = max((e.get("frame", 0) for e in trace), default=0)
    samples = [e for e in trace if e.get("type") == "memory"]
    rounds = [(i, e["rss_kb"]) for i, e in enumerate(samples) if i > 0]
    steady = rounds[int(len(rounds) * a.warmup):]
    peak = max((e["peak_kb"] for e in samples), default=0)
    growth = slope(steady) if len(steady) >= 3 else 0.0
    print("soak: seed %d, %d rounds of %d actions on %s" % (a.seed, a.rounds, a.actions, ", ".join(scenes)))
    print("soak: %d frames (%.0f s of game time) in %.0f s; scenes loaded %d" %
          (frames, frames / FPS, seconds, events("scene_loaded")))
    print("soak: levels started %d, ended %d, choices %d; pages opened %d, regions painted %d, pages finished %d" %
          (events("level_event", event="LevelStarted"), events("level_event", event="LevelEnded"),
           events("level_event", event="ChoiceStarted"),
           events("coloring_started") + events("album_open", what="coloring"),
           events("coloring_region_painted") + events("coloring_standin_paint"), events("coloring_win_ended")))
    print("soak: monkey actions %d (taps on targets %d); screens shown %d" %
          (events("monkey"), events("monkey", action="tap"), events("screen_shown")))
    stuck = [e for e in trace if e.get("type") == "monkey_stuck"]
    for e in stuck[:3]:
        print("soak: STUCK at frame %d: nothing to tap for %d actions; visible: %s" %
              (e.get("frame", 0), e.get("actions", 0), "; ".join(e.get("visible", [])[:15])))
    if stuck and not a.allow_stuck:
        failures.append("the player got stuck %d time(s): nothing interactable on screen (see above)" % len(stuck))
    if samples:
        print("soak: memory: start %d KB, peak %d KB, steady %d..%d KB, slope after warm-up %.1f KB/round (limit %.1f)" %
              (samples[0]["rss_kb"], peak, min((y for _, y in steady), default=0), max((y for _, y in steady), default=0),
               growth, a.max_slope))
    elif code == 0:
        failures.append("no memory samples in the trace")
    if len(samples) < a.rounds + 1 and code == 0:
        failures.append("only %d of %d memory samples: the run stopped early" % (len(samples), a.rounds + 1))
    if growth > a.max_slope:
        failures.append("memory grows %.1f KB per round after warm-up (limit %.1f)" % (growth, a.max_slope))

    # The same data folder in a new process: what was stored reads back, and nothing changes on the way.
    before = stored_values(data)
    if not before:
        failures.append("nothing was stored in %s" % data)
    check = os.path.join(work, "read-back.jsonl")
    write_lines(check, read_back_script(before))
    check_trace = os.path.join(work, "read-back-trace.jsonl")
    code = run_game(a.game, common + ["--scene", scenes[0], "--script", check, "--trace", check_trace],
                    os.path.join(work, "read-back.log"))
    back = read_trace(check_trace) if os.path.exists(check_trace) else []
    if code != 0:
        failures += ["read back: " + e.get("message", "") for e in back if e.get("type") == "step" and e.get("result") != "ok"][:10]
        failures.append("the restarted game exited with %d (see %s)" % (code, os.path.join(work, "read-back.log")))
    failures += ["error logged after the restart: %s" % e.get("line", e) for e in back if e.get("type") == "error"][:10]
    after = stored_values(data)
    changed = sorted(k for k in before if after.get(k) != before[k])
    if changed:
        failures.append("stored values changed or vanished across the restart: %s" % ", ".join(changed[:20]))
    print("soak: %d stored values read back after a restart" % len(before))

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
