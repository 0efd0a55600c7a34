// LED RESET on the Tarsis keyboard's page after a green Static, with the real
// page and command object over the recording USB transport: the colour panel
// shows the colour the keyboard goes to, and the red frame reaches the wire
// once, as a Static APPLY's does.
#include "one_device_hub.h"

#include "lighting/commands/light_control_cmd_tarsis.h"
#include "lighting/pages/effect_view/colour_picker.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

class TarsisLedReset : public OneDeviceHub {
protected:
    void SetUp() override
    {
        start(1, 0x3017, [](kv::UsbTransport *usb) { return std::make_unique<light_control_cmd_tarsis>(usb); });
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
