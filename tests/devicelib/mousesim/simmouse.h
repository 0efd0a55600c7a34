// A simulated mouse on the fake HID backend: two interfaces (the pointer, and
// interface 1 whose third collection takes the 2110-byte feature reports and
// sends the event reports), the settings memory, the command set, and a boot
// mode in which it takes firmware blocks.
#pragma once

#include "devicelib/hidfake/fakehidbackend.h"

#include <array>
#include <map>
#include <mutex>
#include <vector>

namespace kvtest {

class SimMouse {
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr size_t kReport = 2110;
    static constexpr size_t kImage = 2106;

    SimMouse(kvhid::FakeHidBackend &backend, uint16_t pid, std::string prefix = "/sim/mouse", uint16_t release = 0x2801);
    ~SimMouse();

    std::string pointerNode() const { return m_prefix + "0"; }
    std::string vendorNode() const { return m_prefix + "1"; }

    // Settings memory and what the mouse answers.
    std::array<uint8_t, 0x4000> memory{};
    uint8_t firmwareVersion = 26;
    bool refuseStatus = false;      // status query answered without 0xB0
    int refuseProfileReads = 0;     // this many profile reads are refused
    bool refuseOnboardReads = false;
    bool acknowledgeBlocks = true;  // boot mode: status after a block

    // Fills profile p's memory with a plausible image (DPI byte, response byte set).
    void setProfile(int p, const Bytes &image);
    Bytes profile(int p) const;
    Bytes validImage(uint8_t marker) const;

    // What the mouse received.
    std::vector<Bytes> reports() const;                 // every feature report set, in order
    std::vector<Bytes> reportsWithId(uint8_t id) const;
    std::vector<Bytes> commands() const;                // report 0x0C, bytes 1..7
    std::map<int, Bytes> macros() const;                // macro slot -> block
    std::map<int, Bytes> firmwareBlocks() const;
    int bootCommands() const;
    void clearLog();

    // Boot mode: the same interfaces come back with release 0x7700.
    void enterBootMode();
    void leaveBootMode();
    void unplug();
    void plug();

    // Queues an event report on interface 1.
    void sendEvent(const Bytes &report);

private:
    void install(uint16_t release);
    int onSet(const uint8_t *data, size_t length, bool pointer);
    int onGet(uint8_t *data, size_t length);

    kvhid::FakeHidBackend &m_backend;
    uint16_t m_pid;
    std::string m_prefix;
    uint16_t m_release;
    bool m_bootMode = false;
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_reports;
    Bytes m_reply;
    int m_selected = 0;
    std::map<int, Bytes> m_macros;
    std::map<int, Bytes> m_blocks;
    int m_bootCommands = 0;
};

} // namespace kvtest
