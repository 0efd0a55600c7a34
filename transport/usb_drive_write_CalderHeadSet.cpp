/*
 * Sends register bursts to the headset through its library, splitting each buffer into a 4-byte
 * address and the data behind it. init_CalderHeadSetDLL has to run first, because it sets the flag
 * that both write methods check. write_cmd is the fixed 64-byte form and ends in I2CBurstWrite.
 */
#include "transport/usb_drive_write_CalderHeadSet.h"

#include "transport/usb_logging.h"

#include <QDebug>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

// The I2C device of the headset's signal processor and of its LED bursts.
constexpr int kDspDevice = 0x5A;
constexpr int kBurstDevice = 0x84;
constexpr int kAddressWidth = 4;

unsigned bigEndianAddress(const unsigned char *b)
{
    // The bytes are widened to unsigned before shifting, so a first byte of 0x80 or more does not
    // shift into the sign bit of an int.
    return (unsigned(b[0]) << 24) | (unsigned(b[1]) << 16) | (unsigned(b[2]) << 8) | unsigned(b[3]);
}

} // namespace

usb_drive_write_CalderHeadSet::usb_drive_write_CalderHeadSet(std::unique_ptr<kv::CalderHeadsetLibrary> library)
    : m_library(library ? std::move(library) : std::make_unique<kv::AbsentCalderHeadsetLibrary>())
{
}

void usb_drive_write_CalderHeadSet::init_CalderHeadSetDLL()
{
    qDebug() << "init_CalderHeadSetDLL()";
    if (!m_library->available()) {
        qDebug() << "not found dll";
        return;
    }
    // Set before the device is opened, so later writes are still passed to the library when no
    // headset answered.
    m_loaded = true;
    const unsigned dspRegister = QStringLiteral("0x1800C192").toUInt(nullptr, 16);
    const int found = m_library->openDevice(kVendor, kProduct);
    qDebug() << "pfnUAC_OpenDevice() :: " << found;
    if (found == 0) {
        qDebug() << "UAC Device Not Exist " << 0;
        return;
    }
    std::fputs("Read I2C Commands\n", stdout);
    std::fflush(stdout);
    // The log below shows 3 if the read leaves the value untouched.
    unsigned value = 3;
    m_library->readDspRegister(kDspDevice, dspRegister, &value, 2);
    qDebug() << "ReadI2CRegister_DSP" << value;
    // As a burst this is address 0x0000FF40 followed by two data bytes, 0x00 and 0x95.
    const unsigned char start[] = {0x00, 0x00, 0xFF, 0x40, 0x00, 0x95};
    I2CBurstWrite(static_cast<int>(sizeof start), start);
}

int usb_drive_write_CalderHeadSet::I2CBurstWrite(int length, const unsigned char *data)
{
    // A length of exactly 4 passes and makes a burst with no data bytes.
    if (!m_loaded || !data || length < kAddressWidth)
        return 0;
    const int result =
        m_library->writeSuperRegister(kBurstDevice, kAddressWidth, bigEndianAddress(data), length - kAddressWidth,
                                      data + kAddressWidth);
    qCDebug(lcUsbIo) << "ssssssssssss" << result;
    return result;
}

int usb_drive_write_CalderHeadSet::write_cmd(const unsigned char *block)
{
    if (!m_loaded || !block)
        return 0;
    // Copies 64 bytes whatever the caller filled in, so the block must be that long.
    std::memcpy(m_block.data(), block, kBlockSize);
    return I2CBurstWrite(kBlockSize, m_block.data());
}
