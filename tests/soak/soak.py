#!/usr/bin/env python3
"""Soak: many random keys and searches through a pseudo-terminal on a 50000-byte document.

Fails when the viewer crashes, ends before the ESC that closes the script, does not end with exit
code 0 after it, or its resident memory grows after the first screen. Prints the CPU time per key
of the first and the last thousand keys, so that a slowdown shows in the figures.
"""
import argparse
import fcntl
import os
import pty
import random
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

KEYS = {
    "up": b"\x1b[A", "down": b"\x1b[B", "page_up": b"\x1b[5~", "page_down": b"\x1b[6~",
    "home": b"\x1b[H", "end": b"\x1b[F", "repeat": b"l", "other": b"x",
}
WORDS = [b"Zeile", b"Leuchtturm", b"nirgends", "\u00e4".encode(), b"a", b"Wache", b"zz"]


def document():
    rng = random.Random(7)
    lines, size = [], 0
    while True:
        words = [rng.choice(["Zeile", "Leuchtturm", "Insel", "Wache", "\x84rger", "Stra\xe1e",
                             "\t", "Nebel", "a" * rng.randint(1, 90)]) for _ in range(rng.randint(0, 12))]
        line = " ".join(words).encode("latin-1") + b"\r\n"
        if size + len(line) > 50000:
            break
        lines.append(line)
        size += len(line)
    return b"".join(lines)


def key_script(count, seed):
    rng = random.Random(seed)
    names = list(KEYS)
    weights = [20, 20, 8, 8, 3, 3, 10, 5]
    for _ in range(count):
        if rng.random() < 0.04:
            yield b"s" + rng.choice(WORDS) + b"\r"
        else:
            yield KEYS[rng.choices(names, weights)[0]]


def cpu_seconds(pid):
    # Nanoseconds on the CPU, from the scheduler: clock ticks are too coarse for a thousand keys.
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0]) / 1e9


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def drain(fd, quiet=0.03, limit=10.0):
    """Reads until the viewer has been quiet for `quiet` seconds."""
    end = time.monotonic() + limit
    total = 0
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            return total
        try:
            data = os.read(fd, 65536)
        except OSError:
            return total
        if not data:
            return total
        total += len(data)
    return total


class Ended(Exception):
    """The viewer closed the terminal before the script was through."""


def send_keys(fd, keys):
    """Writes key by key, as a terminal sends them: a sequence never straddles two writes, so
    no half of one can pass for a lone ESC. Output is read on the way so the viewer never
    blocks on a full terminal."""
    for key in keys:
        while key:
            ready_r, ready_w, _ = select.select([fd], [fd], [], 5)
            if ready_r:
                try:
                    if not os.read(fd, 65536):
                        raise Ended()
                except OSError:
                    raise Ended()
            if ready_w:
                key = key[os.write(fd, key):]


def wait_for_end(pid, seconds=5.0):
    """The viewer's exit code, or None when it is still running after `seconds` (then killed)."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ended, status = os.waitpid(pid, os.WNOHANG)
        if ended:
            return os.waitstatus_to_exitcode(status)
        time.sleep(0.01)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    return None


def soak(lorimand, folder, key_count):
    """Runs the script in `folder`; gives what went wrong, an empty list when nothing did."""
    with open(os.path.join(folder, "LORIMAND.TXT"), "wb") as f:
        f.write(document())
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execv(lorimand, [lorimand])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    drain(fd, quiet=0.2)
    first_screen_kib = resident_kib(pid)

    failures = []
    block = 1000
    script = list(key_script(key_count, seed=11))
    per_key = []
    peak_kib = first_screen_kib
    for start in range(0, len(script), block):
        before = cpu_seconds(pid)
        try:
            send_keys(fd, script[start:start + block])
        except Ended:
            failures.append(f"the viewer ended after about {start} of {len(script)} keys")
            break
        drain(fd)
        per_key.append((cpu_seconds(pid) - before) / block)
        peak_kib = max(peak_kib, resident_kib(pid))
    # Only ESC may end it: a viewer gone before, with whatever exit code, failed the soak.
    ended, status = os.waitpid(pid, os.WNOHANG)
    if ended:
        failures = failures or ["the viewer ended before ESC"]
        code, end_kib = os.waitstatus_to_exitcode(status), 0
    else:
        end_kib = resident_kib(pid)
        try:
            send_keys(fd, [b"\x1b"])
        except Ended:
            pass
        drain(fd, quiet=0.2)
        code = wait_for_end(pid)
    os.close(fd)

    print(f"keys: {len(script)}, exit code: {code}")
    print(f"resident memory: {first_screen_kib} KiB after the first screen, "
          f"{peak_kib} KiB at most, {end_kib} KiB at the end")
    if not per_key:
        per_key = [0.0]
    print(f"CPU per key: first {block} keys {per_key[0] * 1e6:.1f} us, "
          f"last {block} keys {per_key[-1] * 1e6:.1f} us")
    if code is None:
        failures.append("still running 5 s after ESC")
    elif code != 0:
        failures.append(f"exit code {code}")
    if peak_kib > first_screen_kib:
        failures.append(f"resident memory grew by {peak_kib - first_screen_kib} KiB")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("lorimand")
    parser.add_argument("--keys", type=int, default=100000)
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="lorimand-soak-")
    try:
        failures = soak(os.path.abspath(args.lorimand), folder, args.keys)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
