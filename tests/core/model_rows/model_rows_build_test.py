#!/usr/bin/env python3
"""A model row missing, out of order, short of a column or claiming another
model's product id fails the build, as does a catalogue row short of a column:
each fault is planted in a copy of the core headers and the copy compiled with
the project's warning flags; the unchanged copy compiles.

    model_rows_build_test.py <c++ compiler> <source root> <Qt include dirs, "|"-separated>
                             <the project's warning flags, "|"-separated>
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

COMPILER, SOURCE_ROOT, QT_INCLUDES, WARNINGS = sys.argv[1:5]
del sys.argv[1:5]
ORDER_MESSAGE = "one model row per device type, in type order"
AGREE_MESSAGE = "a product id one type's"
FIRMWARE_MESSAGE = "a version check names its version"
LED_MAPS_MESSAGE = "LED maps are those of a type that files its own"
# The compiler's own error (GCC's and clang's wording), not its warning.
SHORT_ROW_ERROR = r"error: missing (initializer for member|field)"
MODELS = "device_models.h"
CATALOGUE = "device_catalogue.h"


def rows_of(text):
    """The header's text split around the model rows: (head, rows, tail), each
    row the lines of one "{type, ..." entry."""
    begin = text.index("kModelRows{{")
    begin = text.index("\n", begin) + 1
    end = text.index("}};", begin)
    body = text[begin:end]
    starts = [m.start() for m in re.finditer(r"^    \{\d+, ", body, re.M)]
    rows = [body[a:b] for a, b in zip(starts, starts[1:] + [len(body)])]
    return text[:begin] + body[:starts[0]], rows, text[end:]


def without_row(text, type_):
    head, rows, tail = rows_of(text)
    return head + "".join(r for r in rows if not r.startswith("    {%d, " % type_)) + tail


def swapped(text, a, b):
    head, rows, tail = rows_of(text)
    rows[a], rows[b] = rows[b], rows[a]
    return head + "".join(rows) + tail


def replaced(old, new):
    def edit(text):
        if text.count(old) != 1:
            raise AssertionError("the planted fault's text is not in the header once: " + old)
        return text.replace(old, new)
    return edit


def in_row(type_, old, new):
    """Replaces `old`, once in the row of `type_`, by `new`."""
    def edit(text):
        head, rows, tail = rows_of(text)
        for i, row in enumerate(rows):
            if row.startswith("    {%d, " % type_):
                if row.count(old) != 1:
                    raise AssertionError("the planted fault's text is not in the row of type %d once: %s" % (type_, old))
                rows[i] = row.replace(old, new)
                return head + "".join(rows) + tail
        raise AssertionError("no model row of type %d" % type_)
    return edit


def without_last_row(text):
    head, rows, tail = rows_of(text)
    return head + "".join(rows[:-1]) + tail


def last_row_without_its_last_column(text):
    head, rows, tail = rows_of(text)
    row = rows[-1].rstrip()
    if not row.endswith("},"):
        raise AssertionError("the last model row does not end its entry: " + row)
    inner = row[:-2]
    depth, cut = 0, -1
    for i, c in enumerate(inner):
        if c in "({":
            depth += 1
        elif c in ")}":
            depth -= 1
        elif c == "," and depth == 1:
            cut = i
    if cut < 0:
        raise AssertionError("the last model row has no columns: " + row)
    rows[-1] = inner[:cut] + "},\n"
    return head + "".join(rows) + tail


def both(first, second):
    return lambda text: second(first(text))


def pid_twice(text):
    # The Tarsis GT's second product id given to the Calder keyboard as well.
    return text.replace("{12, {0x3033, kNoPid}", "{12, {0x3033, 0x3027}", 1)


class ModelRows(unittest.TestCase):
    def compile(self, edit, header_name=MODELS):
        with tempfile.TemporaryDirectory() as root:
            shutil.copytree(os.path.join(SOURCE_ROOT, "core"), os.path.join(root, "core"),
                            ignore=shutil.ignore_patterns("*.cpp", "CMakeLists.txt"))
            header = os.path.join(root, "core", header_name)
            with open(header) as f:
                text = f.read()
            with open(header, "w") as f:
                f.write(edit(text))
            source = os.path.join(root, "probe.cpp")
            with open(source, "w") as f:
                f.write('#include "core/device_models.h"\n#include "core/type_set.h"\nint main() { return 0; }\n')
            flags = ["-std=c++17", "-fPIC", "-fsyntax-only", "-I", root] + [w for w in WARNINGS.split("|") if w]
            for include in QT_INCLUDES.split("|"):
                if include:
                    flags += ["-isystem", include]
            return subprocess.run([COMPILER] + flags + [source], capture_output=True, text=True)

    def test_the_rows_as_they_stand_compile(self):
        result = self.compile(lambda text: text)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_planted_fault_fails_with_the_rows_message(self):
        cases = [
            ("the Tarsis GT's row missing", lambda t: without_row(t, 5), ORDER_MESSAGE),
            ("the last row missing", without_last_row, ORDER_MESSAGE),
            ("two rows swapped", lambda t: swapped(t, 12, 13), ORDER_MESSAGE),
            ("a product id of two types", pid_twice, AGREE_MESSAGE),
            ("a version check without its version",
             lambda t: t.replace("kStandFirmware{F::Version, 102}", "kStandFirmware{F::Version, 0}", 1), FIRMWARE_MESSAGE),
            ("LED maps filed under no type",
             in_row(5, '"KVR_trs_GT", 5, 5, models::K::', '"KVR_trs_GT", 5, 99, models::K::'), LED_MAPS_MESSAGE),
            ("LED maps of a model that files its own elsewhere",
             both(in_row(5, '"KVR_trs_GT", 5, 5, models::K::', '"KVR_trs_GT", 5, 1, models::K::'),
                  in_row(12, '"CalderKB", 12, 12, models::K::', '"CalderKB", 12, 5, models::K::')), LED_MAPS_MESSAGE),
            ("a model row without its last column", last_row_without_its_last_column, None),
        ]
        for name, edit, message in cases:
            with self.subTest(name):
                result = self.compile(edit)
                self.assertNotEqual(result.returncode, 0, name)
                if message is None:
                    self.assertRegex(result.stderr, SHORT_ROW_ERROR)
                else:
                    self.assertIn(message, result.stderr)

    def test_a_catalogue_row_without_its_last_column_fails(self):
        self.assertEqual(self.compile(lambda text: text, CATALOGUE).returncode, 0)
        result = self.compile(replaced('{20, "Calder headset", "Calder_HeadSet", MenuGroup::Headset, 20},',
                                       '{20, "Calder headset", "Calder_HeadSet", MenuGroup::Headset},'), CATALOGUE)
        self.assertNotEqual(result.returncode, 0)
        self.assertRegex(result.stderr, SHORT_ROW_ERROR)


if __name__ == "__main__":
    unittest.main()
