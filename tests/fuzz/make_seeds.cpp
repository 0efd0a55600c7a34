// Writes the seed corpus of the fuzz targets into <folder>/<target>/: packages
// made by the packer's own encoder, the report descriptors of the test
// fixtures, and one sound report or file of each kind every parser reads.
#include "updater/package/firmware_package.h"
#include "updater/package/scramble.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Returns false if the file can't be opened or not every byte is written. An existing seed of the
// same name is replaced.
bool put(const QString &root, const char *target, const char *name, const QByteArray &bytes)
{
    QDir().mkpath(root + "/" + target);
    QFile f(root + "/" + target + "/" + name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Builds a package with one device record, one group and one image, and puts it into the layout
// the package harness expects: selector byte, file, trailer in plain form.
QByteArray plainPackage(PackageFormat format)
{
    FirmwarePackage p;
    p.format = format;
    p.title = "FlashMate";
    p.company = "Hoskar";
    p.product = "Keyboard";
    p.version = "V1.02";
    PackageDeviceRecord &d = p.devices[0];
    d.keys[0] = QByteArray("KEY-ONE-SIXTEEN!");
    d.appVendorId = 0x264A;
    d.appProductId = 0x1101;
    d.bootVendorId = 0x264A;
    d.bootProductId = 0x1102;
    d.blockLength = 60;
    p.groups[0].name = "Keyboards";
    p.groups[0].versionText = "V2.00";
    p.groups[0].images[0].name = "US";
    p.groups[0].images[0].layoutId = 1;
    p.groups[0].images[0].major = 2;
    p.images[0][0] = QByteArray(64, 'I');
    p.infos[0][0] = QByteArray(40, 'N');
    QByteArray package = BuildPackage(p);
    // The harness scrambles the trailer itself.
    const int trailer = packageTrailerSize(format);
    // The trailer is the last packageTrailerSize bytes. Descrambling it here and scrambling it in
    // the harness cancel out, so the reader gets the bytes BuildPackage made.
    descramble_package(reinterpret_cast<uint8_t *>(package.data()) + package.size() - trailer, size_t(trailer));
    // The first byte matches the harness's test of bit 0: 1 for Older, 0 for Full. The 16 filler
    // bytes stand where a program would precede its package.
    return QByteArray(1, format == PackageFormat::Older ? 1 : 0) + QByteArray(16, 'P') + package;
}

// Fills the rest with zeros: {0x01, 0x07} with length 64 gives 01 07 and 62 zeros. head must not
// be longer than length. Each value is cut to its low byte.
QByteArray report(std::initializer_list<int> head, int length)
{
    QByteArray r(length, '\0');
    int i = 0;
    for (int b : head)
        r[i++] = char(b);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // The && chain stops at the first failed write, and ok then stays false through the later
    // groups, which are skipped.
    bool ok = put(root, "package_reader", "full", plainPackage(PackageFormat::Full)) &&
              put(root, "package_reader", "older", plainPackage(PackageFormat::Older));

    // No report id; 0x40 fields of 8 bits make a 64-byte input and a 64-byte output report.
    const QByteArray vendor64 = QByteArray::fromHex("0600FF0901A10109021500" "26FF00750895408102090395409102C0");
    // Two top-level collections with report ids 1 and 2. The first has 8 + 56 one-bit input
    // fields, 8 bytes, and 5 + 3 output bits, 1 byte. The second has one 16-bit input field. Ids
    // come on top of these sizes.
    const QByteArray twoCollections = QByteArray::fromHex(
        "0501" "0906" "A101" "8501" "0507" "19E0" "29E7" "1500" "2501" "7501" "9508" "8102" "9538" "7501" "8101"
        "0508" "1901" "2905" "9505" "9102" "9503" "9101" "C0"
        "050C" "0901" "A101" "8502" "1500" "26FF03" "7510" "9501" "8100" "C0");
    QByteArray fourVendor;
    // The four collections differ only in their report id. Each has 0x3F = 63 data bytes per
    // direction, 64 with the id. 27 is the exact length of the descriptor, so no padding zeros
    // come between collections.
    for (int i = 1; i <= 4; ++i)
        fourVendor += report({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, i, 0x15, 0x00, 0x26, 0xFF, 0x00,
                              0x75, 0x08, 0x95, 0x3F, 0x09, 0x02, 0x81, 0x02, 0x09, 0x03, 0x91, 0x02, 0xC0},
                             27);
    // The count 96 3D 08 is stored low byte first: 0x083D = 2109 bytes, which with the id makes
    // the 2110-byte feature report.
    const QByteArray mouseFeature =
        report({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x0C, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
                0x96, 0x3D, 0x08, 0x09, 0x02, 0xB1, 0x02, 0xC0},
               24);
    ok = ok && put(root, "report_descriptors", "vendor64", vendor64) &&
         put(root, "report_descriptors", "keyboard-and-consumer", twoCollections) &&
         put(root, "report_descriptors", "four-vendor-collections", fourVendor) &&
         put(root, "report_descriptors", "feature-2110", mouseFeature);

    // The second file breaks off inside a section header. The third holds a zero byte, so it needs
    // an explicit length; read as a C string it would end there.
    ok = ok && put(root, "ini_reader", "sound", "[General]\nkey=1\n[LIGHT]\nmode=2\ncolour=255, 0, 0\n") &&
         put(root, "ini_reader", "cut-off", "[PROFILE]\nname=Game\n[LIG") &&
         put(root, "ini_reader", "binary", QByteArray("[a]\nb=\x01\x02\xff\x00zz\n", 14));

    // Byte 0 picks the reader: 0-3 the keyboards, 4 the desk, 5 the pad.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } reports[] = {
        {"key", QByteArray(1, 0) + report({0x43, 0x01, 0x05, 0xC0, 0x1E, 0x01}, 64)},
        {"fn", QByteArray(1, 1) + report({0x40, 0x61, 0x01}, 64)},
        {"version", QByteArray(1, 2) + report({0x12, 0x22, 0, 0, 0, 0, 0, 0x01, 0x05}, 64)},
        {"function-set", QByteArray(1, 3) + report({0x52, 0x10, 0x02}, 64)},
        {"desk-height", QByteArray(1, 4) + report({0x33, 0x56, 0x01, 0x00, 0x48, 0x01, 0x7F, 0x20}, 600)},
        {"desk-hello", QByteArray(1, 4) + report({0xFE, 0x33, 0xFC}, 600)},
        {"pad-key", QByteArray(1, 5) + report({0x01, 0x07}, 64)},
    };
    for (const auto &r : reports)
        ok = ok && put(root, "usb_in_reports", r.name, r.bytes);

    // Replies after the report id: accepted (B0), firmware version 26.
    QByteArray replies;
    // Each reply is 2109 bytes because the harness leaves the id byte out of the input. Seven of
    // them serve seven full-size reads, and the eighth fails.
    for (int i = 0; i < 7; ++i)
        replies += report({0xB0, 0x00, 0x00, 26}, 2109);
    ok = ok && put(root, "mouse_reports", "tarsis", QByteArray(1, 0) + replies) &&
         put(root, "mouse_reports", "moravel", QByteArray(1, 1) + replies);

    // B0 C0 lo hi data: a data reply for address 25, then acknowledgements.
    QByteArray control = report({0xB0, 0xC0, 25, 0, 0x21, 0, 0, 0}, 8);
    // Address bytes 0x12, 0x01 mean 0x0112, followed by the four data bytes 1 to 4. Each reply is
    // 8 bytes, what a 9-byte read takes after its id.
    control += report({0xB0, 0xC0, 0x12, 0x01, 1, 2, 3, 4}, 8);
    control += report({0xB0, 0xC1, 25, 0, 0, 0, 0, 0}, 8);
    ok = ok && put(root, "vantyx_replies", "keyboard", QByteArray(1, 1) + control) &&
         put(root, "vantyx_replies", "mouse", QByteArray(1, 0) + control);
    // Exit status is 1 for a failed write and 2 for wrong arguments.
    if (!ok)
        std::fprintf(stderr, "fuzz_make_seeds: cannot write below %s\n", argv[1]);
    return ok ? 0 : 1;
}
