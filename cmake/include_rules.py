#!/usr/bin/env python3
"""Checks that no source of ours includes a folder it may not use.

The table below is the project's "what may call what": for each folder, the
folders (or single headers) whose headers its sources may include. An include
is ours when its first path parts name a folder of the tree ("core/readini.h",
<platform/usb_transport.h>); system and Qt headers are not looked at. Tests and
the build tree are left out: a test may use whatever it checks.

An include line is read as the preprocessor reads it: comments (of either
form) and blanks may stand anywhere in it, and a line may go on past a
backslash. An include whose name is computed ("#include MACRO") is refused
unless COMPUTED_INCLUDES lists it with its reason.

The headers a folder may not use (NOT_FOR: the current-device record, the
process-wide values, and for the command objects and the effects the session
and the shared state as well) are held against everything a file reaches, not only what
it names: each include of ours is followed to its file from the root, and an
include that reaches a forbidden header through other headers is reported with
the path it takes. The folder table itself is held per include line.

Every quoted include names its header from the repository root: one that climbs
("../x.h"), starts at its own folder ("./x.h", "x.h", "panels/x.h") or would be
found beside the including file under a name that is not its path from the root
is reported, since the compiler looks beside the file first and so would reach
past the folder table and past what the build publishes.

The build's link rows (kv_add_library, the INTERFACE targets of single
headers and what they link, in each folder's CMakeLists.txt) are read as well:
an include that the folder's target cannot reach through what it links is
reported, and so is a table row that names a folder or header the target does
not link, or a link that serves nothing the table allows.

    include_rules.py <source root>

prints one line per forbidden include or disagreeing row and exits 1 if there
is any, 0 if none.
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

# The window builds and wires the parts; the key tables and the pictures it
# reaches only through the pages that show them.
APP_USES = {
    "core", "keys/assign", "platform", "transport", "lighting/effects", "lighting/commands", "lighting/pages",
    "settings", "services",
}

# The lighting pages' parts below the hub: the parameter panels, the effect
# pages, the device pages and the command-object ports. They use the few hub
# headers that are the pages' seam (the effect page and its settings, the combo
# box, the colour label, the log) and the parts below them, never the hub
# itself (light_control_view and its tables) nor a part above them.
PAGES = "lighting/pages"
PAGE_SEAM = {PAGES + "/" + header for header in (
    "light_effect_settings.h", "light_effect_page.h", "combo_view.h", "light_effect_color_label.h",
    "light_pages_log.h")}
PAGE_PART_USES = {"lighting/effects", "pictures", "core"} | PAGE_SEAM
PANELS = PAGES + "/panels"
EFFECT_VIEW = PAGES + "/effect_view"
# The device pages' shared bases. Every other folder of the pages is one
# device's page on them (check() gives each found there its row).
DEVICE_BASES = {PAGES + "/" + part for part in ("devices", "keyboards", "mouse")}
PAGE_MODELS = PAGES + "/models"

# folder -> what it may include besides itself: folder names (with what lies
# below them), or single headers.
RULES = {
    "core": set(),
    "keys/tables": set(),
    "keys/assign": {"core", "keys/tables", "pictures"} | PLATFORM_PAGE_SEAMS,
    "platform": {"core", LOWLEVEL},
    "transport": {"platform", "core"},
    "lighting/effects": {"keys/tables", "core"} | PLATFORM_AUDIO,
    "lighting/commands": {"lighting/effects", "transport", "keys/tables", "core"} | PLATFORM_SEAMS,
    # The hub uses every part below it (PAGES covers them).
    PAGES: {"lighting/commands", "lighting/effects", "pictures", "core", PAGES} | PLATFORM_INTERFACES,
    PANELS: PAGE_PART_USES,
    EFFECT_VIEW: PAGE_PART_USES | {PANELS},
    PAGE_MODELS: {"lighting/commands", "lighting/effects", "core", PAGES + "/light_cmd_port.h"},
    "pictures": {"core"},
    # The device settings pages need the profile store only; they reach the
    # devices through the main window's signals.
    "settings": {"core"},
    # The settings page takes its on/off switch from the widgets of pictures/.
    "services": {"core", "platform", "transport", "pictures/switch_btn.h"},
    "app": APP_USES,
    # The deliverables of their own: their own HID layer, never app/, core/ or
    # the pages. The updater's HID access is its own (updater/hid).
    "devicelib": {LOWLEVEL},
    "updater": set(),
    LOWLEVEL: set(),
    # The build's own tools for the program's files.
    "resources": set(),
}
for base in DEVICE_BASES:
    RULES[base] = PAGE_PART_USES | {PANELS, EFFECT_VIEW}

# Headers of an allowed folder that a folder may still not include. The
# command objects and the effects run on threads of their own: what they need
# of the current-device record (which type is shown) reaches them as a value,
# their device context, handed in by the hub's ports.
CURRENT_DEVICE_RECORD = "core/singleton_profiledata.h"
# The process-wide values. What is left of them is listed in core/README.md,
# each with its writer and its reader.
PROCESS_GLOBALS = "core/process_globals.h"
# The session the window hands down (shown type, profile names, layout, ...)
# and the small shared state of atomics that other threads read: a command
# object reads only its context and an effect only its inputs, so neither
# reaches them, not even through another header.
SESSION = "core/session.h"
SHARED_STATE = "core/shared_state.h"
THREAD_SIDE_FORBIDDEN = {CURRENT_DEVICE_RECORD, SESSION, SHARED_STATE}
NOT_FOR = {
    "lighting/commands": set(THREAD_SIDE_FORBIDDEN),
    "lighting/effects": set(THREAD_SIDE_FORBIDDEN),
}
# The folders that use neither: the window and its pages read the session
# (core/session.h) their owner hands them, so do the lighting hub and every
# part of its pages, and the deliverables of their own never had them.
PROCESS_WIDE = {CURRENT_DEVICE_RECORD, PROCESS_GLOBALS}
for folder in ("app", "keys/assign", "keys/tables", "pictures", "services", "settings", "platform", "devicelib",
               "updater", LOWLEVEL, "resources", PAGES, PANELS, EFFECT_VIEW, PAGE_MODELS) + tuple(sorted(DEVICE_BASES)):
    NOT_FOR[folder] = set(PROCESS_WIDE)
DEVICE_PAGE_USES = PAGE_PART_USES | {PANELS, EFFECT_VIEW} | DEVICE_BASES

# Includes whose name a macro computes, by file, each with its reason: the
# check cannot see what they reach, so each is a decision of its own.
COMPUTED_INCLUDES = {}

SKIPPED_TOP = {"tests", "build", ".git", ".ci", "cmake", "packaging"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
DIRECTIVE = re.compile(r'^\s*#\s*include(?![\w$])\s*(.*)$')
NAMED = re.compile(r'^(?:"([^"\n]+)"|<([^>\n]+)>)\s*$')

# Longest names first, so that "lighting/pages/x.h" is taken as lighting/pages.
FOLDERS = sorted(RULES, key=len, reverse=True)


def add_device_pages(root):
    """Gives every folder of the pages that is no part named above the row of
    one device's page."""
    global FOLDERS
    pages = os.path.join(root, PAGES)
    if not os.path.isdir(pages):
        return
    for name in sorted(os.listdir(pages)):
        folder = PAGES + "/" + name
        if os.path.isdir(os.path.join(pages, name)) and folder not in RULES:
            RULES[folder] = set(DEVICE_PAGE_USES)
            NOT_FOR[folder] = set(PROCESS_WIDE)
    FOLDERS = sorted(RULES, key=len, reverse=True)


