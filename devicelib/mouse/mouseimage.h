// One on-board profile of the mouse as a 2106-byte image: its layout, the
// encoders the setters use and the decoders that fill the caller's arrays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kvmouse {

constexpr int kProfileCount = 6;
constexpr size_t kImageSize = 2106;
constexpr int kDpiLevels = 6;
constexpr int kImageLeds = 18;
using ProfileImage = std::array<uint8_t, kImageSize>;
using ButtonSlot = std::array<uint8_t, 5>;

namespace offset {
constexpr size_t kPollingRate = 0;
constexpr size_t kSensorFlags = 1;
constexpr size_t kAngleSnap = 2;
constexpr size_t kButtonResponse = 3;
constexpr size_t kCalibrationMode = 7;
constexpr size_t kDpiByte = 11;
constexpr size_t kDpiLevels = 12;          // + 4n: x, + 4n + 2: y (DPI / 50, little-endian)
constexpr size_t kLedBlocks = 60;          // + 103k
constexpr size_t kLedBlockSize = 103;
constexpr size_t kSharedLighting = 1961;   // types 7, 8 and 19
constexpr size_t kType10Speeds = 2012;     // + 2k
constexpr size_t kCalibrationFirst = 2050;
constexpr size_t kCalibrationSecond = 2051;
constexpr size_t kButtonSlots = 2055;      // + 5s
} // namespace offset

// Array sizes of the decoded profile.
constexpr int kDecodedButtons = 30;
constexpr int kDecodedPerformance = 18;
constexpr int kDecodedLighting = 64;
constexpr int kDecodedCalibration = 3;
constexpr int kZoneEffectRecord = 40;

uint8_t pollingRateCode(int index);
int pollingRateIndex(uint8_t code);          // -1 for a code outside the table
uint8_t buttonResponseCode(int milliseconds); // clamped to 8..32 first
int buttonResponseMs(uint8_t code);

// Button slot of a function; nothing for a function code outside the tables.
std::optional<ButtonSlot> encodeFunction(int function, int p1, int p2);
std::array<int, 3> decodeSlot(const uint8_t *slot);

// Image edits.
void setDpi(ProfileImage &image, int level, int x, int y);
int dpiLevelCount(const ProfileImage &image);
int dpiCurrentLevel(const ProfileImage &image);
void setDpiMaxLevel(ProfileImage &image, int count);
void setButtonSlot(ProfileImage &image, int slot, const ButtonSlot &bytes);
// Writes a zone effect record (40 ints) for zone 1..4.
void writeZoneLed(ProfileImage &image, const int *record, int zone);

// Decoders into the caller's arrays (each zeroed first).
void decodeButtons(const ProfileImage &image, int *out);
void decodePerformance(const ProfileImage &image, int *out);
void decodeLighting(const ProfileImage &image, int led, int *out);

} // namespace kvmouse
