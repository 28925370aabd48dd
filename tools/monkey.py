#!/usr/bin/env python3
"""Monkey runs: seeded random taps, drags, held fingers, back keys and background/foreground
pairs against the headless game, started from every screen that td_monkey knows
(td_monkey --list-starts), under AddressSanitizer, UndefinedBehaviorSanitizer and
LeakSanitizer (the build-asan tree).

  tools/monkey.py --events 100000              # spread over every start point
  tools/monkey.py --events 2000 --start stage03-CarRideView-1 --seed 7
  build-asan/td_monkey --start NAME --headless --script REPRO --resources build/assets --data-dir DIR

A run fails on a crash, a sanitizer or leak report, a hang or a script error. The failing
script is then shrunk to a short reproducer, written to the output directory with the command
that replays it, and the exit status is 1.
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

W, H = 1024, 768
FINDING = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: \w+Sanitizer")


def event(rng):
    """One event: a list of script lines that belong together."""
    x, y = rng.randint(0, W), rng.randint(0, H)
    k = rng.random()
    if k < 0.40:
        return [f"tap {x} {y}"]
    if k < 0.55:
        return [f"drag {x} {y} {rng.randint(0, W)} {rng.randint(0, H)} {rng.choice([0.05, 0.2, 0.5, 1.5])}"]
    if k < 0.67:
        # A finger held across game time (animations, removals, scene changes), then lifted.
        lines = [f"down {x} {y}"]
        for _ in range(rng.randint(0, 4)):
            lines += [f"wait {rng.choice([0.1, 0.5, 1, 2.5])}", f"move {rng.randint(0, W)} {rng.randint(0, H)}"]
        return lines + [f"up {rng.randint(0, W)} {rng.randint(0, H)}"]
    if k < 0.88:
        return [f"wait {rng.choice([0.05, 0.2, 0.5, 1, 2, 4])}"]
    if k < 0.93:
        return ["back"]
    return ["background", f"wait {rng.choice([0, 0.1, 1])}", "foreground"]


def make_events(seed, start, count):
    rng = random.Random(f"{seed}:{start}")
    return [event(rng) for _ in range(count)]


def script_of(events):
    return "\n".join(line for ev in events for line in ev) + "\n"


class Runner:
    def __init__(self, args):
        self.binary, self.assets, self.timeout = args.binary, args.assets, args.timeout

    def run(self, start, events):
        """None when the run is clean, else a short signature of what went wrong and the output."""
        work = tempfile.mkdtemp(prefix="td-monkey-")
        try:
            script = os.path.join(work, "script.txt")
            with open(script, "w") as f:
                f.write(script_of(events))
            os.mkdir(os.path.join(work, "data"))
            env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
                       UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
            cmd = [self.binary, "--start", start, "--headless", "--script", script,
                   "--resources", self.assets, "--data-dir", os.path.join(work, "data")]
            try:
                p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                                   timeout=self.timeout)
            except subprocess.TimeoutExpired:
                return "hang", ""
            err = p.stderr.decode("utf-8", "replace")
            m = FINDING.search(err)
            if m or p.returncode != 0:
                summary = re.search(r"SUMMARY: .*", err)
                sig = summary.group(0) if summary else (m.group(0) if m else f"exit {p.returncode}")
                return sig, err
            return None
        finally:
            shutil.rmtree(work, ignore_errors=True)


def shrink(runner, start, events, signature, jobs):
    """The shortest list of events found that fails the same way: first the shortest failing
    prefix (a run stops mattering once it has failed), then delta debugging over what is left,
    trying the candidates of each round in parallel."""
    def fails(evs):
        r = runner.run(start, evs)
        return r is not None and r[0] == signature

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        # events[:hi] fails and events[:lo] is not known to: try `jobs` cut points at once.
        lo, hi = 0, len(events)
        while hi - lo > 1:
            cuts = sorted({lo + (hi - lo) * (k + 1) // (jobs + 1) for k in range(jobs)} - {lo, hi})
            results = list(pool.map(lambda c: fails(events[:c]), cuts))
            failing = [c for c, r in zip(cuts, results) if r]
            passing = [c for c, r in zip(cuts, results) if not r and (not failing or c < failing[0])]
            hi = failing[0] if failing else hi
            lo = passing[-1] if passing else lo
        events = events[:hi]

        n = 2
        while len(events) >= 2:
            chunk = max(1, len(events) // n)
            candidates = [events[:i] + events[i + chunk:] for i in range(0, len(events), chunk)]
            results = list(pool.map(fails, candidates))
            if any(results):
                events = candidates[results.index(True)]
                n = max(n - 1, 2)
            elif chunk == 1:
                break
            else:
                n = min(len(events), n * 2)
    # Shorter waits replay faster and read better.
    for i, ev in enumerate(events):
        if ev[0].startswith("wait") and len(ev) == 1 and ev[0] != "wait 0.05":
            candidate = events[:i] + [["wait 0.05"]] + events[i + 1:]
            if fails(candidate):
                events = candidate
    return events


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--events", type=int, default=2000, help="events in all (default 2000)")
    ap.add_argument("--per-run", type=int, default=500, help="events per launch (default 500)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--start", action="append", help="start point(s); default every one")
    ap.add_argument("--binary", default=os.path.join(root, "build-asan", "td_monkey"))
    ap.add_argument("--assets", default=os.path.join(root, "build", "assets"))
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=float, default=900, help="seconds per launch")
    ap.add_argument("--out", default=".", help="where reproducers go")
    args = ap.parse_args()

    starts = args.start or subprocess.run([args.binary, "--list-starts"], check=True,
                                          stdout=subprocess.PIPE, text=True).stdout.split()
    runner = Runner(args)
    # Launches of --per-run events each, dealt round the start points.
    launches = []
    left, i = args.events, 0
    while left > 0:
        count = min(args.per_run, left)
        start = starts[i % len(starts)]
        launches.append((start, f"{args.seed}-{i}", make_events(f"{args.seed}-{i}", start, count)))
        left -= count
        i += 1

    failures = []
    done = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = {pool.submit(runner.run, s, evs): (s, tag, evs) for s, tag, evs in launches}
        for f in concurrent.futures.as_completed(futures):
            start, tag, evs = futures[f]
            result = f.result()
            done += len(evs)
            if result is None:
                continue
            print(f"monkey: {start} (seed {tag}) failed: {result[0]}", flush=True)
            failures.append((start, tag, evs, result))

    for start, tag, evs, (sig, err) in failures:
        short = shrink(runner, start, evs, sig, args.jobs)
        path = os.path.join(args.out, f"monkey-repro-{start}-{tag}.txt")
        with open(path, "w") as f:
            f.write(f"# {sig}\n# replay: {args.binary} --start {start} --headless --script {path} "
                    f"--resources {args.assets} --data-dir $(mktemp -d)\n")
            f.write(script_of(short))
        print(f"monkey: reproducer of {len(short)} events: {path}")
        tail = "\n".join(l for l in err.splitlines() if FINDING.search(l) or l.startswith("    #"))[:3000]
        print(tail)

    clean = len(launches) - len(failures)
    print(f"monkey: {done} events in {len(launches)} launches from {len(set(s for s, _, _ in launches))} "
          f"start points: {clean} clean, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
