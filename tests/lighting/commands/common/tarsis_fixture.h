// A Tarsis command object on a recording USB transport, living in the test's
// thread (every queued call then runs at once), with the pause between
// reports recorded instead of slept.
#pragma once

#include "core/session.h"
#include "lighting/commands/light_control_cmd_tarsis.h"

#include "tests/lighting/commands/common/hand_context.h"
#include "fake_usb_transport.h"
#include "transport/usb_drive_write.h"

#include <gtest/gtest.h>

#include <QVector>

#include <memory>

namespace kv::commands::test {

// A write or a pause, in the order they happened.
struct WireEvent {
    bool pause = false;
    int pauseUs = 0;
    QByteArray report;
};

class TarsisFixture : public ::testing::Test {
protected:
    // The session a port would hand the objects their context from.
    kv::Session session;
    void SetUp() override
    {
        session.set_layout(0);
        session.set_shown_type(1);
        cmd = std::make_unique<light_control_cmd_tarsis>(&usb);
        handContext(*cmd, session);
        cmd->frames().set_report_pause([this](int us) {
            const auto writes = usb.writes(0x04);
            pauses.append({static_cast<int>(writes.size()), us});
        });
        handle = usb.openFor(0x1020);
    }
    void TearDown() override { cmd.reset(); }

    // Gives the writer the handle without the take-over of a real arrival.
    void connectWriter() { cmd->writer()->set_usb_handle(handle); }

    QVector<QByteArray> reports() const { return usb.writes(0x04); }

    struct Pause {
        int afterWrites;
        int us;
    };

    kv::test::FakeUsbTransport usb;
    libusb_device_handle *handle = nullptr;
    std::unique_ptr<light_control_cmd_tarsis> cmd;
    QVector<Pause> pauses;
};

inline int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

} // namespace kv::commands::test
