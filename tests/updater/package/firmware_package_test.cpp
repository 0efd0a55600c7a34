// The package appended to the program file: transform, trailer layout of both
// builds, the backwards walk and the checks of its values.
#include "updater/package/firmware_package.h"
#include "updater/package/scramble.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Gives repeatable bytes in which a shifted or swapped blob shows up. With seed 1 they run 13, 20,
// 27 and so on. Because 7 is odd, the sequence repeats only after 256 bytes, and the seed moves
// its starting point. A length of 0 gives an empty array.
QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + seed * 13) & 0xFF);
    return b;
}

// Fills two groups that are not neighbours, 2 and 4, with one image each in different slots (0 and
// 5). The gaps make the reader step over empty groups and entries. The tests count on the blob
// sizes 1000, 61, 333 and 30, so changing one here also changes their expected totals.
FirmwarePackage samplePackage()
{
    FirmwarePackage p;
    p.format = PackageFormat::Full;
    p.title = "FlashMate";
    p.company = "Hoskar";
    p.product = "Keyboard";
    p.version = "V1.02";
    p.groupChoice = 1;
    p.defaultGroup = 2;
    for (int g : {2, 4}) {
        PackageDeviceRecord &d = p.devices[g];
        // The key differs by group, 'C' sixteen times for group 2 and 'E' for group 4, so a record
        // read from the wrong place is noticed.
        d.keys[0] = QByteArray(16, char('A' + g));
        d.appVendorId = 0x264A;
        d.appProductId = 0x1100 + g;
        d.bootVendorId = 0x264A;
        d.bootProductId = 0x1200 + g;
        d.blockLength = 60;
        d.targetScan = 1;
        d.targetIndex = 3;
        p.groups[g].name = QString("Group %1").arg(g);
        p.groups[g].versionText = "V2.03";
    }
    p.groups[2].images[0].name = "US";
    p.groups[2].images[0].layoutId = 1;
    p.groups[2].images[0].major = 2;
    p.groups[2].images[0].minor = 3;
    p.groups[2].images[0].build = 77;
    p.images[2][0] = pattern(1000, 1);
    p.infos[2][0] = pattern(61, 2);
    p.groups[4].images[5].name = "DE";
    p.groups[4].images[5].layoutId = 6;
    p.images[4][5] = pattern(333, 3);
    p.infos[4][5] = pattern(30, 4);
    return p;
}

class Package : public ::testing::Test
{
protected:
    // Writes program bytes followed by the package, since the reader starts at the end of the
    // file. The default 5000 'P' bytes are not an executable, and a package behind them is
    // accepted without filling the space before it exactly. The file is closed when f goes out of
    // scope, so the returned path can be read at once.
    QString write(const QByteArray &package, const QByteArray &program = QByteArray(5000, 'P'))
    {
        const QString path = dir.filePath(QString("FlashMate%1").arg(++count));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(program + package);
        return path;
    }
    QTemporaryDir dir;
    // Gives each written file its own name within a test. The sparse-file test draws on the same
    // counter.
    int count = 0;
};

TEST(Scramble, RoundTripsEveryLengthAndOneByteOnlyChangesItsHalves)
{
    // The lengths lie on and around 8 and 16, where block-wise handling would change over to its
    // remainder, and end with the size of the full trailer. Length 0 must be accepted and change
    // nothing, which is why only longer inputs are expected to differ once scrambled.
    for (int n : {0, 1, 7, 8, 15, 16, 17, 100, 11416}) {
        QByteArray b = pattern(n, n);
        const QByteArray original = b;
        scramble_package(reinterpret_cast<uint8_t *>(b.data()), size_t(b.size()));
        if (n > 0) {
            EXPECT_NE(b, original) << n;
        }
        descramble_package(reinterpret_cast<uint8_t *>(b.data()), size_t(b.size()));
        EXPECT_EQ(b, original) << n;
    }
    // Pins the direction of the transform, which a round trip alone cannot show. Of 0x3A, the low
    // half A has the constant subtracted, modulo 16, and moves to the top, while the high half 3
    // moves down unchanged.
    uint8_t one = 0x3A;
    descramble_package(&one, 1);
    EXPECT_EQ(one, uint8_t((((0xA - kScramble.nibble) & 0xF) << 4) | 0x3));
}

