#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target (fuzz/corpus/<target>/): a few scenes each, encoded
the way the targets read their input with libFuzzer's FuzzedDataProvider (numbers are taken from
the end of the input, byte runs from the front).

    python3 fuzz/make_seeds.py
"""

import os
import struct

ROOT = os.path.dirname(os.path.abspath(__file__))


class Input:
    """Builds one input: the values in the order in which the target consumes them."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order consumed, that is from the end of the input

    def in_range(self, low, high, value):
        """ConsumeIntegralInRange: as many bytes as the range needs, most significant first."""
        assert low <= value <= high
        span, offset, count = high - low, 0, 0
        while offset < 64 and (span >> offset) > 0:
            offset += 8
            count += 1
        result = value - low
        self.back += (result).to_bytes(count, "big") if count else b""
        return self

    def uint16(self, value):
        return self.in_range(0, 0xFFFF, value)

    def int16(self, value):
        return self.in_range(-0x8000, 0x7FFF, value)

    def uint32(self, value):
        return self.in_range(0, 0xFFFFFFFF, value)

    def int32(self, value):
        return self.in_range(-0x80000000, 0x7FFFFFFF, value)

    def boolean(self, value):
        return self.in_range(0, 255, 1 if value else 0)

    def raw(self, data):
        """ConsumeBytes and ConsumeRemainingBytes: from the front."""
        self.front += data
        return self

    def wide(self, text, max_units):
        """fuzz::ConsumeWide: a count, then each code unit as a 16-bit number."""
        units = [ord(c) for c in text] if isinstance(text, str) else list(text)
        self.in_range(0, max_units, len(units))
        for unit in units:
            self.uint16(unit)
        return self

    def data(self):
        return bytes(self.front) + bytes(reversed(self.back))


def utf16(text):
    return text.encode("utf-16-le")


def units(text):
    """UTF-16 code units of text; characters beyond the BMP become surrogate pairs."""
    data = utf16(text)
    return [struct.unpack_from("<H", data, i)[0] for i in range(0, len(data), 2)]


# ---- registry_values: type, default, default text, then the value's bytes --------------------


def registry_values():
    def value(kind, data, default=-1, text="既定"):
        return Input().uint32(kind).int32(default).wide(text, 8).raw(data).data()

    return {
        "dword": value(4, struct.pack("<i", 102)),
        "negative-dword": value(4, struct.pack("<i", -3)),
        "short-binary": value(3, b"\x05"),
        "five-bytes": value(4, b"\x01\x02\x03\x04\x05"),
        "string": value(1, utf16("仕事\0")),
        "unterminated-odd-string": value(1, utf16("abc") + b"\x41"),
        "empty": value(0, b""),
        "link-type": value(6, utf16("\\Registry\\User\\S-1-5-21-1\\Software")),
    }


# ---- settings_load: values planted under Checkbox and OptionParams ----------------------------

CHECKBOX_NAMES = [
    "LOCKWS", "DisableAutoWindowGet", "DisableAutoRestore", "UnlockWaitLong",
    "ChangeRelocationButton", "EnableMoveOrvandel", "EnableDebugLog", "m_bEnableDrawGridMesh",
    "m_bEnableGridByAppli",
]
OPTION_NAMES = [
    "DisableAddressGet", "MaxHWNDCount", "RegVersionNumber", "DisableFullPathCheck", "GridPitch",
    "DisableCompareByClassName",
]


def settings_load():
    def plant(values):
        seed = Input()
        for checkbox, name, kind, data in values:
            seed.boolean(checkbox)
            names = CHECKBOX_NAMES if checkbox else OPTION_NAMES
            if name in names:
                seed.in_range(0, 7, 1).in_range(0, len(names) - 1, names.index(name))
            else:
                seed.in_range(0, 7, 0).wide(name, 24)
            seed.uint32(kind).in_range(0, 12, len(data)).raw(data)
        return seed.data()

    def dword(value):
        return struct.pack("<i", value)

    return {
        "version-101": plant([(False, "RegVersionNumber", 4, dword(101))]),
        "version-102-and-options": plant([
            (False, "RegVersionNumber", 4, dword(102)),
            (False, "MaxHWNDCount", 4, dword(-3)),
            (False, "GridPitch", 4, dword(0)),
            (False, "DisableAddressGet", 4, dword(5)),
        ]),
        "check-boxes": plant([(True, name, 4, dword(i % 2)) for i, name in
                              enumerate(CHECKBOX_NAMES)]),
        "wrong-types-and-sizes": plant([
            (True, "LOCKWS", 1, utf16("1\0")),
            (True, "EnableDebugLog", 3, b"\x00\x00\x00\x00\x01"),
            (False, "RegVersionNumber", 3, b"\x66"),
            (False, "GridPitch", 11, b"\x50\x00\x00\x00\x00\x00\x00\x00"),
        ]),
        "other-names": plant([
            (True, "lockws", 4, dword(0)),
            (False, "регистр%s", 1, utf16("x\0")),
        ]),
    }


