#pragma once
// Allocations that system and Qt libraries make for the whole process and
// never give back (the platform plugin and its screens, font caches, D-Bus,
// GLib): the leak checker of a sanitizer build leaves them out, so that what
// it reports at the end of a run is ours. Each program's entry returns this
// from __lsan_default_suppressions.
namespace kv {

inline constexpr char kSystemLibraryLeaks[] = "leak:libfontconfig\n"
                                              "leak:libdbus\n"
                                              "leak:libglib\n"
                                              "leak:libgobject\n"
                                              "leak:libumockdev\n"
                                              "leak:libqoffscreen\n"
                                              "leak:libQt5Core\n"
                                              "leak:libQt5Gui\n"
                                              "leak:libQt5Widgets\n";

} // namespace kv
