#!/usr/bin/env python3
"""The speed figures a user meets, in one table: each row's figure, the
figure of its yardstick measured in the same run on the same machine, their
ratio and the goal, which is a ratio (absolute times do not carry from one
machine to another).

Runs the benchmark programs of a Release tree (first argument, default
build/release) with JSON output and reads the rows from it. CPU time unless
a row says wall; ours and the yardsticks alike the fastest of a few
repetitions (BENCH_REPETITIONS, 5). The yardsticks:
- recompute: the same figures through a plain object engine (heap objects,
  virtual updates through pointers) and as a flat sweep over arrays
  (bench/PlainRecompute.h);
- painting: QPainter alone painting the same shapes into a picture of the
  same size, aliased and antialiased (bench/PainterYardstick.h); our view
  lays its shapes on all the cores, so these rows, ours and QPainter's, time
  the wall clock; ours give their time on one core beside QPainter's too,
  and the CPU time of all their threads beside their time on one core;
- language: the best call beside LuaJIT's interpreter (luajit -joff) and Lua
  5.4, each timing its own calls in CPU time, where they are installed
  (their rows are skipped by the benchmark otherwise);
- files: the peer program kig opening and saving a figure of the same 65,000
  objects in its own format, which the benchmark writes and checks kig opens
  whole, in a fresh process; `make bench` installs kig when it is missing
  (scripts/install-kig.sh), and where it cannot be had the row compares with
  the figures stored below and says so.
"""
import json
import os
import subprocess
import sys

# Kig's open + save of the benchmark's figure of 65,000 objects, measured
# once by the benchmark on a 15-core machine: used, and said to be stored,
# when kig cannot be had here.
KIG_STORED_SECONDS = 13.3
KIG_STORED_MB = 631.0


def run(tree, program, pattern, extra=()):
    path = os.path.join(tree, "bench", program)
    if not os.path.exists(path):
        return {}
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    args = [path, "--benchmark_filter=" + pattern, "--benchmark_format=json", *extra]
    try:
        out = subprocess.run(args, env=env, capture_output=True, text=True, timeout=1800, check=False).stdout
        data = json.loads(out)
    except (OSError, subprocess.SubprocessError, json.JSONDecodeError):
        return {}
    # The fastest repetition of each: on a shared machine the others measure
    # the neighbours too. A skipped row keeps its message.
    rows = {}
    best = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            rows.setdefault(name, {"skipped": b.get("error_message", "skipped")})
            continue
        key = "real_time" if on_wall_clock(name) else "cpu_time"
        if name not in rows or "skipped" in rows[name] or b[key] < rows[name][key]:
            rows[name] = b
        # A best-call counter keeps its smallest value over the repetitions.
        if "best_ms" in b:
            best[name] = min(best.get(name, b["best_ms"]), b["best_ms"])
    for name, value in best.items():
        rows[name] = dict(rows[name], best_ms=value)
    return rows


def on_wall_clock(name):
    return "manual_time" in name or "/real_time" in name


def ms(b, key=None):
    """A row's time in ms: CPU time, or the wall clock for a row that times it."""
    if b is None or "skipped" in b:
        return None
    if key is None:
        key = "real_time" if on_wall_clock(b.get("run_name", b.get("name", ""))) else "cpu_time"
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b[key] * scale


def find(rows, prefix):
    for name, b in rows.items():
        if name.startswith(prefix):
            return b
    return None


def skipped(b):
    return None if b is None else b.get("skipped")


def fmt(v, unit="ms", digits=1):
    return "-" if v is None else f"{v:.{digits}f} {unit}"


