/*
 * Implements the profile, feature and LED operations on top of the byte writes and commands of the
 * device object. Most LED calls first look up the device type, whose entry supplies the codes and
 * limits, and return 0 for an unknown type. Settings for a zone or a speed may be both written to
 * device memory and sent as a command, and the order of the two differs between functions.
 */
#include "devicelib/ifvantyx/vantyxcontrol.h"

#include "devicelib/ifvantyx/cickd.h"
#include "devicelib/ifvantyx/controlreport.h"
#include "devicelib/ifvantyx/vantyxtypes.h"

namespace ifvantyx {

namespace {

constexpr int kAllLeds = 255;
constexpr int kZoneCount = 3;
// One past the last zone index, so it cannot clash with a real zone.
constexpr int kAllZones = 3;
constexpr int kMethodOffsets[kZoneCount] = {19, 24, 26};
constexpr int kBrightnessOffsets[kZoneCount] = {13, 18, 20};

std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The profile byte when it reads, names one profile and that profile is current.
bool oneProfileDevice(CIcKD &io, int *profileByte = nullptr)
{
    int value = 0;
    if (!io.readByte(kProfileByteAddress, &value))
        return false;
    // The byte is handed out even when the checks below fail.
    if (profileByte != nullptr)
        *profileByte = value;
    const int count = (value >> 4) & 0x0F;
    const int current = value & 0x0F;
    // The high half holds the count and the low half the current profile: 0x10 passes, while 0x11
    // and 0x20 do not.
    return count == 1 && current < count;
}

int ledSetting(CIcKD &io, const int (&offsets)[kZoneCount], int zone, int value, int persist)
{
    if (zone < 0 || zone > kAllZones)
        return 0;
    if (!oneProfileDevice(io))
        return 0;
    const VantyxTypeInfo *type = findVantyxType(io.deviceType());
    // An unknown type is not refused here; its offsets count from address 0.
    const int base = type != nullptr ? type->ledSettingBase : 0;
    const int first = zone == kAllZones ? 0 : zone;
    const int last = zone == kAllZones ? kZoneCount - 1 : zone;
    for (int z = first; z <= last; ++z) {
        const int offset = offsets[z];
        if (persist) {
            // Memory is written before the command, and a failure ends the loop at once, so with
            // all zones the earlier ones keep the new value.
            if (!io.writeByte(base + offset, value))
                return 0;
            io.pause(10);
        }
        // The command carries the bare offset; the type's base is added for the memory address
        // alone.
        if (!io.command(kCommandLedSetting, 0x00, byte(offset), byte(value)))
            return 0;
        io.pause(10);
    }
    return 1;
}

} // namespace

int getCurrentProfile(CIcKD &io)
{
    int value = 0;
    if (!oneProfileDevice(io, &value))
        return -1;
    return value & 0x0F;
}

int setCurrentProfile(CIcKD &io, int profile, int persist)
{
    if (profile != 0)
        return 0;
    int old = 0;
    // The current-profile half is not checked, so a byte such as 0x13, which getCurrentProfile()
    // answers with -1, can still be set to 0x10 here.
    if (!io.readByte(kProfileByteAddress, &old) || ((old >> 4) & 0x0F) != 1)
        return 0;
    if (persist && !io.writeByte(kProfileByteAddress, (old & 0xF0) | profile))
        return 0;
    return io.command(kCommandSetProfile, byte(profile));
}

int activateNewFeatures(CIcKD &io)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Tries up to ten times with no pause between failures; the pause follows the one success.
        if (io.command(kCommandActivateFeatures)) {
            io.pause(100);
            return 1;
        }
    }
    return 0;
}

int rebootDevice(CIcKD &io)
{
    return io.command(kCommandReboot);
}

int ledEnterControlMode(CIcKD &io, int on)
{
    const VantyxTypeInfo *type = findVantyxType(io.deviceType());
    if (type == nullptr)
        return 0;
    return io.command(kCommandHostControl, type->hostControlCode, on != 0 ? 1 : 0);
}

int ledFrame(CIcKD &io, const std::uint8_t *data, int length)
{
    const VantyxTypeInfo *type = findVantyxType(io.deviceType());
    if (type == nullptr)
        return 0;
    std::vector<std::uint8_t> report = buildLedFrame(*type, data, length);
    if (report.empty())
        return 0;
    return io.sendLedFrame(std::move(report));
}

int ledTurnOn(CIcKD &io, int led, int red, int green, int blue)
{
    const VantyxTypeInfo *type = findVantyxType(io.deviceType());
    if (type == nullptr)
        return 0;
    if (led == kAllLeds) {
        // Black for all LEDs is sent with the flag 0 instead of 1.
        if (red == 0 && green == 0 && blue == 0)
            return io.command(kCommandHostControl, type->allLedsCode, 0, 0, 0, 0);
        return io.command(kCommandHostControl, type->allLedsCode, 1, byte(red), byte(green),
                          byte(blue));
    }
    // The highest LED number depends on the type, and 255 has already been handled as all LEDs.
    if (led < 0 || led > type->highestLed)
        return 0;
    return io.command(kCommandHostControl, type->singleLedCode, byte(led), byte(red),
                      byte(green), byte(blue));
}

int ledMethod(CIcKD &io, int zone, int method, int persist)
{
    if (method < 0 || method > 2)
        return 0;
    return ledSetting(io, kMethodOffsets, zone, method, persist);
}

int ledBrightness(CIcKD &io, int zone, int level, int persist)
{
    if (level < 0 || level > 10)
        return 0;
    // Multiplying before dividing keeps the precision: level 5 gives 1275 / 10 = 127 and level 10
    // gives 255.
    return ledSetting(io, kBrightnessOffsets, zone, level * 255 / 10, persist);
}

int ledSpeed(CIcKD &io, int speed)
{
    const VantyxTypeInfo *type = findVantyxType(io.deviceType());
    if (type == nullptr || !type->speedServed || speed < 1 || speed > 255)
        return 0;
    // The speed has to be in memory before the activate command is sent, so a failed write stops
    // here.
    if (!io.writeByte(kEffectSpeedAddress, speed))
        return 0;
    return io.command(kCommandActivateFeatures);
}

int ledRainbowSpeed(CIcKD &io, int speed)
{
    const VantyxTypeInfo *type = findVantyxType(io.deviceType());
    if (type == nullptr || !type->speedServed || speed < 1 || speed > 255)
        return 0;
    // The command goes out before the memory write, and the result returned is that of the write.
    io.command(kCommandLedSetting, 0x00, 0xAB, 0x02, byte(speed));
    return io.writeByte(kRainbowSpeedAddress, speed);
}

} // namespace ifvantyx
