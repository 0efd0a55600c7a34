#pragma once
// The three families of fan controllers (five fan ports each, up to 16
// controllers per family told apart by product id): their records, opening,
// every report and reply, and the music frames. Spoken to over the HID seam with
// 65-byte output reports (report id 0 and 64 data bytes).
#include "platform/hid_transport.h"
#include "transport/fans/fan_music.h"

#include <QLoggingCategory>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcFanReports)

namespace kv::fans {

enum class fan_family { wirra = 0, wirra108 = 1, vendrik = 2 };

constexpr int kFanFamilyCount = 3;
constexpr int kFanControllers = 16;
constexpr int kFanPorts = 5;
constexpr int kFanPortLeds = 36;      // three fans of 12 LEDs
constexpr int kFanPortEntries = 180;  // size of a port frame and template
constexpr int kLedsPerFan = 12;
constexpr uint16_t kFanVendorId = 0x264A;

// Replies come within a few milliseconds; a controller that does not answer
// costs at most this per report instead of stalling its caller.
constexpr int kFanFrameReplyTimeoutMs = 20;
constexpr int kFanSetupReplyTimeoutMs = 200;

// Everything that differs between the families.
struct FanFamilyInfo {
    fan_family family;
    const char *logName;        // as in "isConnect_<name>[i]"
    uint16_t productIdBase;     // controller i has product id base + i
    int ledsPerPort;
    bool multiReportFrame;      // 19-LED reports with a fans byte (else one 12-LED report)
    bool resetFrameOnOpen;      // port frames red, speed 1 before each opening
    bool initAtOpen;            // the init report is part of fan_open (else fan_init)
    bool readsInitReply;
    bool debounceZeroSpeed;     // a zero speed is stored only on the second zero in a row
    bool repeatFirstFanInMusic; // music LEDs 1..11 copied to the second and third fan
    bool integerMusicScale;     // T x L / 100 in integers (else T x (L / 100.0))
    int meterDivisor;           // meter and pair step: L / divisor
    int pairRing;               // LEDs of the grey ring of the pair frame
};

constexpr std::array<FanFamilyInfo, kFanFamilyCount> kFanFamilies = {{
    {fan_family::wirra, "wirra", 0x1FA5, 12, false, false, true, true, false, false, false, 0, 0},
    {fan_family::wirra108, "melko", 0x2135, 36, true, true, false, false, true, true, false, 8, 12},
    {fan_family::vendrik, "vendrik", 0x2199, 36, true, true, true, false, false, false, true, 2, 36},
}};

constexpr const FanFamilyInfo &familyInfo(fan_family family)
{
    return kFanFamilies[static_cast<int>(family)];
}

// The frame a caller hands over: LED n of a port is entry n (0..11 first fan).
struct FanFrame {
    std::array<int, kFanPortLeds> red{};
    std::array<int, kFanPortLeds> green{};
    std::array<int, kFanPortLeds> blue{};
};

struct fan_port_record {
    // `wirra`: the colour and brightness tables (entries 0..11 the LEDs, 12 spare).
    MusicTable table{};
    // `wirra108`, `vendrik`: the port's LED frame and the loaded music template.
    std::array<int, kFanPortEntries> red{};
    std::array<int, kFanPortEntries> green{};
    std::array<int, kFanPortEntries> blue{};
    std::array<int, kFanPortEntries> templateRed{};
    std::array<int, kFanPortEntries> templateGreen{};
    std::array<int, kFanPortEntries> templateBlue{};
    int speed = 1;
    int zeroCount = 0;
};

struct fan_controller_record {
    HidTransport::Handle handle = HidTransport::kNoHandle;
    bool connected = false;
    std::array<fan_port_record, kFanPorts> port{};
    std::array<int, 3> firmware{};
};

// A port code names one port of one controller: controller index x 10 + port.
constexpr int fan_port_code(int controller, int port)
{
    return controller * 10 + port;
}

// The tables of all three families and the operations on them. Not locked:
// the fan-controller thread serialises every call.
class FanControllers {
public:
    explicit FanControllers(HidTransport &hid);
    ~FanControllers();
    FanControllers(const FanControllers &) = delete;
    FanControllers &operator=(const FanControllers &) = delete;

    // Opens controller i (closing an earlier handle of it first); `wirra` and
    // `vendrik` also initialise it and read its firmware. `listed` false: an
    // enumeration just now did not show it, so no open is tried.
    bool fan_open(fan_family family, int i, bool listed = true);
    // `wirra108`: the init report, then the firmware query.
    void fan_init(int i);
    void fan_read_firmware(fan_family family, int i);
    // Sends LEDs 0..count-1 of the frame to one port (`wirra`: always 12 LEDs).
    void fan_send_frame(fan_family family, int i, int port, int count, const FanFrame &frame);
    // Takes a speed reply (data bytes, no report id) of `length` bytes.
    void fan_store_speed(fan_family family, int i, const unsigned char *reply, int length);
    void fan_load_music_template(fan_family family, const QVector<int> &portCodes);
    void fan_send_music(fan_family family, const QVector<int> &portCodes, int type, int level);

    bool isConnected(fan_family family, int i) const;
    const fan_controller_record &record(fan_family family, int i) const;

private:
    using Report = std::array<unsigned char, HidTransport::kReportSize>;

    fan_controller_record *find(fan_family family, int i);
    fan_port_record *findPort(fan_family family, int portCode, fan_controller_record **controller);
    static void resetPortFrames(fan_controller_record &rec);
    static Report command(unsigned char first, unsigned char second);
    // Write and read with the drop rule: an error means the controller is gone.
    int write(fan_family family, int i, fan_controller_record &rec, const Report &report);
    int read(fan_family family, int i, fan_controller_record &rec, Report &buffer, int length,
             int timeoutMs);
    void drop(fan_family family, int i, fan_controller_record &rec, const char *what);
    bool writeInit(fan_family family, int i, fan_controller_record &rec);
    void sendPortReports(fan_family family, int i, int port, int count);
    void sendWirraReport(fan_family family, int i, int port, const TwelveLedFrame &leds, bool readReply);
    void buildMultiFanMusic(const FanFamilyInfo &info, fan_port_record &port, int type, int level);

    HidTransport &m_hid;
    std::unique_ptr<std::array<std::array<fan_controller_record, kFanControllers>, kFanFamilyCount>> m_tables;
};

} // namespace kv::fans
