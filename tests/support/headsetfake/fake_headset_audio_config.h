#pragma once
// The WirraPro's audio configuration as a recording: a list of render and
// capture devices the test sets, and every property call with its device,
// name, value and extra argument.
#include "platform/headset_audio_config.h"

#include <QString>
#include <QVector>

#include <memory>

namespace kv::test {

struct HeadsetPropertyCall {
    HeadsetAudioDevice device;
    QString name;
    HeadsetPropertyValue value;
};

struct HeadsetAudioRecord {
    QVector<HeadsetAudioDevice> render;
    QVector<HeadsetAudioDevice> capture;
    QVector<HeadsetPropertyCall> calls;
    int inits = 0;
};

class FakeHeadsetAudioConfig final : public HeadsetAudioConfig {
public:
    explicit FakeHeadsetAudioConfig(std::shared_ptr<HeadsetAudioRecord> record) : m_record(std::move(record)) {}

    int init() override
    {
        ++m_record->inits;
        return 0;
    }
    void createDeviceList() override {}
    unsigned deviceCount(HeadsetDirection d) override { return static_cast<unsigned>(list(d).size()); }
    bool deviceById(HeadsetDirection d, unsigned index, HeadsetAudioDevice &out) override
    {
        if (index >= static_cast<unsigned>(list(d).size()))
            return false;
        out = list(d).at(static_cast<int>(index));
        return true;
    }
    int propertyControl(const HeadsetAudioDevice &device, const QString &name, const HeadsetPropertyValue &value) override
    {
        m_record->calls.append({device, name, value});
        return 1;
    }

private:
    const QVector<HeadsetAudioDevice> &list(HeadsetDirection d) const
    {
        return d == HeadsetDirection::Render ? m_record->render : m_record->capture;
    }

    std::shared_ptr<HeadsetAudioRecord> m_record;
};

} // namespace kv::test
