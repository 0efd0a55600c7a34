#!/usr/bin/env python3
"""A model row missing, out of order, short of a column, naming a column twice,
with two values swapped or claiming another model's product id fails the
build, as does a catalogue row short of a column: each fault is planted in a
copy of the core headers and the copy compiled with the project's warning
flags; the unchanged copy compiles.

A model's sync facts live in its row alone: a copy of the sources with one
model moved to a take-over code and a sync row no table names builds sync
tables that find every fact under the new code and row, as the unchanged copy
finds them under the old ones.

    model_rows_build_test.py <c++ compiler> <source root> <Qt include dirs, "|"-separated>
                             <the project's warning flags, "|"-separated> <Qt core library>
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

COMPILER, SOURCE_ROOT, QT_INCLUDES, WARNINGS, QT_CORE = sys.argv[1:6]
del sys.argv[1:6]
ORDER_MESSAGE = "one model row per device type, in type order"
AGREE_MESSAGE = "a product id one type's"
FIRMWARE_MESSAGE = "a version check names its version"
LED_MAPS_MESSAGE = "LED maps are those of a type that files its own"
SYNC_MESSAGE = "a take-over names its code, one model's"
# A catalogue row short of a column: the compiler's own error (GCC's and
# clang's wording), not its warning. A model row names its columns: one left
# out or named twice fails where the row is made, by the column's name.
SHORT_ROW_ERROR = r"error: missing (initializer for member|field)"
LACKS_SYNC_ERROR = r"error: call to non-.constexpr. function .void kv_catalogue::model_build::a_model_row_lacks_its_sync\(\)"
LACKS_LED_MAPS_ERROR = r"a_model_row_lacks_its_led_maps"
TWICE_ERROR = r"a_model_row_names_a_column_twice"
# A value written beside another column's name: no conversion between the two.
SWAPPED_ERROR = r"error: (cannot convert|no matching function|invalid conversion|no viable conversion)"
MODELS = "device_models.h"
CATALOGUE = "device_catalogue.h"


def rows_of(text):
    """The header's text split around the model rows: (head, rows, tail), each
    row the lines of one "model(type)...," entry."""
    begin = text.index("kModelRows{{")
    begin = text.index("\n", begin) + 1
    end = text.index("}};", begin)
    body = text[begin:end]
    starts = [m.start() for m in re.finditer(r"^    model\(\d+\)\.", body, re.M)]
    rows = [body[a:b] for a, b in zip(starts, starts[1:] + [len(body)])]
    return text[:begin] + body[:starts[0]], rows, text[end:]


def without_row(text, type_):
    head, rows, tail = rows_of(text)
    return head + "".join(r for r in rows if not r.startswith("    model(%d)." % type_)) + tail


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
            if row.startswith("    model(%d)." % type_):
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
    cut = row.rfind(".sync(")
    if not row.endswith("),") or cut < 0:
        raise AssertionError("the last model row does not end with its sync column: " + row)
    rows[-1] = row[:cut] + ",\n"
    return head + "".join(rows) + tail


def both(first, second):
    return lambda text: second(first(text))


def pid_twice(text):
    # The Tarsis GT's second product id given to the Calder keyboard as well.
    return in_row(12, ".scanPids(0x3033, kNoPid)", ".scanPids(0x3033, 0x3027)")(text)


def planted_copy(root, edit, header_name=MODELS, files=(), keep_sources=False):
    """Copies core/ (its headers, and its sources if asked) and `files` into
    `root`, the core header `header_name` edited by `edit`; returns the
    compiler flags for the copy."""
    ignored = ["CMakeLists.txt"] + ([] if keep_sources else ["*.cpp"])
    shutil.copytree(os.path.join(SOURCE_ROOT, "core"), os.path.join(root, "core"),
                    ignore=shutil.ignore_patterns(*ignored))
    for name in files:
        os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
        shutil.copy(os.path.join(SOURCE_ROOT, name), os.path.join(root, name))
    header = os.path.join(root, "core", header_name)
    with open(header) as f:
        text = f.read()
    with open(header, "w") as f:
        f.write(edit(text))
    flags = ["-std=c++17", "-fPIC", "-I", root]
    for include in QT_INCLUDES.split("|"):
        if include:
            flags += ["-isystem", include]
    return flags


class ModelRows(unittest.TestCase):
    def compile(self, edit, header_name=MODELS):
        with tempfile.TemporaryDirectory() as root:
            flags = planted_copy(root, edit, header_name)
            source = os.path.join(root, "probe.cpp")
            with open(source, "w") as f:
                f.write('#include "core/device_models.h"\n#include "core/type_set.h"\nint main() { return 0; }\n')
            flags += ["-fsyntax-only"] + [w for w in WARNINGS.split("|") if w]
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
            ("LED maps filed under no type", in_row(5, ".ledMaps(5)", ".ledMaps(99)"), LED_MAPS_MESSAGE),
            ("LED maps of a model that files its own elsewhere",
             both(in_row(5, ".ledMaps(5)", ".ledMaps(1)"), in_row(12, ".ledMaps(12)", ".ledMaps(5)")), LED_MAPS_MESSAGE),
            ("two models taken over with one code", in_row(18, "takes(18, ", "takes(17, "), SYNC_MESSAGE),
            ("a model the lighting page lets go of, never taken over",
             in_row(12, ".flags(kNoVersion | kEveryDevice)", ".flags(kNoVersion | kEveryDevice | kStopsOnRelease)"),
             SYNC_MESSAGE),
            ("a sync row without its target",
             in_row(4, "takes(5, V::KVRMousePad, 10)", "takes(5, {}, 10)"), SYNC_MESSAGE),
            ("colours of a target no model taken over clears",
             both(in_row(19, "takes(21, V::CalderDesk, 21)", "shows_colours_of(V::CalderDesk)"),
                  in_row(19, ".flags(kNoVersion | kSyncRebuild)", ".flags(kNoVersion)")), SYNC_MESSAGE),
        ]
        for name, edit, message in cases:
            with self.subTest(name):
                result = self.compile(edit)
                self.assertNotEqual(result.returncode, 0, name)
                self.assertIn(message, result.stderr)

    def test_a_row_short_of_a_column_naming_one_twice_or_with_values_swapped_fails(self):
        cases = [
            ("a model row without its last column", last_row_without_its_last_column, LACKS_SYNC_ERROR),
            ("a model row without a column of its middle", in_row(5, ".ledMaps(5)", ""), LACKS_LED_MAPS_ERROR),
            ("a model row naming a column twice", in_row(5, ".ledMaps(5)", ".ledMaps(5).ledMaps(5)"), TWICE_ERROR),
            # The key table's id and the key page, each written beside the other's name.
            ("two values of a model row swapped",
             both(in_row(5, ".keyTable(5)", ".keyTable(K::TarsisGt)"),
                  in_row(5, ".keyPage(K::TarsisGt)", ".keyPage(5)")), SWAPPED_ERROR),
            ("a hand-over and a choice group swapped",
             both(in_row(1, ".handOver(H::Handle)", ".handOver(C::Edge)"),
                  in_row(1, ".choiceGroup(C::Edge)", ".choiceGroup(H::Handle)")), SWAPPED_ERROR),
        ]
        for name, edit, error in cases:
            with self.subTest(name):
                result = self.compile(edit)
                self.assertNotEqual(result.returncode, 0, name)
                self.assertRegex(result.stderr, error)

    def test_a_catalogue_row_without_its_last_column_fails(self):
        self.assertEqual(self.compile(lambda text: text, CATALOGUE).returncode, 0)
        result = self.compile(replaced('{20, "Calder headset", "Calder_HeadSet", MenuGroup::Headset, 20},',
                                       '{20, "Calder headset", "Calder_HeadSet", MenuGroup::Headset},'), CATALOGUE)
        self.assertNotEqual(result.returncode, 0)
        self.assertRegex(result.stderr, SHORT_ROW_ERROR)


# The sync facts' tables, built from a copy of the sources.
SOURCES = ["app/remote_tables.cpp", "core/sync_flags.cpp", "core/sync_switches.cpp", "core/sync_target_flags.cpp"]
HEADERS = ["app/remote_tables.h", "lighting/pages/sync_take_over_rows.h"]

# The sync tables' sources, and everything they answer for codes, sync rows and types, one fact a
# line; a switch is told by its name.
PROBE = r'''
#include "app/remote_tables.h"
#include "core/device_models.h"
#include "core/sync_flags.h"
#include "core/sync_switches.h"
#include "core/sync_target_flags.h"
#include "lighting/pages/sync_take_over_rows.h"

#include <cstdio>

namespace {
const char *name_of(const std::atomic<bool> *flag)
{
    static const struct { const std::atomic<bool> *flag; const char *name; } names[] = {
        {sync_target::kServed[0], "target0"}, {sync_target::kServed[1], "target1"},
        {sync_target::kServed[2], "target2"}, {sync_target::kServed[3], "target3"},
        {sync_target::kServed[4], "target4"}, {sync_target::kServed[5], "target5"},
        {sync_target::kServed[6], "target6"}, {sync_target::kServed[7], "target7"},
        {sync_target::kServed[8], "target8"}, {sync_target::kServed[9], "target9"},
        {&sync_switch::isOpenSyncWirra, "wirra"}, {&sync_switch::isOpenSyncVoltra, "voltra"},
        {&sync_switch::isOpenSyncHeadset, "headset"}, {&sync_switch::isOpenSyncLUMO, "lumo"},
        {&sync_switch::isOpenSyncTAVRIN, "tavrin"}, {&sync_flags::isOpenSyncKeyboard, "keyboard"},
        {&sync_flags::isOpenSyncMousePad, "mousepad"}, {&sync_flags::isOpenSyncMonitor, "monitor"},
        {&sync_flags::isOpenSyncDram, "dram"},
    };
    if (!flag)
        return "none";
    for (const auto &n : names)
        if (n.flag == flag)
            return n.name;
    return "unknown";
}
} // namespace

int main()
{
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type)
        if (const remote_tables::TakeOver *t = remote_tables::take_over_of(type))
            std::printf("take-over type %d code %d clears %s rebuild %d\n", type, t->code, name_of(t->flag), t->rebuild);
    for (int n = 0; n < 128; ++n) {
        if (const remote_tables::Release *r = remote_tables::release_of(n))
            std::printf("release code %d clears %s stops %d switches %d rebuild %d\n", n, name_of(r->flag),
                        r->close_on_hub, r->clear_switches, r->rebuild);
        if (const remote_tables::SyncRow *s = remote_tables::sync_row_of(n)) {
            std::printf("sync row %d sends", n);
            for (int i = 0; i < s->count; ++i)
                std::printf(" %d", s->codes[i]);
            std::printf(" restarts %d\n", s->restart_timer);
        }
        if (std::atomic<bool> *flag = sync_flags::flag_of(n))
            std::printf("sync flag %d is %s\n", n, name_of(flag));
        if (const kv::pages::sync_rows::SyncCode *c = kv::pages::sync_rows::sync_code(n))
            std::printf("page code %d stops type %d keyboard %d\n", n, c->type, c->keyboard);
    }
    for (int place = 0; place < sync_target::kCount; ++place)
        for (int type : kv::pages::sync_rows::receivers_of(place))
            std::printf("target%d shown by type %d\n", place, type);
    return 0;
}
'''

# The Calder desk (type 19), taken over with code 21 and on sync row 21, is
# moved to the first code and the first sync row after those that no table of
# the unchanged sources names (so a model added later keeps its own).
MODEL_TYPE, OLD_CODE, OLD_ROW = 19, 21, 21
NEW_CODE = NEW_ROW = None


def facts(code, row):
    return "takes(%d, V::CalderDesk, %d)" % (code, row)


def first_free(used, after):
    n = after + 1
    while n in used:
        n += 1
    return n


def named_codes_and_rows(lines):
    """The take-over codes and the sync rows the probe's lines name."""
    codes, rows = set(), set()
    for line in lines:
        words = line.split()
        if line.startswith("take-over type "):
            codes.add(int(words[4]))
        elif line.startswith(("release code ", "page code ")):
            codes.add(int(words[2]))
        elif line.startswith("sync row "):
            rows.add(int(words[2]))
            codes.update(int(w) for w in words[4:-2])
        elif line.startswith("sync flag "):
            rows.add(int(words[2]))
    return codes, rows


