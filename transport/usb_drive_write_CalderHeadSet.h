#pragma once
// The Calder headset's lighting back-end: LED colours reach the headset as
// I2C bursts through its headset library. A burst is a 64-byte block whose
// bytes 0..3 are the big-endian target address and 4..63 the data.
#include "transport/calder_headset_library.h"

#include <array>
#include <atomic>
#include <memory>

class usb_drive_write_CalderHeadSet {
public:
    static constexpr int kBlockSize = 64;
    static constexpr int kVendor = 0x264A;
    static constexpr int kProduct = 0x5008;

    // library null: the absent form.
    explicit usb_drive_write_CalderHeadSet(std::unique_ptr<kv::CalderHeadsetLibrary> library = nullptr);

    // Opens the headset through the library and reads and sets its signal
    // processor's start-up registers. Without the library: logs "not found dll"
    // and every later write does nothing.
    void init_CalderHeadSetDLL();
    // True once the library was found (whether or not the headset answered).
    bool loaded() const { return m_loaded.load(); }

    // One burst of `length` bytes: 4 address bytes and length - 4 data bytes.
    // 0 without a call when the library is missing or length < 4.
    int I2CBurstWrite(int length, const unsigned char *data);
    // One whole 64-byte block as one burst.
    int write_cmd(const unsigned char *block);

private:
    std::unique_ptr<kv::CalderHeadsetLibrary> m_library;
    std::atomic<bool> m_loaded{false};  // set once by the initialisation, read by every send
    std::array<unsigned char, kBlockSize> m_block{};
};
