#pragma once
// What the three-zone mouse pads need of their outside pad library: scan for
// pads, make one the active pad, and hand it the colour block. The libraries
// exist only for another platform: on Linux each pad gets the "absent" form,
// whose calls fail cleanly and which says so once in the log.
#include <atomic>

namespace kv {

class PadLedLibrary {
public:
    virtual ~PadLedLibrary() = default;
    // False for the absent form.
    virtual bool available() const { return true; }
    // How many pads were found (0: none).
    virtual int scaningConnectedDevices() = 0;
    // 1 when the pad at that index is now the active one, 0 otherwise.
    virtual int activatingDevice(int index) = 0;
    // Hands `length` colour bytes to the active pad; the library's result,
    // negative on failure.
    virtual int ledCtrl(const unsigned char *colours, int length) = 0;
};

class AbsentPadLibrary final : public PadLedLibrary {
public:
    // `library` and `pad` name them in the one log line.
    AbsentPadLibrary(const char *library, const char *pad) : m_library(library), m_pad(pad) {}

    bool available() const override { return false; }
    int scaningConnectedDevices() override;
    int activatingDevice(int index) override;
    int ledCtrl(const unsigned char *colours, int length) override;

    static constexpr int kNotAvailable = -1;

private:
    void logOnce();

    const char *m_library;
    const char *m_pad;
    std::atomic<bool> m_logged{false};
};

// The process-wide libraries of the extended pad and the large pad.
PadLedLibrary &trsextLibrary();
PadLedLibrary &briskoExtLibrary();

} // namespace kv
