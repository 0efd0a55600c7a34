// The Tarsis keyboard's picture after going to another device and back, with
// the real page and command object over the recording USB transport: the
// page shown again carries the colours the keyboard was last sent, the edge
// strip included, and frames repaint it again.
#include "core/store_root.h"
#include "one_device_hub.h"

#include "lighting/commands/light_control_cmd_tarsis.h"
#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_picture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

constexpr int kTarsis = 1;
constexpr int kOtherKeyboard = 5;
constexpr int kFirstKey = 0, kLastKey = 110;
constexpr int kFirstEdge = 141, kLastEdge = 174;

class TarsisDeviceSwitch : public OneDeviceHub {
protected:
    void SetUp() override
    {
        start(kTarsis, 0x3017, [](kv::UsbTransport *usb) { return std::make_unique<light_control_cmd_tarsis>(usb); });
        // The hub is not shown here; its picture counts as seen, as in the window.
        session.set_picture_seen(true);
    }

    // The profile's keys and edge, each a Static of its own colour.
    void store(const QByteArray &keyEffect, const QByteArray &keyRgb, const QByteArray &edgeEffect,
               const QByteArray &edgeRgb)
    {
        const QString file = kv_store::root() + "/KVR_Tarsis/PROFILE/PROFILE 1/lightfile/light_apply.ini";
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QList<QByteArray> k = keyRgb.split(','), e = edgeRgb.split(',');
        f.write("[Setting]\nbir=4\ncolor_r=" + k[0] + "\ncolor_g=" + k[1] + "\ncolor_b=" + k[2] +
                "\neffect=" + keyEffect + "\nmode=0\nmode2=0\npattern=0\nspeed=4\nsync=0\n\n"
                "[outside]\nbir=4\ncolor_r=" + e[0] + "\ncolor_g=" + e[1] + "\ncolor_b=" + e[2] +
                "\neffect=" + edgeEffect + "\nmode=0\nmode2=0\npattern=0\nspeed=4\nsync=0\n");
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-1000), QFileDevice::FileModificationTime);
    }

    keyboard_picture *picture() const
    {
        auto *view = dynamic_cast<light_effect_view *>(hub->effect_view(kTarsis));
        auto *adapter = view ? dynamic_cast<keyboard_page_picture *>(view->picture()) : nullptr;
        return adapter ? adapter->picture() : nullptr;
    }
    // The colours the picture shows on its LEDs first..last (LEDs it does not
    // draw are left out).
    QSet<QRgb> shown(int first, int last) const
    {
        QSet<QRgb> out;
        keyboard_picture *p = picture();
        for (int n = first; p && n <= last; ++n) {
            if (keyboard_key_view *key = p->key_view(n))
                out.insert(qRgb(key->red(), key->green(), key->blue()));
        }
        return out;
    }
    void go_away_and_back()
    {
        hub->select_effect_view(kOtherKeyboard);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub->select_effect_view(kTarsis);
        ASSERT_NE(picture(), nullptr);
    }
};

TEST_F(TarsisDeviceSwitch, StaticKeysAndEdgeShowTheirSentColoursAgain)
{
    store("0", "0,0,255", "13", "255,0,0");
    hub->read_light_apply_by_device(kTarsis, true);
    const QSet<QRgb> blue{qRgb(0, 0, 255)}, red{qRgb(255, 0, 0)};
    ASSERT_TRUE(wait_for([&] { return shown(kFirstKey, kLastKey) == blue && shown(kFirstEdge, kLastEdge) == red; }))
        << "the picture does not take the applied colours";

    usb.clearCalls();
    go_away_and_back();
    QTest::qWait(100);
    EXPECT_EQ(shown(kFirstEdge, kLastEdge), red) << "the edge strip is drawn unlit";
    EXPECT_EQ(shown(kFirstKey, kLastKey), blue);
    // Showing the page sent the keyboard nothing: it still runs what was applied.
    EXPECT_TRUE(usb.writes(0x04).isEmpty());

    // And again, after a second device switch.
    go_away_and_back();
    EXPECT_EQ(shown(kFirstEdge, kLastEdge), red);
}

// Applied while another device was shown (no picture colours are made then):
// the page shown afterwards takes the keyboard's current frame, not what it
// showed before nor the restore's preview.
TEST_F(TarsisDeviceSwitch, APageShownAfterItsDeviceChangedElsewhereShowsTheCurrentFrame)
{
    hub->select_effect_view(kOtherKeyboard);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    usb.clearCalls();
    store("0", "0,0,255", "13", "255,0,0");
    hub->read_light_apply_by_device(kTarsis, true);
    ASSERT_TRUE(wait_for([&] { return !usb.writes(0x04).isEmpty(); })) << "the keyboard gets no frame";
    QTest::qWait(100);

    hub->select_effect_view(kTarsis);
    ASSERT_NE(picture(), nullptr);
    const QSet<QRgb> blue{qRgb(0, 0, 255)}, red{qRgb(255, 0, 0)};
    EXPECT_TRUE(wait_for([&] { return shown(kFirstKey, kLastKey) == blue && shown(kFirstEdge, kLastEdge) == red; }))
        << "the page shows something else than the keyboard's frame";
}

// Under a moving edge effect the picture shown again follows the frames.
TEST_F(TarsisDeviceSwitch, FramesRepaintThePictureShownAgain)
{
    store("0", "0,0,255", "14", "255,0,0");  // the edge pulses
    hub->read_light_apply_by_device(kTarsis, true);
    ASSERT_TRUE(wait_for([&] { return shown(kFirstKey, kLastKey) == QSet<QRgb>{qRgb(0, 0, 255)}; }));
    const auto edge_moves = [this] {
        QSet<QRgb> seen;
        return wait_for([&] {
            for (QRgb c : shown(kFirstEdge, kLastEdge))
                seen.insert(c);
            return seen.size() >= 3;
        });
    };
    ASSERT_TRUE(edge_moves()) << "the edge strip does not pulse on the picture";

    go_away_and_back();
    EXPECT_TRUE(edge_moves()) << "the edge strip of the page shown again stays at one colour";
}

} // namespace