# ---- registry_cleanup: a tree built by operations on the keys made so far ---------------------

NAMES = ["Pelmark", "Orvandel", "Victim", "Checkbox", "OptionParams", "Sub", "Ext", "location#1",
         "app#0", "L"]


class Tree:
    """The operations of the target's TreeBuilder; keys are addressed by their index."""

    # The application names the target picks by number; any other number is "Orvandel".
    APP_NAMES = {"": 0, "Orvandel\\Checkbox": 1, "..\\Victim": 2, "Victim": 3, " ": 4, ".": 5,
                 "n" * 256: 6}

    def __init__(self, small_bounds=None, app_name="Orvandel"):
        self.input = Input()
        self.keys = ["Software"]
        if small_bounds is None:
            self.input.boolean(False)
        else:
            self.input.boolean(True).in_range(0, 8, small_bounds[0]).in_range(0, 64,
                                                                              small_bounds[1])
        self.input.in_range(0, 15, self.APP_NAMES.get(app_name, 8))
        self.profile = "Software\\Pelmark\\" + (app_name if app_name in ("Victim", " ", ".")
                                                    else "Orvandel")

    def _key(self, path):
        self.input.in_range(0, len(self.keys) - 1, self.keys.index(path))

    def _name(self, name):
        self.input.in_range(0, 5, 1).in_range(0, len(NAMES) - 1, NAMES.index(name))

    def key(self, parent, name):
        self.input.in_range(0, 7, 0)
        self._key(parent)
        self._name(name)
        self.keys.append(parent + "\\" + name)
        return self

    def link(self, parent, name, target):
        """target: a key made before, "user" (the root), "machine" (its software key) or
        ("machine", name): the machine's key software\\name."""
        self.input.in_range(0, 7, 2)
        self._key(parent)
        self._name(name)
        if target == "user":
            self.input.in_range(0, 5, 0)
        elif target == "machine":
            self.input.in_range(0, 5, 1)
        elif isinstance(target, tuple):
            self.input.in_range(0, 5, 3)
            self._name(target[1])
        else:
            self.input.in_range(0, 5, 4)
            self._key(target)
        self.keys.append(parent + "\\" + name)
        return self

    def value(self, path, name, kind, data):
        self.input.in_range(0, 7, 3)
        self._key(path)
        self.input.boolean(False).boolean(False)
        self._name(name)
        self.input.in_range(0, 11, kind).in_range(0, 16, len(data)).raw(data)
        return self

    def link_value(self, path, target):
        """A REG_LINK "SymbolicLinkValue" on a real key, naming a key made before."""
        self.input.in_range(0, 7, 3)
        self._key(path)
        self.input.boolean(True).in_range(0, 5, 4)
        self._key(target)
        return self

    def relink(self, path):
        """The key (without subkeys) made a link without a target; Software: a link to the
        machine's software key."""
        self.input.in_range(0, 7, 7)
        self._key(path)
        return self

    def protect(self, path):
        self.input.in_range(0, 7, 4)
        self._key(path)
        return self

    def chain(self, parent, levels):
        self.input.in_range(0, 7, 5)
        self._key(parent)
        self.input.in_range(1, 40, levels)
        self.keys.append(parent + "\\L" * levels)
        return self

    def write(self, section, name, record=None):
        """A number written to name in the section (names below the profile), or to a record
        key below it; the key written is added to the keys made."""
        self.input.in_range(0, 7, 6)
        self._name(section[0])
        self.input.in_range(0, 2, len(section) - 1)
        for part in section[1:]:
            self._name(part)
        self._name(name)
        if record is None:
            self.input.in_range(0, 2, 0).int32(1)
        else:
            self.input.in_range(0, 2, 2)
            self._name(record)
        path = self.profile + "\\" + "\\".join(section + ([record] if record else []))
        self.keys.append(path)
        return self

    def data(self):
        return self.input.data()