def folder_of(path):
    for folder in FOLDERS:
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def allowed(source_folder, include):
    if include in NOT_FOR.get(source_folder, ()):
        return False
    target = folder_of(include)
    if target == source_folder:
        return True
    uses = RULES[source_folder]
    return include in uses or any(target is not None and within(target, use) for use in uses)


# --- The build's link rows ---------------------------------------------------

CMAKE_COMMAND = re.compile(r"\b([A-Za-z_]\w*)\s*\(([^()]*)\)", re.S)
LIBRARY_KEYWORDS = {"SOURCES", "LIBS", "PUBLIC_LIBS"}


class Target:
    def __init__(self, name, folder):
        self.name = name
        self.folder = folder          # the CMake folder, from the root
        self.whole_folder = False     # publishes its folder
        self.headers = set()          # publishes these headers only
        self.public = []              # what its users reach through it
        self.private = []


def cmake_words(text, variables):
    words = []
    for word in text.split():
        word = word.strip('"')
        match = re.fullmatch(r"\$\{(\w+)\}", word)
        if match:
            words.extend(variables.get(match.group(1), []))
        elif word.startswith("$<LINK_ONLY:"):
            continue  # linked, but no headers reached
        else:
            words.append(word)
    return words


def read_link_rows(root):
    """Answers the build's library targets by name, from every CMakeLists.txt
    of the folders in the table (conditions taken as met)."""
    targets = {}
    tops = {name for name in os.listdir(root) if os.path.isdir(os.path.join(root, name))}
    for top in sorted(tops - SKIPPED_TOP):
        for base, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not os.path.islink(os.path.join(base, d)))
            if "CMakeLists.txt" not in files:
                continue
            folder = os.path.relpath(base, root).replace(os.sep, "/")
            with open(os.path.join(base, "CMakeLists.txt"), encoding="utf-8", errors="replace") as f:
                text = "\n".join(line.split("#", 1)[0] for line in f.read().splitlines())
            variables = {}
            for command, args in CMAKE_COMMAND.findall(text):
                command = command.lower()
                words = cmake_words(args, variables)
                if not words:
                    continue
                if command == "set":
                    variables[words[0]] = words[1:]
                elif command == "list" and len(words) > 2 and words[0] == "APPEND":
                    variables.setdefault(words[1], []).extend(words[2:])
                elif command == "kv_add_library":
                    target = targets.setdefault(words[0], Target(words[0], folder))
                    target.whole_folder = True
                    keyword = None
                    for word in words[1:]:
                        if word in LIBRARY_KEYWORDS:
                            keyword = word
                        elif keyword == "PUBLIC_LIBS":
                            target.public.append(word)
                        elif keyword == "LIBS":
                            target.private.append(word)
                elif command == "add_library" and "INTERFACE" in words[1:]:
                    targets.setdefault(words[0], Target(words[0], folder))
                elif command == "kv_publish_headers" and words[0] in targets:
                    targets[words[0]].headers |= {folder + "/" + h for h in words[2:]}
                elif command == "target_link_libraries" and words[0] in targets:
                    scope = None
                    for word in words[1:]:
                        if word in ("PUBLIC", "PRIVATE", "INTERFACE"):
                            scope = word
                        elif scope in ("PUBLIC", "INTERFACE"):
                            targets[words[0]].public.append(word)
                        elif scope == "PRIVATE":
                            targets[words[0]].private.append(word)
    return targets


