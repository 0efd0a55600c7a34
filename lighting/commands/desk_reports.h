#pragma once
// The desks' own report formats.
//
// LED report: a fixed header, then green, red and blue of each sent LED in LED
// order, from the first colour byte on; the rest of the report stays as it
// was (zero after creation). Height reports of the motorised desk: a command
// at the start of a fresh report of zeros.
#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace kv::commands {

struct DeskReportFormat {
    std::array<uint8_t, 8> header{};
    int headerLength = 0;
    int firstColourByte = 0;
    int sentLeds = 0;       // LEDs 0..sentLeds-1 go out
    int reportLength = 0;   // bytes of one report
};

// The premium LED desk: 32 52 04 24, 278 LEDs, 838 bytes.
constexpr DeskReportFormat kPremiumDeskReport{{0x32, 0x52, 0x04, 0x24}, 4, 4, 278, 838};
// The motorised desk: 32 52 01 00 1E, 30 LEDs, 600 bytes.
constexpr DeskReportFormat kCalderDeskReport{{0x32, 0x52, 0x01, 0x00, 0x1E}, 5, 5, 30, 600};

// One desk's LED report buffer; one packer belongs to one thread.
class DeskReport {
public:
    explicit DeskReport(const DeskReportFormat &format);

    // Writes the header and the colours of LEDs 0..sentLeds-1 (the low byte of
    // each value); `rgb` holds red, green, blue per slot, a slot it lacks
    // goes out black. Returns the whole report.
    const std::vector<unsigned char> &pack(const std::vector<int> &rgb);
    const std::vector<unsigned char> &bytes() const { return m_bytes; }
    const DeskReportFormat &format() const { return m_format; }

private:
    const DeskReportFormat m_format;
    std::vector<unsigned char> m_bytes;
};

// The motorised desk's height reports, each a fresh 600-byte report of zeros
// with its command at the start.
namespace desk_height {
constexpr int kReportLength = 600;
QByteArray moveDown();             // 32 56 01 01
QByteArray moveUp();               // 32 56 01 02
QByteArray goTo(int target);       // 32 56 03 target
QByteArray stop();                 // 32 56 04
QByteArray limits(int upper, int lower);  // 32 56 05 upper lower
QByteArray readBack();             // 33 56 01
} // namespace desk_height

} // namespace kv::commands
