#!/usr/bin/env python3
"""Plays the same keys on two builds of the games and compares what they do.

Used by scripts/same.sh, which builds both trees and the clock shim first:

    same_play.py --base DIR --head DIR --shim FILE --run DIR
                 [--games LIST] [--seeds N] [--keys N] [--jobs N]

Each (game, seed) plays in a 24x80 pseudo-terminal, TERM=xterm, in its own
folder (RUN/<game>-<seed>/home and .../work, the same path for both builds,
emptied between runs). The clock and the process number are fixed per seed by
the shim (SAME_TIME, SAME_PID), so both builds roll the same dungeon. Keys go
in one at a time: after each the driver waits until the game is asleep in an
untimed read of the terminal with the key consumed, then takes every byte it
wrote. A game that exits with its save file in HOME is restarted with -r (the
save's time set to a fixed value first) and plays on; any other exit ends
the seed, after which the score list (-s) is shown.

Compared: the bytes written for each key (and at each start), each exit's
status, the terminal modes after it and every file in HOME and the working
folder. Where BASE restored a save, HEAD also restores BASE's save from the
same folder contents and must play on exactly as BASE did.
"""

import argparse
import fcntl
import multiprocessing
import os
import random
import re
import select
import shutil
import signal
import struct
import sys
import termios
import time

GAMES = ["aquarn7", "aquarn5", "quarn5", "quarn4", "quarn3"]
SAVE_FILES = {
    "aquarn7": "aquarn77.sav",
    "aquarn5": "aquarn58.sav",
    "quarn5": "quarn5.save",
    "quarn4": "quarn4.save",
    "quarn3": "quarn3.save",
}
BASE_TIME = 1_200_000_000  # the fixed clock of seed 0, seconds since the epoch
KEY_TIMEOUT = 20.0  # seconds a key may take before the game counts as hung
MAX_STARTS = 40  # starts (the first and each restore) per seed

# Syscalls (x86-64) in which a sleeping game waits for a key with no time
# limit: read(0, ...), and poll/select/ppoll/pselect6 without a timeout.
SYS_READ, SYS_POLL, SYS_SELECT, SYS_PSELECT6, SYS_PPOLL = 0, 7, 23, 270, 271
NO_TIMEOUT = {0xFFFFFFFF, 0xFFFFFFFFFFFFFFFF}


# ---------------------------------------------------------------- one game run


