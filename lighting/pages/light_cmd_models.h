#pragma once
// The command objects the lighting page creates, as data: creation order,
// which report their firmware version, and how an opened device is handed to
// each.
#include "lighting/pages/light_cmd_port.h"

#include "core/device_catalogue.h"

#include <array>
#include <functional>
#include <memory>

namespace kv::pages {

struct CmdModelRow {
    int type;
    bool reportsFwVersion;  // its cmd_usb_fw_version reaches the page
};

// The order in which the page creates its command objects; whether one runs
// on a thread of its own is its traits row's.
inline constexpr std::array<CmdModelRow, 18> kCmdCreationOrder{{
    {0, false},  {1, true},   {12, true},  {2, false},  {3, true},  {4, false},  {5, true},   {6, false}, {7, false},
    {8, false},  {9, false},  {13, false}, {18, true},  {16, true}, {17, true},  {14, false}, {19, false}, {20, false},
}};

enum class HandOver { None, Handle, Library };

struct HandOverRow {
    HandOver how;
    bool emitsNoVersion;  // the page reports firmware version 0 for the type
};

// usb_dev_handle by device type 0..20.
inline constexpr std::array<HandOverRow, kv_catalogue::kTypeCount> kHandOver{{
    {HandOver::Handle, false},   // 0
    {HandOver::Handle, false},   // 1
    {HandOver::Handle, true},    // 2
    {HandOver::Handle, false},   // 3
    {HandOver::Handle, true},    // 4
    {HandOver::Handle, true},    // 5
    {HandOver::Library, true},   // 6
    {HandOver::Library, true},   // 7
    {HandOver::Handle, true},    // 8
    {HandOver::Library, true},   // 9
    {HandOver::None, false},     // 10
    {HandOver::None, false},     // 11
    {HandOver::Handle, true},    // 12
    {HandOver::Library, true},   // 13
    {HandOver::Library, true},   // 14
    {HandOver::None, false},     // 15
    {HandOver::Handle, false},   // 16
    {HandOver::Handle, false},   // 17
    {HandOver::Handle, false},   // 18
    {HandOver::Handle, true},    // 19
    {HandOver::Handle, true},    // 20
}};

// Makes the command object of a device type; null for a model that has none yet.
using CmdFactory = std::function<std::unique_ptr<light_cmd_port>(int type)>;

// The program's command objects: one row per model that exists.
CmdFactory default_cmd_factory();

} // namespace kv::pages