def registry_cleanup():
    def profile(tree):
        return (tree.key("Software", "Victim").key("Software\\Victim", "Sub")
                .value("Software\\Victim", "Ext", 4, b"\x07\x00\x00\x00")
                .key("Software", "Pelmark").key("Software\\Pelmark", "Orvandel")
                .key("Software\\Pelmark\\Orvandel", "Checkbox")
                .value("Software\\Pelmark\\Orvandel\\Checkbox", "L", 4, b"\x01\x00\x00\x00"))

    prof = "Software\\Pelmark\\Orvandel"
    return {
        "link-to-another-key": profile(Tree()).link(prof, "Ext", "Software\\Victim").data(),
        "link-back-at-the-profile": profile(Tree()).link(prof, "L", prof).data(),
        "nested-link": profile(Tree()).key(prof, "location#1")
        .key(prof + "\\location#1", "app#0")
        .link(prof + "\\location#1\\app#0", "Ext", "Software\\Victim").data(),
        "link-to-the-root": profile(Tree()).link(prof, "Ext", "user").data(),
        "protected-link": profile(Tree()).link(prof, "Ext", "Software\\Victim")
        .protect(prof + "\\Ext").data(),
        "deep-chain": profile(Tree()).chain(prof, 34).data(),
        "small-bounds": profile(Tree(small_bounds=(1, 3))).key(prof, "Sub").data(),
        "company-link": Tree().key("Software", "Victim").link("Software", "Pelmark",
                                                              "Software\\Victim").data(),
        "profile-link": Tree().key("Software", "Victim").key("Software", "Pelmark")
        .link("Software\\Pelmark", "Orvandel", "Software\\Victim").data(),
        "write-through-a-slot-link-to-a-missing-machine-key":
        profile(Tree()).link(prof, "location#1", ("machine", "Victim"))
        .write(["location#1"], "Sub").write(["location#1"], "L", record="app#0").data(),
        "write-below-a-company-link": Tree().key("Software", "Victim")
        .link("Software", "Pelmark", "Software\\Victim").write(["Checkbox"], "L").data(),
        "write-through-a-record-link": profile(Tree()).key(prof, "location#1")
        .link(prof + "\\location#1", "app#0", "Software\\Victim")
        .write(["location#1"], "L", record="app#0").data(),
        "real-slot-with-a-link-value": profile(Tree()).key(prof, "location#1")
        .key(prof + "\\location#1", "app#0")
        .link_value(prof + "\\location#1", "Software\\Victim")
        .write(["location#1"], "L").write(["location#1"], "L", record="app#0").data(),
        "profile-link-without-target": Tree().key("Software", "Victim").key("Software", "Pelmark")
        .key("Software\\Pelmark", "Orvandel").relink(prof).write(["Checkbox"], "L").data(),
        "software-a-link": Tree().relink("Software").write(["Checkbox"], "L").data(),
        "empty-application-name": profile(Tree(app_name="")).write(["Checkbox"], "L").data(),
        "application-name-a-path": profile(Tree(app_name="..\\Victim"))
        .write(["Checkbox"], "L").data(),
        "application-name-of-another-key": Tree(app_name="Victim").key("Software", "Victim")
        .key("Software", "Pelmark").key("Software\\Pelmark", "Victim")
        .write(["Checkbox"], "L").data(),
        "application-name-a-dot": Tree(app_name=".").write(["Checkbox"], "L").data(),
    }


# ---- capture_log: windows with their titles and class names -----------------------------------


def capture_log():
    def windows(entries, log_on=True):
        seed = Input().in_range(0, 3, 1 if log_on else 0).in_range(0, 12, len(entries))
        for title, class_name, visible in entries:
            seed.in_range(0, 7, 1 if visible else 0)
            for text in (title, class_name):
                code_units = units(text) if isinstance(text, str) else text
                long_text = len(code_units) > 40
                seed.boolean(long_text).wide(code_units, 1200 if long_text else 40)
            seed.int16(100).int16(-50)
        return seed.data()

    return {
        "japanese-and-format": windows([("メモ帳 100% %s %d %n", "Notepad", True),
                                        ("電卓", "CalcFrame", True)]),
        "long-title": windows([("x" * 1100, "C" * 1000, True)]),
        "surrogates-and-nulls": windows([([0xD800, 0x41, 0xDFFF], [0, 0x42, 0], True),
                                         ("😀", "", True), ("", "Untitled", True)]),
        "hidden": windows([("Hidden", "Plain", False), ("Shown", "Plain", True)]),
        "log-off": windows([("メモ帳", "Notepad", True)], log_on=False),
    }


def startup_options():
    def line(text, ticks):
        return Input().in_range(0, 64, ticks).wide(text, 4096).data()

    return {
        "restore-wait-end": line('"C:\\Tools\\Orvandel.exe" /R2 /W1 /E4', 6),
        "no-separator": line("C:/Tools/Orvandel.exe /R3/E20", 22),
        "wait-restore-end": line("/W10 /R2 /E30", 32),
        "signs-and-huge": line("/R-2 /E 99999999999 /w3 /W+4", 8),
        "nothing": line('"C:\\Tools\\Orvandel.exe"', 3),
    }


