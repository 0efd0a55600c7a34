// The lighting page driving a real Tarsis command object over the recording
// USB transport: what an applied effect puts on the wire.
#include "core/store_root.h"
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/frame_layout.h"
#include "lighting/commands/light_control_cmd_tarsis.h"

#include "fake_audio_backend.h"
#include "fake_usb_transport.h"
#include "tests/lighting/pages/common/hub_root.h"
#include "lighting/effects/music/music_audio.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

#include <set>

using namespace kv::pages;

namespace {

struct Entry {
    int id, r, g, b;
};

// Goes through unsigned char because plain char may be signed: 0xC0 would then read as -64 and not
// match.
int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

class TarsisEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());

        light_control_view_deps deps(session);
        deps.commands = [this](int type) -> std::unique_ptr<light_cmd_port> {
            if (type != 1)
                return nullptr;
            return std::make_unique<light_cmd_family_port>(std::make_unique<light_control_cmd_tarsis>(&usb), session);
        };
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
        hub->usb_dev_handle(1, usb.openFor(0x1020));

        // Key-area LED ids of the US layout, in send order.
        const auto &frame = kv::commands::tarsisDescriptor().command.frame;
        // Steps with a negative ledId carry no LED and are skipped. frameEntries counts the
        // entries of one whole frame, while keyIds takes just those in slots below 141.
        for (const kv::commands::SendStep &step : kv::commands::buildSendPlan(frame, 1, 0)) {
            if (step.ledId < 0)
                continue;
            ++frameEntries;
            if (step.slot < 141)
                keyIds.insert(step.ledId);
        }
    }
    void TearDown() override
    {
        hub.reset();
        // With an empty set, the comparisons of lit keys against keyIds would hold without a
        // single lit key.
        ASSERT_FALSE(keyIds.isEmpty());
    }

    // LED entries of every frame report written so far.
    QVector<Entry> entries() const
    {
        QVector<Entry> out;
        for (const QByteArray &r : usb.writes(0x04)) {
            if (r.size() < 64 || byteAt(r, 0) != 0xC0 || byteAt(r, 1) != 0x01)
                continue;
            // Byte 2 holds the entry count, and entry k takes the four bytes from 4 * k: id, red,
            // green, blue. Entry 1 lies in bytes 4 to 7, entry 15 in 60 to 63, the end of a
            // 64-byte report.
            for (int k = 1; k <= byteAt(r, 2) && k <= 15; ++k)
                out.append({byteAt(r, 4 * k), byteAt(r, 4 * k + 1), byteAt(r, 4 * k + 2), byteAt(r, 4 * k + 3)});
        }
        return out;
    }

    // Returns without a word on timeout, so callers check the number of entries themselves.
    void waitForEntries(int count, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (entries().size() < count && t.elapsed() < ms)
            QTest::qWait(10);
    }

    kv::pages::test::HubRoot root{1};
    kv::Session session = root.session;
    kv::test::FakeUsbTransport usb;
    std::unique_ptr<light_control_view> hub;
    QSet<int> keyIds;
    int frameEntries = 0;
};

TEST_F(TarsisEndToEnd, StaticRedAtLevelFourReachesEveryKeyOfTheLayout)
{
    // Colour and level go into the session before socke_change_mode applies the effect.
    hub->session().color_r = 255;
    hub->session().color_g = 0;
    hub->session().color_b = 0;
    hub->session().effect_settings(1, 0).bir = 4;
    usb.clearCalls();
    hub->socke_change_mode(1, 0);
    waitForEntries(frameEntries, 3000);
    QTest::qWait(100);

    const QVector<Entry> all = entries();
    ASSERT_GE(all.size(), frameEntries);
    QSet<int> seen;
    // Looks at the newest entries, one frame's length of them. Ids outside keyIds are passed over,
    // so the rest of the frame may have any colour.
    for (const Entry &e : all.mid(all.size() - frameEntries)) {
        if (!keyIds.contains(e.id))
            continue;
        seen.insert(e.id);
        EXPECT_EQ((std::array<int, 3>{e.r, e.g, e.b}), (std::array<int, 3>{255, 0, 0})) << "LED id " << e.id;
    }
    EXPECT_EQ(seen, keyIds);
}

TEST_F(TarsisEndToEnd, PulseChangesTheColoursFromFrameToFrame)
{
    hub->session().effect_settings(1, 1).bir = 4;
    hub->session().effect_settings(1, 1).speed = 4;
    usb.clearCalls();
    hub->socke_change_mode(1, 1);
    // Eight frames' worth gives the pulse time to move through several levels.
    waitForEntries(frameEntries * 8, 4000);

    const int probe = *keyIds.begin();
    QSet<int> reds;
    for (const Entry &e : entries()) {
        if (e.id == probe)
            reds.insert(e.r);
    }
    // Three different reds are asked for, so a plain switch between two levels would not pass.
    EXPECT_GE(reds.size(), 3) << "red values seen on LED id " << probe;
}