class Game:
    """One game process in a pseudo-terminal of its own."""

    def __init__(self, program, name, args, env, cwd):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        os.set_blocking(self.master, False)
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(self.slave, fd)
                os.closerange(3, 1024)
                os.chdir(cwd)
                os.execve(program, [name] + args, env)
            finally:
                os._exit(127)
        self.pid = pid
        self.status = None
        self.stat = os.open(f"/proc/{pid}/stat", os.O_RDONLY)
        self.syscall = os.open(f"/proc/{pid}/syscall", os.O_RDONLY)
        self.io = os.open(f"/proc/{pid}/io", os.O_RDONLY)

    def bytes_read(self):
        text = os.pread(self.io, 512, 0)
        return int(text.split(b"rchar: ", 1)[1].split(b"\n", 1)[0])

    def waiting_for_key(self):
        """True when the game sleeps in an untimed read of the terminal."""
        call = os.pread(self.syscall, 256, 0).split()
        if not call or call[0] == b"running":
            return False
        number = int(call[0])
        args = [int(a, 16) for a in call[1:7]]
        if number == SYS_READ:
            ok = args[0] == 0
        elif number == SYS_POLL:
            ok = args[2] in NO_TIMEOUT
        elif number in (SYS_SELECT, SYS_PSELECT6):
            ok = args[4] == 0
        elif number == SYS_PPOLL:
            ok = args[2] == 0
        else:
            ok = False
        if not ok:
            return False
        state = os.pread(self.stat, 512, 0).rsplit(b")", 1)[1].split()[0]
        return state == b"S"

    def drain(self):
        """Everything written so far; a non-blocking read of the master also
        pushes through what the terminal layer still holds."""
        out = bytearray()
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except BlockingIOError:
                return bytes(out)
            except OSError:
                return bytes(out)
            if not chunk:
                return bytes(out)
            out += chunk

    def exited(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
        return self.status is not None

    def canonical(self):
        return bool(termios.tcgetattr(self.slave)[3] & termios.ICANON)

    def settle(self, read_before, need_read):
        """Waits until the game wants its next key (or has exited) and returns
        what it wrote meanwhile; None when it hangs."""
        out = bytearray()
        deadline = time.monotonic() + KEY_TIMEOUT
        while True:
            # The order matters: the read count and the empty queue first, so
            # a read seen asleep afterwards is the one after this key.
            if self.exited():
                out += self.drain()
                return bytes(out)
            consumed = not need_read or self.bytes_read() > read_before
            if consumed and self.input_queued() == 0 and self.waiting_for_key():
                out += self.drain()
                return bytes(out)
            out += self.drain()
            if time.monotonic() > deadline:
                return None
            select.select([self.master], [], [], 0.0005)

    def input_queued(self):
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def send(self, key):
        """Types one key; returns its output, or None when the game hangs.
        A key that does not end a line in canonical mode only joins the
        line (the kernel echoes it): its output is taken with the line's end."""
        before = self.bytes_read()
        line_mode = self.canonical()
        os.write(self.master, key)
        if line_mode and not (b"\r" in key or b"\n" in key):
            return b""
        return self.settle(before, True)

    def terminal_modes(self):
        iflag, oflag, cflag, lflag, ispeed, ospeed, cc = termios.tcgetattr(self.slave)
        return (iflag, oflag, cflag, lflag, ispeed, ospeed, bytes(b if isinstance(b, int) else b[0] for b in cc))

    def kill(self):
        if not self.exited():
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            self.status = -signal.SIGKILL

    def close(self):
        self.kill()
        for fd in (self.master, self.slave, self.stat, self.syscall, self.io):
            os.close(fd)


def seed_clock(seed, start):
    """The fixed time and process number of a seed's start (0: the first)."""
    return BASE_TIME + seed * 86_400 + start * 3_600, 300 + 7 * seed + start


def game_env(home, shim, seed, start):
    now, pid = seed_clock(seed, start)
    return {
        "HOME": home,
        "TERM": "xterm",
        "PATH": "/usr/bin:/bin",
        "TZ": "UTC0",
        "LC_ALL": "C",
        "LOGNAME": "player",
        "USER": "player",
        "SHELL": "/bin/true",  # the shell escape comes straight back
        "HOSTNAME": "same",
        "LD_PRELOAD": shim,
        "SAME_TIME": str(now),
        "SAME_PID": str(pid),
    }


def empty_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


def collect_files(folder):
    """Every file under the folder: relative path -> (mode, contents)."""
    found = {}
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, folder)
            info = os.lstat(path)
            if os.path.islink(path):
                found[rel] = (info.st_mode, os.readlink(path).encode())
            else:
                with open(path, "rb") as f:
                    found[rel] = (info.st_mode, f.read())
    return found


def put_files(folder, files):
    for rel, (mode, data) in files.items():
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode & 0o7777)


def play(program, game, seed, source, run_dir, shim, start=0, files=None):
    """Plays the keys the source gives and returns (events, snapshots).

    events: ("start", start, args, output), ("key", index, key, output),
    ("exit", status, terminal modes, files) and ("hung", index).
    snapshots: for each restore, (event index, start, key index, files)."""
    home = os.path.join(run_dir, "home")
    work = os.path.join(run_dir, "work")
    empty_folder(run_dir)
    os.makedirs(home)
    os.makedirs(work)
    if files:
        put_files(run_dir, files)
    save = os.path.join(home, SAVE_FILES[game])
    events, snapshots = [], []
    args = ["-r"] if start > 0 else []
    while True:
        if args:
            now, _ = seed_clock(seed, start)
            if not os.path.exists(save):
                break
            os.utime(save, (now, now))
            snapshots.append((len(events), start, source.index, collect_files(run_dir)))
        proc = Game(program, game, args, game_env(home, shim, seed, start), work)
        status = None
        try:
            out = proc.settle(0, False)
            events.append(("start", start, tuple(args), out))
            while out is not None and not proc.exited():
                key = source.next(out, start)
                if key is None:
                    break
                out = proc.send(key)
                events.append(("key", source.index - 1, key, out))
            if out is None:
                events[-1] = events[-1][:-1] + (b"",)
                events.append(("hung", source.index - 1))
            elif proc.exited():
                status = proc.status
                events.append(("exit", status, proc.terminal_modes(), collect_files(run_dir)))
            else:  # the keys ran out with the game under way
                events.append(("exit", "still playing", proc.terminal_modes(), collect_files(run_dir)))
        finally:
            proc.close()
        start += 1
        # Only a clean exit that left a save goes on, with a restore.
        if status != 0 or not os.path.exists(save) or start >= MAX_STARTS or source.done():
            break
        args = ["-r"]
    show_scores(program, game, seed, home, work, shim, events)
    return events, snapshots


