/*
 * Reads and builds firmware packages, whose blobs and fixed-size trailer sit at the end of a
 * program file. The trailer describes the devices, groups and images and states the size of each
 * blob, but no blob offsets, so positions follow from the sizes and the order alone. Reading
 * starts at the end: the trailer is descrambled, its tag and values are checked, and only then are
 * the blobs located backwards from it. Building goes the other way and returns blobs and trailer
 * without the program. Each blob and the trailer are scrambled separately, and both directions
 * share the same offset tables and helpers, so a change to one side needs its counterpart.
 */
#include "updater/package/firmware_package.h"

#include "updater/package/program_end.h"
#include "updater/package/scramble.h"

#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Offsets of the trailer fields that differ between the two formats.
struct TrailerLayout
{
    int size;
    int tagOffset;
    int title, company, product, version;
    int deviceRecord;     // first device record
    int deviceRecordSize; // stride
    int keyBytes;         // key field length
    int groupRecord;      // first group record (full) or -1
    int imageEntries;     // image entries of the (only) group in the older format, or -1
    int groupChoice, defaultGroup;
};

constexpr TrailerLayout kFullLayout{11416, 11403, 9322, 9842, 10362, 10882, 0, 104, 80, 520, -1, 9320, 9321};
constexpr TrailerLayout kOlderLayout{2852, 2841, 38, 558, 1078, 1598, 0, 0, 16, -1, 2120, -1, -1};

// Field sizes are in bytes of UTF-16 text, so 520 bytes hold 260 code units including the closing
// zero.
constexpr int kTextField = 520;
constexpr int kGroupRecordSize = 1760;
// The fields of an entry end at byte 76: two sizes (8), the name (60), the layout id (2), major
// and minor (2) and the build (4). The last four bytes are neither read nor set.
constexpr int kImageEntrySize = 80;
constexpr int kImageNameField = 60;

const TrailerLayout &layoutOf(PackageFormat f)
{
    return f == PackageFormat::Full ? kFullLayout : kOlderLayout;
}

// Works at any alignment and on any host byte order. The caller must keep the whole value inside
// the array.
uint32_t u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData()) + at);
}

uint16_t u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(b.constData()) + at);
}

uint8_t u8(const QByteArray &b, int at)
{
    return uint8_t(b.at(at));
}

// Stops at the first zero unit or at the end of the field, so a field without a terminator still
// ends within its own bytes.
QString text(const QByteArray &b, int at, int fieldBytes)
{
    QString s;
    for (int i = 0; i + 1 < fieldBytes; i += 2) {
        const char16_t c = u16(b, at + i);
        if (c == 0)
            break;
        s.append(QChar(c));
    }
    return s;
}

void putU32(QByteArray &b, int at, uint32_t v)
{
    qToLittleEndian<quint32>(v, reinterpret_cast<uchar *>(b.data()) + at);
}

void putU16(QByteArray &b, int at, uint16_t v)
{
    qToLittleEndian<quint16>(v, reinterpret_cast<uchar *>(b.data()) + at);
}

// Cuts the text to leave room for a zero unit, for example 29 characters in the 60-byte name
// field. The terminator is not written, so the target must already be zero-filled, as BuildPackage
// makes it.
void putText(QByteArray &b, int at, int fieldBytes, const QString &s)
{
    const int maxChars = fieldBytes / 2 - 1;
    const int n = std::min<int>(s.size(), maxChars);
    for (int i = 0; i < n; ++i)
        putU16(b, at + 2 * i, s.at(i).unicode());
}

PackageImageEntry readEntry(const QByteArray &t, int at)
{
    PackageImageEntry e;
    e.imageSize = u32(t, at);
    e.infoSize = u32(t, at + 4);
    e.name = text(t, at + 8, kImageNameField);
    e.layoutId = u16(t, at + 68);
    e.major = u8(t, at + 70);
    e.minor = u8(t, at + 71);
    e.build = u32(t, at + 72);
    return e;
}

// The sizes come from the blobs actually being written, not from the sizes held in the entry, so
// the trailer agrees with the data in front of it.
void writeEntry(QByteArray &t, int at, const PackageImageEntry &e, uint32_t imageSize, uint32_t infoSize)
{
    putU32(t, at, imageSize);
    putU32(t, at + 4, infoSize);
    putText(t, at + 8, kImageNameField, e.name);
    putU16(t, at + 68, e.layoutId);
    t[at + 70] = char(e.major);
    t[at + 71] = char(e.minor);
    putU32(t, at + 72, e.build);
}

