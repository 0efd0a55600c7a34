// LED RESET on the Tarsis keyboard's page after a green Static, with the real
// page and command object over the recording USB transport: the colour panel
// shows the colour the keyboard goes to, and the red frame reaches the wire
// once, as a Static APPLY's does.
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/light_control_cmd_tarsis.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/light_effect_view.h"

#include "core/default_data.h"
#include "core/process_globals.h"
#include "core/singleton_profiledata.h"
#include "fake_usb_transport.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::pages;

namespace {

int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

class TarsisLedReset : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedRoot = data_root;
        data_root = dir.path() + QStringLiteral("/KV_PREMIUM_Z7");
        DefaultData::lay_down();
        keyboard_layout = 0;
        Singleton_ProfileData::getInstance()->setProfileName(1, QStringLiteral("PROFILE 1"));
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(1);
        light_control_view_deps deps;
        deps.commands = [this](int type) -> std::unique_ptr<light_cmd_port> {
            if (type != 1)
                return nullptr;
            return std::make_unique<light_cmd_family_port>(std::make_unique<light_control_cmd_tarsis>(&usb));
        };
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
        hub->usb_dev_handle(1, usb.openFor(0x3017));
        hub->select_effect_view(1);
        page = dynamic_cast<light_effect_view *>(hub->effect_view(1));
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        hub.reset();
        data_root = savedRoot;
    }

    // The LED colours of the frame reports written so far, one entry per LED.
    QVector<std::array<int, 3>> entries() const
    {
        QVector<std::array<int, 3>> out;
        for (const QByteArray &r : usb.writes(0x04)) {
            if (r.size() < 64 || byteAt(r, 0) != 0xC0 || byteAt(r, 1) != 0x01)
                continue;
            for (int k = 1; k <= byteAt(r, 2) && k <= 15; ++k)
                out.append({byteAt(r, 4 * k + 1), byteAt(r, 4 * k + 2), byteAt(r, 4 * k + 3)});
        }
        return out;
    }
    bool wait_for(const std::function<bool()> &condition, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > ms)
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    // No frame report for 300 ms in a row, within 4 s.
    bool falls_quiet()
    {
        QElapsedTimer t;
        t.start();
        int seen = usb.writes(0x04).size();
        QElapsedTimer still;
        still.start();
        while (t.elapsed() < 4000) {
            QTest::qWait(20);
            const int now = usb.writes(0x04).size();
            if (now != seen) {
                seen = now;
                still.restart();
            } else if (still.elapsed() >= 300) {
                return true;
            }
        }
        return false;
    }

    QTemporaryDir dir;
    QString savedRoot;
    kv::test::FakeUsbTransport usb;
    std::unique_ptr<light_control_view> hub;
    light_effect_view *page = nullptr;
};

TEST_F(TarsisLedReset, ThePanelShowsTheResetColourAndTheKeyboardGoesRed)
{
    page->picker()->set_color(0, 255, 0);
    page->apply_button()->click();
    ASSERT_TRUE(wait_for([&] { return !entries().isEmpty() && entries().last() == (std::array<int, 3>{0, 255, 0}); }));
    EXPECT_EQ(page->picker()->code_field()->text(), QStringLiteral("00ff00"));

    usb.clearCalls();
    page->led_reset_button()->click();
    EXPECT_EQ(page->picker()->red_field()->text(), QStringLiteral("255"));
    EXPECT_EQ(page->picker()->green_field()->text(), QStringLiteral("0"));
    EXPECT_EQ(page->picker()->blue_field()->text(), QStringLiteral("0"));
    EXPECT_EQ(page->picker()->code_field()->text(), QStringLiteral("ff0000"));
    EXPECT_EQ(page->picker()->red(), 255);
    EXPECT_EQ(page->picker()->green(), 0);
    ASSERT_TRUE(wait_for([&] { return !entries().isEmpty() && entries().last() == (std::array<int, 3>{255, 0, 0}); }));
    // Sent once, as a Static APPLY is: the wire falls quiet after the red frame.
    EXPECT_TRUE(falls_quiet()) << "frame reports go on after the reset";
}

} // namespace