def show_scores(program, game, seed, home, work, shim, events):
    """The score list (-s) as the seed leaves it; where it asks, every other
    seed answers "names" (the advanced games then show hosts and logins)."""
    proc = Game(program, game, ["-s"], game_env(home, shim, seed, MAX_STARTS), work)
    try:
        out = proc.settle(0, False)
        events.append(("start", "scores", ("-s",), out))
        keys = list(b"names\r" if seed % 2 == 0 else b"\r") + [13, 13, 13]
        for key in keys:
            if out is None or proc.exited():
                break
            out = proc.send(bytes([key]))
            events.append(("key", "scores", bytes([key]), out if out is not None else b""))
        if out is None:
            events.append(("hung", "scores"))
        elif proc.exited():
            events.append(("exit", proc.status, proc.terminal_modes(), collect_files(os.path.dirname(home))))
    finally:
        proc.close()


class Replay:
    """The keys another run sent, from a given one on."""

    def __init__(self, keys, index):
        self.keys, self.index = keys, index

    def next(self, output, start):
        if self.index >= len(self.keys):
            return None
        self.index += 1
        return self.keys[self.index - 1]

    def done(self):
        return self.index >= len(self.keys)


# ------------------------------------------------------------- key sequences

DIRS = "hjklyubn"
RUNS = "HJKLYUBN"
ESC = "\x1b"
CURSOR = ["\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D",
          "\x1bOH", "\x1bOF", "\x1b[5~", "\x1b[6~", "\x1bOE", "\x1b[H", "\x1b[F"]
CTRL_CURSOR = ["\x1b[1;5A", "\x1b[1;5B", "\x1b[1;5C", "\x1b[1;5D", "\x1b[1;2A", "\x1b[1;3D"]
SCREEN_CHARS = "@|-+#.%!?/=:])*^,$ABCEHKSZ"
STEPS = {"h": (0, -1), "j": (1, 0), "k": (-1, 0), "l": (0, 1), "y": (-1, -1), "u": (-1, 1), "b": (1, -1),
         "n": (1, 1)}
WALLS = "|- "
MAP_BOTTOM = 21  # the last screen row the map may use

# Per game: the item commands that ask for a pack letter, commands with a
# direction, and the other one-key commands.
ITEM_COMMANDS = {
    "quarn5": "qrewWTPRdcI",
    "quarn4": "qrewWTPRdcI",
    "quarn3": "qrewWTPRdcI",
    "aquarn7": "qrewWTdIPm\x0e",
    "aquarn5": "qrewWTdIPcm",
}
DIRECTION_COMMANDS = {
    "quarn5": "ftzm^",
    "quarn4": "ftz^",
    "quarn3": "ftp",
    "aquarn7": "ftz\x14",
    "aquarn5": "ftz\x14",
}
PLAIN_COMMANDS = {
    "quarn5": "sD)]=@a\x12\x10\x0c,iv",
    "quarn4": "sD\x12\x0civ.",
    "quarn3": "s.\x12\x0civz",
    "aquarn7": "s.iv\x12\x0c*G$#a^=",
    "aquarn5": "s.iv\x12\x0cG$#a^",
}
# The advanced games' class powers, the trade-in and use commands: a letter
# from a list, sometimes a direction after it.
POWER_COMMANDS = {
    "aquarn7": "Ccp%D\x15",
    "aquarn5": "Cp%D\x15",
}