// Sound Control applied by the page, with tones on the fake capture: the
// keyboard's reports change from frame to frame with the sound.
TEST_F(TarsisEndToEnd, SoundControlFollowsTheSoundOnTheWire)
{
    kv::test::FakeAudioBackend audio;
    // The backend is set as a bare pointer to a local object. The hub is therefore reset and the
    // pointer cleared before the test ends.
    kv::effects::setMusicAudioBackend(&audio);
    usb.clearCalls();
    hub->socke_change_mode(1, 11);
    QSet<QVector<int>> frames;
    QVector<int> last;
    for (int step = 0; step < 12; ++step) {
        std::vector<float> packet(256 * 4, 0.0f);
        // The sine makes exactly this many cycles in 256 samples, 30 on even steps and 2 on odd
        // ones, so the pitch changes with each packet. Only the first of every four floats is
        // filled.
        const int bin = step % 2 ? 2 : 30;
        for (int j = 0; j < 256; ++j)
            packet[4 * j] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * bin * j / 256.0));
        audio.feed(packet);
        QTest::qWait(60);
        // The red of every key entry sent so far, the latest frame last.
        const QVector<Entry> all = entries();
        if (all.size() < frameEntries)
            continue;
        QVector<int> frame;
        // Each entry is reduced to the sum of its channels, so a frame that merely swaps full red
        // for full green counts as the same one.
        for (const Entry &e : all.mid(all.size() - frameEntries))
            frame.append(e.r + e.g + e.b);
        frames.insert(frame);
    }
    hub.reset();
    kv::effects::setMusicAudioBackend(nullptr);
    EXPECT_GE(frames.size(), 2);
}

TEST_F(TarsisEndToEnd, RestoredStaticAndPulseRunAgainOnTheKeyboard)
{
    const QString file = kv_store::root() + "/KVR_Tarsis/PROFILE/PROFILE 1/lightfile/light_apply.ini";
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Stores blue keys with the given effect and a green edge with effect 13, so the two areas can
    // be told apart on the wire.
    auto store = [&file](const QByteArray &keyEffect) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Setting]\nbir=4\ncolor_b=255\ncolor_g=0\ncolor_r=0\neffect=" + keyEffect +
                "\nmode=0\nmode2=0\npattern=0\nspeed=4\nsync=0\n\n"
                "[outside]\nbir=4\ncolor_b=0\ncolor_g=255\ncolor_r=0\neffect=13\nmode=0\nmode2=0\npattern=0\n"
                "speed=4\nsync=0\n");
        // Flushed before the time is set, as data written later, on closing, would change the
        // modification time again. The step makes the offsets -999 s, then -998 s.
        f.flush();
        static int step = 0;
        f.setFileTime(QDateTime::currentDateTime().addSecs(-1000 + ++step), QFileDevice::FileModificationTime);
    };

    store("0");
    usb.clearCalls();
    hub->read_light_apply_by_device(1, true);
    waitForEntries(frameEntries, 3000);
    QTest::qWait(100);
    QVector<Entry> all = entries();
    ASSERT_GE(all.size(), frameEntries);
    QSet<int> blue;
    for (const Entry &e : all.mid(all.size() - frameEntries)) {
        if (keyIds.contains(e.id) && e.r == 0 && e.g == 0 && e.b == 255)
            blue.insert(e.id);
    }
    // The keys come back in their own stored colour, not the edge colour.
    EXPECT_EQ(blue, keyIds);
    EXPECT_EQ(hub->session().light_control_view_mode(1), 0);

    store("1");
    usb.clearCalls();
    hub->read_light_apply_by_device(1, true);
    waitForEntries(frameEntries * 8, 4000);
    const int probe = *keyIds.begin();
    QSet<int> levels;
    for (const Entry &e : entries()) {
        // The stored key colour is pure blue, so the pulse is read from the blue channel.
        if (e.id == probe)
            levels.insert(e.b);
    }
    EXPECT_GE(levels.size(), 3);
    EXPECT_EQ(hub->session().light_control_view_mode(1), 1);
}

TEST_F(TarsisEndToEnd, SwitchingPagesThenApplyingOnTheOldTypeIsSafe)
{
    hub->select_effect_view(5);
    // Deferred deletes are delivered by hand, so widgets queued for deletion by the page switch
    // are gone before effects are applied to type 1.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int id : {0, 1, 2, 13, 14, 15})
        hub->socke_change_mode(1, id);
    hub->select_effect_view(1);
    hub->socke_change_mode(1, 0);
    EXPECT_NE(hub->effect_view(1), nullptr);
}

TEST(CommandModels, TheProgramMakesCommandObjectsForTheModelsThatExist)
{
    const CmdFactory make = default_cmd_factory(kv::Session{});
    for (int type = -1; type <= kv_catalogue::kTypeCount; ++type) {
        std::unique_ptr<light_cmd_port> port = make(type);
        // One command object per model the page is handed.
        const kv_catalogue::ModelRow *row = kv_catalogue::model_row(type);
        // A type without a catalogue row, such as one past either end of the table, gives a null
        // row and must yield no port.
        const bool made = row && row->handOver != kv_catalogue::HandOverKind::None;
        EXPECT_EQ(port != nullptr, made) << type;
        if (port) {
            EXPECT_EQ(port->device_type(), type);
        }
    }
}

} // namespace
