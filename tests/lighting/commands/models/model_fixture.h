// A command object of one keyboard model on a recording USB transport, in the
// test's thread (every queued call runs at once), with the pauses between
// reports recorded instead of slept.
#pragma once

#include "core/session.h"
#include "lighting/commands/light_control_cmd_CalderKeyboard.h"
#include "lighting/commands/light_control_cmd_tarsisgt.h"
#include "lighting/commands/light_control_cmd_z7.h"

#include "tests/lighting/commands/common/hand_context.h"
#include "fake_usb_transport.h"
#include "transport/usb_drive_write.h"

#include <gtest/gtest.h>

#include <QVector>

#include <memory>

namespace kv::commands::test {

class ModelFixture : public ::testing::Test {
protected:
    // The session a port would hand the objects their context from.
    kv::Session session;
    void TearDown() override { cmd.reset(); }

    template <class Model>
    Model *make(int currentType = -1)
    {
        session.set_shown_type(currentType);
        cmd.reset();
        usb.clearCalls();
        pauses.clear();
        auto *m = new Model(&usb);
        cmd.reset(m);
        handContext(*cmd, session);
        cmd->frames().set_report_pause([this](int us) { pauses.append({static_cast<int>(reports().size()), us}); });
        // The writer gets the handle without the take-over of a real arrival.
        static_cast<light_control_cmd_led_device *>(m)->writer()->set_usb_handle(usb.openFor(0x3033));
        return m;
    }

    QVector<QByteArray> reports() const { return usb.writes(0x04); }

    struct Pause {
        int afterWrites;
        int us;
    };

    kv::test::FakeUsbTransport usb;
    std::unique_ptr<light_control_cmd_base> cmd;
    QVector<Pause> pauses;
};

inline int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

// The entries of per-LED frame reports, in order: (LED id, r, g, b).
struct Entry {
    int led, r, g, b;
};

inline QVector<Entry> entriesOf(const QVector<QByteArray> &reports)
{
    QVector<Entry> out;
    for (const QByteArray &rep : reports) {
        const int n = byteAt(rep, 2);
        for (int i = 1; i <= n; ++i)
            out.append({byteAt(rep, 4 * i), byteAt(rep, 4 * i + 1), byteAt(rep, 4 * i + 2), byteAt(rep, 4 * i + 3)});
    }
    return out;
}

QByteArray commandBytes(std::initializer_list<int> head);

} // namespace kv::commands::test