// The device record fields after the keys, at `at` (full: record + 80).
void readDeviceTail(const QByteArray &t, int at, PackageDeviceRecord &d)
{
    // Bytes 2 and 3 of this part are skipped here and left at zero by writeDeviceTail.
    d.targetScan = u8(t, at);
    d.targetIndex = u8(t, at + 1);
    d.bootVendorId = u32(t, at + 4);
    d.bootProductId = u32(t, at + 8);
    d.appVendorId = u32(t, at + 12);
    d.appProductId = u32(t, at + 16);
    d.blockLength = u8(t, at + 20);
}

void writeDeviceTail(QByteArray &t, int at, const PackageDeviceRecord &d)
{
    t[at] = char(d.targetScan);
    t[at + 1] = char(d.targetIndex);
    putU32(t, at + 4, d.bootVendorId);
    putU32(t, at + 8, d.bootProductId);
    putU32(t, at + 12, d.appVendorId);
    putU32(t, at + 16, d.appProductId);
    t[at + 20] = char(d.blockLength);
}

// Valid for the full format only. Group 1 starts at 520 + 1760 = 2280.
int groupRecordAt(int g)
{
    return kFullLayout.groupRecord + g * kGroupRecordSize;
}

int imageEntryAt(PackageFormat f, int g, int i)
{
    // The images follow the group's name and version text, 520 bytes each. Image 2 of group 1 is
    // therefore at 2280 + 1040 + 160 = 3480. The older format has a single group, so g plays no
    // part there.
    if (f == PackageFormat::Full)
        return groupRecordAt(g) + 1040 + i * kImageEntrySize;
    return kOlderLayout.imageEntries + i * kImageEntrySize;
}

// Expects a descrambled trailer of the full layout size, since the fields are read at fixed
// offsets without checking the length.
void parseTrailer(const QByteArray &t, PackageFormat f, FirmwarePackage &p)
{
    const TrailerLayout &l = layoutOf(f);
    p.format = f;
    p.title = text(t, l.title, kTextField);
    p.company = text(t, l.company, kTextField);
    p.product = text(t, l.product, kTextField);
    p.version = text(t, l.version, kTextField);
    if (f == PackageFormat::Full) {
        p.groupChoice = u8(t, l.groupChoice);
        p.defaultGroup = u8(t, l.defaultGroup);
        for (int g = 0; g < kPackageGroups; ++g) {
            PackageDeviceRecord &d = p.devices[g];
            const int at = g * l.deviceRecordSize;
            d.keyCount = 5;
            for (int k = 0; k < 5; ++k)
                d.keys[k] = t.mid(at + k * kHardwareKeySize, kHardwareKeySize);
            readDeviceTail(t, at + 80, d);
            PackageGroupRecord &gr = p.groups[g];
            gr.name = text(t, groupRecordAt(g), kTextField);
            gr.versionText = text(t, groupRecordAt(g) + 520, kTextField);
            // The same field is kept twice, as decoded text and as its leading raw bytes.
            gr.versionBytes = t.mid(groupRecordAt(g) + 520, kVersionBytes);
            for (int i = 0; i < kPackageImages; ++i)
                gr.images[i] = readEntry(t, imageEntryAt(f, g, i));
        }
    } else {
        p.groupChoice = 0;
        p.defaultGroup = 0;
        PackageDeviceRecord &d = p.devices[0];
        // Only the first key, device and group are filled in this format; the package's version
        // field also serves as the group's version.
        d.keyCount = 1;
        d.keys[0] = t.mid(0, kHardwareKeySize);
        readDeviceTail(t, 16, d);
        PackageGroupRecord &gr = p.groups[0];
        gr.versionText = p.version;
        gr.versionBytes = t.mid(l.version, kVersionBytes);
        for (int i = 0; i < kPackageImages; ++i)
            gr.images[i] = readEntry(t, imageEntryAt(f, 0, i));
    }
}

// The bytes of every blob the trailer states.
qint64 statedBlobBytes(const FirmwarePackage &p)
{
    // Summed in 64 bits because many 32-bit sizes could exceed 32 bits. The info size counts even
    // where the image size is 0, matching the backward walk in ReadPackage.
    qint64 total = 0;
    for (int g = 0; g < p.groupCount(); ++g)
        for (const PackageImageEntry &e : p.groups[g].images)
            total += qint64(e.imageSize) + qint64(e.infoSize);
    return total;
}

