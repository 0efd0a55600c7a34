// The older device library's control replies: every feature report read on
// the control path answers the next 8 bytes of the input after the report id,
// and a read past the end fails. Byte 0 picks the report id (mouse-class or
// keyboard-class interface).
#include "devicelib/ifvantyx/cickd.h"
#include "devicelib/ifvantyx/controlreport.h"
#include "devicelib/ifvantyx/vantyxcontrol.h"
#include "devicelib/ifvantyx/vantyxhidport.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Reads are served from the fuzzer's buffer, which is not copied and must outlive the port.
// m_cursor starts at 1 because byte 0 has already picked the report id.
class FuzzPort : public ifvantyx::VantyxHidPort
{
public:
    FuzzPort(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    // Writes succeed unseen, so the input steers the library through the read replies alone.
    ifvantyx::HidStatus setFeature(const std::wstring &, const std::uint8_t *, std::size_t) override
    {
        return ifvantyx::HidStatus::Ok;
    }
    ifvantyx::HidStatus getFeature(const std::wstring &, std::uint8_t *data, std::size_t length) override
    {
        if (m_cursor >= m_size || length < 1)
            return ifvantyx::HidStatus::CallFailed;
        // A 9-byte buffer takes 8 input bytes. If only 3 are left, those 3 are copied and the rest
        // of the buffer keeps what the caller had in it; the cursor still moves by 8, so the next
        // read fails.
        const size_t n = std::min(length - 1, m_size - m_cursor);
        std::memcpy(data + 1, m_data + m_cursor, n);
        m_cursor += length - 1;
        return ifvantyx::HidStatus::Ok;
    }
    // The path arguments are ignored above, so this interface and the control path draw on the
    // same stream of replies.
    std::vector<ifvantyx::VantyxHidInterface> hidInterfaces() override
    {
        ifvantyx::VantyxHidInterface led;
        led.path = L"/dev/hidraw-fuzz-led";
        led.vendorId = 0x264A;
        led.productId = 0x1001;
        led.usagePage = 0x08;
        led.usage = 0x4B;
        return {led};
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_cursor = 1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    auto port = std::make_shared<FuzzPort>(data, size);
    ifvantyx::CIcKD io(port, [](int) {});
    // An odd first byte picks the keyboard report id, an even one the mouse id.
    io.reset((data[0] & 1) ? ifvantyx::CIcKD::kKeyboardReportId : ifvantyx::CIcKD::kMouseReportId);
    io.setControlPath(L"/dev/hidraw-fuzz-control");
    int value = 0;
    // The calls share one cursor, so their order decides which reply each one sees. Results are
    // ignored, and a failed read does not end the run.
    io.readByte(ifvantyx::kProfileByteAddress, &value);
    // Zeroed because word is written back below even if the read fails.
    std::uint8_t word[4] = {};
    io.readDoubleWord(ifvantyx::kEffectSpeedAddress, word);
    io.writeByte(ifvantyx::kProfileByteAddress, 0x21);
    io.writeDoubleWord(ifvantyx::kRainbowSpeedAddress, word);
    io.command(ifvantyx::kCommandInfoReports, 1);
    ifvantyx::getCurrentProfile(io);
    ifvantyx::setCurrentProfile(io, 0, 1);
    ifvantyx::ledMethod(io, 0, 2, 1);
    ifvantyx::ledBrightness(io, 0, 3, 1);
    ifvantyx::ledSpeed(io, 2);
    ifvantyx::ledRainbowSpeed(io, 4);
    return 0;
}