def per_dependant(b):
    return b["time_per_dependant"] * 1e9 if b is not None and "time_per_dependant" in b else None


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, ours, anchor, ratio, goal, met):
        self.rows.append((what, ours, anchor, ratio, goal, met))

    def compare(self, what, ours, anchor, ours_text, anchor_text, goal, faster=False, word="faster"):
        """ratio is ours / anchor (goal: at most goal), or with faster
        anchor / ours (goal: at least goal)."""
        goal_text = f">= {goal:g}x {word}" if faster else f"<= {goal:g}x"
        if ours is None or anchor is None or ours <= 0 or anchor <= 0:
            self.add(what, ours_text, anchor_text, "-", goal_text, "-")
            return
        ratio = anchor / ours if faster else ours / anchor
        met = ratio >= goal if faster else ratio <= goal
        ratio_text = f"{ratio:.0f}x" if ratio >= 100 else f"{ratio:.2f}x"
        self.add(what, ours_text, anchor_text, ratio_text + (" " + word if faster else ""), goal_text,
                 "yes" if met else "NO")

    def print(self):
        headers = ("what", "ours", "yardstick (same run)", "ratio", "goal", "met")
        widths = [max(len(r[i]) for r in self.rows + [headers]) for i in range(len(headers))]
        print()
        print("  ".join(h.ljust(w) for h, w in zip(headers, widths)))
        print("  ".join("-" * w for w in widths))
        for r in self.rows:
            print("  ".join(c.ljust(w) for c, w in zip(r, widths)))


def file_rows(table, files):
    cold = find(files, "ColdOpenSave")
    kig = find(files, "KigColdOpenSave")
    wall = ms(cold, "real_time")
    peak = cold.get("peak_MB_above_startup") if cold is not None else None
    if ms(kig, "real_time") is not None:
        kig_wall = ms(kig, "real_time") / 1000
        kig_peak = kig.get("peak_MB_above_startup")
        note = "kig"
    else:
        kig_wall, kig_peak = KIG_STORED_SECONDS, KIG_STORED_MB
        reason = skipped(kig) or "kig did not run"
        note = "kig's, stored: kig is not installed here" if "not installed" in reason else "kig's, stored: " + reason
    seconds = None if wall is None else wall / 1000
    table.compare("open + save 65,000 objects, fresh process (wall)", seconds, kig_wall,
                  fmt(wall, "ms", 0) if skipped(cold) is None else skipped(cold), f"{kig_wall:.1f} s ({note})",
                  300, faster=True)
    table.compare("  its peak memory above start-up", peak, kig_peak, fmt(peak, "MB", 0),
                  fmt(kig_peak, "MB", 0) + f" ({note})", 20, faster=True,
                  word="less")
    table.add("open + save in memory", fmt(ms(find(files, "SaveAndLoad"))), "-", "-", "-", "-")


def recompute_rows(table, recompute):
    for scene in ("Midpoints", "Parallels"):
        for n in ("1000", "10000", "100000"):
            replay = per_dependant(recompute.get(f"{scene}/{n}"))
            first = per_dependant(recompute.get(f"{scene}FirstMove/{n}"))
            objects = per_dependant(recompute.get(f"PlainObjects/{scene}/{n}"))
            objects_first = per_dependant(recompute.get(f"PlainObjectsFirstMove/{scene}/{n}"))
            flat = per_dependant(recompute.get(f"FlatSweep/{scene}/{n}"))
            skip = skipped(recompute.get(f"PlainObjects/{scene}/{n}"))
            anchor = skip if skip else f"objects {fmt(objects, 'ns', 1)}, flat {fmt(flat, 'ns', 1)}"
            table.compare(f"recompute {scene}/{n}, drag under way (per dependant)", replay, objects,
                          fmt(replay, "ns", 1), anchor, 1.5)
            table.compare(f"  first move after a change (per dependant)", first, objects_first, fmt(first, "ns", 1),
                          skip if skip else f"objects {fmt(objects_first, 'ns', 1)}", 2)
            table.compare("  first move beside the drag under way", first, replay, fmt(first, "ns", 1),
                          f"ours {fmt(replay, 'ns', 1)}", 1.3)


