#pragma once
// What the exports do with the selected device: profile byte, host control, LED
// frames and LED settings. Every function answers 1 on success and 0 on failure
// unless noted.

#include <cstdint>

namespace ifvantyx {

class CIcKD;

// Device memory of the family.
inline constexpr int kProfileByteAddress = 25;     // high nibble count, low nibble current
inline constexpr int kEffectSpeedAddress = 0x112;
inline constexpr int kRainbowSpeedAddress = 0x3AB;

// The current profile (0), or -1 when the byte does not read or is not a
// one-profile device.
int getCurrentProfile(CIcKD &io);
int setCurrentProfile(CIcKD &io, int profile, int persist);
int activateNewFeatures(CIcKD &io);
int rebootDevice(CIcKD &io);
int ledEnterControlMode(CIcKD &io, int on);
int ledFrame(CIcKD &io, const std::uint8_t *data, int length);
int ledTurnOn(CIcKD &io, int led, int red, int green, int blue);
int ledMethod(CIcKD &io, int zone, int method, int persist);
int ledBrightness(CIcKD &io, int zone, int level, int persist);
int ledSpeed(CIcKD &io, int speed);
int ledRainbowSpeed(CIcKD &io, int speed);

} // namespace ifvantyx