// Values the reader itself relies on; a package outside them is not used.
bool valuesSound(const FirmwarePackage &p, qint64 blobSpace)
{
    if (p.defaultGroup >= kPackageGroups)
        return false;
    for (int g = 0; g < p.groupCount(); ++g) {
        // The block length matters only for a device record in use; an unused one may hold any
        // value.
        const bool used = p.devices[g].inUse();
        if (used && (p.devices[g].blockLength < 1 || p.devices[g].blockLength > kMaxBlockLength))
            return false;
        for (int i = 0; i < kPackageImages; ++i) {
            const PackageImageEntry &e = p.groups[g].images[i];
            // Sizes are checked before anything is allocated for them.
            if (e.imageSize != 0 &&
                (e.infoSize < uint32_t(kMinInfoSize) || e.infoSize > kMaxInfoSize || e.imageSize > kMaxImageSize))
                return false;
        }
    }
    // Also turns down a file shorter than the trailer: blobSpace is then negative, and even a
    // total of 0 is larger.
    return statedBlobBytes(p) <= blobSpace;
}

} // namespace

// Clears every group whatever the format, because the object may still hold blobs from an earlier
// read of the other one. The descriptive fields stay as they are.
void FirmwarePackage::clearBlobs()
{
    for (int g = 0; g < kPackageGroups; ++g) {
        for (int i = 0; i < kPackageImages; ++i) {
            images[g][i].clear();
            infos[g][i].clear();
        }
    }
}

int packageTrailerSize(PackageFormat format)
{
    return layoutOf(format).size;
}

// Eight characters and two zero bytes make the ten bytes that are compared on reading and written
// on building.
QByteArray packageTag(PackageFormat format)
{
    QByteArray tag(format == PackageFormat::Full ? ".maaV106" : ".maaV102");
    tag.append(2, '\0');
    return tag;
}

PackageReadStatus ReadPackage(const QString &path, PackageFormat format, FirmwarePackage *out)
{
    // Old blobs go first, so a failed read cannot leave images of an earlier package behind. The
    // other fields of *out change only once the blobs have been walked.
    out->clearBlobs();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PackageReadStatus::CannotOpen;
    const TrailerLayout &l = layoutOf(format);
    const qint64 fileSize = file.size();
    // For a file shorter than the trailer the start is held at 0; the padding below then fills up
    // the rest, so later field reads stay inside the array.
    file.seek(std::max<qint64>(0, fileSize - l.size));
    QByteArray trailer = file.read(l.size);
    if (trailer.isEmpty())
        return PackageReadStatus::CannotRead;
    trailer.append(QByteArray(l.size - trailer.size(), '\0')); // a short read is compared as is
    descramble_package(reinterpret_cast<uint8_t *>(trailer.data()), size_t(trailer.size()));
    // The tag is readable only after descrambling. It also tells the formats apart, so a package
    // of the other format ends here as well.
    if (trailer.mid(l.tagOffset, 10) != packageTag(format))
        return PackageReadStatus::NoFirmwareInfo;

    FirmwarePackage parsed;
    parseTrailer(trailer, format, parsed);
    const qint64 blobSpace = fileSize - l.size;
    if (!valuesSound(parsed, blobSpace))
        return PackageReadStatus::NoFirmwareInfo;
    // The blobs lie between the program and the trailer: a package whose
    // middle was cut out (or that lost its blobs) leaves the program's own
    // bytes where the stated blobs should be.
    const qint64 programEnd = elfProgramEnd(file);
    // A negative program end skips this check. Otherwise the sum must match exactly: a program
    // ending at 1000000 with 200000 blob bytes needs a full-format file of 1211416 bytes.
    if (programEnd >= 0 && programEnd + statedBlobBytes(parsed) != blobSpace) {
        qWarning().nospace() << "firmware package: the blobs it states take " << statedBlobBytes(parsed)
                             << " bytes, but " << blobSpace - programEnd
                             << " lie between the program and the trailer - the file is damaged";
        return PackageReadStatus::Truncated;
    }

    // Walk backwards from the trailer: later groups and images lie nearer to it.
    qint64 position = blobSpace;
    // A short blob read does not stop the walk; the remaining blobs are still loaded and the
    // status tells the caller at the end.
    bool readError = false;
    for (int g = parsed.groupCount() - 1; g >= 0; --g) {
        for (int i = kPackageImages - 1; i >= 0; --i) {
            const PackageImageEntry &e = parsed.groups[g].images[i];
            // Info lies behind its image, so it comes first on the way back. With position 1000,
            // an info of 40 and an image of 100, the info starts at 960 and the image at 860,
            // where the preceding entry ends. The position moves even when the image size is 0, or
            // every earlier blob would be read from the wrong place.
            position -= e.infoSize;
            if (e.imageSize != 0) {
                file.seek(position);
                QByteArray info = file.read(e.infoSize);
                // Only a complete blob is descrambled; a short one is stored as read and sets the
                // error flag.
                if (info.size() == int(e.infoSize))
                    descramble_package(reinterpret_cast<uint8_t *>(info.data()), size_t(info.size()));
                else
                    readError = true;
                parsed.infos[g][i] = info;
            }
            position -= e.imageSize;
            if (e.imageSize != 0) {
                file.seek(position);
                QByteArray image = file.read(e.imageSize);
                if (image.size() == int(e.imageSize))
                    descramble_package(reinterpret_cast<uint8_t *>(image.data()), size_t(image.size()));
                else
                    readError = true;
                parsed.images[g][i] = image;
            }
        }
    }
    *out = parsed;
    // The package has been handed over in either case, so the caller must look at the status
    // before using the blobs.
    return readError ? PackageReadStatus::Truncated : PackageReadStatus::Ok;
}

