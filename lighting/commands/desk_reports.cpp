/*
 * Builds the byte reports of the desks. DeskReport keeps one buffer of the format's length and
 * repacks it in place for each frame, so the reference pack returns shows the newest colours after
 * the next call. The desk_height functions share one helper, which puts a short command in front
 * of a new zeroed report.
 */
#include "lighting/commands/desk_reports.h"

#include <algorithm>

namespace kv::commands {

DeskReport::DeskReport(const DeskReportFormat &format)
    : m_format(format), m_bytes(static_cast<size_t>(std::max(format.reportLength, 0)), 0)
{
}

const std::vector<unsigned char> &DeskReport::pack(const std::vector<int> &rgb)
{
    const int length = static_cast<int>(m_bytes.size());
    // A report shorter than its header takes only the part that fits; headerLength itself must
    // stay within the header array's 8 bytes.
    const int header = std::min(m_format.headerLength, length);
    std::copy_n(m_format.header.begin(), header, m_bytes.begin());
    const int slots = static_cast<int>(rgb.size() / 3);
    for (int led = 0; led < m_format.sentLeds; ++led) {
        const int at = m_format.firstColourByte + 3 * led;
        // Stops at the first LED whose three bytes do not all fit. In the 838-byte format LED 277
        // starts at 4 + 3 * 277 = 835 and ends on the last byte, 837.
        if (at + 2 >= length)
            break;
        const bool have = led < slots;
        m_bytes[at] = static_cast<unsigned char>(have ? rgb[3 * led + 1] : 0);
        m_bytes[at + 1] = static_cast<unsigned char>(have ? rgb[3 * led] : 0);
        m_bytes[at + 2] = static_cast<unsigned char>(have ? rgb[3 * led + 2] : 0);
    }
    return m_bytes;
}

namespace desk_height {

namespace {
QByteArray report(std::initializer_list<int> head)
{
    QByteArray out(kReportLength, '\0');
    int i = 0;
    for (int b : head)
        out[i++] = static_cast<char>(static_cast<unsigned char>(b));
    return out;
}
} // namespace

QByteArray moveDown() { return report({0x32, 0x56, 0x01, 0x01}); }
QByteArray moveUp() { return report({0x32, 0x56, 0x01, 0x02}); }
QByteArray goTo(int target) { return report({0x32, 0x56, 0x03, target}); }
QByteArray stop() { return report({0x32, 0x56, 0x04}); }
QByteArray limits(int upper, int lower) { return report({0x32, 0x56, 0x05, upper, lower}); }
QByteArray readBack() { return report({0x33, 0x56, 0x01}); }

} // namespace desk_height

} // namespace kv::commands
