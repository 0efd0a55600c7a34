#pragma once
// The ten assignable buttons of the mice with a button-assignment page, and
// the captions a button shows for its stored assignment type.
#include <QString>

namespace kv_mouse_assign {

constexpr int kButtonCount = 10;
// Function the mouse library takes as "no function".
constexpr int kDisabledFunction = 161;
// Function sent for a button whose click the computer handles (launch).
constexpr int kLaunchFunction = 0;

struct MouseButton {
    int code;               // the mouse library's button code
    const char *caption;    // caption of the button's default assignment
    int defaultFunction;    // function sent when the button gets its default back
};

inline constexpr MouseButton kButtons[kButtonCount] = {
    {136, "LEFT CLICK", 136},   {137, "RIGHT CLICK", 137},   {144, "SCROLL CLICK", 144},
    {138, "SCROLL UP", 138},    {139, "SCROLL DOWN", 139},   {145, "PROFILE", 145},
    {141, "MOUSE BUTTON", kDisabledFunction}, {140, "MOUSE BUTTON", kDisabledFunction},
    {143, "MOUSE BUTTON", kDisabledFunction}, {142, "MOUSE BUTTON", kDisabledFunction},
};

// Index in kButtons of a button code, -1 for any other code.
int buttonIndexOfCode(int code);
// The button of an index, nullptr outside 0-9.
const MouseButton *buttonAt(int index);

// Assignment types of the stored table ("0" … "8").
enum class AssignType {
    Default = 0, SingleKey, Macro, Media, KeyFunction, Launch, Game, Mouse, Disable
};

// Caption of a stored row: the default caption for type 0, the value for
// Single Key and Macro, a fixed word for the others. Returns false for a type
// outside 0-8 (the caption then stays as it was).
bool captionOfRow(int index, const QString &type, const QString &value, QString *caption);

// A Single Key usage as the table stores it: a signed decimal byte
// (0xE0 is "-32").
QString singleKeyExtra(int usage);
// The usage of a stored Single Key extra, read back as an unsigned byte.
int usageOfSingleKeyExtra(const QString &extra);

} // namespace kv_mouse_assign
