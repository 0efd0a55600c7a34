// LED RESET on the Tarsis keyboard's page after a green Static, with the real
// page and command object over the recording USB transport: the colour panel
// shows the colour the keyboard goes to, and the red frame reaches the wire
// once, as a Static APPLY's does, also when an effect ran before; an effect
// still running on the edge keeps the frames coming.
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

    // Chooses the effect on the page as its pop-up does and applies it.
    void apply_effect(int modeId)
    {
        page->set_effect_control_count(modeId);
        page->apply_button()->click();
    }
    // Frame reports go on arriving: some frames' worth more within 5 s.
    bool keeps_streaming()
    {
        const int seen = usb.writes(0x04).size();
        return wait_for([&] { return usb.writes(0x04).size() >= seen + 40; });
    }
};

TEST_F(TarsisLedReset, ThePanelShowsTheResetColourAndTheKeyboardGoesRed)
{
    page->picker()->set_color(0, 255, 0);
    page->apply_button()->click();
    // The keys go green; the edge, after them in the frame, stays dark.
    ASSERT_TRUE(wait_for([&] { return entries().contains({0, 255, 0}); }));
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

// The effect run before the still result: its frame timer is left behind
// unless the still result stops it.
struct EarlierEffect {
    const char *name;
    int modeId;
};
void PrintTo(const EarlierEffect &e, std::ostream *out) { *out << e.name; }

class TarsisStillAfterEffect : public TarsisLedReset, public ::testing::WithParamInterface<EarlierEffect> {};

TEST_P(TarsisStillAfterEffect, StaticApplyAndLedResetEachSendOneFrame)
{
    apply_effect(GetParam().modeId);
    ASSERT_TRUE(keeps_streaming()) << GetParam().name << " sends no frames";

    usb.clearCalls();
    page->set_effect_control_count(0);
    page->picker()->set_color(0, 255, 0);
    page->apply_button()->click();
    // Where the effect ran on the edge, the edge goes static with the reset.
    if (GetParam().modeId == 14)
        apply_effect(13);
    ASSERT_TRUE(wait_for([&] { return entries().contains({0, 255, 0}); }));
    usb.clearCalls();
    ASSERT_TRUE(falls_quiet()) << "the static green goes on being sent after " << GetParam().name;

    usb.clearCalls();
    page->led_reset_button()->click();
    ASSERT_TRUE(wait_for([&] { return !entries().isEmpty() && entries().last() == (std::array<int, 3>{255, 0, 0}); }));
    EXPECT_TRUE(falls_quiet()) << "the reset red goes on being sent after " << GetParam().name;
    EXPECT_EQ(page->picker()->code_field()->text(), QStringLiteral("ff0000"));
}

INSTANTIATE_TEST_SUITE_P(, TarsisStillAfterEffect,
                         ::testing::Values(EarlierEffect{"KeysPulse", 1}, EarlierEffect{"EdgePulse", 14}),
                         [](const ::testing::TestParamInfo<EarlierEffect> &i) { return std::string(i.param.name); });

TEST_F(TarsisLedReset, KeysGoingStaticLeaveTheEdgesEffectRunning)
{
    apply_effect(14);
    ASSERT_TRUE(keeps_streaming());
    usb.clearCalls();
    page->set_effect_control_count(0);
    page->picker()->set_color(0, 255, 0);
    page->apply_button()->click();
    ASSERT_TRUE(wait_for([&] { return entries().contains({0, 255, 0}); }));
    EXPECT_TRUE(keeps_streaming()) << "the edge's pulse stopped with the keys' static";
}

} // namespace
