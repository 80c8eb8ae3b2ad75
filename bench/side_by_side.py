#!/usr/bin/env python3
"""lorimand and GNU less side by side, in 80x25 pseudo-terminals, on the same document and keys.

For each script of keys it prints the bytes written to the terminal per key, the CPU time per
key, the instructions per key under callgrind, and for a start and quit the time to the first
full screen and the peak resident memory, each with the lorimand/less ratio. The start-up is
also measured in pairs beside a minimal C program that reads the document, writes one plain
screen in one write and waits for ESC: the floor of any viewer's start.

Keys are paced: the next key goes in only when the program has answered the last one, that is
when it has read the key, sits blocked waiting for the next, and its output has been drained.
That is seen from /proc (the read count, the process state and the system call it waits in), so
the pacing needs no guessed delays and holds under valgrind, which only makes the answers
slower. Standard library only.
"""
import argparse
import fcntl
import json
import os
import re
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
DOC_SIZE = 50000

# The keys as an xterm sends them in its normal cursor mode, which is the mode both programs
# leave it in (less -X sends no keypad-transmit string).
UP, DOWN = b"\x1b[A", b"\x1b[B"
HOME, END = b"\x1b[H", b"\x1b[F"
PGUP, PGDN = b"\x1b[5~", b"\x1b[6~"
ENTER = b"\r"

# less 590 binds only the ESC O forms of these keys by itself.
LESSKEY_SOURCE = """#command
\\e[A back-line
\\e[B forw-line
\\e[H goto-line
\\e[F goto-end
\\e[5~ back-screen
\\e[6~ forw-screen
"""

# System calls in which a program waits for its next key: read, poll, select, epoll_wait,
# pselect6, ppoll, epoll_pwait (x86-64 numbers).
WAITING_CALLS = {0, 7, 23, 232, 270, 271, 281}

STARTUP_RUNS = 21  # start-up times scatter by a millisecond; the median of many is steady
SETTLE_SECONDS = 0.002  # output a program wrote may take a moment to cross the pty


# ---------------------------------------------------------------------------------------------
# Documents

VOCABULARY = [
    b"der", b"die", b"das", b"und", b"am", b"im", b"vom", b"zur", b"bei", b"nach",
    b"Leuchtturm", b"K\x81ste", b"M\x94we", b"Stra\xe1e", b"Nebel", b"W\x84rter", b"Insel",
    b"Hafen", b"Boot", b"Welle", b"Sturm", b"Licht", b"Nacht", b"Lampe", b"Treppe",
    b"Fenster", b"Karte", b"Ufer", b"Sand", b"Fl\x84che", b"gr\x81n", b"sch\x94n", b"leise",
]
# Words that stand in a few scattered lines, so that searching for them moves the page far.
RARE_WORDS = [b"Nebelhorn", b"Signalflagge", b"Laterne", b"Kompassrose", b"Ankerkette",
              b"Seekarte", b"Funkfeuer", b"Brandung"]
ABSENT_WORDS = [b"Zeppelin", b"Quarzuhr", b"Vulkan", b"Wolkenkratzer"]