// Each field is compared with the literal from the sample, and the blobs with the input package,
// so a value that is lost on writing is noticed as well as one misread.
TEST_F(Package, ReadsWhatThePackerWrote)
{
    const FirmwarePackage in = samplePackage();
    FirmwarePackage out;
    ASSERT_EQ(ReadPackage(write(BuildPackage(in)), PackageFormat::Full, &out), PackageReadStatus::Ok);
    EXPECT_EQ(out.title, "FlashMate");
    EXPECT_EQ(out.company, "Hoskar");
    EXPECT_EQ(out.product, "Keyboard");
    EXPECT_EQ(out.version, "V1.02");
    EXPECT_EQ(out.groupChoice, 1);
    EXPECT_EQ(out.defaultGroup, 2);
    EXPECT_EQ(out.devices[2].keys[0], QByteArray(16, 'C'));
    EXPECT_EQ(out.devices[2].appProductId, 0x1102u);
    EXPECT_EQ(out.devices[2].bootProductId, 0x1202u);
    EXPECT_EQ(out.devices[2].blockLength, 60);
    EXPECT_EQ(out.devices[2].targetScan, 1);
    EXPECT_EQ(out.devices[2].targetIndex, 3);
    // Record 0 was left at its defaults and must come back as unused, not as a device whose ids
    // are zero.
    EXPECT_FALSE(out.devices[0].inUse());
    EXPECT_EQ(out.groups[2].name, "Group 2");
    EXPECT_EQ(out.groups[2].versionText, "V2.03");
    // The text is also kept as the raw bytes of its fixed 26-byte field, two bytes per character
    // with the low byte first. The expected literal spells its zeros with three octal digits,
    // because an escape takes at most three and the '2' after it must stay a character.
    EXPECT_EQ(out.groups[2].versionBytes.size(), 26);
    EXPECT_EQ(out.groups[2].versionBytes.left(4), QByteArray("V\0002\000", 4));
    const PackageImageEntry &e = out.groups[2].images[0];
    EXPECT_EQ(e.name, "US");
    EXPECT_EQ(e.layoutId, 1);
    EXPECT_EQ(e.major, 2);
    EXPECT_EQ(e.minor, 3);
    EXPECT_EQ(e.build, 77u);
    EXPECT_EQ(out.images[2][0], in.images[2][0]);
    EXPECT_EQ(out.infos[2][0], in.infos[2][0]);
    EXPECT_EQ(out.images[4][5], in.images[4][5]);
    EXPECT_EQ(out.infos[4][5], in.infos[4][5]);
    EXPECT_TRUE(out.images[0][0].isEmpty());
}

// Checks the packer against fixed offsets without using the reader. Were both to move a field in
// the same way, the round trip would still pass, but packages from elsewhere could no longer be
// read.
TEST_F(Package, TrailerFieldsSitAtTheirOffsets)
{
    QByteArray pkg = BuildPackage(samplePackage());
    // The trailer is the last 11416 bytes and is scrambled on its own, so it has to be cut off
    // before it is turned back. Descrambling the whole package would give different bytes.
    QByteArray t = pkg.right(11416);
    descramble_package(reinterpret_cast<uint8_t *>(t.data()), size_t(t.size()));
    EXPECT_EQ(t.mid(11403, 10), QByteArray(".maaV106\0\0", 10));
    EXPECT_EQ(uint8_t(t[9320]), 1);
    EXPECT_EQ(uint8_t(t[9321]), 2);
    const auto *u = reinterpret_cast<const uchar *>(t.constData());
    // Device records are 104 bytes each, so group 2 starts at 208. Its application vendor id is at
    // 300, the product id at 308 - 4 = 304, and the block length takes the single byte at 308.
    EXPECT_EQ(qFromLittleEndian<quint32>(u + 2 * 104 + 92), 0x264Au);
    EXPECT_EQ(qFromLittleEndian<quint32>(u + 2 * 104 + 96), 0x1102u);
    EXPECT_EQ(uint8_t(t[2 * 104 + 100]), 60);
    // The five device records take 5 × 104 = 520 bytes, then each group takes 1760, with its image
    // entries starting 1040 bytes in. For group 2 and image 0 this gives 520 + 3520 + 1040 = 5080.
    // An entry begins with the image size, followed by the info size, and has its layout id at
    // +68.
    const int entry = 520 + 2 * 1760 + 1040;
    EXPECT_EQ(qFromLittleEndian<quint32>(u + entry), 1000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(u + entry + 4), 61u);
    EXPECT_EQ(qFromLittleEndian<quint16>(u + entry + 68), 1u);
    // Nothing is padded or aligned: the four blobs add up to 1424 bytes and the trailer follows
    // directly, 12840 in all.
    EXPECT_EQ(pkg.size(), 1000 + 61 + 333 + 30 + 11416);
}

