#!/usr/bin/env python3
"""Start-up as the user meets it: the real program under Xvfb and openbox, from its exec to the
first frame that shows the day's content (announced on its "quorvin.startup" channel), against a
bare Qt window with a table (quorvin_bare_window), in pairs run one after the other, the ratio
the median of the pairs' ratios.

    bench/startup.py BUILD_DIR DATASET_FOLDER [--pairs=21]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGET = 1.1
LINE = b"first frame with content"


def start_display(work):
    fd_file = os.path.join(work, "display")
    for number in range(100 + os.getpid() % 30000, 100 + os.getpid() % 30000 + 20):
        with open(fd_file, "w") as out:
            xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", "1", "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp"], stdout=out, stderr=subprocess.DEVNULL)
        for _ in range(300):
            if os.path.getsize(fd_file) > 0 or xvfb.poll() is not None:
                break
            time.sleep(0.1)
        if os.path.getsize(fd_file) > 0:
            return xvfb, ":" + open(fd_file).read().strip()
        xvfb.kill()
        xvfb.wait()
    sys.exit("Xvfb did not start")


def start_openbox(display):
    env = dict(os.environ, DISPLAY=display)
    for _ in range(3):
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        for _ in range(300):
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                   capture_output=True, text=True)
            if "window id" in probe.stdout:
                return wm
            if wm.poll() is not None:
                break
            time.sleep(0.1)
        if wm.poll() is None:
            wm.kill()
        wm.wait()
    sys.exit("openbox did not announce itself")


def timed_start(command, env):
    """Milliseconds from the start of command to its line, and that line."""
    start = time.perf_counter_ns()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    found = None
    cpu = 0.0
    try:
        for line in process.stderr:
            if LINE in line:
                found = line
                break
        elapsed = (time.perf_counter_ns() - start) / 1e6
        try:  # its CPU time so far, which the machine's load changes less than the wall time
            with open(f"/proc/{process.pid}/schedstat") as stat:
                cpu = int(stat.read().split()[0]) / 1e6
        except OSError:
            pass
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    if found is None:
        sys.exit(f"{command[0]} ended without announcing its first frame")
    return elapsed, cpu, found.decode(errors="replace").strip()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    pairs = 21
    for a in sys.argv[1:]:
        if a.startswith("--pairs="):
            pairs = int(a.split("=", 1)[1])
    if len(args) != 2:
        sys.exit(__doc__)
    build, folder = args
    for tool in ("Xvfb", "openbox", "xprop"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is not installed")
    program = [os.path.join(build, "quorvin"), folder]
    bare = [os.path.join(build, "bench", "quorvin_bare_window")]
    with tempfile.TemporaryDirectory() as work:
        xvfb, display = start_display(work)
        wm = None
        try:
            wm = start_openbox(display)
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                       QT_LOGGING_RULES="quorvin.startup.debug=true", XDG_RUNTIME_DIR=work)
            env.pop("WAYLAND_DISPLAY", None)
            # Once each to fill the file cache.
            timed_start(bare, env)
            _, _, line = timed_start(program, env)
            print("the program says:", line.split("quorvin.startup:")[-1].strip())
            ratios, mains, bares, cpu_ratios, main_cpus, bare_cpus = [], [], [], [], [], []
            for i in range(pairs):
                if i % 2 == 0:
                    b, bc, _ = timed_start(bare, env)
                    m, mc, _ = timed_start(program, env)
                else:
                    m, mc, _ = timed_start(program, env)
                    b, bc, _ = timed_start(bare, env)
                mains.append(m)
                bares.append(b)
                ratios.append(m / b)
                if mc > 0 and bc > 0:
                    main_cpus.append(mc)
                    bare_cpus.append(bc)
                    cpu_ratios.append(mc / bc)
        finally:
            if wm is not None:
                wm.terminate()
                wm.wait()
            xvfb.terminate()
            xvfb.wait()
    ratio = statistics.median(ratios)
    print(f"start-up to the first frame with content, {pairs} pairs: program median {statistics.median(mains):.1f} ms "
          f"(min {min(mains):.1f}), bare Qt window with a table median {statistics.median(bares):.1f} ms "
          f"(min {min(bares):.1f})")
    print("pair ratios:", " ".join(f"{r:.2f}" for r in ratios))
    if cpu_ratios:
        print(f"CPU time of the process to that frame (information): program median {statistics.median(main_cpus):.1f} ms, "
              f"bare window {statistics.median(bare_cpus):.1f} ms, median of the pairs' ratios "
              f"{statistics.median(cpu_ratios):.2f}x")
    print("Targets")
    print(f"  start-up within {TARGET}x of a bare Qt window with a table (median of the pairs' ratios): "
          f"{ratio:.2f}x  {'met' if ratio <= TARGET else 'MISSED'}")


if __name__ == "__main__":
    main()