def provides(targets, name, seen=None):
    """The folders and headers a user of target `name` reaches."""
    seen = set() if seen is None else seen
    if name in seen or name not in targets:
        return set()
    seen.add(name)
    target = targets[name]
    reached = set(target.headers)
    if target.whole_folder:
        reached.add(target.folder)
    for lib in target.public:
        reached |= provides(targets, lib, seen)
    return reached


def reaches(reached, include):
    return any(include == item or within(include, item) for item in reached)


class LinkRows:
    """What the sources of each library folder reach through what it links."""

    def __init__(self, root):
        self.targets = read_link_rows(root)
        self.libraries = {}   # CMake folder -> its library targets
        for target in self.targets.values():
            if target.whole_folder:
                self.libraries.setdefault(target.folder, []).append(target)

    def library_folder_of(self, path):
        best = None
        for folder in self.libraries:
            if within(path, folder) and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def reach(self, library_folder):
        reached = {library_folder}
        for target in self.libraries[library_folder]:
            for lib in target.public + target.private:
                reached |= provides(self.targets, lib)
        return reached

    def direct_links(self, library_folder):
        return [lib for target in self.libraries[library_folder] for lib in target.public + target.private
                if lib in self.targets]


def table_against_link_rows(links):
    """Answers (folder, text) for every table row that the link rows do not
    back and every link that serves nothing the table allows."""
    found = []
    for folder in sorted(RULES):
        below = [lib for lib in links.libraries if within(lib, folder)]
        owner = links.library_folder_of(folder)
        library_folders = below or ([owner] if owner else [])
        if not library_folders:
            continue
        reached = set().union(*(links.reach(lib) for lib in library_folders))
        for use in sorted(RULES[folder]):
            if not (reaches(reached, use) or any(within(item, use) for item in reached)):
                found.append((folder, 'the table lets it use "%s", which its target does not link' % use))
        if below:  # a folder sharing its parent's library is held by the includes alone
            for lib_folder in below:
                for lib in links.direct_links(lib_folder):
                    served = provides(links.targets, lib)
                    if served and not any(within(item, lib_folder) or allowed(folder, item + "/x.h")
                                          or allowed(folder, item) for item in served):
                        found.append((folder, 'it links %s, which serves nothing the table lets it use' % lib))
    return found