class Screen:
    """Enough of a 24x80 xterm to read the map off what a game writes: the
    generator walks towards the stairs and unexplored parts with it. Its
    mistakes only change which keys are chosen, alike for both builds."""

    CSI = re.compile(rb"\x1b\[([?>]?)([0-9;]*)[ -/]*([@-~])|\x1b([()][0-9A-Za-z]|.)|([\x00-\x1f])|([^\x00-\x1f\x1b]+)",
                     re.S)

    def __init__(self, lines=24, cols=80):
        self.lines, self.cols = lines, cols
        self.rows = [[" "] * cols for _ in range(lines)]
        self.y = self.x = 0
        self.top, self.bottom = 0, lines - 1
        self.saved = (0, 0)
        self.last = " "

    def scroll(self, top, bottom, n):
        """Moves the rows top..bottom up by n (down when n < 0)."""
        for _ in range(abs(n)):
            if n > 0:
                del self.rows[top]
                self.rows.insert(bottom, [" "] * self.cols)
            else:
                del self.rows[bottom]
                self.rows.insert(top, [" "] * self.cols)

    def put(self, text):
        for ch in text:
            if self.x >= self.cols:
                self.x = 0
                self.newline()
            self.rows[self.y][self.x] = ch
            self.x += 1
            self.last = ch

    def newline(self):
        if self.y == self.bottom:
            self.scroll(self.top, self.bottom, 1)
        elif self.y < self.lines - 1:
            self.y += 1

    def clamp(self):
        self.y = max(0, min(self.lines - 1, self.y))
        self.x = max(0, min(self.cols - 1, self.x))

    def feed(self, data):
        for m in self.CSI.finditer(data):
            private, params, final, esc, ctrl, text = m.groups()
            if text:
                self.put(text.decode("latin-1"))
            elif ctrl:
                c = ctrl[0]
                if c == 13:
                    self.x = 0
                elif c == 10:
                    self.newline()
                elif c == 8:
                    self.x = max(0, self.x - 1)
                elif c == 9:
                    self.x = min(self.cols - 1, (self.x // 8 + 1) * 8)
            elif esc:
                if esc == b"7":
                    self.saved = (self.y, self.x)
                elif esc == b"8":
                    self.y, self.x = self.saved
                elif esc == b"M":
                    if self.y == self.top:
                        self.scroll(self.top, self.bottom, -1)
                    else:
                        self.y = max(0, self.y - 1)
                elif esc == b"D":
                    self.newline()
            elif final and not private:
                self.csi(final.decode("latin-1"), [int(p) if p else 0 for p in params.split(b";")])
            elif final and private == b"?" and final == b"h" and params == b"1049":
                self.rows = [[" "] * self.cols for _ in range(self.lines)]

    def csi(self, final, args):
        n = max(1, args[0])
        if final in "Hf":
            self.y, self.x = max(1, args[0]) - 1, (max(1, args[1]) if len(args) > 1 else 1) - 1
        elif final == "A":
            self.y -= n
        elif final == "B":
            self.y += n
        elif final == "C":
            self.x += n
        elif final == "D":
            self.x -= n
        elif final == "d":
            self.y = n - 1
        elif final == "G":
            self.x = n - 1
        elif final == "K":
            row = self.rows[self.y]
            lo, hi = {0: (self.x, self.cols), 1: (0, self.x + 1), 2: (0, self.cols)}.get(args[0], (0, 0))
            row[lo:hi] = [" "] * (hi - lo)
        elif final == "J":
            if args[0] == 0:
                self.rows[self.y][self.x:] = [" "] * (self.cols - self.x)
                for r in range(self.y + 1, self.lines):
                    self.rows[r] = [" "] * self.cols
            elif args[0] in (2, 3):
                self.rows = [[" "] * self.cols for _ in range(self.lines)]
        elif final == "r":
            top = max(1, args[0]) - 1
            bottom = min(self.lines, args[1] if len(args) > 1 and args[1] else self.lines) - 1
            if top < bottom:
                self.top, self.bottom = top, bottom
            self.y = self.x = 0
        elif final in "LM":
            if self.top <= self.y <= self.bottom:
                self.scroll(self.y, self.bottom, n if final == "M" else -n)
        elif final == "S":
            self.scroll(self.top, self.bottom, n)
        elif final == "T":
            self.scroll(self.top, self.bottom, -n)
        elif final == "P":
            row = self.rows[self.y]
            del row[self.x:self.x + n]
            row.extend([" "] * (self.cols - len(row)))
        elif final == "@":
            row = self.rows[self.y]
            row[self.x:self.x] = [" "] * n
            del row[self.cols:]
        elif final == "X":
            row = self.rows[self.y]
            row[self.x:self.x + n] = [" "] * len(row[self.x:self.x + n])
        elif final == "b":
            self.put(self.last * n)
        self.clamp()

    def text(self):
        return "\n".join("".join(r) for r in self.rows)


# What a game shows when it waits for the player to go on or to answer, and
# the keys that answer (the generator usually gives one, sometimes something
# else).
PROMPTS = [
    (b"More--", " "),
    (b"-- More --", " "),
    (b"Press space", " "),
    (b"ress return", "\r"),
    (b"character okay?", "y"),
    (b"re-roll the character?", "nny"),
]


class Keys:
    """A seeded generator of a game's keys, phrase by phrase. It sees what the
    game wrote for the last key, to answer a --More-- and its like (both
    builds write the same, so both get the same keys)."""

    def __init__(self, game, seed, count):
        self.game = game
        self.r = random.Random(f"{game}:{seed}")
        self.count = count
        self.index = 0
        self.pending = []
        self.sent = []
        self.go_on = None  # the keys that answer the prompt on the screen
        self.recent = []  # the last outputs that were not empty
        self.quiet = 0  # keys in a row that wrote nothing
        self.quitting = seed % 3 == 0  # a third of the seeds end by quitting
        self.ending = False  # the final quit is under way
        self.screen = Screen()
        self.travel = 0  # steps left of a walk towards the stairs or the unknown
        self.visited = set()
        self.stairs = None
        self.hero = None

    def add(self, *keys):
        self.pending.extend(keys)

    def done(self):
        return self.index >= self.count

    def next(self, output, start):
        """The next key, or None when the seed has had its keys."""
        if self.index >= self.count:
            return None
        if self.index == 0 and start == 0:
            self.start_up()
        if self.quitting and self.index == self.count - 16:
            self.pending, self.travel, self.ending = [], 0, True
            self.quit_yes()
        # A --More-- stays until it is answered: keys that change nothing
        # leave it standing.
        self.screen.feed(output)
        if output:
            self.go_on = next((answers for marker, answers in PROMPTS if marker in output), None)
            self.recent = self.recent[-5:] + [output]
            self.quiet = 0
        else:
            self.quiet += 1
        key = None
        if self.go_on and self.r.random() < 0.9:
            key = self.r.choice(self.go_on)
        elif (b"\x1b[H" in output and self.recent.count(output) >= 3) or self.quiet >= 5:
            # The same prompt again and again (a letter the pack lacks), or
            # keys that change nothing (a screen that waits for one key): out,
            # and the rest of the phrase is dropped (but not the final quit).
            key = self.r.choice([ESC, ESC, ESC, ESC, " ", "\r", "n", "y"])
            if not self.ending:
                self.pending = []
        if key is None:
            while not self.pending and not self.travel:
                self.phrase()
            if self.pending:
                key = self.pending.pop(0)
            else:
                key = self.step()
                self.travel -= 1
        self.index += 1
        key = key.encode("latin-1")
        self.sent.append(key)
        return key

    def find_hero(self):
        rows = self.screen.rows
        for y in range(1, MAP_BOTTOM + 1):
            if "@" in rows[y]:
                return y, rows[y].index("@")
        return None

    def step(self):
        """One step of a walk over the map on the screen: to the stairs when
        they are in sight (and down or up them on arrival), else to the
        nearest square not yet walked next to the unknown."""
        r, rows = self.r, self.screen.rows
        hero = self.find_hero()
        if hero is None:
            return r.choice(DIRS)
        if self.hero is None or max(abs(hero[0] - self.hero[0]), abs(hero[1] - self.hero[1])) > 2:
            self.visited, self.stairs = set(), None  # a new level, a run or a jump
        stuck = hero == self.hero
        self.hero = hero
        self.visited.add(hero)
        if hero == self.stairs:
            self.travel = 0
            self.stairs = None
            return r.choice("><>>")
        if stuck and r.random() < 0.5:
            return r.choice(DIRS)

        def open_square(y, x):
            return 1 <= y <= MAP_BOTTOM and 0 <= x < 80 and rows[y][x] not in WALLS

        def unknown_near(y, x):
            return any(rows[y + dy][x + dx] == " " for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                       if 0 <= y + dy < len(rows) and 0 <= x + dx < 80)

        # Breadth first from the hero: the first step towards each square.
        first = {hero: None}
        queue = [hero]
        frontier = None
        for y, x in queue:
            if (y, x) != hero:
                if rows[y][x] == "%":
                    self.stairs = (y, x)
                    return first[(y, x)]
                if frontier is None and (y, x) not in self.visited and unknown_near(y, x):
                    frontier = (y, x)
            for key, (dy, dx) in STEPS.items():
                ny, nx = y + dy, x + dx
                if (ny, nx) in first or not open_square(ny, nx):
                    continue
                if dy and dx and ("+" in (rows[y][x], rows[ny][nx]) or not open_square(y, nx)
                                  or not open_square(ny, x)):
                    continue  # no corner cut and no diagonal through a door
                first[(ny, nx)] = first[(y, x)] or key
                queue.append((ny, nx))
        if frontier is not None:
            return first[frontier]
        self.travel = 0
        return r.choice(DIRS)

    def letter(self):
        r = self.r.random()
        if r < 0.75:
            return self.r.choice("abcdefgh")
        if r < 0.85:
            return self.r.choice("ijklmnopqrstuvw")
        return self.r.choice(["*", ESC, "?", "A", "$", " "])

    def answer(self):
        """What follows an item prompt's letter: often nothing (the next
        phrase goes on), else a name for the offer to name a kind, an escape
        or a direction."""
        r = self.r.random()
        if r < 0.55:
            return
        if r < 0.7:
            self.add(ESC)
        elif r < 0.85:
            self.add(*self.r.choice(["zap", "ok", "mine", "x"]), "\r")
        else:
            self.add(self.r.choice(DIRS))

    def start_up(self):
        """The class menu and the ability form of the advanced games."""
        r = self.r
        if self.game == "aquarn7":
            if r.random() < 0.2:
                self.add(r.choice(["0", "x", ESC, "\r"]))
            self.add(r.choice("123456789"))
            for _ in range(r.choice([1, 1, 2])):
                if r.random() < 0.5:
                    for _ in range(r.randint(1, 5)):
                        if r.random() < 0.1:
                            self.add("\x08")
                        self.add(*str(r.randint(7, 16)))
                self.add(ESC)
                if r.random() < 0.3:
                    self.add("n")
                    self.add(ESC)
            self.add("y")
        elif self.game == "aquarn5":
            if r.random() < 0.2:
                self.add(r.choice(["5", "x", ESC]))
            self.add(r.choice("1234"))
            for _ in range(r.choice([0, 0, 1, 2])):
                self.add("y")
            self.add("n")

    def phrase(self):
        r, game = self.r, self.game
        p = r.random()
        if p < 0.05:  # a walk to the stairs or the unknown
            self.travel = r.randint(10, 40)
        elif p < 0.22:  # steps
            self.add(*[r.choice(DIRS) for _ in range(r.randint(1, 4))])
        elif p < 0.32:  # runs
            self.add(r.choice(RUNS))
        elif p < 0.37:  # cursor keys and the keypad
            self.add(r.choice(CURSOR + CTRL_CURSOR))
        elif p < 0.40 and game == "quarn5":  # control runs
            self.add(r.choice("\x08\x0a\x0b\x0c\x19\x15\x02\x0e"))
        elif p < 0.44:  # a count
            self.add(*str(r.randint(1, 25)), r.choice("s." + DIRS + "f"))
            if self.pending[-1] == "f":
                self.add(r.choice(DIRS))
        elif p < 0.50:  # search and rest
            self.add(r.choice("s."))
        elif p < 0.54:  # the stairs
            self.add(r.choice("><>"))
        elif p < 0.67:  # the item commands
            self.add(r.choice(ITEM_COMMANDS[game]))
            if r.random() < 0.9:
                self.add(self.letter())
                self.answer()
        elif p < 0.71:  # a direction command
            self.add(r.choice(DIRECTION_COMMANDS[game]))
            first, second = r.choice(DIRS), self.letter()
            if r.random() < 0.5:
                first, second = second, first
            self.add(first, second)
            self.answer()
        elif p < 0.74 and game in POWER_COMMANDS:
            self.add(r.choice(POWER_COMMANDS[game]), self.letter())
            if r.random() < 0.4:
                self.add(r.choice(DIRS))
            self.answer()
        elif p < 0.79:  # the other commands
            self.add(r.choice(PLAIN_COMMANDS[game]))
        elif p < 0.82:  # --More-- and its like, unasked
            self.add(r.choice([" ", "\r", ESC]))
        elif p < 0.84:  # help
            self.add("?", r.choice(["*", "*", ESC, r.choice("hqrs/")]))
        elif p < 0.86:  # identify a screen character
            self.add("/", r.choice(SCREEN_CHARS + ESC))
        elif p < 0.88:  # the option screen: a few answers, then out
            self.add("o")
            for _ in range(r.randint(0, 4)):
                self.add(r.choice("tf\r\n"))
            self.add(ESC)
        elif p < 0.90:  # the version, the shell (which comes straight back)
            self.add(r.choice("v!"))
        elif p < 0.93:  # save: yes (the game ends and is restored), cancelled
            self.add("S")
            q = r.random()
            if q < 0.45:
                self.add("y")
            elif q < 0.75:
                self.add(ESC)
            else:
                self.add("n", ESC)
        elif p < 0.95:  # quit, answered no
            self.add("Q")
            self.add(*(["n", "o", "\r"] if game == "aquarn7" else [r.choice(["n", ESC])]))
        else:  # a stray key
            self.add(chr(r.randint(32, 126)))

    def quit_yes(self):
        self.add(ESC, ESC, "Q", *(["y", "e", "s", "\r"] if self.game == "aquarn7" else ["y"]))


# --------------------------------------------------------------- comparing


def show_keys(keys, index, before=10, after=3):
    lo = max(0, index - before)
    shown = []
    for i in range(lo, min(len(keys), index + after + 1)):
        text = repr(keys[i].decode("latin-1"))
        shown.append(f"[{text}]" if i == index else text)
    return f"keys {lo}..{min(len(keys), index + after + 1) - 1}: " + " ".join(shown)


def around(data, at, width=160):
    lo = max(0, at - width // 2)
    return f"bytes {lo}..{min(len(data), lo + width)} of {len(data)}: {data[lo:lo + width]!r}"


def first_difference(a, b):
    n = min(len(a), len(b))
    for i in range(n):
        if a[i] != b[i]:
            return i
    return n


def describe(event):
    kind = event[0]
    if kind == "start":
        return f"start {event[1]} {list(event[2])}"
    if kind == "key":
        return f"key {event[1]} {event[2]!r}"
    if kind == "exit":
        return "the last key" if event[1] == "still playing" else f"exit with status {event[1]}"
    return f"hung at key {event[1]}"


def compare(base, head, keys, label):
    """Counts (keys, bytes, files) of what is the same and the first
    difference (a text) or None."""
    counts = [0, 0, 0]
    last_key = 0
    for i in range(max(len(base), len(head))):
        if i >= len(base) or i >= len(head):
            who, extra = ("HEAD", head[i]) if i >= len(base) else ("BASE", base[i])
            return counts, (f"{label}: only {who} goes on, with {describe(extra)}\n  "
                            + show_keys(keys, last_key))
        a, b = base[i], head[i]
        if a[0] == "key" and isinstance(a[1], int):
            last_key = a[1]
        if a[0] != b[0] or a[1] != b[1] or (a[0] == "key" and a[2] != b[2]):
            return counts, (f"{label}: BASE has {describe(a)}, HEAD has {describe(b)}\n  "
                            + show_keys(keys, last_key))
        kind = a[0]
        if kind in ("start", "key"):
            out_a, out_b = a[-1], b[-1]
            if out_a != out_b:
                at = first_difference(out_a, out_b)
                text = f"{label}: {describe(a)}: the output differs at byte {at}\n"
                if kind == "key" and isinstance(a[1], int):
                    text += "  " + show_keys(keys, a[1]) + "\n"
                text += f"  BASE {around(out_a, at)}\n  HEAD {around(out_b, at)}"
                return counts, text
            counts[0] += kind == "key"
            counts[1] += len(out_a)
        elif kind == "exit":
            where = f"{label}: after {describe(a)} (key {last_key})"
            if a[2] != b[2]:
                return counts, f"{where} the terminal modes differ:\n  BASE {a[2]}\n  HEAD {b[2]}"
            files_a, files_b = a[3], b[3]
            if sorted(files_a) != sorted(files_b):
                return counts, (f"{where} the files differ:\n  BASE {sorted(files_a)}\n"
                                f"  HEAD {sorted(files_b)}")
            for name in sorted(files_a):
                (mode_a, data_a), (mode_b, data_b) = files_a[name], files_b[name]
                if mode_a != mode_b:
                    return counts, f"{where} {name} has mode {mode_a:o} in BASE, {mode_b:o} in HEAD"
                if data_a != data_b:
                    at = first_difference(data_a, data_b)
                    return counts, (f"{where} {name} differs at byte {at}\n  BASE {around(data_a, at)}\n"
                                    f"  HEAD {around(data_b, at)}")
                counts[2] += 1
    return counts, None


def count_endings(events, game):
    """The games that ended in play (a death, a quit, a victory): exits that
    left no save, not counting the score list's run."""
    save = os.path.join("home", SAVE_FILES[game])
    count, scores = 0, False
    for event in events:
        if event[0] == "start":
            scores = event[1] == "scores"
        elif event[0] == "exit" and not scores and isinstance(event[1], int) and save not in event[3]:
            count += 1
    return count


def run_seed(task):
    """Plays one seed on both builds (and BASE's first save on HEAD) and
    returns the figures and the first difference."""
    game, seed, key_count, dirs = task
    base_program = os.path.join(dirs["base"], game)
    head_program = os.path.join(dirs["head"], game)
    run_dir = os.path.join(dirs["run"], f"{game}-{seed}")
    label = f"{game} seed {seed}"
    base_keys = Keys(game, seed, key_count)
    base, snapshots = play(base_program, game, seed, base_keys, run_dir, dirs["shim"])
    head, _ = play(head_program, game, seed, Keys(game, seed, key_count), run_dir, dirs["shim"])
    keys = base_keys.sent
    result = {
        "game": game,
        "seed": seed,
        "starts": sum(e[0] == "start" and e[1] != "scores" for e in base),
        "endings": count_endings(base, game),
        "hung": sum(e[0] == "hung" for e in base + head),
        "restores": 0,
        "restore keys": 0,
    }
    (result["keys"], result["bytes"], result["files"]), result["diff"] = compare(base, head, keys, label)
    result["restore diff"] = None
    if snapshots:
        # HEAD restores the save BASE wrote, from the same folder contents,
        # and must go on as BASE did (even where HEAD's own saves differ).
        at, start, index, files = snapshots[0]
        mixed, _ = play(head_program, game, seed, Replay(keys, index), run_dir, dirs["shim"], start, files)
        more, result["restore diff"] = compare(base[at:], mixed, keys, f"{label}, BASE's save restored by HEAD")
        result["restores"] = 1
        result["restore keys"] = more[0]
        result["bytes"] += more[1]
        result["files"] += more[2]
    shutil.rmtree(run_dir, ignore_errors=True)
    return result


FIGURES = ["seeds", "starts", "keys", "bytes", "files", "endings", "restores", "restore keys", "diffs",
           "restore diffs", "hung"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--base", required=True, help="folder of BASE's game programs")
    parser.add_argument("--head", required=True, help="folder of HEAD's game programs")
    parser.add_argument("--shim", required=True, help="the clock shim to preload")
    parser.add_argument("--run", required=True, help="folder for the games' homes and working folders")
    parser.add_argument("--games", default=",".join(GAMES))
    parser.add_argument("--seeds", type=int, default=50)
    parser.add_argument("--keys", type=int, default=400)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    opts = parser.parse_args()
    games = [g for g in opts.games.replace(",", " ").split() if g]
    for g in games:
        if g not in GAMES:
            parser.error(f"unknown game {g} (the games: {' '.join(GAMES)})")
        for side in (opts.base, opts.head):
            if not os.access(os.path.join(side, g), os.X_OK):
                parser.error(f"no program {os.path.join(side, g)}")
    dirs = {"base": opts.base, "head": opts.head, "shim": os.path.abspath(opts.shim),
            "run": os.path.abspath(opts.run)}
    os.makedirs(dirs["run"], exist_ok=True)
    tasks = [(g, s, opts.keys, dirs) for g in games for s in range(1, opts.seeds + 1)]
    totals = {g: dict.fromkeys(FIGURES, 0) for g in games}
    first = {}  # (game, kind) -> (seed, text) of the lowest seed with a difference
    began = time.monotonic()
    with multiprocessing.Pool(max(1, opts.jobs)) as pool:
        for res in pool.imap_unordered(run_seed, tasks):
            res["seeds"] = 1
            res["diffs"] = int(res["diff"] is not None)
            res["restore diffs"] = int(res["restore diff"] is not None)
            t = totals[res["game"]]
            for k in FIGURES:
                t[k] += res[k]
            for kind in ("diff", "restore diff"):
                where = (res["game"], kind)
                if res[kind] and (where not in first or res["seed"] < first[where][0]):
                    first[where] = (res["seed"], res[kind])
    status = 0
    for g in games:
        t = totals[g]
        print(f"{g:8} {t['seeds']} seeds ({t['starts']} starts, {t['endings']} endings): {t['keys']} keys, "
              f"{t['bytes']} bytes, {t['files']} files compared; {t['restores']} BASE saves restored by HEAD "
              f"({t['restore keys']} keys); differences: {t['diffs']} seeds, {t['restore diffs']} restores"
              + (f"; {t['hung']} runs hung" if t["hung"] else ""))
        if t["diffs"] or t["restore diffs"] or t["hung"]:
            status = 1
    for g in games:
        for kind in ("diff", "restore diff"):
            if (g, kind) in first:
                print(f"\nFirst difference, {first[(g, kind)][1]}")
    print(f"\n{time.monotonic() - began:.0f} s of play")
    return status


if __name__ == "__main__":
    sys.exit(main())
