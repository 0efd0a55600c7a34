#pragma once
// The three-zone mouse pads' writers: they bind the pad library to the first
// pad it finds and hand it one 9-byte colour block per frame (zone 0 red,
// green, blue, then zones 1 and 2). Calls run in the caller's thread.
#include "transport/pad_library.h"

class pad_library_writer {
public:
    static constexpr int kBlockLength = 9;

    explicit pad_library_writer(kv::PadLedLibrary &library) : m_library(library) {}
    virtual ~pad_library_writer() = default;

    // Scans for pads, then activates the first; true when the activation
    // succeeded.
    bool SetUseDevice_function();
    // Hands the 9-byte block to the library; its result.
    int ledCtrl_function(const unsigned char *colours);

    kv::PadLedLibrary &library() const { return m_library; }

private:
    kv::PadLedLibrary &m_library;
};

// The extended mouse pad's (device type 7); library null: the process-wide one.
class usb_drive_write_J7MousePad : public pad_library_writer {
public:
    explicit usb_drive_write_J7MousePad(kv::PadLedLibrary *library = nullptr)
        : pad_library_writer(library ? *library : kv::trsextLibrary())
    {
    }
};

// The large mouse pad's (device type 9); library null: the process-wide one.
class usb_drive_write_R540mousepad : public pad_library_writer {
public:
    explicit usb_drive_write_R540mousepad(kv::PadLedLibrary *library = nullptr)
        : pad_library_writer(library ? *library : kv::briskoExtLibrary())
    {
    }
};
