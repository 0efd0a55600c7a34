/*
 * Reads the style sheet, the picture archive and the tray icon from the build folder and checks
 * that they fit together. The archive is registered with Qt for one test, so that the sheet's :/
 * names can be loaded as images; the names of the widgets are only searched for as text.
 */
#include "shell_test_support.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QResource>

namespace {

// An unreadable file gives an empty array, which fails both callers: one asserts on it, the other
// finds no name in it.
QByteArray style_sheet()
{
    QFile file(QStringLiteral(KV_BIN_DIR "/quel_qss.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

TEST(ProgramResources, EveryPictureOfTheStyleSheetIsInTheResourceFile)
{
    const QString rcc = QStringLiteral(KV_BIN_DIR "/quelmar.rcc");
    ASSERT_TRUE(QResource::registerResource(rcc));
    const QByteArray sheet = style_sheet();
    ASSERT_FALSE(sheet.isEmpty());
    // Read as Latin-1 and cut at a NUL byte by the main window: plain ASCII only.
    for (const char c : sheet)
        ASSERT_TRUE(c > 0 && static_cast<unsigned char>(c) < 0x80);

    // The capture runs up to the closing bracket and keeps quotation marks: url(:/a.png) gives
    // :/a.png, while a quoted name would start with the quote and fail the :/ check.
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    int pictures = 0;
    for (auto it = url.globalMatch(QString::fromLatin1(sheet)); it.hasNext();) {
        const QString name = it.next().captured(1);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(name.startsWith(QStringLiteral(":/")));
        const QImage picture(name);
        EXPECT_FALSE(picture.isNull());
        EXPECT_GT(drawn_pixels(picture), 0);
        ++pictures;
    }
    // Without a lower bound the test would pass on a sheet with no url at all.
    EXPECT_GE(pictures, 15);
    EXPECT_TRUE(QResource::unregisterResource(rcc));
}

TEST(ProgramResources, StyleSheetNamesTheShellWidgets)
{
    const QString sheet = QString::fromLatin1(style_sheet());
    for (const char *name : {"LabelBackgroundImge", "BannerImg", "LabelWhite", "BaseCombox", "BaseLineEdit", "MenuWord",
                             "ProFileButton", "MenuButton", "MainControlView_x", "MainControlView_box",
                             "MainControlView_close", "MainLeftProfile_add", "MainLeftProfile_del",
                             "MainLeftProfile_copy", "MainLeftProfile_inport", "MainLeftProfile_export",
                             "main_device_select_btn"})
        EXPECT_TRUE(sheet.contains(QLatin1String(name))) << name;
}

TEST(ProgramResources, TrayIconFileLoadsBesideTheProgram)
{
    // The tray reads the icon from the program's folder, not from quelmar.rcc.
    const QImage icon(QStringLiteral(KV_BIN_DIR "/Image/QVN.ico"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_GE(icon.width(), 32);
    EXPECT_GT(drawn_pixels(icon), 0);
}
