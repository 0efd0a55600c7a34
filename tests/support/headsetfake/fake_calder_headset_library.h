#pragma once
// The Calder headset's library as a recording: every call with its arguments
// and the bytes of every burst. The headset is found unless told otherwise.
#include "transport/calder_headset_library.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <mutex>

namespace kv::test {

struct CalderHeadsetCalls {
    QStringList calls;  // "open 264a 5008", "read 5a 1800c192 2", "write 84 4 ff40 60"
    QVector<QByteArray> bursts;
};

class FakeCalderHeadsetLibrary final : public CalderHeadsetLibrary {
public:
    // The recording outlives the library, which the back-end owns.
    explicit FakeCalderHeadsetLibrary(std::shared_ptr<CalderHeadsetCalls> record, int found = 1)
        : m_record(std::move(record)), m_found(found)
    {
    }

    int openDevice(int vendor, int product) override;
    int readDspRegister(int device, unsigned address, unsigned *value, int length) override;
    int writeSuperRegister(int device, int addressWidth, unsigned address, int length,
                           const unsigned char *data) override;

private:
    void note(const QString &call, const QByteArray &burst = {});

    std::shared_ptr<CalderHeadsetCalls> m_record;
    int m_found;
    std::mutex m_mutex;
};

} // namespace kv::test
