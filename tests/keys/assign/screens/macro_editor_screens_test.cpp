// The macro editor page drawn with the program's style sheet, once with a
// recorded macro and once with a text macro. The pictures land in
// KV_SCREENSHOT_DIR when it is set.
#include "tests/core/common/store_root_scope.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "core/readini.h"
#include "keys/assign/macro_control_view.h"
#include "keys/assign/macro_record_view.h"
#include "keys/assign/macro_text_view.h"

namespace {

// Gives an empty string when the file cannot be opened; the page is then drawn unstyled and the
// test goes on.
QString style_sheet()
{
    QFile file(QStringLiteral(KV_SOURCE_DIR "/resources/quel_qss.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// sendEvent delivers at once and returns after the widget has handled the event, so both events
// can live on the stack. The release follows the press, which gives a recorder both halves of a
// key stroke.
void tap(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// The bottom and right of a QRect are its last pixels, hence <= in both loops: a rectangle from y
// 150 with height 150 covers rows 150 to 299. The area has to lie inside the image.
int light_pixels(const QImage &image, const QRect &area)
{
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            light += qGray(image.pixel(x, y)) > 150 ? 1 : 0;
    }
    return light;
}

TEST(MacroEditorScreens, RecordedAndTextMacro)
{
    QTemporaryDir root;
    const StoreRootScope rootScope(root.path());
    kv::Session session;
    session.set_folders(QStringLiteral(KV_BIN_DIR), root.path());
    // Set on the whole application, so it has to be taken back at the end or later tests in the
    // same process would be drawn with it.
    qApp->setStyleSheet(style_sheet());
    QTemporaryDir fallback;
    const QString out = qEnvironmentVariableIsSet("KV_SCREENSHOT_DIR") ? qEnvironmentVariable("KV_SCREENSHOT_DIR")
                                                                        : fallback.path();
    readini store;
    store.new_text_ini_file(1);
    // The macro is stored before the page is built, under the name by which it is looked up in the
    // list below. -31 is 225 as a signed byte (225 - 256) and goes with the caption Shift; 40 goes
    // with Enter.
    store.write_text_ini_file(QStringLiteral("Hello world 42"), QStringLiteral("Text 1"), QStringLiteral("0"), 0,
                              QStringLiteral("Shift"), QStringLiteral("Enter"), QStringLiteral("-31"),
                              QStringLiteral("40"));
    {
        // The page lives in a block of its own, so it is gone before the style sheet is reset and
        // before the session it uses is destroyed.
        macro_control_view page{session};
        page.setWindowTitle(QStringLiteral("macro editor"));
        page.show();
        const bool realWindows = QGuiApplication::platformName() == QLatin1String("xcb");
        if (realWindows) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        }
        auto *recorder = page.findChild<macro_record_view *>();
        // Recording must be on before the first key is tapped and stopped before the picture is
        // taken.
        recorder->macro_r_record_function();
        // Two letters, a comma and Escape, which has no text of its own, so keys with and without
        // a printable character are both recorded.
        for (const auto &key : {std::make_pair(Qt::Key_H, "h"), std::make_pair(Qt::Key_I, "i"),
                                std::make_pair(Qt::Key_Comma, ","), std::make_pair(Qt::Key_Escape, "")}) {
            tap(recorder, key.first, QString::fromLatin1(key.second));
            // Called by hand after each key, so the test does not have to wait for the recorder's
            // timer.
            recorder->key_down_timer_function();
        }
        recorder->macro_r_stop_function();
        QApplication::processEvents();
        if (realWindows)
            QTest::qWait(300);
        const QImage recorded = page.grab().toImage();
        EXPECT_TRUE(recorded.save(out + "/macro_editor_recorded.png"));
        // Event rows in the list and the library's texts.
        EXPECT_GT(light_pixels(recorded, QRect(523, 150, 353, 150)), 100);
        // A second area to the left of the event list is checked on its own, so a full event list
        // cannot hide an empty library.
        EXPECT_GT(light_pixels(recorded, QRect(55, 50, 400, 260)), 200);

        auto *names = page.findChild<QComboBox *>();
        // Choosing the name switches the page to the text macro. If the name were missing,
        // findText would give -1 and the box would end up with no selection.
        names->setCurrentIndex(names->findText(QStringLiteral("Text 1")));
        QApplication::processEvents();
        if (realWindows)
            QTest::qWait(300);
        const QImage text = page.grab().toImage();
        EXPECT_TRUE(text.save(out + "/macro_editor_text.png"));
        // A picture of the whole screen is taken just on xcb, where there is a desktop around the
        // window; its result is not checked.
        if (realWindows)
            QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/macro_editor_desktop.png");
        // The typed text at the top of the text field.
        EXPECT_GT(light_pixels(text, QRect(523, 126, 353, 40)), 30);
    }
    qApp->setStyleSheet(QString());
}

} // namespace
