#!/usr/bin/env python3
"""Checks that no source of ours includes a folder it may not use.

The table below is the project's "what may call what": for each folder, the
folders (or single headers) whose headers its sources may include. An include
is ours when its first path parts name a folder of the tree ("core/readini.h",
<platform/usb_transport.h>); system and Qt headers are not looked at. Tests and
the build tree are left out: a test may use whatever it checks.

    include_rules.py <source root>

prints one line per forbidden include and exits 1 if there is any, 0 if none.
"""

import os
import re
import sys

# The platform's transport seams, and the interfaces of it that the lighting
# pages may use (implementations are made by app/ and handed in).
PLATFORM_SEAMS = {"platform/usb_transport.h", "platform/usb_location.h", "platform/hid_transport.h"}
PLATFORM_INTERFACES = PLATFORM_SEAMS | {"platform/temperature_source.h", "platform/audio_lib.h"}
# What the assignment pages ask of the platform: the file dialog, the message
# box, the table of the desktop's native key codes and the program starter.
PLATFORM_PAGE_SEAMS = {"platform/file_dialog.h", "platform/message_box.h", "platform/key_capture_codes.h",
                       "platform/program_start.h"}
# The sound system seam, for the music analysis of the effects.
PLATFORM_AUDIO = {"platform/audio_backend.h"}

# Shared low-level pieces that several columns need (the hidapi process lock).
LOWLEVEL = "lowlevel"

APP_USES = {
    "core", "keys/tables", "keys/assign", "platform", "transport", "lighting/effects",
    "lighting/commands", "lighting/pages", "pictures", "settings", "services",
}

# folder -> what it may include besides itself: folder names, or single headers.
RULES = {
    "core": set(),
    "keys/tables": set(),
    "keys/assign": {"core", "keys/tables", "pictures"} | PLATFORM_PAGE_SEAMS,
    "platform": {"core", LOWLEVEL},
    "transport": {"platform", "core"},
    "lighting/effects": {"keys/tables", "core"} | PLATFORM_AUDIO,
    "lighting/commands": {"lighting/effects", "transport", "keys/tables", "core"} | PLATFORM_SEAMS,
    "lighting/pages": {"lighting/commands", "lighting/effects", "pictures", "core"} | PLATFORM_INTERFACES,
    "pictures": {"keys/tables", "core"},
    "settings": {"core", "platform", "transport"},
    "services": {"core", "platform", "transport"},
    "app": APP_USES,
    # The deliverables of their own: their own HID layer, never app/, core/ or
    # the pages.
    "devicelib": {LOWLEVEL},
    "updater": {LOWLEVEL},
    LOWLEVEL: set(),
    # The build's own tools for the program's files.
    "resources": set(),
}

SKIPPED_TOP = {"tests", "build", ".git", ".ci", "cmake", "packaging"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')

# Longest names first, so that "lighting/pages/x.h" is taken as lighting/pages.
FOLDERS = sorted(RULES, key=len, reverse=True)


def folder_of(path):
    for folder in FOLDERS:
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def allowed(source_folder, include):
    target = folder_of(include)
    if target == source_folder:
        return True
    uses = RULES[source_folder]
    return target in uses or include in uses


def check(root):
    """Answers the forbidden includes under root as (file, line, include, folder)."""
    tops = {name for name in os.listdir(root) if os.path.isdir(os.path.join(root, name))}
    found = []
    for top in sorted(tops - SKIPPED_TOP):
        for base, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not os.path.islink(os.path.join(base, d)))
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(base, name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                source_folder = folder_of(relative)
                with open(path, encoding="utf-8", errors="replace") as f:
                    lines = f.read().splitlines()
                for number, text in enumerate(lines, 1):
                    match = INCLUDE.match(text)
                    if not match:
                        continue
                    include = os.path.normpath(match.group(2)).replace(os.sep, "/")
                    if include.split("/")[0] not in tops:
                        continue  # a system, Qt or same-folder header
                    if source_folder is None:
                        found.append((relative, number, include, "(a folder not in the table)"))
                    elif include.split("/")[0] in SKIPPED_TOP or not allowed(source_folder, include):
                        found.append((relative, number, include, source_folder))
    return found


def describe(folder):
    if folder not in RULES:
        return folder
    uses = sorted(RULES[folder])
    return "%s may use %s" % (folder, ", ".join(uses) if uses else "nothing of ours")


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: include_rules.py <source root>", file=sys.stderr)
        return 2
    found = check(argv[1])
    for relative, number, include, folder in found:
        print('%s:%d: includes "%s": %s' % (relative, number, include, describe(folder)))
    if found:
        print("%d forbidden include(s)" % len(found))
        return 1
    print("includes keep the folder table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
