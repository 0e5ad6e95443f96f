#!/usr/bin/env python3
"""Balance search: plays variants of the campaign's maps side by side and prints what each gives.

    tools/soak/balance_search.py BUILD TRIALS.json OUTDIR [JOBS] [--human SEEDS]

TRIALS.json names, for each map to try, the map's place in the play order (1-9), the AI-driven
hero's wanted win time and a list of variants; a variant is a list of edits of the map's
description in tools/campaign/maps/:

    {"maps": {"m6-1": {"index": 7, "window": [300, 540],
                       "labels": ["rocket troopers in front"],
                       "variants": [[["sub", "^cc neutre 1900", "cc neutre 1300"],
                                     ["after", "^objet sacs.png 1400", "ennemi Persos/ennemi_roquette 1540"]]]}}}

"sub" replaces what a regular expression finds (multi-line mode), "after" puts a line after the
first line it finds. Variant k of every listed map goes into data tree k (made from BUILD/data by
the campaign writer with ORVANTIS_CAMPAIGN_MAPS), then each map is played idle for 5 minutes, by
the AI for 12 and left standing at the front for 90 seconds, as tools/soak/round.sh does. A line
per variant: I (not won idle), A (won by the AI within the window), F (the standing hero dies
within 90 s), then the figures. With --human 1,2,3 each variant is also played by the stand-in
for a person for 15 minutes, once per seed, and the line gets H when he wins on more than half of
the seeds. Runs are deterministic, so a line can be played again exactly.
"""
import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAPS = os.path.join(ROOT, "tools", "campaign", "maps")
MODES = [("idle", 7500), ("ai", 18000), ("stand-at-front", 2250)]
HUMAN_PASSES = 22500  # 15 minutes


def edit(text, edits):
    for kind, pattern, value in edits:
        m = re.search(pattern, text, flags=re.M)
        if not m:
            raise SystemExit(f"no line matches {pattern!r}")
        if kind == "sub":
            text = re.sub(pattern, value, text, flags=re.M)
        elif kind == "after":
            end = text.find("\n", m.end())
            end = len(text) if end < 0 else end + 1
            text = text[:end] + value + "\n" + text[end:]
        else:
            raise SystemExit(f"unknown edit {kind!r}")
    return text


def make_tree(build, out, trials, k):
    folder = os.path.join(out, f"v{k}")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "maps"))
    for name in os.listdir(MAPS):
        text = open(os.path.join(MAPS, name)).read()
        t = trials.get(name[:-4])
        if t and k < len(t["variants"]):
            text = edit(text, t["variants"][k])
        open(os.path.join(folder, "maps", name), "w").write(text)
    shutil.copytree(os.path.join(build, "data"), os.path.join(folder, "data"))
    env = dict(os.environ, ORVANTIS_CAMPAIGN_MAPS=os.path.join(folder, "maps"))
    r = subprocess.run([os.path.join(build, "tools", "campaign", "orvantis_campaign"),
                        os.path.join(folder, "data")], env=env, capture_output=True, text=True)
    if r.returncode != 0:
        shutil.rmtree(os.path.join(folder, "data"))
        lines = (r.stderr or r.stdout).strip().splitlines()
        return f"v{k}: the campaign writer refused it: {lines[-1] if lines else r.returncode}"
    return None


def play(build, out, job):
    name, index, k, mode, passes, seed = job
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    command = [os.path.join(build, "tools", "soak", "orvantis_soak"),
               os.path.join(out, f"v{k}", "data"), str(passes), str(index), "--hero", mode,
               "--stop-at-outcome"]
    if seed is not None:
        command += ["--seed", str(seed)]
    r = subprocess.run(command, env=env, capture_output=True, text=True)

    def field(key):
        m = re.search(key + r"=(\S+)", r.stdout)
        return m.group(1) if m else "?"

    return (name, k, mode, seed), (field("outcome"), field("game_seconds"), field("first_hero_death"))


def main():
    args = sys.argv[1:]
    seeds = []
    if "--human" in args:
        at = args.index("--human")
        if at + 1 >= len(args):
            raise SystemExit(__doc__)
        seeds = [int(s) for s in args[at + 1].split(",")]
        del args[at:at + 2]
    if len(args) < 3:
        raise SystemExit(__doc__)
    build, trials_file, out = (os.path.abspath(a) for a in args[0:3])
    jobs = int(args[3]) if len(args) > 3 else max(1, (os.cpu_count() or 2) - 1)
    modes = [(mode, passes, None) for mode, passes in MODES] + \
            [("human", HUMAN_PASSES, seed) for seed in seeds]
    trials = json.load(open(trials_file))["maps"]
    count = max(len(t["variants"]) for t in trials.values())
    os.makedirs(out, exist_ok=True)
    with ThreadPoolExecutor(jobs) as pool:
        for fault in pool.map(lambda k: make_tree(build, out, trials, k), range(count)):
            if fault:
                print(fault)
    runs = [(name, t["index"], k, mode, passes, seed)
            for name, t in trials.items() for k in range(len(t["variants"]))
            if os.path.isdir(os.path.join(out, f"v{k}", "data"))
            for mode, passes, seed in modes]
    with ThreadPoolExecutor(jobs) as pool:
        results = dict(pool.map(lambda j: play(build, out, j), runs))
    for name, t in trials.items():
        low, high = t.get("window", [180, 720])
        labels = t.get("labels", [])
        for k in range(len(t["variants"])):
            if (name, k, "ai", None) not in results:
                continue
            idle, ai, front = (results[(name, k, m, None)] for m, _ in MODES)
            people = [results[(name, k, "human", seed)] for seed in seeds]
            wins = sum(1 for p in people if p[0] == "won")
            try:
                seconds = float(ai[1])
            except ValueError:
                seconds = -1.0
            tag = ("I" if idle[0] != "won" else "-") + \
                  ("A" if ai[0] == "won" and low <= seconds <= high else "-") + \
                  ("F" if front[2] not in ("-", "?") and float(front[2]) <= 90 else "-")
            if seeds:
                tag += "H" if 2 * wins > len(seeds) else "-"
            human = "".join(f" human{seed}={p[0]} {p[1]}" for seed, p in zip(seeds, people))
            print(f"{name} v{k:<3} {tag}  idle={idle[0]:<8} ai={ai[0]:<8} {ai[1]:>6} s  "
                  f"front={front[2]:>5} ({front[0]}){human}  {labels[k] if k < len(labels) else ''}")


if __name__ == "__main__":
    main()
