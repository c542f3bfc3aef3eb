#!/usr/bin/python3
"""The program's benchmarks and peer libraries, side by side on this machine.

Usage: bench/side_by_side.py [BENCH_BUILD_DIR] [--rounds N] [--scaling [--only REGEX]]

Builds nothing: it runs the benchmark programs of an existing Release build
(default build/bench) and, in turn with them, the same work in peer libraries
(VTK's flying edges, scipy.ndimage, numpy), three rounds on one core and on all
cores (taskset), and prints peer/program ratios with the load of the moment.
Ratios above 1 mean the program is faster. Machines here are shared: only
ratios of the same round mean anything, never times from different runs.

The peers need Debian's python3-vtk9 and python3-scipy (not project
dependencies); without them only the program's own rows are printed. The
memory rows compare the program's memory-bound passes with a memcpy or one
read(2) of the same bytes, the two timed in turn within each iteration of
one benchmark; each row is the repetition of the median ratio. --scaling
prints instead, for every filter and the welded surface at 32^3 to 256^3,
the time on one thread and the time on 1, 2, 4 and 8 threads over it, each
the best of N rounds, with the threads the pool gave the job; --only REGEX runs instead the
benchmarks of the same programs whose names match REGEX.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

EDGE = 256

# The peer's side, run by the system python under taskset: the volume of
# the program's benchmarks (x fastest, the array indexed [z][y][x]) and the
# same work as the program's rows. Prints one JSON object of milliseconds.
PEER = r'''
import json, sys, time
import numpy as np
n, threads = int(sys.argv[1]), int(sys.argv[2])
z, y, x = np.mgrid[0:n, 0:n, 0:n].astype(np.float32)
c = n / 2
r = np.sqrt((x - c) ** 2 + (y - c) ** 2 + (z - c) ** 2)
vol = np.clip(255 * (1 - r / c) + 40 * np.sin(x / 7) * np.cos(y / 5), 0, 255).astype(np.uint8)
def best(f, k=3):
    ts = []
    for _ in range(k):
        t = time.perf_counter(); f(); ts.append(time.perf_counter() - t)
    return min(ts) * 1e3
out = {}
try:
    import vtk
    from vtk.util import numpy_support
    img = vtk.vtkImageData(); img.SetDimensions(n, n, n)
    img.GetPointData().SetScalars(numpy_support.numpy_to_vtk(vol.ravel(), deep=True, array_type=vtk.VTK_UNSIGNED_CHAR))
    vtk.vtkSMPTools.Initialize(threads)
    def fe():
        f = vtk.vtkFlyingEdges3D(); f.SetInputData(img); f.SetValue(0, 128); f.ComputeNormalsOn(); f.Update()
    out["surface"] = best(fe)
except ImportError:
    out["missing_vtk"] = True
try:
    from scipy import ndimage
    g = np.mgrid[-2:3, -2:3, -2:3]; ball = (g ** 2).sum(0) < 6.25
    out["blur"] = best(lambda: ndimage.gaussian_filter(vol, 2.0, truncate=2.5), 2)
    out["opening"] = best(lambda: ndimage.grey_opening(vol, footprint=ball), 2)
except ImportError:
    out["missing_scipy"] = True
lut = (255 * (np.arange(256) / 255.0) ** 0.5).astype(np.uint8)
out["level"] = best(lambda: lut[vol])
print(json.dumps(out))
'''

# Program rows: (row, benchmark program, filter with {t} for the threads,
# peer key or None). Memory rows: (row, program, pass, reference).
ROWS = [
    ("surface + welds / flying edges", "bench_surfaces", "BM_ExtractWelded/edge:%d/threads:{t}" % EDGE, "surface"),
    ("blur s=4 / scipy gaussian", "bench_filters", "BM_BlurFloat/edge:%d/threads:{t}" % EDGE, "blur"),
    ("opening sphere / grey_opening", "bench_filters", "BM_OpeningDefaultSphere/edge:%d/threads:{t}" % EDGE, "opening"),
    ("level table / numpy lut", "bench_filters", "BM_LevelAndGammaTable/edge:%d/threads:{t}" % EDGE, "level"),
]
# Each memory row is one benchmark that times the pass and its reference
# in turn, iteration by iteration (bench/PairedTiming.h): the memory's speed
# here drifts by a fifth over seconds, so separate runs of the two would
# compare different moments.
MEMORY = [
    ("level and gamma / memcpy", "bench_filters", "BM_LevelAndGammaAgainstMemcpy/edge:%d/threads:{t}" % EDGE, 0.6),
    (".df3 8-bit / one read", "bench_volume", "BM_Read8AgainstOneRead", 0.95),
    (".df3 16-bit / memcpy", "bench_volume", "BM_Read16AgainstMemcpy", 0.6),
]


def run_program(path, cpus, threads, names):
    """Real times in ms of the named benchmarks, one run of the program."""
    pattern = "^(" + "|".join(n.replace("{t}", str(threads)) for n in names) + ")(/real_time|/manual_time)?$"
    env = dict(os.environ, BTH_BENCH_THREADS=str(threads))
    # The results go to a file: the 16-bit read writes its progress lines
    # to standard output.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        cmd = ["taskset", "-c", ",".join(map(str, cpus)), path, "--benchmark_filter=" + pattern,
               "--benchmark_out=" + out.name, "--benchmark_out_format=json", "--benchmark_min_time=0.2",
               "--benchmark_repetitions=3"]
        res = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
        if res.returncode != 0:
            sys.exit("%s failed:\n%s" % (" ".join(cmd), res.stderr[-2000:]))
        report = json.load(open(out.name))
    # Every repetition: (ms, the paired reference's ms, reference / pass).
    times = {}
    for b in report["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        name = b.get("run_name", b["name"]).replace("/real_time", "").replace("/manual_time", "")
        times.setdefault(name, []).append((b["real_time"] * scale, b.get("reference_ms"), b.get("ratio")))
    return times


def best_time(runs):
    """The best of the repetitions, as the peer's best of three."""
    return min(r[0] for r in runs) if runs else None


