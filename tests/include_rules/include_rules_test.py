#!/usr/bin/env python3
"""The include check fails on includes that cross a forbidden line of the folder
table and passes on the allowed ones; a forbidden include planted in a copy of
the real tree is found by file and line."""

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
]

# Folders every fixture tree has, so that includes of them count as ours.
FIXTURE_FOLDERS = ["core", "keys/tables", "platform", "transport", "lighting/effects", "lighting/commands",
                   "lighting/pages", "app", "devicelib/hid", "updater/hid", "lowlevel/hidapi_lock", "tests"]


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
                    self.assertIn("%s:2: includes" % source, result.stdout)

    def test_a_forbidden_include_planted_in_a_copy_of_the_tree_fails(self):
        with tempfile.TemporaryDirectory() as parent:
            copy = os.path.join(parent, "tree")
            shutil.copytree(SOURCE_ROOT, copy, symlinks=True,
                            ignore=shutil.ignore_patterns(".git", "build", "build-*"))
            self.assertEqual(run(copy).returncode, 0, run(copy).stdout)
            planted = os.path.join(copy, "lighting", "pages", "light_control_view.cpp")
            with open(planted) as f:
                text = f.read().splitlines(keepends=True)
            text.insert(1, '#include "transport/fans/wirraplusrgb_lib.h"\n')
            with open(planted, "w") as f:
                f.writelines(text)
            result = run(copy)
            self.assertEqual(result.returncode, 1)
            self.assertIn('lighting/pages/light_control_view.cpp:2: includes "transport/fans/wirraplusrgb_lib.h"',
                          result.stdout)
            self.assertIn("1 forbidden include(s)", result.stdout)

    def test_a_wrong_call_is_a_usage_error(self):
        result = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