def lcg(seed):
    """A fixed generator, so that the document is the same on every machine and version."""
    state = seed
    while True:
        state = (state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        yield state >> 33


def document_lines():
    numbers = lcg(5)
    line_number = 0
    while True:
        line_number += 1
        target = next(numbers) % 86  # about 45 bytes a line on average, some over 80 columns
        words = []
        if line_number % 97 == 13:
            words.append(RARE_WORDS[(line_number // 97) % len(RARE_WORDS)])
        while sum(len(w) + 1 for w in words) < target:
            words.append(VOCABULARY[next(numbers) % len(VOCABULARY)])
        yield b" ".join(words) + b"\r\n"


def crlf_document():
    """Exactly DOC_SIZE bytes of CR LF lines; the last line is padded to fill it."""
    text = b""
    for line in document_lines():
        if len(text) + len(line) > DOC_SIZE - 4:
            break
        text += line
    return text + b"." * (DOC_SIZE - len(text) - 2) + b"\r\n"


WORST_TEXT = b"a" * DOC_SIZE
WORST_TERM = b"a" * 78 + b"b"   # matches a 78-byte prefix at every position, then fails
QUICK_TERM = b"a" * 79          # the same typing, found at the first position


# ---------------------------------------------------------------------------------------------
# The two programs

class Program:
    """How one program is started, searched and quit."""

    def __init__(self, name, argv, quit_key, search_prefix, repeat_key):
        self.name = name
        self.argv = argv
        self.quit_key = quit_key
        self.search_prefix = search_prefix
        self.repeat_key = repeat_key

    def search(self, word):
        """The keys of one search: the prefix, the word a character at a time, Enter."""
        return self.search_prefix + [bytes([c]) for c in word] + [ENTER]


def lorimand_program(path):
    return Program("lorimand", [os.path.abspath(path)], b"\x1b", [b"s"], b"l")


def floor_program(path):
    return Program("floor", [os.path.abspath(path)], b"\x1b", [], b"")


def less_program(path, lesskey_file):
    # A literal search that wraps round the end: Ctrl-R (no regular expression) and then Ctrl-W
    # (wrap), typed at the start of the / prompt before the word; n repeats it with both.
    argv = [path, "-X", "-S", "-z23", "-~", "-G", "--lesskey-src=" + lesskey_file,
            "LORIMAND.TXT"]
    return Program("less", argv, b"q", [b"/", b"\x12", b"\x17"], b"n")


def clean_environment(home):
    """Nothing of the user's set-up: no LESS options, no input preprocessor, no history."""
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "TERM": "xterm",
            "LANG": "C.UTF-8", "LESSCHARSET": "dos", "LESSHISTFILE": "-"}


# ---------------------------------------------------------------------------------------------
# One run of a program in a pseudo-terminal

def proc_state(pid):
    """The process state letter, the system call it is in (-1 if running) and its read count."""
    with open(f"/proc/{pid}/stat") as f:
        state = f.read().rsplit(")", 1)[1].split()[0]
    if state in "ZX":
        raise RuntimeError(f"process {pid} ended before its quit key")
    with open(f"/proc/{pid}/syscall") as f:
        call = f.read().split()[0]
    with open(f"/proc/{pid}/io") as f:
        reads = int(re.search(r"syscr: (\d+)", f.read()).group(1))
    return state, int(call) if call.lstrip("-").isdigit() else -1, reads


def peak_resident_kb(pid):
    """VmHWM: the high-water mark of the program's own memory since its exec, read before the
    quit key. wait4's ru_maxrss would not do: the kernel carries the spawning interpreter's
    resident size over the exec into it, some 16 MB for either program."""
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmHWM:\s+(\d+) kB", f.read()).group(1))


def pending_input(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


class Run:
    """A program started in a fresh 80x25 pseudo-terminal as its controlling terminal."""

    def __init__(self, argv, cwd, env, timeout):
        self.timeout = timeout
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        self.started = time.perf_counter()
        self.pid = self._spawn(argv, cwd, env)
        self.last_output = self.started

    def _spawn(self, argv, cwd, env):
        """posix_spawn, as a fork of this interpreter alone takes milliseconds: the child starts
        a session and opens the pty by name, which makes it its controlling terminal."""
        actions = [(os.POSIX_SPAWN_CLOSE, self.master),
                   (os.POSIX_SPAWN_OPEN, 0, os.ttyname(self.slave), os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2),
                   (os.POSIX_SPAWN_CLOSE, self.slave)]
        here = os.getcwd()
        os.chdir(cwd)
        try:
            return os.posix_spawnp(argv[0], argv, env, file_actions=actions, setsid=True)
        finally:
            os.chdir(here)

    def read_available(self, wait):
        """Output that arrives within `wait` seconds; b"" when none came."""
        ready, _, _ = select.select([self.master], [], [], wait)
        if not ready:
            return b""
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return b""
        self.last_output = time.perf_counter()
        return data

    def _answered(self, reads_before):
        state, call, reads = proc_state(self.pid)
        return (state == "S" and call in WAITING_CALLS and reads > reads_before
                and pending_input(self.slave) == 0 and pending_input(self.master) == 0)

    def collect(self, reads_before):
        """Everything the program writes until it has read past `reads_before` and waits again."""
        out = bytearray()
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            out += self.read_available(0.0005)
            if self._answered(reads_before):
                more = self.read_available(SETTLE_SECONDS)
                if not more:
                    return bytes(out)
                out += more
        raise TimeoutError(f"no answer within {self.timeout} s (pid {self.pid})")

    def press(self, key):
        """Sends one key as the terminal would and returns what the program wrote in answer."""
        reads_before = proc_state(self.pid)[2]
        os.write(self.master, key)
        return self.collect(reads_before)

    def finish(self, quit_key):
        """Sends the quit key and returns the exit status and the resource usage."""
        os.write(self.master, quit_key)
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            self.read_available(0.001)
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                os.close(self.master)
                os.close(self.slave)
                return status, usage
        raise TimeoutError(f"did not end within {self.timeout} s after its quit key")

    def kill(self):
        """Ends the program after a failure, so that no run outlives the script."""
        try:
            os.kill(self.pid, 9)
            os.wait4(self.pid, 0)
        except ChildProcessError:
            pass  # already reaped
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass


def run_script(program, steps, cwd, env, wrapper=(), timeout=20.0):
    """Starts the program, waits for its first screen, presses every step's keys, quits.

    A step is a list of keys (one key for a move, several for a search); the bytes are counted
    per step."""
    run = Run(list(wrapper) + program.argv, cwd, env, timeout)
    try:
        first_screen = run.collect(0)
        startup = run.last_output - run.started
        step_bytes = [sum(len(run.press(key)) for key in step) for step in steps]
        peak_kb = peak_resident_kb(run.pid)
        status, usage = run.finish(program.quit_key)
    except BaseException:
        run.kill()
        raise
    if not os.WIFEXITED(status):
        raise RuntimeError(f"{program.name} ended by signal {os.WTERMSIG(status)}")
    return {"startup_s": startup, "startup_bytes": len(first_screen), "step_bytes": step_bytes,
            "cpu_s": usage.ru_utime + usage.ru_stime, "user_s": usage.ru_utime,
            "peak_kb": peak_kb, "exit": os.WEXITSTATUS(status)}


def callgrind_instructions(program, steps, cwd, env, folder, label):
    """Instructions of the whole run (start, steps, quit) under callgrind."""
    out = os.path.join(folder, f"callgrind.{program.name}.{label}")
    wrapper = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
               "--log-file=" + out + ".log"]
    result = run_script(program, steps, cwd, env, wrapper, timeout=600.0)
    with open(out) as f:
        text = f.read()
    totals = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
    return int(totals.group(1)), result["step_bytes"]


# ---------------------------------------------------------------------------------------------
# The scripts

def page_through(program, lines):
    pages = -(-(lines - 1) // 23)
    rounds = max(1, round(1000 / (2 * pages)))
    return ([[PGDN]] * pages + [[PGUP]] * pages) * rounds


def line_scroll(program, lines):
    return [[DOWN]] * 1000 + [[UP]] * 1000


def searches(program, lines):
    steps = []
    for n in range(50):
        present = RARE_WORDS[n % len(RARE_WORDS)]
        absent = ABSENT_WORDS[n % len(ABSENT_WORDS)]
        steps += [program.search(present), [program.repeat_key],
                  program.search(absent), [program.repeat_key]]
    return steps


SCRIPTS = [("page through", page_through), ("line scroll", line_scroll), ("search", searches)]


WORST_SEARCHES = 3


def worst_case_steps(program, term):
    return [program.search(term) for _ in range(WORST_SEARCHES)]


# ---------------------------------------------------------------------------------------------
# Measuring

class Workspace:
    """The temporary folders with the two documents and the lesskey file."""

    def __init__(self, root):
        self.root = root
        self.document = os.path.join(root, "document")
        self.worst = os.path.join(root, "worst")
        self.lesskey = os.path.join(root, "lesskey")
        self.lines = crlf_document().count(b"\r\n")
        for folder, text in ((self.document, crlf_document()), (self.worst, WORST_TEXT)):
            os.mkdir(folder)
            with open(os.path.join(folder, "LORIMAND.TXT"), "wb") as f:
                f.write(text)
        with open(self.lesskey, "w") as f:
            f.write(LESSKEY_SOURCE)
        self.env = clean_environment(root)


def harness_floor_ms(ws):
    """How long a program that only copies 2000 bytes of the document to the terminal takes
    here from the spawn to its last byte: what the start-up times cannot go below (the spawn,
    the exec, the dynamic loader, one read, one write)."""
    times = []
    for _ in range(STARTUP_RUNS):
        run = Run(["head", "-c", "2000", "LORIMAND.TXT"], ws.document, ws.env, 20.0)
        while not os.wait4(run.pid, os.WNOHANG)[0]:
            run.read_available(0.001)
        while run.read_available(SETTLE_SECONDS):
            pass
        os.close(run.master)
        os.close(run.slave)
        times.append(run.last_output - run.started)
    return 1000 * statistics.median(times)


def startup_figures(results):
    return {"startup_ms": 1000 * statistics.median(r["startup_s"] for r in results),
            "user_s": statistics.median(r["user_s"] for r in results),
            "startup_bytes": results[0]["startup_bytes"],
            "peak_kb": max(r["peak_kb"] for r in results),
            "cpu_s": statistics.median(r["cpu_s"] for r in results)}


def measure_startup(program, ws):
    return startup_figures([run_script(program, [], ws.document, ws.env)
                            for _ in range(STARTUP_RUNS)])


def measure_startup_pairs(programs, ws):
    """Start and quit of each program in turn, STARTUP_RUNS times, so that both meet the same
    state of the machine; the figures of each, by name, and under "median pair" the median of
    the first program's figures over the last's, pair by pair. The resident size of a pair's
    two runs moves together with the C library's pages that happen to be mapped (64 kB around
    each page a program touches), which the largest of all the runs does not show."""
    results = {p.name: [] for p in programs}
    for run in range(STARTUP_RUNS):
        # The second run of a pair starts some 10% slower here: each program goes first in
        # every other pair.
        for program in programs if run % 2 == 0 else programs[::-1]:
            results[program.name].append(run_script(program, [], ws.document, ws.env))
    figures = {name: startup_figures(r) for name, r in results.items()}
    first, last = results[programs[0].name], results[programs[-1].name]
    figures["median pair"] = {
        "startup": statistics.median(a["startup_s"] / b["startup_s"] for a, b in zip(first, last)),
        "peak": statistics.median(a["peak_kb"] / b["peak_kb"] for a, b in zip(first, last))}
    return figures


def spread(totals):
    """How far the byte counts of repeated runs lie apart, as a share of their largest."""
    return (max(totals) - min(totals)) / max(1, max(totals))


def measure_script(program, make_steps, ws, base, runs):
    steps = make_steps(program, ws.lines)
    results = [run_script(program, steps, ws.document, ws.env) for _ in range(runs)]
    step_bytes = results[0]["step_bytes"]
    cpu = statistics.median(r["cpu_s"] for r in results)
    user = statistics.median(r["user_s"] for r in results)
    return {"steps": len(steps), "keys": sum(len(s) for s in steps),
            "bytes_per_step": sum(step_bytes) / len(steps),
            "cpu_us_per_step": 1e6 * max(0.0, cpu - base["cpu_s"]) / len(steps),
            "user_us_per_step": 1e6 * max(0.0, user - base["user_s"]) / len(steps),
            "peak_kb": max(r["peak_kb"] for r in results),
            "bytes_spread": spread([sum(r["step_bytes"]) for r in results]),
            "_step_bytes": step_bytes, "_steps": steps}


def add_instructions(program, figures, ws):
    """Instructions per step under callgrind: the script run less a start-and-quit run."""
    with tempfile.TemporaryDirectory(dir=ws.root) as folder:
        base, _ = callgrind_instructions(program, [], ws.document, ws.env, folder, "start")
        figures["start-up"]["instructions"] = base
        for name, _ in SCRIPTS:
            f = figures[name]
            total, step_bytes = callgrind_instructions(program, f["_steps"], ws.document,
                                                       ws.env, folder, "script")
            f["instructions_per_step"] = (total - base) / f["steps"]
            f["bytes_spread"] = max(f["bytes_spread"],
                                    spread([sum(step_bytes), sum(f["_step_bytes"])]))
        counts = [callgrind_instructions(program, worst_case_steps(program, term), ws.worst,
                                         ws.env, folder, "worst")[0]
                  for term in (WORST_TERM, QUICK_TERM)]
        figures["worst-case search"] = {
            "instructions_per_search": (counts[0] - counts[1]) / WORST_SEARCHES}


def measure_program(program, ws, args):
    figures = {"start-up": measure_startup(program, ws)}
    for name, make_steps in SCRIPTS:
        figures[name] = measure_script(program, make_steps, ws, figures["start-up"], args.runs)
    if not args.no_callgrind:
        add_instructions(program, figures, ws)
    for f in figures.values():
        f.pop("_steps", None)
        f.pop("_step_bytes", None)
    return figures


def plain_loop_instructions(helper, folder):
    """Instructions of one worst-case search by the core's find_next and by a plain loop."""
    result = {}
    for mode in ("find_next", "plain"):
        counts = []
        for repeats in (1, 11):
            out = os.path.join(folder, f"callgrind.scan.{mode}.{repeats}")
            subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                            "--log-file=" + out + ".log", helper, mode, str(repeats)],
                           check=True, timeout=600)
            with open(out) as f:
                counts.append(int(re.search(r"^(?:summary|totals): (\d+)", f.read(), re.M)
                                  .group(1)))
        result[mode] = (counts[1] - counts[0]) / 10
    return result


# ---------------------------------------------------------------------------------------------
# The table

TABLE = [  # script, figure, key in the figures, goal for lorimand/less
    ("page through", "bytes per key", "bytes_per_step", "≤ 0.97"),
    ("page through", "instructions per key", "instructions_per_step", "≤ 0.1"),
    ("page through", "CPU µs per key", "cpu_us_per_step", ""),
    ("page through", "of it in user space", "user_us_per_step", ""),
    ("page through", "peak resident kB", "peak_kb", ""),
    ("line scroll", "bytes per key", "bytes_per_step", "≤ 0.88"),
    ("line scroll", "instructions per key", "instructions_per_step", "≤ 0.25"),
    ("line scroll", "CPU µs per key", "cpu_us_per_step", ""),
    ("line scroll", "of it in user space", "user_us_per_step", ""),
    ("line scroll", "peak resident kB", "peak_kb", ""),
    ("search", "bytes per command", "bytes_per_step", "≤ 1.15"),
    ("search", "instructions per command", "instructions_per_step", "≤ 0.05"),
    ("search", "CPU µs per command", "cpu_us_per_step", ""),
    ("search", "of it in user space", "user_us_per_step", ""),
    ("search", "peak resident kB", "peak_kb", ""),
    ("worst-case search", "instructions per search", "instructions_per_search", ""),
    ("start-up", "ms to the first full screen", "startup_ms", ""),
    ("start-up", "bytes of the first screen", "startup_bytes", ""),
    ("start-up", "instructions, start and quit", "instructions", ""),
    ("start-up", "peak resident kB", "peak_kb", ""),
]


def number(value):
    if value is None:
        return "–"
    if abs(value) >= 1000:
        return f"{value:,.0f}".replace(",", " ")
    return f"{value:.2f}" if abs(value) < 10 else f"{value:.0f}"


def table(results):
    lines = ["| script | figure | lorimand | less | lorimand/less | goal |",
             "|---|---|---:|---:|---:|---|"]
    for script, figure, key, goal in TABLE:
        values = [results.get(p, {}).get(script, {}).get(key) for p in ("lorimand", "less")]
        ratio = (f"{values[0] / values[1]:.2f}x" if None not in values and values[1] else "–")
        lines.append(f"| {script} | {figure} | {number(values[0])} | {number(values[1])} "
                     f"| {ratio} | {goal} |")
    scan = results.get("plain loop")
    if scan:
        mine = results.get("lorimand", {}).get("worst-case search", {})
        mine = mine.get("instructions_per_search")
        lines.append("")
        lines.append(f"Worst-case search, instructions per search: plain C loop "
                     f"{number(scan['plain'])}, the core's find_next alone "
                     f"{number(scan['find_next'])} ({scan['find_next'] / scan['plain']:.2f}x)"
                     + (f", the lorimand run {number(mine)} ({mine / scan['plain']:.2f}x); "
                        "goal ≤ 1.0x the plain loop." if mine else "; goal ≤ 1.0x."))
    pairs = results.get("floor pairs")
    if pairs:
        mine, floor = pairs["lorimand"], pairs["floor"]
        lines.append("")
        lines.append(f"Start-up beside a minimal C program (bench/floor_screen.c) in {STARTUP_RUNS} "
                     f"pairs: lorimand {mine['startup_ms']:.2f} ms to the first screen, the C "
                     f"program {floor['startup_ms']:.2f} ms "
                     f"({mine['startup_ms'] / floor['startup_ms']:.2f}x; goal ≤ 1.1x); peak "
                     f"resident {number(mine['peak_kb'])} and {number(floor['peak_kb'])} kB "
                     f"({mine['peak_kb'] / floor['peak_kb']:.2f}x; goal ≤ 1.05x). In the median "
                     f"pair: {pairs['median pair']['startup']:.2f}x the time, "
                     f"{pairs['median pair']['peak']:.2f}x the peak resident size.")
    return "\n".join(lines)


# ---------------------------------------------------------------------------------------------

def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lorimand", help="the lorimand executable (without it: less alone)")
    parser.add_argument("--less", default=shutil.which("less") or "less",
                        help="the less executable (default: less on the PATH)")
    parser.add_argument("--worst-scan", help="the lorimand_worst_scan helper, for the plain "
                        "loop's instructions on the worst-case search (default: "
                        "bench/lorimand_worst_scan beside lorimand, if it is there)")
    parser.add_argument("--floor", help="the lorimand_floor_screen program, for the start-up "
                        "in pairs (default: bench/lorimand_floor_screen beside lorimand, if "
                        "it is there)")
    parser.add_argument("--runs", type=int, default=3,
                        help="runs of each script for the CPU time, the median counts "
                        f"(default 3); start and quit run {STARTUP_RUNS} times")
    parser.add_argument("--no-callgrind", action="store_true", help="skip the instruction counts")
    parser.add_argument("--json", metavar="FILE", help="write the figures to FILE as JSON")
    return parser.parse_args()


def main():
    args = parse_arguments()
    for name in ("worst_scan", "floor"):
        if args.lorimand and not getattr(args, name):
            beside = os.path.join(os.path.dirname(args.lorimand), "bench",
                                  "lorimand_" + {"worst_scan": "worst_scan",
                                                 "floor": "floor_screen"}[name])
            setattr(args, name, beside if os.access(beside, os.X_OK) else None)
    if not args.no_callgrind and not shutil.which("valgrind"):
        sys.exit("valgrind is needed for the instruction counts (or give --no-callgrind)")
    results = {}
    with tempfile.TemporaryDirectory(prefix="lorimand-bench-") as root:
        ws = Workspace(root)
        programs = [less_program(args.less, ws.lesskey)]
        if args.lorimand:
            programs.insert(0, lorimand_program(args.lorimand))
        for program in programs:
            print(f"measuring {program.name} ...", file=sys.stderr, flush=True)
            results[program.name] = measure_program(program, ws, args)
        results["harness"] = {"floor_ms": harness_floor_ms(ws)}
        if args.lorimand and args.floor:
            print("measuring the start-up beside the C program ...", file=sys.stderr, flush=True)
            results["floor pairs"] = measure_startup_pairs(
                [lorimand_program(args.lorimand), floor_program(args.floor)], ws)
        if args.worst_scan and not args.no_callgrind:
            results["plain loop"] = plain_loop_instructions(os.path.abspath(args.worst_scan),
                                                            root)
    results["document"] = {"bytes": DOC_SIZE, "lines": ws.lines,
                           "less": subprocess.run([args.less, "--version"], capture_output=True,
                                                  text=True).stdout.splitlines()[0]}
    print(table(results))
    print(f"\nStart-up floor: head -c 2000 LORIMAND.TXT has written its last byte "
          f"{results['harness']['floor_ms']:.2f} ms after the spawn.")
    # less rings the bell at a key that does nothing only now and then: a byte or two in a run.
    for name in ("lorimand", "less"):
        unlike = [s for s, f in results.get(name, {}).items() if f.get("bytes_spread", 0) > 0.001]
        if unlike:
            print(f"warning: {name} wrote other byte counts on repeated runs of: "
                  + ", ".join(unlike))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=2)


if __name__ == "__main__":
    main()
