#pragma once
// What the colour sync forwarder needs of the older device library: make a
// device of its list the active one, and send LED colours to it. The program
// loads the library from its own folder when it is there; otherwise the
// "absent" form answers every call with failure.
#include <QString>

#include <memory>

namespace kv {

class VantyxLedLibrary {
public:
    virtual ~VantyxLedLibrary() = default;
    // False for the absent form.
    virtual bool available() const { return true; }
    // 1 on success, 0 when the index is out of range (or the library is absent).
    virtual int activatingDevice(int index) = 0;
    // Sends `length` colour bytes (red, green, blue per LED, LED 0 first) to
    // the active device; 0 when it has no LED control (or the library is absent).
    virtual int ledCtrl(const unsigned char *data, int length) = 0;
};

class AbsentVantyxLibrary final : public VantyxLedLibrary {
public:
    bool available() const override { return false; }
    int activatingDevice(int) override { return 0; }
    int ledCtrl(const unsigned char *, int) override { return 0; }
};

// The older device library's file in the program's own folder.
inline constexpr const char *kVantyxLibraryFile = "libIfVantyx.so";

// kVantyxLibraryFile from the program's own folder, looked up by absolute
// path; the absent form when it is not there or lacks the two functions.
std::unique_ptr<VantyxLedLibrary> loadVantyxLedLibrary();
// The same from an explicit file (tests, other layouts).
std::unique_ptr<VantyxLedLibrary> loadVantyxLedLibrary(const QString &file);

} // namespace kv
