// The firmware package carried at the end of the updater's own file: image and
// information blobs followed by one trailer record, each stored scrambled.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

enum class PackageFormat
{
    Full,  // five groups, trailer tag ".maaV106"
    Older, // one group, trailer tag ".maaV102"
};

constexpr int kPackageGroups = 5;
constexpr int kPackageImages = 9;
constexpr int kHardwareKeySize = 16;
constexpr int kVersionBytes = 26; // of the version text written to the device
constexpr int kMinInfoSize = 30;
constexpr int kMaxBlockLength = 60;
// The most a device can take. An image goes into the application area of a
// microcontroller's flash, which in this family is well under 1 MiB; 16 MiB
// leaves ample room. The information blob is read back in 60-byte blocks whose
// number rides in the sub-command byte (0x20 + k), so at most 224 blocks.
constexpr uint32_t kMaxImageSize = 16u * 1024 * 1024;
constexpr uint32_t kMaxInfoSize = (0x100 - 0x20) * 60;

struct PackageDeviceRecord
{
    QByteArray keys[5]; // 16 bytes each
    int keyCount = 5;   // the older build has one key
    uint8_t targetScan = 0;
    uint8_t targetIndex = 0;
    uint32_t bootVendorId = 0;
    uint32_t bootProductId = 0;
    uint32_t appVendorId = 0; // 0 = group not in use
    uint32_t appProductId = 0;
    uint8_t blockLength = 0;

    bool inUse() const { return appVendorId != 0; }
    bool bootIdsDiffer() const { return bootVendorId != appVendorId || bootProductId != appProductId; }
};

struct PackageImageEntry
{
    uint32_t imageSize = 0;
    uint32_t infoSize = 0;
    QString name;
    uint16_t layoutId = 0;
    uint8_t major = 0;
    uint8_t minor = 0;
    uint32_t build = 0;
};

struct PackageGroupRecord
{
    QString name;
    QString versionText;
    QByteArray versionBytes; // first 26 bytes of the version field as stored
    PackageImageEntry images[kPackageImages];
};

struct FirmwarePackage
{
    PackageFormat format = PackageFormat::Full;
    PackageDeviceRecord devices[kPackageGroups];
    PackageGroupRecord groups[kPackageGroups];
    uint8_t groupChoice = 0;  // 1 = the user picks the group
    uint8_t defaultGroup = 0; // changed at run time by the user's pick
    QString title;
    QString company;
    QString product;
    QString version;
    QByteArray images[kPackageGroups][kPackageImages];
    QByteArray infos[kPackageGroups][kPackageImages];

    int groupCount() const { return format == PackageFormat::Full ? kPackageGroups : 1; }
    void clearBlobs();
};

enum class PackageReadStatus
{
    Ok,
    CannotOpen,     // "Can not open Program file!\n"
    CannotRead,     // "Fail to read Program file!"
    NoFirmwareInfo, // "Fail to find firmware information!" (wrong tag or bad values)
    Truncated,      // a blob lies partly outside the file: no message
};

int packageTrailerSize(PackageFormat format);
QByteArray packageTag(PackageFormat format);

// Reads the package at the end of `path` into `out` (blobs descrambled).
PackageReadStatus ReadPackage(const QString &path, PackageFormat format, FirmwarePackage *out);
// The message a status is reported with (empty for Ok and Truncated).
QString packageStatusText(PackageReadStatus status);

// The packer's side: blobs and trailer, scrambled, ready to be appended to a
// program file. Image and info sizes are taken from the blobs.
QByteArray BuildPackage(const FirmwarePackage &package);