def median_pair(runs):
    """The repetition of the median reference / pass ratio."""
    runs = sorted((r for r in runs or [] if r[2]), key=lambda r: r[2])
    return runs[len(runs) // 2] if runs else None


def run_peer(cpus, threads):
    env = {k: v for k, v in os.environ.items() if k not in ("OPENBLAS_CORETYPE", "OPENBLAS_L2_SIZE")}
    env["OMP_NUM_THREADS"] = str(threads)
    res = subprocess.run(["taskset", "-c", ",".join(map(str, cpus)), "/usr/bin/python3", "-c", PEER, str(EDGE),
                          str(threads)], capture_output=True, text=True, env=env)
    if res.returncode != 0:
        print("peer failed (numpy missing?):", res.stderr.strip().splitlines()[-1:], file=sys.stderr)
        return {}
    return json.loads(res.stdout.strip().splitlines()[-1])


# The scaling table: every filter and the welded surface at four sizes.
SCALING = [("bench_filters", "BM_(BlurFloat|BlurByte|OpeningDefaultSphere|InvDiffuseOneStep|Rotate30Trilinear|"
            "DensityCurve|LevelAndGammaTable|CentreOfMass)/"),
           ("bench_surfaces", "BM_ExtractWelded/")]


def scaling(programs, cpus, only=None, repetitions=3):
    """Prints the 1-thread time and N-thread time / 1-thread time for 1, 2,
    4 and 8 threads, and whether N threads stay within 1.05 of the best
    fewer. Each time is the best of `repetitions` rounds; `only`, a regular
    expression of benchmark names, replaces the table's own. The load given is the
    highest seen at the start and after each round."""
    rows, used = {}, {}
    load = os.getloadavg()[0]
    # Whole rounds one after the other, not repetitions of one row in a
    # row: the load of a shared machine drifts over seconds, and each cell
    # keeps its best round.
    reports = []
    for _ in range(repetitions):
        for name, pattern in SCALING:
            if only:
                pattern = only
            with tempfile.NamedTemporaryFile(suffix=".json") as out:
                subprocess.run(["taskset", "-c", ",".join(map(str, cpus)), programs[name],
                                "--benchmark_filter=" + pattern, "--benchmark_out=" + out.name,
                                "--benchmark_out_format=json", "--benchmark_min_time=0.2"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
                text = open(out.name).read()
                # A program none of whose benchmarks match writes nothing.
                if text.strip():
                    reports.append(json.loads(text))
        load = max(load, os.getloadavg()[0])
    for report in reports:
        for b in report["benchmarks"]:
            if b.get("run_type", "iteration") != "iteration":
                continue
            parts = b.get("run_name", b["name"]).split("/")
            edge = int(parts[1].split(":")[1])
            threads = int(parts[2].split(":")[1])
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
            t = rows.setdefault((parts[0], edge), {})
            t[threads] = min(b["real_time"] * scale, t.get(threads, float("inf")))
            # The threads the pool gave the job (0: it never reached the pool).
            used.setdefault((parts[0], edge), {})[threads] = max(1, int(b.get("threads_used", 1)))
    print("\nload %.1f; the 1-thread time and N-thread time / 1-thread time, best of %d, with the threads the "
          "pool gave the job in brackets (a '!' marks more than 1.05 x the best on fewer threads)"
          % (load, repetitions))
    print("%-30s %5s %10s %11s %11s %11s %11s" % ("job", "edge", "1 (ms)", "1", "2", "4", "8"))
    misses = same = 0
    for (job, edge), t in sorted(rows.items()):
        u = used.get((job, edge), {})
        cells = []
        for n in (1, 2, 4, 8):
            if n not in t or 1 not in t:
                cells.append("%11s" % "-")
                continue
            fewer = [k for k in t if k < n]
            best = min(fewer, key=lambda k: t[k]) if fewer else None
            mark = " "
            if best is not None and t[n] > 1.05 * t[best]:
                # The pool gave the job no more threads than the faster cell
                # had: both ran the same way, and the gap is the machine's.
                if u.get(n, n) <= u.get(best, best):
                    mark, same = "~", same + 1
                else:
                    mark, misses = "!", misses + 1
            cells.append("%7.2f(%d)%s" % (t[n] / t[1], u.get(n, n), mark))
        print("%-30s %5d %10.3f %s" % (job, edge, t.get(1, float("nan")), " ".join(cells)))
    print("%d cells over 1.05 x the best on fewer threads with more threads than it; %d more ran on as many "
          "threads as a faster cell (marked ~)" % (misses, same))


def main():
    args, rounds, only_scaling, only = [], 3, False, None
    argv = sys.argv[1:]
    while argv:
        a = argv.pop(0)
        if a == "--rounds" and argv:
            rounds = int(argv.pop(0))
        elif a == "--scaling":
            only_scaling = True
        elif a == "--only" and argv:
            only = argv.pop(0)
        else:
            args.append(a)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(args[0]) if args else os.path.join(root, "build", "bench")
    programs = {}
    for name in {r[1] for r in ROWS + MEMORY}:
        path = os.path.join(build, "bench", name)
        if not os.access(path, os.X_OK):
            sys.exit("%s is missing: build the Release benchmarks first (this script builds nothing)" % path)
        programs[name] = path
    cpus = sorted(os.sched_getaffinity(0))
    # The program's tables hold 1, 2, 4 and 8 threads.
    most = max(t for t in (1, 2, 4, 8) if t <= len(cpus))
    settings = [("1 core", cpus[:1], 1), ("%d cores" % most, cpus[:most], most)]
    if only_scaling:
        scaling(programs, cpus[:most], only, rounds)
        return

    results = []  # (round, setting, row, program ms, peer ms, load)
    memory = []   # (round, setting, row, pass ms, reference ms, load)
    missing = set()
    for rnd in range(1, rounds + 1):
        for label, use, threads in settings:
            load = os.getloadavg()[0]
            per_program = {}
            for row in ROWS + MEMORY:
                per_program.setdefault(row[1], set()).add(row[2])
            times = {}
            for name, benches in sorted(per_program.items()):
                times.update(run_program(programs[name], use, threads, sorted(benches)))
            peer = run_peer(use, threads)
            missing.update(k for k in peer if k.startswith("missing_"))
            for row, _, bench, key in ROWS:
                mine = best_time(times.get(bench.replace("{t}", str(threads))))
                results.append((rnd, label, row, mine, peer.get(key), load))
            for row, _, bench, _target in MEMORY:
                pair = median_pair(times.get(bench.replace("{t}", str(threads))))
                if pair:
                    memory.append((rnd, label, row, pair[0], pair[1], pair[2], load))
            time.sleep(0.5)

    if "missing_vtk" in missing:
        print("python3-vtk9 is not installed: no flying-edges row (apt-get install python3-vtk9)")
    if "missing_scipy" in missing:
        print("python3-scipy is not installed: no blur or opening rows (apt-get install python3-scipy)")
    print("\n%-34s %-8s %5s %10s %10s %7s %6s" % ("job", "cores", "round", "program", "peer", "ratio", "load"))
    for rnd, label, row, mine, peer, load in results:
        if mine is None:
            continue
        ratio = "%7.2f" % (peer / mine) if peer else "      -"
        print("%-34s %-8s %5d %8.1fms %8sms %s %6.1f" % (row, label, rnd, mine, "%.1f" % peer if peer else "-",
                                                        ratio, load))
    print("\n%-34s %-8s %5s %10s %10s %7s %6s %7s" % ("memory-bound pass", "cores", "round", "pass", "reference",
                                                     "ratio", "load", "target"))
    targets = {m[0]: m[3] for m in MEMORY}
    for rnd, label, row, mine, ref, ratio, load in memory:
        print("%-34s %-8s %5d %8.2fms %8.2fms %7.2f %6.1f %7.2f" % (row, label, rnd, mine, ref, ratio, load,
                                                                  targets[row]))


if __name__ == "__main__":
    main()
