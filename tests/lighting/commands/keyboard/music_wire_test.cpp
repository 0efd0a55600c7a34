// Sound Control on the Tarsis command object with a tone on the fake capture:
// the keyboard's drawing reaches the LED frame and the reports on the
// recording transport, and the reports follow the sound from frame to frame.
#include "common/tarsis_fixture.h"

#include "fake_audio_backend.h"
#include "lighting/effects/music/light_music_cmd.h"
#include "lighting/effects/music/music_audio.h"

#include <QCoreApplication>

#include <cmath>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

// Mono frames that give the analyser 256 samples of a tone on transform bin
// `bin` (it takes every fourth float).
std::vector<float> tone(int bin, float amplitude)
{
    std::vector<float> frames(256 * 4, 0.0f);
    for (int j = 0; j < 256; ++j)
        frames[4 * j] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * bin * j / 256.0));
    return frames;
}

class MusicOnTarsis : public TarsisFixture {
protected:
    void SetUp() override
    {
        fx::setMusicAudioBackend(&audio);
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
        session.set_shown_type(cmd->device_type());
        handContext(*cmd, session);
        music = static_cast<light_music_cmd *>(cmd->effect(fx::EffectKind::Music));
    }
    void TearDown() override
    {
        session.set_shown_type(0);
        TarsisFixture::TearDown();
        fx::setMusicAudioBackend(nullptr);
    }
    // One music frame into the LED frame, then one send; the sent reports.
    QVector<QByteArray> frameOnTheWire()
    {
        music->zoneTick(EffectZone::Main);
        EXPECT_TRUE(music->zoneComputer(EffectZone::Main)->wait(5000));
        QCoreApplication::processEvents();
        usb.clearCalls();
        cmd->send_cmd_to_keyboard();
        return reports();
    }

    kv::test::FakeAudioBackend audio;
    light_music_cmd *music = nullptr;
};

TEST_F(MusicOnTarsis, TheReportsFollowTheSound)
{
    ASSERT_NE(music, nullptr);
    fx::ColourSet set;
    set.r.fill(200);
    EXPECT_TRUE(cmd->effect_call(fx::effect_colours(EffectZone::Main, fx::MusicColours{0, set})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Music, EffectZone::Main)));
    const QVector<QByteArray> first = frameOnTheWire(); // sets the capture up: silence
    audio.feed(tone(2, 0.5f));
    const QVector<QByteArray> loud = frameOnTheWire();
    // Band 0 sounds: the bottom-row key of column 0 (LED 66, US) in slot 5.
    EXPECT_EQ(cmd->frame_snapshot().red(66), 200);
    audio.feed(tone(40, 0.5f));
    const QVector<QByteArray> other = frameOnTheWire();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, loud);
    EXPECT_NE(loud, other);
    EXPECT_EQ(cmd->refused_calls(), 0);
}

} // namespace
} // namespace kv::commands::test