TEST_F(Package, EntryWithoutImageMovesTheWalkByItsInfoSize)
{
    FirmwarePackage in = samplePackage();
    // Group 4 image 6 has no image but an info blob: it is skipped, yet the
    // blobs before it are found that many bytes further back.
    in.infos[4][6] = pattern(45, 9);
    FirmwarePackage out;
    ASSERT_EQ(ReadPackage(write(BuildPackage(in)), PackageFormat::Full, &out), PackageReadStatus::Ok);
    // The 45 bytes are stepped over but not handed out. If the walk ignored them, the two checks
    // below would find their images 45 bytes off.
    EXPECT_TRUE(out.infos[4][6].isEmpty());
    EXPECT_EQ(out.images[4][5], in.images[4][5]);
    EXPECT_EQ(out.images[2][0], in.images[2][0]);
}

TEST_F(Package, FailuresAndTheirMessages)
{
    FirmwarePackage out;
    EXPECT_EQ(ReadPackage(dir.filePath("missing"), PackageFormat::Full, &out), PackageReadStatus::CannotOpen);
    EXPECT_EQ(packageStatusText(PackageReadStatus::CannotOpen), "Can not open Program file!\n");
    // Both parts are empty, so the file exists and opens but has no bytes to hold a trailer. That
    // is reported as a failed read, not as a missing package.
    EXPECT_EQ(ReadPackage(write(QByteArray(), QByteArray()), PackageFormat::Full, &out),
              PackageReadStatus::CannotRead);
    EXPECT_EQ(packageStatusText(PackageReadStatus::CannotRead), "Fail to read Program file!");
    // A plain build carries no package.
    EXPECT_EQ(ReadPackage(write(QByteArray(20000, 'x')), PackageFormat::Full, &out),
              PackageReadStatus::NoFirmwareInfo);
    EXPECT_EQ(packageStatusText(PackageReadStatus::NoFirmwareInfo), "Fail to find firmware information!");
    // The other build's tag is not accepted.
    EXPECT_EQ(ReadPackage(write(BuildPackage(samplePackage())), PackageFormat::Older, &out),
              PackageReadStatus::NoFirmwareInfo);
}

// Each case sits just outside a limit. Groups run from 0 to 4, a block length from 1 to 60, and an
// info blob needs at least 30 bytes, the size that group 4 of the sample has and passes with.
TEST_F(Package, ValuesOutsideTheirRangesAreRejected)
{
    struct Case
    {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing; each changes the
        // package it is given.
        void (*spoil)(FirmwarePackage &);
    } cases[] = {
        {"default group 5", [](FirmwarePackage &p) { p.defaultGroup = 5; }},
        {"block length 0", [](FirmwarePackage &p) { p.devices[2].blockLength = 0; }},
        {"block length 61", [](FirmwarePackage &p) { p.devices[4].blockLength = 61; }},
        {"info of 29 bytes", [](FirmwarePackage &p) { p.infos[2][0] = pattern(29, 0); }},
    };
    for (const Case &c : cases) {
        // Starts from a new sound package every time, so a refusal can only come from the one
        // value spoilt in this case.
        FirmwarePackage p = samplePackage();
        c.spoil(p);
        FirmwarePackage out;
        EXPECT_EQ(ReadPackage(write(BuildPackage(p)), PackageFormat::Full, &out), PackageReadStatus::NoFirmwareInfo)
            << c.what;
    }
    // An unused group's values do not matter.
    FirmwarePackage p = samplePackage();
    // Group 1 has no device ids in the sample. A block length of 200 would be refused in group 2
    // or 4 but is ignored here.
    p.devices[1].blockLength = 200;
    FirmwarePackage out;
    EXPECT_EQ(ReadPackage(write(BuildPackage(p)), PackageFormat::Full, &out), PackageReadStatus::Ok);
}

TEST_F(Package, BlobSizesBeyondTheFileAreRejected)
{
    const QByteArray pkg = BuildPackage(samplePackage());
    FirmwarePackage out;
    // Blob sizes larger than everything before the trailer.
    EXPECT_EQ(ReadPackage(write(pkg.right(11416 + 100), QByteArray()), PackageFormat::Full, &out),
              PackageReadStatus::NoFirmwareInfo);
}

