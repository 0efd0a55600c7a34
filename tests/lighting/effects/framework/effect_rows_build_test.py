#!/usr/bin/env python3
"""An effect row that lacks a required value, names a column twice or has two
values swapped fails the build: each fault is planted in a copy of the headers
the rows live in and the copy compiled with the project's warning flags; the
unchanged copy compiles. Two ints swapped between two names (a stop rank and a
mice period, a mode id and a report id) fail by the rows' own checks; two
values of two kinds swapped (a period's base and step, a button's column and
top) fail by the compiler's.

    effect_rows_build_test.py <c++ compiler> <source root> <Qt include dirs, "|"-separated>
                              <the project's warning flags, "|"-separated>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

COMPILER, SOURCE_ROOT, QT_INCLUDES, WARNINGS = sys.argv[1:5]
del sys.argv[1:5]
TABLE = os.path.join("lighting", "effects", "framework", "effect_table.h")
# The folders whose headers the rows include.
FOLDERS = ["core", os.path.join("lighting", "effects", "framework"), os.path.join("lighting", "effects", "gradient")]
SWAPPED_ERROR = r"error: (cannot convert|no matching function|could not convert|no viable conversion)"


def replaced(old, new):
    def edit(text):
        if text.count(old) != 1:
            raise AssertionError("the planted fault's text is not in the rows once: " + old)
        return text.replace(old, new)
    return edit


def both(first, second):
    return lambda text: second(first(text))


class EffectRows(unittest.TestCase):
    def compile(self, edit):
        with tempfile.TemporaryDirectory() as root:
            for folder in FOLDERS:
                shutil.copytree(os.path.join(SOURCE_ROOT, folder), os.path.join(root, folder),
                                ignore=shutil.ignore_patterns("*.cpp", "*.py", "CMakeLists.txt"))
            table = os.path.join(root, TABLE)
            with open(table) as f:
                text = f.read()
            with open(table, "w") as f:
                f.write(edit(text))
            source = os.path.join(root, "probe.cpp")
            with open(source, "w") as f:
                f.write('#include "lighting/effects/framework/effect_rows.h"\nint main() { return 0; }\n')
            flags = ["-std=c++17", "-fPIC", "-fsyntax-only", "-I", root]
            for include in QT_INCLUDES.split("|"):
                if include:
                    flags += ["-isystem", include]
            flags += [w for w in WARNINGS.split("|") if w]
            return subprocess.run([COMPILER] + flags + [source], capture_output=True, text=True)

    def test_the_rows_as_they_stand_compile(self):
        result = self.compile(lambda text: text)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_planted_fault_fails_the_build(self):
        pulse = "row(K::Pulse, M).modeId(1).reportId(1)"
        cases = [
            ("a row without its mode id", replaced(pulse, "row(K::Pulse, M).reportId(1)"),
             "an_effect_row_lacks_its_mode_id"),
            ("a row without its maker",
             replaced(".makes(&make_scan_controller)", ""), "an_effect_row_lacks_its_maker"),
            ("a row naming a column twice", replaced(pulse, pulse + ".reportId(1)"), "an_effect_row_names_a_column_twice"),
            ("a stop rank and a mice period swapped",
             replaced(".miceMs(35).stopRank(1)", ".miceMs(1).stopRank(35)"), "key-area stop ranks 0..n-1"),
            ("a mode id and a report id swapped",
             replaced("row(K::Pulse, E).modeId(14).reportId(1)", "row(K::Pulse, E).modeId(1).reportId(14)"),
             "each id once"),
            ("a period's base and step swapped",
             replaced(".period(base(95), step(15)).miceMs(35)", ".period(step(15), base(95)).miceMs(35)"), SWAPPED_ERROR),
            ("a button's column and top swapped",
             replaced('.button("Pulse", column(1), top(20))', '.button("Pulse", top(20), column(1))'), SWAPPED_ERROR),
        ]
        for name, edit, error in cases:
            with self.subTest(name):
                result = self.compile(edit)
                self.assertNotEqual(result.returncode, 0, name)
                self.assertRegex(result.stderr, error)


if __name__ == "__main__":
    unittest.main()