# --- The includes ------------------------------------------------------------

def logical_lines(text):
    """The file's lines as the preprocessor sees them, each with the number of
    the line it starts on: comments replaced by a blank, string and character
    literals kept, lines joined over a backslash at their end."""
    out = []          # characters of the text without comments
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "\\" and text.startswith("\n", i + 1):
            out.append("\\\n")   # a continuation, joined below
            i += 2
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(" " + "\n" * text.count("\n", i, end))  # keeps the line numbers
            i = end
        elif text.startswith("//", i):
            end = i
            while end < n and text[end] != "\n":
                end += 2 if text[end] == "\\" and text.startswith("\n", end + 1) else 1
            out.append(" " + "\n" * text.count("\n", i, end))
            i = end
        elif c == "R" and re.match(r'R"([^()\\\s]{0,16})\(', text[i:i + 20]) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            delimiter = re.match(r'R"([^()\\\s]{0,16})\(', text[i:i + 20]).group(1)
            end = text.find(")" + delimiter + '"', i)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append(text[i:end])
            i = end
        elif c in "\"'":
            end = i + 1
            while end < n and text[end] != c and text[end] != "\n":
                end += 2 if text[end] == "\\" else 1
            out.append(text[i:end + 1])
            i = end + 1
        else:
            out.append(c)
            i += 1
    lines = []
    number = 1
    pending, start = None, 1
    for line in "".join(out).split("\n"):
        if pending is None:
            pending, start = "", number
        if line.endswith("\\"):
            pending += line[:-1]
        else:
            lines.append((start, pending + line))
            pending = None
        number += 1
    if pending is not None:
        lines.append((start, pending))
    return lines


def includes_of(text):
    """Answers (line, form, name) for every include directive of the text:
    form is '"' or '<' for a named include, "" for a computed one (name is
    then what stands after the directive)."""
    found = []
    for number, line in logical_lines(text):
        directive = DIRECTIVE.match(line)
        if not directive:
            continue
        rest = directive.group(1).strip()
        named = NAMED.match(rest)
        if named:
            found.append((number, '"' if named.group(1) is not None else "<", named.group(1) or named.group(2)))
        else:
            found.append((number, "", rest))
    return found