def moved(line):
    """A probe line of the unchanged sources as the moved model gives it."""
    words = line.split()
    if line.startswith("take-over type %d " % MODEL_TYPE):
        words[4] = str(NEW_CODE)
    elif line.startswith(("release code %d " % OLD_CODE, "page code %d " % OLD_CODE)):
        words[2] = str(NEW_CODE)
    elif line.startswith("sync row %d " % OLD_ROW):
        words[2] = str(NEW_ROW)
        words[4] = str(NEW_CODE)
    elif line.startswith("sync flag %d " % OLD_ROW):
        words[2] = str(NEW_ROW)
    return " ".join(words)


def fact_order(line):
    words = line.split()
    return [int(w) if w.isdigit() else w for w in words]



class SyncRowsFollow(unittest.TestCase):
    def probe(self, edit):
        with tempfile.TemporaryDirectory() as root:
            flags = planted_copy(root, edit, files=[n for n in HEADERS + SOURCES if not n.startswith("core/")],
                                 keep_sources=True)
            probe = os.path.join(root, "probe.cpp")
            with open(probe, "w") as f:
                f.write(PROBE)
            binary = os.path.join(root, "probe")
            build = subprocess.run([COMPILER] + flags + [probe] + [os.path.join(root, s) for s in SOURCES] +
                                   ["-o", binary, QT_CORE], capture_output=True, text=True)
            self.assertEqual(build.returncode, 0, build.stderr)
            run = subprocess.run([binary], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            return run.stdout.splitlines()

    def test_a_model_moved_to_new_codes_keeps_every_sync_fact(self):
        global NEW_CODE, NEW_ROW
        before = self.probe(lambda text: text)
        self.assertTrue(any(l.startswith("take-over type %d " % MODEL_TYPE) for l in before), before)
        codes, rows = named_codes_and_rows(before)
        NEW_CODE, NEW_ROW = first_free(codes, max(c for c in codes if c < 100)), first_free(rows, max(r for r in rows if r < 100))

        def move(text):
            old = facts(OLD_CODE, OLD_ROW)
            self.assertEqual(text.count(old), 1, "the moved model's sync facts are not in the rows once")
            return text.replace(old, facts(NEW_CODE, NEW_ROW))

        after = self.probe(move)
        self.assertEqual(sorted(after, key=fact_order), sorted((moved(l) for l in before), key=fact_order))


if __name__ == "__main__":
    unittest.main()
