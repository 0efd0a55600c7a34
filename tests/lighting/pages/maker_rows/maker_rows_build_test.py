#!/usr/bin/env python3
"""A maker row whose page class is made for another device type fails the
build with the rows' own message, whichever way round: a new model on another
model's page, or two models' pages swapped. The row's source is copied with
the fault planted and compiled as the lighting pages compile it (their include
folders, definitions and warning flags); the unchanged copy compiles.

    maker_rows_build_test.py <c++ compiler> <source root> <include dirs, "|"-separated>
                             <definitions, "|"-separated> <the project's warning flags, "|"-separated>
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

COMPILER, SOURCE_ROOT, INCLUDES, DEFINITIONS, WARNINGS = sys.argv[1:6]
del sys.argv[1:6]
ROWS = os.path.join("lighting", "pages", "light_cmd_models.cpp")
PAGE_MESSAGE = "a maker row names a page made for its own type"


def row_of(text, type_):
    """The maker row of `type_`, as written (its lines up to its end)."""
    match = re.search(r"^    \{%d, [^\n]*(\n        [^\n]*)?\},\n" % type_, text, re.M)
    if not match:
        raise AssertionError("no maker row of type %d" % type_)
    return match.group(0)


def page_of(row):
    match = re.search(r"make_page<(\w+)>", row)
    if not match:
        raise AssertionError("the row names no page: " + row)
    return match.group(1)


def with_page(text, type_, page):
    row = row_of(text, type_)
    return text.replace(row, row.replace("make_page<%s>" % page_of(row), "make_page<%s>" % page))


class MakerRows(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(SOURCE_ROOT, ROWS)) as f:
            cls.rows = f.read()

    def compile(self, text):
        with tempfile.TemporaryDirectory() as root:
            source = os.path.join(root, "light_cmd_models.cpp")
            with open(source, "w") as f:
                f.write(text)
            flags = ["-std=c++17", "-fsyntax-only", "-fPIC"]
            flags += ["-I" + d for d in INCLUDES.split("|") if d]
            flags += ["-D" + d for d in DEFINITIONS.split("|") if d]
            flags += [w for w in WARNINGS.split("|") if w]
            return subprocess.run([COMPILER] + flags + [source], capture_output=True, text=True, cwd=root)

    def test_the_rows_as_they_stand_compile(self):
        result = self.compile(self.rows)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_row_naming_a_page_of_another_type_fails(self):
        # The pages are read from the rows themselves: the Tarsis GT's page,
        # the Calder keyboard's and the stand's, and the Tarsis mouse's.
        gt, calder, stand, mouse = (page_of(row_of(self.rows, t)) for t in (5, 12, 16, 6))
        cases = [
            ("the Calder keyboard on the Tarsis GT's page", lambda t: with_page(t, 12, gt)),
            ("the desk on the stand's page", lambda t: with_page(t, 19, stand)),
            ("the wireless mouse on the series mouse's page", lambda t: with_page(t, 14, mouse)),
            ("two keyboards' pages swapped", lambda t: with_page(with_page(t, 5, calder), 12, gt)),
        ]
        for name, edit in cases:
            with self.subTest(name):
                planted = edit(self.rows)
                self.assertNotEqual(planted, self.rows, name)
                result = self.compile(planted)
                self.assertNotEqual(result.returncode, 0, name)
                self.assertIn(PAGE_MESSAGE, result.stderr, name)


if __name__ == "__main__":
    unittest.main()