class Closure:
    """The includes of ours each file of the tree makes, followed to their
    files from the root, and what each file reaches through them."""

    def __init__(self, root, tops):
        self.root = root
        self.tops = tops
        self.edges = {}    # file from the root -> [(line, header from the root)]
        self.reached = {}  # file -> {header: the chain of headers to it}

    def _read(self, relative):
        path = os.path.join(self.root, relative)
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def headers_of(self, relative, text=None):
        if relative not in self.edges:
            text = self._read(relative) if text is None else text
            edges = []
            for number, form, name in includes_of(text):
                if not form:
                    continue
                normal = os.path.normpath(name).replace(os.sep, "/")
                if normal.split("/")[0] in self.tops and os.path.isfile(os.path.join(self.root, normal)):
                    edges.append((number, normal))
            self.edges[relative] = edges
        return self.edges[relative]

    def reach(self, header):
        """Every header the header reaches (itself included), each with the
        chain of headers from it."""
        if header in self.reached:
            return self.reached[header]
        self.reached[header] = {header: [header]}  # a cycle ends here
        reached = {header: [header]}
        for _, below in self.headers_of(header):
            for item, chain in self.reach(below).items():
                if item not in reached:
                    reached[item] = [header] + chain
        self.reached[header] = reached
        return reached


def reached_through(closure, source_folder, include):
    """Answers the chain by which a named header reaches a header the folder
    may not use, or None."""
    forbidden = NOT_FOR.get(source_folder, ())
    if not forbidden:
        return None
    reached = closure.reach(include)
    for header in sorted(forbidden):
        if header in reached and header != include:
            return header, reached[header]
    return None


def check_include(root, tops, relative, source_folder, quoted, include, links):
    """Answers why the include breaks the rules, or None."""
    if quoted:
        if include.startswith(("../", "./")) or "/../" in include:
            return "climbs or starts beside the file; name the header from the repository root"
        beside = os.path.normpath(os.path.join(os.path.dirname(relative), include)).replace(os.sep, "/")
        if beside != include and os.path.isfile(os.path.join(root, beside)):
            return 'resolves beside the file to "%s"; name the header from the repository root' % beside
    normal = os.path.normpath(include).replace(os.sep, "/")
    if normal.split("/")[0] not in tops:
        if quoted:
            return "names no folder of the table; name the header from the repository root"
        return None  # a system or Qt header
    if source_folder is None:
        return "(a folder not in the table)"
    if normal in NOT_FOR.get(source_folder, ()):
        return "%s may not use %s: it gets what it needs of it as a value" % (source_folder, normal)
    if normal.split("/")[0] in SKIPPED_TOP or not allowed(source_folder, normal):
        return describe(source_folder)
    if links is not None:
        library = links.library_folder_of(relative)
        if library is not None and not reaches(links.reach(library), normal):
            return "the build does not link %s to it" % library
    return None


def check(root):
    """Answers the forbidden includes under root as (file, line, include, why),
    and table rows the link rows disagree with as (CMakeLists, 0, folder, why)."""
    tops = {name for name in os.listdir(root) if os.path.isdir(os.path.join(root, name))}
    add_device_pages(root)
    links = LinkRows(root)
    closure = Closure(root, tops)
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
                    text = f.read()
                for number, form, include in includes_of(text):
                    if not form:
                        why = COMPUTED_INCLUDES.get(relative)
                        if why is None:
                            found.append((relative, number, include, "a computed include: the check cannot follow "
                                          "it; name the header, or list it with its reason"))
                        continue
                    why = check_include(root, tops, relative, source_folder, form == '"', include, links)
                    if not why and source_folder is not None:
                        normal = os.path.normpath(include).replace(os.sep, "/")
                        through = reached_through(closure, source_folder, normal)
                        if through:
                            header, chain = through
                            why = "%s may not use %s, which it reaches through %s" % (
                                source_folder, header, " -> ".join(chain))
                    if why:
                        found.append((relative, number, include, why))
    for folder, why in table_against_link_rows(links):
        found.append(("cmake/include_rules.py", 0, folder, why))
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
    includes = [entry for entry in found if entry[1] > 0]
    rows = [entry for entry in found if entry[1] == 0]
    for relative, number, include, why in includes:
        print('%s:%d: includes "%s": %s' % (relative, number, include, why))
    for _, _, folder, why in rows:
        print('row "%s" of the folder table: %s' % (folder, why))
    if includes:
        print("%d forbidden include(s)" % len(includes))
    if rows:
        print("%d row(s) of the table disagree with the build's link rows" % len(rows))
    if found:
        return 1
    print("includes keep the folder table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
