// The firmware package reader on a program file made of the fuzzer's bytes.
// Byte 0 picks the format; the rest is the file with its trailer in plain form:
// the harness scrambles the trailer as the packer does, so that inputs reach
// the checks behind the tag.
#include "updater/package/firmware_package.h"
#include "updater/package/scramble.h"
#include "tests/fuzz/scratch.h"

#include <QFile>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const PackageFormat format = (data[0] & 1) ? PackageFormat::Older : PackageFormat::Full;
    QByteArray file(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int trailer = std::min(file.size(), packageTrailerSize(format));
    scramble_package(reinterpret_cast<uint8_t *>(file.data()) + file.size() - trailer, size_t(trailer));
    static const QString program = QString::fromStdString(fuzzScratchFolder() + "/FlashMate");
    QFile out(program);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    out.write(file);
    out.close();
    FirmwarePackage package;
    if (ReadPackage(program, format, &package) == PackageReadStatus::Ok) {
        // What the dialog reads of a package it accepted.
        for (int g = 0; g < package.groupCount(); ++g)
            for (int i = 0; i < kPackageImages; ++i)
                if (package.groups[g].images[i].imageSize != uint32_t(package.images[g][i].size()))
                    std::abort();
    }
    return 0;
}
