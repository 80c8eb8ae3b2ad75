"""The shared cases of tests/cases for the page: the expect file read, and the keys file (key
codes and prompt lines as DOS gives them) turned into the key events a user types."""

import os
import re
from dataclasses import dataclass, field
from typing import Optional

from selenium.webdriver.common.keys import Keys

ESCAPE, CTRL_C, END_OF_FILE = 0x1B, 0x03, 0x1A

# The browser's keys for the PC's scan codes.
SCAN_KEYS = {
    0x48: Keys.ARROW_UP, 0x50: Keys.ARROW_DOWN, 0x4B: Keys.ARROW_LEFT, 0x4D: Keys.ARROW_RIGHT,
    0x49: Keys.PAGE_UP, 0x51: Keys.PAGE_DOWN, 0x47: Keys.HOME, 0x4F: Keys.END,
    0x52: Keys.INSERT, 0x53: Keys.DELETE,
    0x3B: Keys.F1, 0x3C: Keys.F2, 0x3D: Keys.F3, 0x3E: Keys.F4, 0x3F: Keys.F5,
}
CONTROL_KEYS = {0x0D: Keys.ENTER, 0x08: Keys.BACKSPACE, 0x09: Keys.TAB, ESCAPE: Keys.ESCAPE}


class Untypable(ValueError):
    """Keys that no key event gives the page."""


@dataclass
class Case:
    name: str
    folder: str
    document: Optional[bytes]
    keys: bytes
    typed: bool = False  # keys typed at the console only, the prompt's editing keys among them
    exit_code: int = 0
    cursor: tuple = (0, 0)  # (0, 0): never moved
    standard_output: Optional[str] = None
    glyphs: list = field(default_factory=list)  # 25 rows of 80 glyphs, if the case has a screen
    attributes: list = field(default_factory=list)  # '.' 07h, '#' 70h


def _read(path):
    try:
        with open(path, 'rb') as f:
            return f.read()
    except FileNotFoundError:
        return None


def _unescape(text):
    return re.sub(r'\\x([0-9A-Fa-f]{2})|\\\\', lambda m: chr(int(m[1], 16)) if m[1] else '\\',
                  text)


def load_case(folder):
    typed = _read(os.path.join(folder, 'typed'))
    case = Case(os.path.basename(folder), folder, _read(os.path.join(folder, 'LORIMAND.TXT')),
                typed if typed is not None else _read(os.path.join(folder, 'keys')) or b'',
                typed is not None)
    lines = iter((_read(os.path.join(folder, 'expect')) or b'').decode('utf-8').split('\n'))
    rows = lambda: [next(lines)[1:-1] for _ in range(25)]
    for line in lines:
        if line.startswith('exit '):
            case.exit_code = int(line[5:])
        elif line.startswith('cursor '):
            case.cursor = tuple(int(n) for n in line[7:].split())
        elif line.startswith('stdout '):
            # The messages are ASCII; a byte stands for its code page 437 glyph.
            case.standard_output = bytes(ord(c) for c in _unescape(line[7:])).decode('cp437')
        elif line == 'screen':
            case.glyphs = rows()
        elif line == 'attributes':
            case.attributes = rows()
        elif line:
            raise ValueError(f'{folder}/expect: unknown line {line!r}')
    return case


def load_cases(root):
    return [load_case(os.path.join(root, name)) for name in sorted(os.listdir(root))
            if os.path.isdir(os.path.join(root, name))]


def _is_separator(byte):
    return byte == 0x20 or 0x09 <= byte <= 0x0D


def _typed_key(byte):
    """A key code as the key that gives it: a control byte as its key or Ctrl and a letter, any
    other byte as its code page 437 character."""
    if byte in CONTROL_KEYS:
        return CONTROL_KEYS[byte]
    if byte < 0x20:
        return ('ctrl', chr(byte + 0x60))
    if byte == 0x7F:
        raise ValueError('no key types 7Fh')
    return bytes([byte]).decode('cp437')


class _Lines:
    """Follows the viewer's word reading over the input: what is left of the last line."""

    def __init__(self, keys):
        self.keys, self.at, self.rest = keys, 0, b''

    def take_word(self):
        i = 0
        while i < len(self.rest) and _is_separator(self.rest[i]):
            i += 1
        if i == len(self.rest):
            self.rest = b''
            return False
        while i < len(self.rest) and not _is_separator(self.rest[i]):
            i += 1
        self.rest = self.rest[i:]
        return True

    def type_line(self):
        line, typed = bytearray(), []
        while self.at < len(self.keys):
            byte = self.keys[self.at]
            self.at += 1
            if byte == END_OF_FILE:
                raise Untypable('Ctrl-Z is the browser\'s in the page: no key types 1Ah')
            if byte == 0x0D and self.keys[self.at:self.at + 1] == b'\n':
                continue
            if byte == 0x0A:
                break
            if byte < 0x20 and byte != 0x09:
                raise ValueError(f'no key types {byte:02X}h into a line')
            line.append(byte)
            typed.append(Keys.TAB if byte == 0x09 else _typed_key(byte))
        self.rest = bytes(line)
        return typed + [Keys.ENTER]

    def read_word(self):
        typed = []
        while not self.take_word() and self.at < len(self.keys):
            typed += self.type_line()
        return typed


def _scan_key(scan):
    if scan not in SCAN_KEYS:
        raise ValueError(f'no browser key gives the scan code {scan:02X}h')
    return SCAN_KEYS[scan]


def console_events(codes):
    """The key events of key codes as DOS gives typed keys: 00h and a scan code as its key,
    every other code as its key."""
    events, at = [], 0
    while at < len(codes):
        if codes[at] == 0x00 and at + 1 < len(codes):
            events.append(_scan_key(codes[at + 1]))
            at += 2
        else:
            events.append(_typed_key(codes[at]))
            at += 1
    return events


def case_events(case):
    return console_events(case.keys) if case.typed else typed_events(case.keys)


def typed_events(dos_keys):
    """The key events that give the viewer the input dos_keys: key codes as keys (00h and a scan
    code as its key), each line the search prompt reads as its characters and Enter, a 1Ah
    there has no key (Untypable). Which bytes are lines follows the viewer's reading: after 's' a line is
    typed only when no word is left over from the one before. It ends with the first ESC."""
    lines = _Lines(dos_keys)
    events = []
    while lines.at < len(dos_keys):
        key = dos_keys[lines.at]
        lines.at += 1
        if key == ESCAPE:
            return events + [Keys.ESCAPE]
        if key == 0x00:
            if lines.at < len(dos_keys):
                events.append(_scan_key(dos_keys[lines.at]))
                lines.at += 1
        elif key == CTRL_C:
            pass  # from a file 03h is a key like any other; typed, it would end the program
        else:
            events.append(_typed_key(key))
            if key == ord('s'):
                events += lines.read_word()
    return events
