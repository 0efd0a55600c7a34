/*
 * Writes each library call as a line of text into a shared record, keeps the bytes of writes
 * beside it, and answers with fixed results.
 */
#include "fake_calder_headset_library.h"

namespace kv::test {

void FakeCalderHeadsetLibrary::note(const QString &call, const QByteArray &burst)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_record->calls.append(call);
    // A null array means the call had no burst; an empty but non-null one is still kept.
    if (!burst.isNull())
        m_record->bursts.append(burst);
}

int FakeCalderHeadsetLibrary::openDevice(int vendor, int product)
{
    note(QStringLiteral("open %1 %2").arg(vendor, 0, 16).arg(product, 0, 16));
    return m_found;
}

int FakeCalderHeadsetLibrary::readDspRegister(int device, unsigned address, unsigned *value, int length)
{
    // Logs the value passed in and leaves it unchanged: 7 at 1800c192 gives "read 5a 1800c192 2
    // 7".
    note(QStringLiteral("read %1 %2 %3 %4").arg(device, 0, 16).arg(address, 0, 16).arg(length).arg(*value));
    return 1;
}

int FakeCalderHeadsetLibrary::writeSuperRegister(int device, int addressWidth, unsigned address, int length,
                                                 const unsigned char *data)
{
    note(QStringLiteral("write %1 %2 %3 %4").arg(device, 0, 16).arg(addressWidth).arg(address, 0, 16).arg(length),
         QByteArray(reinterpret_cast<const char *>(data), length));
    return length;
}

} // namespace kv::test