// A stated size beyond what a device can hold is refused before anything is
// read or allocated, even when the file is large enough (here a sparse one).
TEST_F(Package, BlobSizesBeyondWhatADeviceHoldsAreRejected)
{
    struct Case
    {
        const char *what;
        // Sizes as the trailer stores them, 32 bits each. The 1.5 GB case is 1610612736, which is
        // still positive as a signed 32-bit number, so a check for negative sizes alone would let
        // it through.
        uint32_t image, info;
        PackageReadStatus status;
    } cases[] = {
        {"image at the cap", kMaxImageSize, 40, PackageReadStatus::Ok},
        {"image one byte over", kMaxImageSize + 1, 40, PackageReadStatus::NoFirmwareInfo},
        {"image of 1.5 GB", 1536u * 1024 * 1024, 40, PackageReadStatus::NoFirmwareInfo},
        {"info at the cap", 100, kMaxInfoSize, PackageReadStatus::Ok},
        {"info one byte over", 100, kMaxInfoSize + 1, PackageReadStatus::NoFirmwareInfo},
    };
    for (const Case &c : cases) {
        FirmwarePackage p = samplePackage();
        p.images[2][0] = QByteArray(100, 'i');
        p.infos[2][0] = QByteArray(40, 'n');
        // Only the trailer is taken from this package. Its small blobs are there to give the entry
        // valid contents, and the sizes are replaced below, so no huge blob has to be built.
        QByteArray trailer = BuildPackage(p).right(packageTrailerSize(PackageFormat::Full));
        descramble_package(reinterpret_cast<uint8_t *>(trailer.data()), size_t(trailer.size()));
        const int entry = 520 + 2 * 1760 + 1040; // group 2, image 0
        // The sizes can be changed only while the trailer is descrambled, and it must be scrambled
        // again before it is written or its tag would not be found.
        qToLittleEndian<quint32>(c.image, reinterpret_cast<uchar *>(trailer.data()) + entry);
        qToLittleEndian<quint32>(c.info, reinterpret_cast<uchar *>(trailer.data()) + entry + 4);
        scramble_package(reinterpret_cast<uint8_t *>(trailer.data()), size_t(trailer.size()));
        const QString path = dir.filePath(QString("sparse%1").arg(++count));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Room for every blob that is stated, so only the cap can refuse it.
        ASSERT_TRUE(f.resize(qint64(c.image) + c.info + 1000 + 30));
        // Resizing does not move the write position. Without the seek the trailer would land at
        // the start of the file instead of at its end.
        ASSERT_TRUE(f.seek(f.size()));
        f.write(trailer);
        f.close();
        FirmwarePackage out;
        EXPECT_EQ(ReadPackage(path, PackageFormat::Full, &out), c.status) << c.what;
        if (c.status == PackageReadStatus::Ok) {
            EXPECT_EQ(uint32_t(out.images[2][0].size()), c.image) << c.what;
        }
        // Removed within the loop so that the large files do not pile up until the fixture ends.
        QFile::remove(path);
    }
}