def grid_build_snap():
    def rect(inp, left, top, width, height, inverted=False):
        return inp.int32(left).int32(top).in_range(0, 5000, width).in_range(0, 5000, height) \
            .boolean(inverted)

    def scene(pitch, by_appli, displays, windows, snaps, menu):
        inp = Input().int32(pitch).boolean(by_appli)
        rect(inp, 0, 40, 1920, 1040)  # the work area below a top taskbar
        inp.in_range(0, 4, len(displays))
        for primary, r in displays:
            rect(inp.boolean(primary), *r)
        inp.in_range(0, 24, len(windows))
        for r in windows:
            rect(inp, *r).boolean(False)
        for r, resizable in snaps:
            rect(inp, *r).boolean(resizable)
        inp.in_range(0, 24, len(menu))
        for text, state in menu:
            inp.boolean(state == 0)
            if state != 0:
                inp.uint32(state)
            if text is None:
                inp.boolean(True)
            else:
                inp.boolean(False).wide(text, 160)
        return inp.data()

    japanese = [("元のサイズに戻す(&R)", 3), ("移動(&M)", 0), (None, 0), ("最小化(&N)", 0)]
    return {
        "two-displays": scene(80, True, [(True, (0, 0, 1920, 1080)), (False, (1920, 0, 1280, 1024))],
                              [(130, 100, 200, 300), (700, 50, 400, 200)],
                              [((130, 100, 200, 200), True), ((100, 100, 350, 200), False),
                               ((100, 100, 200, 200), True), ((2000, 10, 300, 300), False)],
                              japanese),
        "huge-pitch": scene(2147483647, True, [(True, (-2147483648, 0, 5000, 5000))],
                            [(-2147483648, 0, 10, 10)], [((-2147483648, 0, 100, 100), False)],
                            [("Size", 0)]),
        "pitch-zero": scene(0, False, [(False, (-1280, 0, 1280, 1024)), (True, (0, 0, 1920, 1080))],
                            [(-100, 5, 300, 300)], [((-500, 10, 300, 300), True)], []),
    }


def slot_apply():
    def pick(inp, index):
        return inp.boolean(False).in_range(0, 3 if index < 100 else 4, index % 100)

    def scene(windows, records, count=None, slot=2):
        inp = Input().in_range(0, 12, len(windows))
        for exe, path, title, cls, x in windows:
            pick(inp, exe)
            pick(inp, path)
            inp.in_range(-3000, 3000, x)
            pick(inp, 100 + title)
            pick(inp, 100 + cls)
        inp.in_range(1, 8, slot)
        inp.in_range(0, 5, 2).int32(1)  # DisplayCount 1
        inp.boolean(False)
        inp.in_range(0, 5, 2).int32(len(records) if count is None else count)
        inp.in_range(0, 5, 2)
        pick(inp, 100)  # comment
        inp.in_range(0, 5, 2).int32(0)
        inp.in_range(0, 16, len(records))
        for exe, path, title, cls, rect in records:
            inp.boolean(True).boolean(True)
            for kind, index in (("exe", exe), ("text", title), ("text", cls), ("text", 2),
                                ("path", path)):
                inp.in_range(0, 5, 2)
                pick(inp, index if kind != "text" else 100 + index)
            for value in (1, rect[1], rect[3], rect[0], rect[2], -1, -1, -1, -1, 1):
                inp.in_range(0, 5, 2).int32(value)
        inp.boolean(True).boolean(False)
        return inp.data()

    notepad = (0, 0, 0, 1, 100)
    return {
        "notepad-back": scene([notepad], [(0, 0, 0, 1, (50, 60, 450, 360))]),
        "two-records-one-window": scene([notepad], [(0, 0, 0, 1, (50, 60, 450, 360)),
                                                    (0, 0, 0, 1, (-500, 60, -100, 360))]),
        "huge-count": scene([notepad, (1, 2, 2, 2, -2000)],
                            [(0, 0, 0, 1, (50, 60, 450, 360))], count=-1),
    }


def main():
    for target, seeds in (("registry_values", registry_values()),
                          ("settings_load", settings_load()),
                          ("registry_cleanup", registry_cleanup()),
                          ("capture_log", capture_log()),
                          ("startup_options", startup_options()),
                          ("grid_build_snap", grid_build_snap()),
                          ("slot_apply", slot_apply())):
        folder = os.path.join(ROOT, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