QString packageStatusText(PackageReadStatus status)
{
    // Without a default label a compiler can warn when a new status is added but not handled here.
    // Ok and Truncated both give an empty string, so an empty text does not by itself mean
    // success.
    switch (status) {
    case PackageReadStatus::CannotOpen:
        return QStringLiteral("Can not open Program file!\n");
    case PackageReadStatus::CannotRead:
        return QStringLiteral("Fail to read Program file!");
    case PackageReadStatus::NoFirmwareInfo:
        return QStringLiteral("Fail to find firmware information!");
    case PackageReadStatus::Ok:
    case PackageReadStatus::Truncated:
        break;
    }
    return QString();
}

QByteArray BuildPackage(const FirmwarePackage &p)
{
    const TrailerLayout &l = layoutOf(p.format);
    QByteArray t(l.size, '\0');
    QByteArray blobs;
    putText(t, l.title, kTextField, p.title);
    putText(t, l.company, kTextField, p.company);
    putText(t, l.product, kTextField, p.product);
    // The older format has one version field for package and group, and the group's text is the
    // one written.
    putText(t, l.version, kTextField, p.format == PackageFormat::Full ? p.version : p.groups[0].versionText);
    if (p.format == PackageFormat::Full) {
        // The older layout has -1 for both offsets, so these writes must stay behind the format
        // check.
        t[l.groupChoice] = char(p.groupChoice);
        t[l.defaultGroup] = char(p.defaultGroup);
    }
    for (int g = 0; g < p.groupCount(); ++g) {
        const PackageDeviceRecord &d = p.devices[g];
        if (p.format == PackageFormat::Full) {
            const int at = g * l.deviceRecordSize;
            // Keys are padded or cut to the exact key size. A replacement of another length would
            // resize the trailer and shift every field after it.
            for (int k = 0; k < 5; ++k)
                t.replace(at + k * kHardwareKeySize, kHardwareKeySize,
                          d.keys[k].leftJustified(kHardwareKeySize, '\0', true));
            writeDeviceTail(t, at + 80, d);
            putText(t, groupRecordAt(g), kTextField, p.groups[g].name);
            putText(t, groupRecordAt(g) + 520, kTextField, p.groups[g].versionText);
        } else {
            t.replace(0, kHardwareKeySize, d.keys[0].leftJustified(kHardwareKeySize, '\0', true));
            writeDeviceTail(t, 16, d);
        }
        for (int i = 0; i < kPackageImages; ++i) {
            // Scrambling works in place, so it is done on copies and the caller's package keeps
            // its plain blobs.
            QByteArray image = p.images[g][i];
            QByteArray info = p.infos[g][i];
            writeEntry(t, imageEntryAt(p.format, g, i), p.groups[g].images[i], uint32_t(image.size()),
                       uint32_t(info.size()));
            scramble_package(reinterpret_cast<uint8_t *>(image.data()), size_t(image.size()));
            scramble_package(reinterpret_cast<uint8_t *>(info.data()), size_t(info.size()));
            // Image before info, groups and images ascending: ReadPackage relies on exactly this
            // order when it walks backwards.
            blobs += image;
            blobs += info;
        }
    }
    // The tag goes in before the trailer is scrambled as a whole, because the reader looks for it
    // after descrambling.
    t.replace(l.tagOffset, 10, packageTag(p.format));
    scramble_package(reinterpret_cast<uint8_t *>(t.data()), size_t(t.size()));
    return blobs + t;
}
