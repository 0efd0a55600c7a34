// A desk command object on the recording USB transport, in the test's thread
// (every queued call runs at once), with the pauses between reports recorded
// instead of slept.
#pragma once

#include "core/session.h"
#include "lighting/commands/light_control_cmd_desk.h"

#include "tests/lighting/commands/common/hand_context.h"
#include "fake_usb_transport.h"
#include "transport/usb_drive_write.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QVector>

#include <initializer_list>
#include <memory>

namespace kv::commands::test {

class DeskFixture : public ::testing::Test {
protected:
    // The session a port would hand the objects their context from.
    kv::Session session;
    void TearDown() override
    {
        desk.reset();
        session.set_shown_type(1);
    }

    // The writer gets the handle as on a real arrival (the hello goes out);
    // the calls are cleared after it.
    template <class Desk>
    Desk *make(uint16_t productId, int currentType = -1)
    {
        session.set_shown_type(currentType);
        desk.reset();
        auto *d = new Desk(&usb);
        desk.reset(d);
        handContext(*desk, session);
        desk->frames().set_report_pause([this](int us) { pauses.append(us); });
        d->writer()->set_usb_handle(usb.openFor(productId));
        usb.clearCalls();
        pauses.clear();
        return d;
    }

    kv::test::FakeUsbTransport usb;
    std::unique_ptr<light_control_cmd_base> desk;
    QVector<int> pauses;
};

inline int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

// A report of `length` zeros that starts with `head`.
inline QByteArray reportOf(int length, std::initializer_list<int> head)
{
    QByteArray out(length, '\0');
    int i = 0;
    for (int b : head)
        out[i++] = static_cast<char>(static_cast<unsigned char>(b));
    return out;
}

} // namespace kv::commands::test
