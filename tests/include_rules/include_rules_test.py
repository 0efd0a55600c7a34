#!/usr/bin/env python3
"""The include check fails on includes that cross a forbidden line of the folder
table, that climb or resolve beside the including file, and that the build's
link rows do not back, and passes on the allowed ones; forbidden includes and a
link row planted in a copy of the real tree are found by file and line."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_ROOT = os.environ["KV_SOURCE_DIR"]
SCRIPT = os.path.join(SOURCE_ROOT, "cmake", "include_rules.py")

# (source file, include line, forbidden?)
CASES = [
    ("lighting/pages/hub.cpp", '#include "transport/fans/wirraplusrgb_lib.h"', True),
    ("lighting/pages/hub.cpp", '#include "platform/libusb_transport.h"', True),
    ("lighting/pages/hub.cpp", '#include "platform/hwmon_temperature_source.h"', True),
    ("lighting/pages/hub.cpp", '#include "keys/tables/key_table.h"', True),
    ("lighting/pages/models/port.h", '#include "app/quelmar.h"', True),
    ("lighting/pages/hub.cpp", '#include "platform/temperature_source.h"', False),
    ("lighting/pages/hub.cpp", '#include "lighting/commands/light_control_cmd_base.h"', False),
    ("lighting/commands/cmd.cpp", '#include "platform/usb_transport.h"', False),
    ("lighting/commands/cmd.cpp", '#include "platform/hid_transport.h"', False),
    ("lighting/commands/cmd.cpp", '#include "platform/temperature_source.h"', True),
    ("lighting/commands/cmd.cpp", '#include "platform/libusb_transport.h"', True),
    ("lighting/commands/cmd.cpp", '#include "lighting/pages/light_cmd_port.h"', True),
    ("lighting/effects/wave/wave.cpp", '#include "lighting/pages/panels/effect_panel.h"', True),
    ("lighting/effects/wave/wave.cpp", '#include "transport/usb_drive.h"', True),
    ("lighting/effects/wave/wave.cpp", '#include "keys/tables/key_table.h"', False),
    ("lighting/effects/music/volume.cpp", '#include "platform/audio_backend.h"', False),
    ("lighting/effects/music/volume.cpp", '#include "platform/pulse_audio_backend.h"', True),
    ("lighting/effects/music/volume.cpp", '#include "platform/pulse_connection.h"', True),
    ("keys/tables/table.h", '#include "core/readini.h"', True),
    ("core/readini.cpp", '#include <platform/log_sink.h>', True),
    ("core/readini.cpp", '#  include "lowlevel/hidapi_lock/hidapi_process_lock.h"', True),
    ("platform/hid.cpp", '#include "lowlevel/hidapi_lock/hidapi_process_lock.h"', False),
    ("platform/hid.cpp", '#include "devicelib/hid/hidbackend.h"', True),
    ("transport/usb.cpp", '#include "platform/libusb_transport.h"', False),
    ("transport/usb.cpp", '#include "lighting/effects/framework/effect_types.h"', True),
    ("devicelib/mouse/lib.cpp", '#include "devicelib/hid/hidclient.h"', False),
    ("devicelib/mouse/lib.cpp", '#include "lowlevel/hidapi_lock/hidapi_process_lock.h"', False),
    ("devicelib/mouse/lib.cpp", '#include "core/readini.h"', True),
    ("devicelib/mouse/lib.cpp", '#include "platform/hid_transport.h"', True),
    ("updater/hid/access.cpp", '#include "app/quelmar.h"', True),
    ("updater/hid/access.cpp", '#include "lighting/pages/light_control_view.h"', True),
    ("updater/dialog/dlg.cpp", '#include "updater/hid/hid_device_access.h"', False),
    ("app/quelmar.cpp", '#include "lighting/pages/light_control_view.h"', False),
    ("app/quelmar.cpp", '#include "transport/fans/wirraplusrgb_lib.h"', False),
    ("app/quelmar.cpp", '#include "tests/support/usbfake/fake_usb_transport.h"', True),
    ("newfolder/thing.cpp", '#include "core/readini.h"', True),
    ("tests/app/any_test.cpp", '#include "devicelib/hid/hidclient.h"', False),
    ("core/readini.cpp", '#include <QString>', False),
    ("core/readini.cpp", '// #include "platform/log_sink.h" in a comment', False),
    ("core/readini.cpp", '/* #include "platform/log_sink.h" */', False),
    ("core/readini.cpp", 'const char *text = "#include \\"platform/log_sink.h\\"";', False),
    # Read as the preprocessor reads it: comments and blanks anywhere, a line
    # going on past a backslash.
    ("lighting/effects/music/music.cpp", '#include /* x */ "core/singleton_profiledata.h"', True),
    ("lighting/effects/music/music.cpp", '/* x */ # /* y */ include "core/singleton_profiledata.h" // z', True),
    ("lighting/effects/music/music.cpp", '#include \\\n"core/singleton_profiledata.h"', True),
    ("lighting/effects/music/music.cpp", '#\\\ninclude "core/singleton_profiledata.h"', True),
    ("lighting/effects/music/music.cpp", '#include/**/"core/singleton_profiledata.h"', True),
    ("core/readini.cpp", '#include /* "platform/log_sink.h" */ <QString>', False),
    ("core/readini.cpp", '/* a\n#include "platform/log_sink.h"\n*/', False),
    # A computed include cannot be followed.
    ("core/readini.cpp", '#define LOG_SINK "core/log.h"\n#include LOG_SINK', True),
    ("core/readini.cpp", '#include /* x */ LOG_SINK', True),
    # Named from anywhere but the repository root.
    ("lighting/effects/wave/wave.cpp", '#include "../../../transport/calder_headset_library.h"', True),
    ("lighting/effects/wave/wave.cpp", '#include "../../effects/framework/effect_types.h"', True),
    ("lighting/effects/wave/wave.cpp", '#include "./wave_frames.h"', True),
    ("lighting/effects/wave/wave.cpp", '#include "wave_frames.h"', True),
    ("lighting/pages/hub.cpp", '#include "panels/effect_panel.h"', True),
    ("keys/assign/page.cpp", '#include "core/../transport/usb_drive.h"', True),
    # The command objects and the effects get the current device as a value.
    ("lighting/commands/cmd.cpp", '#include "core/singleton_profiledata.h"', True),
    ("lighting/effects/music/music.cpp", '#include "core/singleton_profiledata.h"', True),
    ("lighting/commands/cmd.cpp", '#include "core/device_traits.h"', False),
    # Nor the session the window hands down, nor the shared state of atomics
    # (the name is refused before the header exists): a command object reads
    # its context, an effect its inputs.
    ("lighting/commands/cmd.cpp", '#include "core/session.h"', True),
    ("lighting/commands/cmd.h", '#include <core/session.h>', True),
    ("lighting/effects/music/music.cpp", '#include "core/session.h"', True),
    ("lighting/commands/cmd.cpp", '#include "core/shared_state.h"', True),
    ("lighting/effects/wave/wave.cpp", '#include /* atomics */ "core/shared_state.h"', True),
    ("lighting/pages/hub.cpp", '#include "core/shared_state.h"', False),
    ("app/quelmar.cpp", '#include "core/shared_state.h"', False),
    # The hub and every part of its pages read the session they are handed.
    ("lighting/pages/models/port.cpp", '#include "core/singleton_profiledata.h"', True),
    ("lighting/pages/hub.cpp", '#include "core/singleton_profiledata.h"', True),
    ("lighting/pages/hub.cpp", '#include "core/process_globals.h"', True),
    ("lighting/pages/effect_view/picker.cpp", '#include "core/process_globals.h"', True),
    ("lighting/pages/panels/panel.cpp", '#include "core/process_globals.h"', True),
    ("lighting/pages/hub.cpp", '#include "core/session.h"', False),
    # The threads of the command objects and the effects keep the cross-thread
    # values listed in core/README.md.
    ("lighting/effects/framework/environment.cpp", '#include "core/process_globals.h"', False),
    # The window and its pages read the session their owner hands them; the
    # record and the process-wide values stay with core, the USB manager's
    # thread and the lighting folders.
    ("app/quelmar.cpp", '#include "core/singleton_profiledata.h"', True),
    ("app/quelmar.cpp", '#include "core/process_globals.h"', True),
    ("keys/assign/page.cpp", '#include "core/process_globals.h"', True),
    ("pictures/mouse/picture.cpp", '#include "core/singleton_profiledata.h"', True),
    ("services/page.cpp", '#include /* the font */ "core/process_globals.h"', True),
    ("settings/desk/page.cpp", '#include "core/process_globals.h"', True),
    ("app/quelmar.cpp", '#include "core/session.h"', False),
    ("core/readini.cpp", '#include "core/process_globals.h"', False),
    ("transport/usb.cpp", '#include "core/process_globals.h"', False),
    ("lighting/commands/cmd.cpp", '#include "core/process_globals.h"', False),
    # The device pages, their bases and a new device's page folder get what
    # they show from the hub.
    ("lighting/pages/keyboards/page.cpp", '#include "core/process_globals.h"', True),
    ("lighting/pages/tarsis/page.cpp", '#include "core/singleton_profiledata.h"', True),
    ("lighting/pages/newpad/page.cpp", '#include "core/process_globals.h"', True),
    # The settings pages use the profile store only.
    ("settings/mic/mic_view.cpp", '#include "core/readini.h"', False),
    ("settings/mic/mic_view.cpp", '#include "transport/usb_drive.h"', True),
    ("settings/mic/mic_view.cpp", '#include "platform/hid_transport.h"', True),
    # The parts of the lighting pages: below the hub, never above it.
    ("lighting/pages/hub.cpp", '#include "lighting/pages/panels/effect_panel.h"', False),
    ("lighting/pages/hub.cpp", '#include "lighting/pages/tarsis/tarsis_page.h"', False),
    ("lighting/pages/panels/panel.cpp", '#include "lighting/pages/light_effect_settings.h"', False),
    ("lighting/pages/panels/panel.cpp", '#include "lighting/pages/light_control_view.h"', True),
    ("lighting/pages/panels/panel.cpp", '#include "lighting/pages/device_type_sets.h"', True),
    ("lighting/pages/panels/panel.cpp", '#include "lighting/pages/effect_view/effect_view.h"', True),
    ("lighting/pages/panels/panel.cpp", '#include "lighting/commands/light_control_cmd_base.h"', True),
    ("lighting/pages/effect_view/view.cpp", '#include "lighting/pages/panels/effect_panel.h"', False),
    ("lighting/pages/effect_view/view.cpp", '#include "lighting/pages/devices/device_page.h"', True),
    ("lighting/pages/devices/page.cpp", '#include "lighting/pages/effect_view/effect_view.h"', False),
    ("lighting/pages/devices/page.cpp", '#include "lighting/pages/tarsis/tarsis_page.h"', True),
    ("lighting/pages/tarsis/page.cpp", '#include "lighting/pages/keyboards/keyboard_page.h"', False),
    ("lighting/pages/tarsis/page.cpp", '#include "lighting/pages/tarsisgt/gt_page.h"', True),
    ("lighting/pages/tarsis/page.cpp", '#include "lighting/pages/light_cmd_models.h"', True),
    # A new device's page folder is a device page without a row of its own.
    ("lighting/pages/newpad/page.cpp", '#include "lighting/pages/devices/device_page.h"', False),
    ("lighting/pages/newpad/page.cpp", '#include "lighting/pages/light_control_view.h"', True),
    ("lighting/pages/models/port.cpp", '#include "lighting/pages/light_cmd_port.h"', False),
    ("lighting/pages/models/port.cpp", '#include "lighting/pages/light_control_view.h"', True),
    ("app/quelmar.cpp", '#include "lighting/pages/tarsis/tarsis_page.h"', False),
]

# Folders every fixture tree has, so that includes of them count as ours.
FIXTURE_FOLDERS = ["core", "keys/tables", "keys/assign", "platform", "transport", "lighting/effects",
                   "lighting/commands", "lighting/pages", "settings", "app", "devicelib/hid", "updater/hid",
                   "lowlevel/hidapi_lock", "tests"]


def run(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class IncludeRules(unittest.TestCase):
    def test_each_case_of_the_table(self):
        for source, line, forbidden in CASES:
            with self.subTest(source=source, line=line), tempfile.TemporaryDirectory() as root:
                for folder in FIXTURE_FOLDERS:
                    os.makedirs(os.path.join(root, folder), exist_ok=True)
                path = os.path.join(root, source)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write("#pragma once\n%s\n" % line)
                result = run(root)
                self.assertEqual(result.returncode, 1 if forbidden else 0, result.stdout + result.stderr)
                if forbidden:
                    self.assertIn("%s:%d: includes" % (source, 2 + line.count("\n") if "#define" in line else 2),
                                  result.stdout)

    def test_an_include_found_beside_the_file_fails(self):
        # The compiler looks beside the including file first: "core/readini.h"
        # from lighting/effects would be lighting/effects/core/readini.h.
        with tempfile.TemporaryDirectory() as root:
            for folder in FIXTURE_FOLDERS + ["lighting/effects/core"]:
                os.makedirs(os.path.join(root, folder), exist_ok=True)
            for name in ("lighting/effects/core/readini.h", "core/readini.h"):
                with open(os.path.join(root, name), "w") as f:
                    f.write("#pragma once\n")
            with open(os.path.join(root, "lighting/effects/wave.cpp"), "w") as f:
                f.write('#include "core/readini.h"\n')
            result = run(root)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn('lighting/effects/wave.cpp:1: includes "core/readini.h": resolves beside the file to '
                          '"lighting/effects/core/readini.h"', result.stdout)
            os.remove(os.path.join(root, "lighting/effects/core/readini.h"))
            self.assertEqual(run(root).returncode, 0, run(root).stdout)


class PlantedInACopyOfTheTree(unittest.TestCase):
    """One copy of the real tree; each test plants into it and puts the file back."""

    @classmethod
    def setUpClass(cls):
        cls.parent = tempfile.TemporaryDirectory()
        cls.copy = os.path.join(cls.parent.name, "tree")
        shutil.copytree(SOURCE_ROOT, cls.copy, symlinks=True,
                        ignore=shutil.ignore_patterns(".git", "build", "build-*", "resources"))

    @classmethod
    def tearDownClass(cls):
        cls.parent.cleanup()

    def plant(self, relative, edit):
        path = os.path.join(self.copy, relative)
        with open(path) as f:
            original = f.read()
        self.addCleanup(self.write, path, original)
        self.write(path, edit(original))

    @staticmethod
    def write(path, text):
        with open(path, "w") as f:
            f.write(text)

    def insert_line(self, relative, line):
        self.plant(relative, lambda text: "\n".join([text.splitlines()[0], line] + text.splitlines()[1:]) + "\n")

    def bring_back(self, *relatives):
        # The old current-device record and process-wide values are gone; the
        # check keeps refusing them should they come back, which a case shows
        # by putting them back in the copy.
        for relative in relatives:
            path = os.path.join(self.copy, relative)
            self.write(path, "#pragma once\n")
            self.addCleanup(os.remove, path)

    def test_the_copy_keeps_the_table(self):
        result = run(self.copy)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_forbidden_include_fails(self):
        self.insert_line("lighting/pages/light_control_view.cpp", '#include "transport/fans/wirraplusrgb_lib.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1)
        self.assertIn('lighting/pages/light_control_view.cpp:2: includes "transport/fans/wirraplusrgb_lib.h"',
                      result.stdout)
        self.assertIn("1 forbidden include(s)", result.stdout)

    def test_the_current_device_record_planted_in_a_command_object_fails(self):
        # Linked and in an allowed folder, and still refused: a command object
        # on its own thread gets the shown device as a value.
        source = "lighting/commands/light_control_cmd_base.cpp"
        self.insert_line(source, '#include "core/singleton_profiledata.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1)
        self.assertIn('%s:2: includes "core/singleton_profiledata.h": lighting/commands may not use '
                      'core/singleton_profiledata.h' % source, result.stdout)
        self.assertIn("1 forbidden include(s)", result.stdout)

    def test_the_session_planted_in_a_command_object_and_an_effect_fails(self):
        # Linked through kv_core and in an allowed folder: each is refused by
        # name, the pages' own includes of the session are not.
        planted = ("lighting/commands/light_control_cmd_base.cpp", "lighting/effects/framework/effect_controller.cpp")
        for source in planted:
            self.insert_line(source, '#include "core/session.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1, result.stdout)
        for source in planted:
            folder = "lighting/commands" if source.startswith("lighting/commands") else "lighting/effects"
            self.assertIn('%s:2: includes "core/session.h": %s may not use core/session.h' % (source, folder),
                          result.stdout)
        self.assertIn("2 forbidden include(s)", result.stdout)

    def test_the_state_reached_through_a_core_header_fails_in_the_threads_folders(self):
        # A core header the command objects and the effects both name, made to
        # name the session and the shared state: every includer of it in
        # lighting/commands and lighting/effects is refused with the path, the
        # pages and the window are not.
        self.write(os.path.join(self.copy, "core/shared_state.h"), "#pragma once\n")
        self.addCleanup(os.remove, os.path.join(self.copy, "core/shared_state.h"))
        self.insert_line("core/device_traits.h", '#include "core/shared_state.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1, result.stdout)
        for folder in ("lighting/commands", "lighting/effects"):
            self.assertRegex(result.stdout, r'(^|\n)%s/\S+:\d+: includes "[^"]+": %s may not use '
                                            r'core/shared_state.h, which it reaches through [^\n]*'
                                            r'core/device_traits.h -> core/shared_state.h' % (folder, folder))
        self.assertNotRegex(result.stdout, r'(^|\n)(lighting/pages|app|core)/\S+:\d+: includes')

    def test_a_header_that_reaches_the_record_fails_where_it_is_included(self):
        # The command objects name only a core header; that header names the
        # record. Each includer of it in lighting/commands is refused, with
        # the path the include takes; its includers elsewhere are not.
        self.bring_back("core/process_globals.h", "core/singleton_profiledata.h")
        self.insert_line("lighting/commands/light_control_cmd_keyboard.cpp", '#include "core/process_globals.h"')
        self.insert_line("core/process_globals.h", '#include "core/singleton_profiledata.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertRegex(result.stdout, r'lighting/commands/\S+:\d+: includes "core/process_globals.h": lighting/commands '
                                        r'may not use core/singleton_profiledata.h, which it reaches through '
                                        r'core/process_globals.h -> core/singleton_profiledata.h')
        self.assertNotRegex(result.stdout, r'(^|\n)(lighting/pages|app|core)/\S+:\d+: includes')

    def test_the_record_reached_two_headers_down_fails(self):
        # A new header of the effects' own that names a core header that names the record.
        self.bring_back("core/singleton_profiledata.h")
        self.write(os.path.join(self.copy, "core/record_view.h"),
                   '#pragma once\n#include /* the record */ "core/singleton_profiledata.h"\n')
        self.addCleanup(os.remove, os.path.join(self.copy, "core/record_view.h"))
        self.write(os.path.join(self.copy, "lighting/effects/framework/record_use.h"),
                   '#pragma once\n#include "core/record_view.h"\n')
        self.addCleanup(os.remove, os.path.join(self.copy, "lighting/effects/framework/record_use.h"))
        source = "lighting/effects/framework/effect_controller.cpp"
        self.insert_line(source, '#include "lighting/effects/framework/record_use.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn('%s:2: includes "lighting/effects/framework/record_use.h": lighting/effects may not use '
                      'core/singleton_profiledata.h, which it reaches through lighting/effects/framework/record_use.h '
                      '-> core/record_view.h -> core/singleton_profiledata.h' % source, result.stdout)
        self.assertIn('lighting/effects/framework/record_use.h:2: includes "core/record_view.h"', result.stdout)
        self.assertIn("2 forbidden include(s)", result.stdout)

    def test_the_process_wide_values_reached_through_the_session_fail_in_its_readers(self):
        # The session is the one header the window and its pages are handed;
        # were it to name the process-wide values, each of its includers in a
        # folder that may not use them is refused, with the path; core's own
        # includers are not.
        self.bring_back("core/process_globals.h")
        self.insert_line("core/session.h", '#include "core/process_globals.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1, result.stdout)
        for folder in ("app", "keys/assign", "pictures", "services", "settings"):
            self.assertRegex(result.stdout, r'(^|\n)%s/\S+:\d+: includes "core/session.h": %s may not use '
                                            r'core/process_globals.h, which it reaches through core/session.h -> '
                                            r'core/process_globals.h' % (folder, folder))
        self.assertNotRegex(result.stdout, r'(^|\n)core/\S+:\d+: includes')

    def test_the_process_wide_values_planted_in_a_page_fail(self):
        source = "services/main_setting_view.cpp"
        self.insert_line(source, '#include "core/process_globals.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn('%s:2: includes "core/process_globals.h": services may not use core/process_globals.h'
                      % source, result.stdout)
        self.assertIn("1 forbidden include(s)", result.stdout)

    def test_the_commented_include_planted_in_an_effect_fails(self):
        source = "lighting/effects/framework/effect_controller.cpp"
        self.insert_line(source, '#include /* x */ "core/singleton_profiledata.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn('%s:2: includes "core/singleton_profiledata.h": lighting/effects may not use '
                      'core/singleton_profiledata.h' % source, result.stdout)
        self.assertIn("1 forbidden include(s)", result.stdout)

    def test_a_relative_include_fails(self):
        # It would compile: the file is found beside the includer, past the table and the build's rows.
        source = "lighting/effects/framework/effect_controller.cpp"
        self.insert_line(source, '#include "../../../transport/calder_headset_library.h"')
        result = run(self.copy)
        self.assertEqual(result.returncode, 1)
        self.assertIn('%s:2: includes "../../../transport/calder_headset_library.h": climbs' % source, result.stdout)
        self.assertIn("1 forbidden include(s)", result.stdout)

    def test_an_include_the_link_rows_do_not_back_fails(self):
        # The table lets the effects use the key tables; with the link taken off
        # the build, their includes of it and the table's row both fail.
        self.plant("lighting/effects/CMakeLists.txt", lambda text: text.replace("kv_keys_tables", ""))
        result = run(self.copy)
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stdout, r'lighting/effects/\S+:\d+: includes "keys/tables/[^"]+": '
                                        r'the build does not link lighting/effects to it')
        self.assertIn('row "lighting/effects" of the folder table: the table lets it use "keys/tables", '
                      'which its target does not link', result.stdout)

    def test_a_link_the_table_does_not_allow_fails(self):
        self.plant("settings/CMakeLists.txt", lambda text: text.replace("kv_core)", "kv_core kv_transport)"))
        result = run(self.copy)
        self.assertEqual(result.returncode, 1)
        self.assertIn('row "settings" of the folder table: it links kv_transport, which serves nothing the table '
                      'lets it use', result.stdout)
        self.assertNotIn("forbidden include", result.stdout)


class Usage(unittest.TestCase):
    def test_a_wrong_call_is_a_usage_error(self):
        result = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
