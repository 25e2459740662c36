#!/usr/bin/env python3
"""The speed figures a user meets, in one table: each row's figure when the
goal was set, its goal and what this build measures now.

Runs the benchmark programs of a Release tree (first argument, default
build/release) with JSON output and reads the rows from it. CPU time unless
a row says wall, the fastest of a few repetitions (BENCH_REPETITIONS, 5).
The language rows compare like with like: the best call of our executor in
CPU time beside the best of the peers' best-of-five figures (each peer times
its own calls in CPU time), where the peer is installed (their rows are
skipped by the benchmark otherwise); our mean per call follows.
"""
import json
import os
import subprocess
import sys


def run(tree, program, pattern, extra=()):
    path = os.path.join(tree, "bench", program)
    if not os.path.exists(path):
        return {}
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    args = [path, "--benchmark_filter=" + pattern, "--benchmark_format=json", *extra]
    try:
        out = subprocess.run(args, env=env, capture_output=True, text=True, timeout=900, check=False).stdout
        data = json.loads(out)
    except (OSError, subprocess.SubprocessError, json.JSONDecodeError):
        return {}
    # The fastest repetition of each: on a shared machine the others measure
    # the neighbours too.
    rows = {}
    best = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred") or b.get("run_type") == "aggregate":
            continue
        name = b.get("run_name", b["name"])
        key = "real_time" if "manual_time" in name else "cpu_time"
        if name not in rows or b[key] < rows[name][key]:
            rows[name] = b
        # A best-call counter keeps its smallest value over the repetitions.
        if "best_ms" in b:
            best[name] = min(best.get(name, b["best_ms"]), b["best_ms"])
    for name, value in best.items():
        rows[name] = dict(rows[name], best_ms=value)
    return rows


def ms(b, key="cpu_time"):
    if b is None:
        return None
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b[key] * scale


def find(rows, prefix):
    for name, b in rows.items():
        if name.startswith(prefix):
            return b
    return None


def fmt(v, unit="ms", digits=1):
    return "-" if v is None else f"{v:.{digits}f} {unit}"


def main():
    tree = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    repeat = ["--benchmark_repetitions=" + os.environ.get("BENCH_REPETITIONS", "5")]
    recompute = run(tree, "bench_recompute", "^(Midpoints|Parallels)/", repeat)
    view = run(tree, "bench_view", "Paint|Drag", repeat)
    files = run(tree, "bench_drawing_file", "ColdOpenSave|SaveAndLoad")
    language = run(tree, "bench_executor", "/(Loop|Fib25)", repeat)

    rows = []
    cold = find(files, "ColdOpenSave")
    if cold is not None:
        wall = ms(cold, "real_time") / 1000
        peak = cold.get("peak_MB_above_startup")
        rows.append(("open + save 65,000 objects, fresh process (wall, memory above start-up)",
                     "~0.95 s, 115 MB", "<= 0.15 s, <= 60 MB",
                     f"{wall:.2f} s, {peak:.0f} MB" if peak is not None else f"{wall:.2f} s"))
        rows.append(("  the same, times faster than the 15.3 s given for the peer", "16x", ">= 100x",
                     f"{15.3 / wall:.0f}x" if wall > 0 else "-"))
    rows.append(("open + save in memory", "0.19 s", "-", fmt(ms(find(files, "SaveAndLoad")))))
    for n in ("1000", "10000", "100000"):
        b = recompute.get("Midpoints/" + n)
        per = b.get("time_per_dependant") * 1e9 if b is not None and "time_per_dependant" in b else None
        today = {"1000": "156 ns", "10000": "-", "100000": "138 ms, 689 ns"}[n]
        goal = "<= 10 ms, <= 100 ns" if n == "100000" else "<= 100 ns"
        got = fmt(per, "ns", 0) if n != "100000" else f"{fmt(ms(b))}, {fmt(per, 'ns', 0)}"
        rows.append((f"recompute Midpoints/{n} (per dependant)", today, goal, got))
    rows.append(("recompute Parallels/100000", "46 ms", "<= 10 ms", fmt(ms(recompute.get("Parallels/100000")))))
    rows.append(("paint 5,000 segments, circles and points", "9.75 ms", "<= 6 ms",
                 fmt(ms(find(view, "BM_PaintFiveThousandObjects")), digits=2)))
    rows.append(("drag a point with 10,000 dependants one step", "50 ms", "<= 16 ms",
                 fmt(ms(find(view, "BM_DragPointWithTenThousandDependants")))))
    data_step = run(tree, "bench_data_step", "GlobalStep", repeat)
    rows.append(("data dialog: one step of a program curve's global (1,000 points, painted)", "3.9 ms", "<= 16 ms",
                 fmt(ms(find(data_step, "BM_ProgramCurveGlobalStep")))))
    def best_call(b):
        return None if b is None else b.get("best_ms")

    for label, key, today in (("loop of 10^6 rounds", "Loop", "24-29 ms"), ("recursive fib(25)", "Fib25", "3.8-4.5 ms")):
        own = language.get("RunKorvaline/" + key)
        lua = best_call(find(language, f"RunLua/{key}/"))
        python = best_call(find(language, f"RunPython/{key}/"))
        peers = ", ".join(p for p in (f"Lua {fmt(lua)}" if lua is not None else "",
                                      f"CPython {fmt(python)}" if python is not None else "") if p)
        measured = f"best {fmt(best_call(own), digits=2)}" + (f" ({peers})" if peers else "")
        measured += f", mean {fmt(ms(own), digits=2)}" if own is not None else ""
        rows.append((f"language: {label} (best call)", today, "<= Lua 5.4", measured))

    headers = ("what", "today", "target", "measured")
    widths = [max(len(r[i]) for r in rows + [headers]) for i in range(4)]
    line = "  ".join("-" * w for w in widths)
    print()
    print("  ".join(h.ljust(w) for h, w in zip(headers, widths)))
    print(line)
    for r in rows:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