TEST_F(Package, OlderFormatHasOneGroupAndItsOwnTag)
{
    FirmwarePackage p;
    p.format = PackageFormat::Older;
    p.title = "Old";
    p.company = "Hoskar";
    p.product = "Board";
    p.groups[0].versionText = "V1.00";
    p.devices[0].keys[0] = QByteArray("0123456789ABCDEF");
    p.devices[0].appVendorId = 0x264A;
    p.devices[0].appProductId = 0x2001;
    p.devices[0].bootVendorId = 0x264A;
    p.devices[0].bootProductId = 0x2002;
    p.devices[0].blockLength = 32;
    p.groups[0].images[1].name = "UK";
    p.groups[0].images[1].layoutId = 2;
    p.images[0][1] = pattern(500, 5);
    p.infos[0][1] = pattern(40, 6);
    const QByteArray pkg = BuildPackage(p);
    // The older trailer is 2852 bytes long, with its tag at 2841 and the only block length at 36.
    // None of the full format's offsets apply to it.
    QByteArray t = pkg.right(2852);
    descramble_package(reinterpret_cast<uint8_t *>(t.data()), size_t(t.size()));
    EXPECT_EQ(t.mid(2841, 10), QByteArray(".maaV102\0\0", 10));
    EXPECT_EQ(uint8_t(t[36]), 32);

    FirmwarePackage out;
    ASSERT_EQ(ReadPackage(write(pkg), PackageFormat::Older, &out), PackageReadStatus::Ok);
    EXPECT_EQ(out.groupCount(), 1);
    EXPECT_EQ(out.devices[0].keyCount, 1);
    EXPECT_EQ(out.devices[0].keys[0], QByteArray("0123456789ABCDEF"));
    EXPECT_EQ(out.devices[0].bootProductId, 0x2002u);
    EXPECT_EQ(out.title, "Old");
    EXPECT_EQ(out.groups[0].versionText, "V1.00");
    EXPECT_EQ(out.groups[0].images[1].name, "UK");
    EXPECT_EQ(out.images[0][1], p.images[0][1]);
    EXPECT_EQ(out.infos[0][1], p.infos[0][1]);
    // The same bytes are refused when read as the full format, the counterpart of the check on
    // full packages read as the older one. The caller's format decides; it is not detected.
    EXPECT_EQ(ReadPackage(write(pkg), PackageFormat::Full, &out), PackageReadStatus::NoFirmwareInfo);
}

} // namespace

// Behind a real program (this test's own executable) the blobs must fill the
// bytes between the program's end and the trailer exactly: a package whose
// middle was cut out, or that kept only its trailer, is damaged, in both builds.
TEST_F(Package, APackageBehindAProgramMustFillTheSpaceItStates)
{
    // On Linux this link leads to the running executable, which gives a real ELF file without
    // keeping one among the test data.
    QFile self(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray program = self.readAll();
    // The literal is split because 'E' is a hexadecimal digit and would otherwise be taken into
    // the \x escape.
    ASSERT_TRUE(program.startsWith("\x7F" "ELF"));

    FirmwarePackage older;
    older.format = PackageFormat::Older;
    older.devices[0].appVendorId = 0x264A;
    older.devices[0].blockLength = 60;
    older.images[0][0] = pattern(900, 5);
    older.infos[0][0] = pattern(40, 6);
    for (const FirmwarePackage &p : {samplePackage(), older}) {
        const QByteArray pkg = BuildPackage(p);
        const int trailer = packageTrailerSize(p.format);
        // The blobs without the trailer, 1424 bytes for the sample and 940 for the older package.
        // Keeping the first 100 and the last 200 leaves 300, fewer than the trailer states in
        // either build. The case with 16 extra bytes tests the opposite direction, too much space.
        const QByteArray blobs = pkg.left(pkg.size() - trailer);
        struct Case
        {
            const char *what;
            QByteArray file;
            PackageReadStatus status;
        } cases[] = {
            {"whole", program + pkg, PackageReadStatus::Ok},
            {"middle cut out", program + blobs.left(100) + blobs.right(200) + pkg.right(trailer),
             PackageReadStatus::Truncated},
            {"only the trailer", program + pkg.right(trailer), PackageReadStatus::Truncated},
            {"bytes between program and blobs", program + QByteArray(16, 'x') + pkg, PackageReadStatus::Truncated},
        };
        for (const Case &c : cases) {
            FirmwarePackage out;
            // The program is already part of the case's bytes, so the filler is switched off with
            // an empty array. Otherwise the file would begin with 'P' and not be recognised as a
            // program.
            EXPECT_EQ(ReadPackage(write(c.file, QByteArray()), p.format, &out), c.status)
                << c.what << " " << int(p.format);
            const int group = p.format == PackageFormat::Full ? 2 : 0;
            if (c.status == PackageReadStatus::Ok) {
                EXPECT_EQ(out.images[group][0], p.images[group][0]) << c.what;
            }
        }
    }
}

// A program cut short before its package names bytes past its own end.
TEST_F(Package, AProgramCutShortBeforeItsPackageIsRefused)
{
    QFile self(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray program = self.readAll();
    FirmwarePackage out;
    // The first half still starts with the ELF mark, and the package behind it is whole. Its
    // trailer alone therefore gives no reason to refuse it; the program's own headers do.
    EXPECT_EQ(ReadPackage(write(program.left(program.size() / 2) + BuildPackage(samplePackage()), QByteArray()),
                          PackageFormat::Full, &out),
              PackageReadStatus::Truncated);
}