def paint_rows(table, view, motor):
    """Each painting scene: its wall clock on all cores and its time on one
    core, each beside QPainter's aliased paint of the same shapes, and the
    CPU time of all its threads beside its time on one core (what the cores
    lent to a repaint cost beyond it)."""
    def painter(rows, name):
        aliased = ms(find(rows, name + "/aliased"))
        antialiased = ms(find(rows, name + "/antialiased"))
        return aliased, f"QPainter aliased {fmt(aliased, 'ms', 2)} (antialiased {fmt(antialiased, 'ms', 2)})"

    def scene(what, rows, name, anchor_name, wall_goal, one_goals, faster):
        row = find(rows, name + "/all_cores")
        wall = ms(row)
        cpu = ms(row, "cpu_time")
        one = ms(find(rows, name + "/one_core"))
        anchor, anchor_text = painter(rows, anchor_name)
        table.compare(what + " (wall, all cores)", wall, anchor, fmt(wall, "ms", 2), anchor_text, wall_goal,
                      faster=faster)
        for label, goal in one_goals:
            table.compare("  on one core" + label, one, anchor, fmt(one, "ms", 2), anchor_text, goal, faster=faster)
        table.compare("  CPU time of all threads / one core", cpu, one, fmt(cpu, "ms", 2),
                      f"ours on one core {fmt(one, 'ms', 2)}", 1.5)

    scene("paint 5,000 segments, circles and points", view, "BM_PaintFiveThousandObjects",
          "PainterPaintFiveThousandObjects", 3, (("", 1), (", the aim", 1.5)), True)
    scene("drag a point with 10,000 dependants one step", view, "BM_DragPointWithTenThousandDependants",
          "PainterDragScene", 0.5, (("", 1),), False)
    scene("motor tick with repaint, 10,000 segments on the point", motor, "MotorTickAndRepaint",
          "PainterMotorScene", 0.5, (("", 1),), False)


def language_rows(table, language):
    for label, key in (("loop of 10^6 rounds", "Loop"), ("recursive fib(25)", "Fib25"),
                       ("fib(27) through a local", "Fib27Local"), ("tak(24, 16, 8)", "Tak"),
                       ("10^6 rounds on points", "Points")):
        own = language.get("RunKorvaline/" + key)
        jit = find(language, f"RunLuaJitInterpreter/{key}/")
        lua = find(language, f"RunLua/{key}/")
        ours = None if own is None or skipped(own) else own.get("best_ms")
        anchor = None if jit is None or skipped(jit) else jit.get("best_ms")
        lua_ms = None if lua is None or skipped(lua) else lua.get("best_ms")
        text = f"luajit -joff {fmt(anchor, 'ms', 2)}" if anchor is not None else (skipped(jit) or "no luajit row")
        text += f", lua5.4 {fmt(lua_ms, 'ms', 2)}" if lua_ms is not None else f", lua5.4: {skipped(lua) or '-'}"
        ours_text = f"{fmt(ours, 'ms', 2)} (mean {fmt(ms(own), 'ms', 2)})" if ours is not None else "-"
        table.compare(f"language: {label} (best call)", ours, anchor, ours_text, text, 1)


def main():
    tree = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    repeat = ["--benchmark_repetitions=" + os.environ.get("BENCH_REPETITIONS", "5")]
    table = Table()
    file_rows(table, run(tree, "bench_drawing_file", "ColdOpenSave|SaveAndLoad", repeat))
    recompute_rows(table, run(tree, "bench_recompute",
                              "^(Midpoints|Parallels|PlainObjects|PlainObjectsFirstMove|FlatSweep)(FirstMove)?/",
                              repeat))
    paint_rows(table, run(tree, "bench_view", "Paint|Drag", repeat),
               run(tree, "bench_motor", "MotorTickAndRepaint|PainterMotorScene", repeat))
    data_step = run(tree, "bench_data_step", "GlobalStep", repeat)
    table.add("data dialog: one step of a program curve's global (1,000 points, painted)",
              fmt(ms(find(data_step, "BM_ProgramCurveGlobalStep"))), "-", "-", "-", "-")
    language_rows(table, run(tree, "bench_executor", "^Run(Korvaline|Lua|LuaJitInterpreter)/", repeat))
    table.print()
    print("\nratio: ours / yardstick (the goal an upper bound), or where it says faster or less yardstick / ours "
          "(the goal a lower bound).")
    return 0


if __name__ == "__main__":
    sys.exit(main())
