// The motorised desk's lighting page on the lighting page, driving a real desk
// command object over the recording USB transport: the Static panel is usable
// on the page's first showing and APPLY sends its colour, and the picture
// shows the colours the frames send, as the premium desk's does.
#include "one_device_hub.h"

#include "lighting/commands/light_control_cmd_CalderDesk.h"
#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/effect_runs.h"
#include "lighting/pages/effect_view/colour_picker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

constexpr int kDesk = 19;
constexpr int kShownZones = 20;  // the picture's zones; LEDs 20..29 have none
using Frame = std::array<QColor, 30>;

class CalderDeskPage : public OneDeviceHub {
protected:
    void SetUp() override
    {
        start(kDesk, 0x8025, [](kv::UsbTransport *usb) { return std::make_unique<light_control_cmd_CalderDesk>(usb); });
        ASSERT_NE(page, nullptr);
        // The hub is not shown here; its picture counts as seen, as in the window.
        session.set_picture_seen(true);
        auto *adapter = dynamic_cast<device_page_picture *>(page->picture());
        ASSERT_NE(adapter, nullptr);
        picture = adapter->picture();
    }

    // The LED colours of every frame report written so far (32 52 01 00 1E,
    // then green, red, blue per LED).
    QVector<Frame> frames() const
    {
        QVector<Frame> out;
        for (const QByteArray &r : usb.writes(0x02)) {
            if (r.size() != 600 || quint8(r[0]) != 0x32 || quint8(r[1]) != 0x52)
                continue;
            Frame f;
            for (int led = 0; led < 30; ++led)
                f[led] = QColor(quint8(r[5 + 3 * led + 1]), quint8(r[5 + 3 * led]), quint8(r[5 + 3 * led + 2]));
            out << f;
        }
        return out;
    }
    std::array<QColor, kShownZones> shown() const
    {
        std::array<QColor, kShownZones> out;
        for (int z = 0; z < kShownZones; ++z)
            out[z] = picture->zone_colour(z);
        return out;
    }
    bool frame_shows(const Frame &f, const std::array<QColor, kShownZones> &zones) const
    {
        for (int z = 0; z < kShownZones; ++z)
            if (f[z] != zones[z])
                return false;
        return true;
    }
    void choose(int row)
    {
        page->effect_list()->setCurrentIndex(row);
        page->apply_button()->click();
    }

    device_picture *picture = nullptr;
};

TEST_F(CalderDeskPage, StaticPanelIsUsableOnTheFirstShowingAndApplySendsItsColour)
{
    EXPECT_EQ(page->effect_list()->currentIndex(), 0);
    EXPECT_TRUE(page->picker()->cover()->isHidden()) << "the colour panel is greyed out";
    EXPECT_TRUE(page->picker()->wheel_enabled());

    page->picker()->set_color(0, 0, 255);
    usb.clearCalls();
    page->apply_button()->click();
    ASSERT_TRUE(wait_for([&] { return !frames().isEmpty(); }));
    for (const QColor &c : frames().last())
        EXPECT_EQ(c, QColor(0, 0, 255));
    // A pattern chosen under Static leaves the panel usable as well.
    page->pattern_selector()->setCurrentIndex(1);
    EXPECT_TRUE(page->picker()->cover()->isHidden());
}

// Under every effect of the desk the picture takes the colours of a frame the
// desk was sent, and under the moving ones it changes with them.
TEST_F(CalderDeskPage, PictureShowsWhatTheFramesSend)
{
    const struct {
        int row;
        const char *name;
    } effects[] = {{1, "Pulse"},  {2, "Flash"},         {3, "Spiral Rainbow"}, {4, "Spectrum Cycling"},
                   {5, "Raindrop"}, {6, "Snake Marquee"}, {7, "System Temperature"}, {0, "Static"}};
    for (const auto &e : effects) {
        SCOPED_TRACE(e.name);
        page->picker()->set_color(0, 255, 0);
        usb.clearCalls();
        choose(e.row);
        // Static is sent once, the others frame after frame.
        const int sent = e.row == 0 ? 1 : 3;
        ASSERT_TRUE(wait_for([&] { return frames().size() >= sent; })) << "the desk is sent frames";
        QTest::qWait(20);
        const std::array<QColor, kShownZones> now = shown();
        // What the picture shows was sent (it goes out just after it is reported).
        ASSERT_TRUE(wait_for([&] {
            for (const Frame &f : frames())
                if (frame_shows(f, now))
                    return true;
            return false;
        }, 2000)) << "zone 0 shows " << now[0].name().toStdString();
    }
    // Under Pulse the picture changes from frame to frame.
    choose(1);
    QSet<QRgb> seen;
    ASSERT_TRUE(wait_for([&] {
        seen.insert(picture->zone_colour(0).rgb());
        return seen.size() >= 3;
    })) << "the picture stays at one colour";
}

// The colour panel shows the colour APPLY sends: after a green Static, each
// effect of the desk's list that runs in the page's colour, once chosen,
// shows the colour of its own setting and APPLY lights the desk in it.
TEST_F(CalderDeskPage, AnEffectChosenShowsTheColourApplySends)
{
    auto lit = [](const Frame &f) {
        for (const QColor &c : f) {
            if (c.red() || c.green() || c.blue())
                return true;
        }
        return false;
    };
    const EffectPageDescriptor &d = page->descriptor();
    int checked = 0;
    for (int row = 1; row < d.listRowCount; ++row) {
        const EffectRun *run = effect_run(d.listRows[row].modeId);
        if (!run || run->colour != TakesColour::WhenCurrent)
            continue;
        SCOPED_TRACE(d.listRows[row].modeId);
        page->picker()->set_color(0, 255, 0);
        choose(0);
        page->effect_list()->setCurrentIndex(row);
        ColourPicker *p = page->picker();
        const QColor fields(p->red_field()->text().toInt(), p->green_field()->text().toInt(),
                            p->blue_field()->text().toInt());
        EXPECT_EQ(p->code_field()->text().toStdString(), fields.name().mid(1).toStdString());
        EXPECT_EQ(QColor(p->red(), p->green(), p->blue()), fields) << "the wheel's ring differs from the fields";
        page->apply_button()->click();
        // Frames of what ran before may still be on their way: the effect
        // shows in the frames that follow.
        QTest::qWait(400);
        usb.clearCalls();
        ASSERT_TRUE(wait_for([&] {
            for (const Frame &f : frames())
                if (lit(f))
                    return true;
            return false;
        })) << "the effect lit no LED";
        for (const Frame &f : frames()) {
            if (!lit(f))
                continue;
            for (const QColor &c : f) {
                ASSERT_FALSE((c.red() && !fields.red()) || (c.green() && !fields.green()) ||
                             (c.blue() && !fields.blue()))
                    << "the panel shows " << fields.name().toStdString() << ", an LED got " << c.name().toStdString();
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no effect of the list runs in the page's colour";
}

} // namespace
