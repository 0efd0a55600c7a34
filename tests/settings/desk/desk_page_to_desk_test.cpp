// The height page wired straight to the motorised desk on the recording
// transport, as the main window's relays join them: what the page asks for
// is what reaches the desk, and the limits pause leaves the page's thread free.
#include "settings/desk_control_view.h"

#include "lighting/commands/light_control_cmd_CalderDesk.h"

#include "fake_usb_transport.h"
#include "transport/usb_drive_write.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QByteArray report(std::initializer_list<int> head)
{
    QByteArray out(600, '\0');
    int i = 0;
    for (int b : head)
        out[i++] = static_cast<char>(static_cast<unsigned char>(b));
    return out;
}

class PageToDesk : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk.frames().set_report_pause([](int) {});
        // The limit flags, as the desk's port hands them.
        kv::commands::SharedFlags flags;
        flags.deskUpLimitChanged = &session.shared().deskUpLimitChanged;
        flags.deskDownLimitChanged = &session.shared().deskDownLimitChanged;
        desk.set_shared_flags(flags);
        desk.writer()->set_usb_handle(usb.openFor(0x8025));
        desk.start_thread();
        QObject::connect(&page, &DeskControlView::emitApply, &desk, &light_control_cmd_CalderDesk::setCalderDeskValue);
        QObject::connect(&page, &DeskControlView::emitMoveUp, &desk, &light_control_cmd_CalderDesk::setCalderDeskMoveUp);
        QObject::connect(&page, &DeskControlView::emitMoveStop, &desk,
                         &light_control_cmd_CalderDesk::setCalderDeskMoveStop);
        QObject::connect(&desk, &light_control_cmd_CalderDesk::emitCalderDeskNowHeight, &page,
                         &DeskControlView::setNowHeight);
        QObject::connect(&desk, &light_control_cmd_CalderDesk::emitCalderDeskUpLimit, &page,
                         &DeskControlView::getUpLimit);
        QObject::connect(&desk, &light_control_cmd_CalderDesk::emitCalderDeskDownLimit, &page,
                         &DeskControlView::getDownLimit);
        usb.clearCalls();
    }
    void TearDown() override
    {
        desk.shutdown();
    }
    void applyTyped(const QString &target, const QString &upper, const QString &lower)
    {
        page.target_field()->setText(target);
        page.upper_field()->setText(upper);
        page.lower_field()->setText(lower);
        QTest::mouseClick(page.apply_button(), Qt::LeftButton);
    }
    QVector<QByteArray> sent() const { return usb.writes(0x02); }

    kv::test::FakeUsbTransport usb;
    light_control_cmd_CalderDesk desk{&usb};
    // The window's session: the page writes the limit flags the desk reads.
    kv::Session session;
    DeskControlView page{session};
};

TEST_F(PageToDesk, ChangedLimitsGoFirstAndThePageStaysFreeDuringThePause)
{
    const QByteArray limits = report({0x32, 0x56, 0x05, 0x69, 0x4B});
    const QByteArray goTo = report({0x32, 0x56, 0x03, 0x5A});
    applyTyped("90", "105", "75");
    QTRY_COMPARE(sent(), QVector<QByteArray>{limits});
    bool handled = false;
    QTimer::singleShot(20, [&] { handled = true; });
    QTRY_VERIFY(handled);
    EXPECT_EQ(sent(), QVector<QByteArray>{limits});
    QTRY_COMPARE_WITH_TIMEOUT(sent(), (QVector<QByteArray>{limits, goTo}), 5000);

    // The same values again: only the go-to.
    applyTyped("90", "105", "75");
    QTRY_COMPARE(sent(), (QVector<QByteArray>{limits, goTo, goTo}));
}

TEST_F(PageToDesk, HoldingMoveUpAtTheTopSendsStops)
{
    // The desk's answer: height 110, limits 110 and 70.
    QMetaObject::invokeMethod(&desk, [this] {
        desk.setCalderDeskNowHeight(110);
        desk.setCalderDeskUpLimit(110);
        desk.setCalderDeskDownLimit(70);
    });
    QTRY_COMPARE(page.upper_field()->text(), QStringLiteral("110"));
    QTest::mousePress(page.move_up_button(), Qt::LeftButton);
    page.updateUP();
    QTest::mouseRelease(page.move_up_button(), Qt::LeftButton);
    const QByteArray stop = report({0x32, 0x56, 0x04});
    QTRY_COMPARE(sent(), (QVector<QByteArray>{stop, stop}));
}

} // namespace
