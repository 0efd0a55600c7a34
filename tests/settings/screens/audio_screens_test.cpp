// The headset audio pages under the program's style sheet: the speaker page
// of both headsets, the equalizer and the microphone page are drawn, and a
// switched-off effect's mask darkens its panel but not its APPLY button.
// KV_SCREENSHOT_DIR keeps a picture of each for a person to look at.
#include "settings/common/switch_choice.h"
#include "settings/desk_control_view.h"
#include "settings/equalizer/equalizer_view.h"
#include "settings/mic/mic_view.h"
#include "settings/speakers/speakers_surround_panel.h"
#include "settings/speakers/speakers_view.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QResource>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class AudioScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        QResource::registerResource(bin + QStringLiteral("quelmar.rcc"));
        QFile qss(bin + QStringLiteral("quel_qss.qss"));
        ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
        window.setStyleSheet(QString::fromUtf8(qss.readAll()));
        window.resize(940, 630);
    }
    void TearDown() override { QResource::unregisterResource(bin + QStringLiteral("quelmar.rcc")); }

    QImage shot(QWidget *page, const char *name)
    {
        page->setGeometry(0, 0, 940, 630);
        window.show();
        page->show();
        QApplication::processEvents();
        const QImage image = page->grab().toImage();
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            image.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        return image;
    }

    // The mean brightness of a rectangle of the picture.
    static int brightness(const QImage &image, const QRect &r)
    {
        long sum = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                sum += qGray(image.pixel(x, y));
        return int(sum / (long(r.width()) * r.height()));
    }

    QString bin;
    QWidget window;
};

TEST_F(AudioScreens, PagesAreDrawn)
{
    const struct {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
    } pages[] = {
        {"speakers_8", [](QWidget *w) { auto *v = new SpeakersView(w); v->setDeviceView(8); return v; }},
        {"speakers_8_bass",
         [](QWidget *w) {
             auto *v = new SpeakersView(w);
             v->setDeviceView(8);
             v->replace(3);
             return v;
         }},
        {"speakers_8_voice",
         [](QWidget *w) {
             auto *v = new SpeakersView(w);
             v->setDeviceView(8);
             v->replace(5);
             return v;
         }},
        {"speakers_20", [](QWidget *w) { auto *v = new SpeakersView(w); v->setDeviceView(20); return v; }},
        {"equalizer", [](QWidget *w) { return new EqualizerView(w); }},
        {"mic", [](QWidget *w) { return new MicView(w); }},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<QWidget> page(p.make(&window));
        const QImage image = shot(page.get(), p.name);
        // The frame's dark background and some light text on it.
        EXPECT_LT(brightness(image, QRect(2, 600, 20, 20)), 40);
        int light = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                light += qGray(image.pixel(x, y)) > 200;
        EXPECT_GT(light, 100);
    }
}

TEST_F(AudioScreens, ASwitchedOffEffectIsMaskedButItsApplyIsNot)
{
    SpeakersView view(&window);
    view.setDeviceView(8);
    view.replace(1);
    auto *surround = qobject_cast<SpeakersFragment_71S *>(view.panel(1));
    ASSERT_NE(surround, nullptr);
    const auto area = [&](QWidget *w) { return QRect(w->mapTo(&view, QPoint(0, 0)), w->size()).adjusted(2, 2, -2, -2); };
    const QImage on = shot(&view, "speakers_8_surround_on");
    surround->enableSwitch()->click();
    const QImage off = shot(&view, "speakers_8_surround_off");
    // The checked MUSIC switch shows red while on and is dimmed under the mask.
    QWidget *music = surround->modes()->at(0);
    EXPECT_LT(brightness(off, area(music)) + 30, brightness(on, area(music)));
    QPushButton *apply = surround->applyButton();
    EXPECT_NEAR(brightness(off, area(apply)), brightness(on, area(apply)), 2);
}

// Pixels of a picture's kind inside a control: the parts drawn in the light
// grey or the red of the program's art, which a plain square has none of.
int drawn_pixels(const QImage &image, const QRect &r)
{
    int drawn = 0;
    const QRect inside = r.adjusted(4, 4, -4, -4);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            drawn += qGray(c.rgb()) > 150 || (c.red() > 150 && c.green() < 90);
        }
    return drawn;
}

// Every picture control of the audio and desk pages shows its picture: the
// pages' icons, 7.1 SURROUND's ROOM SIZE choices, the desk's Move Up and Move
// Down.
TEST_F(AudioScreens, EveryPictureControlShowsItsPicture)
{
    const auto area = [](QWidget *page, QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    const struct {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        QStringList pictures;  // object names of the picture controls
    } pages[] = {
        {"speakers_8_icons", [](QWidget *w) { auto *v = new SpeakersView(w); v->setDeviceView(8); v->replace(1); return v; },
         {"style_SV_icon", "style_roomsize_a", "style_roomsize_b", "style_roomsize_c"}},
        {"equalizer_icons", [](QWidget *w) { return new EqualizerView(w); }, {"style_Equalizer_icon"}},
        {"mic_icons", [](QWidget *w) { return new MicView(w); }, {"style_mic_icon"}},
        {"desk", [](QWidget *w) { return new DeskControlView(kv::Session{}, w); }, {"style_Move_Up", "style_Move_Down"}},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<QWidget> page(p.make(&window));
        const QImage image = shot(page.get(), p.name);
        for (const QString &name : p.pictures) {
            const QList<QWidget *> found = page->findChildren<QWidget *>(name);
            ASSERT_FALSE(found.isEmpty()) << name.toStdString();
            for (QWidget *control : found) {
                if (!control->isVisibleTo(page.get()))
                    continue;
                const QRect r = area(page.get(), control);
                EXPECT_GT(drawn_pixels(image, r), r.width() * r.height() / 40) << name.toStdString();
            }
        }
    }
}

} // namespace
