/*
 * Drives the title bar's six buttons and checks their layout, signals, links and tooltips. Links
 * of the http, https and file schemes go to a catcher object that the fixture installs, and the
 * link test reads the addresses from it. The addresses are written to the links file through
 * set_links after the bar exists, so the bar has to read them when a link is opened. A translator
 * that marks texts shows that the tooltips go through translation.
 */
#include "app/main_control_view.h"
#include "services/web_links.h"
#include "core/ini_file.h"
#include "core/readini.h"
#include "shell_test_support.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// QDesktopServices calls the handler by the slot's name, so the class needs Q_OBJECT and the slot
// must stay named open. As the class is defined in a .cpp file, the moc output is included at the
// end.
class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &url) { opened << url; }

public:
    QList<QUrl> opened;
};

// Translates every text of the title bar's context to "T:" + text.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QLatin1String(context) == QLatin1String("main_control_view"))
            return QStringLiteral("T:") + QLatin1String(source);
        return QString();
    }
    // Without a loaded file the base class calls itself empty; this says that there are texts.
    bool isEmpty() const override { return false; }
};

class TitleBar : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Handlers are global to the process and hold the catcher's address, so TearDown must
        // remove them before the catcher is destroyed.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        ShellTest::TearDown();
    }
    // Writes both addresses to the links file. A failed write returns from this helper with the
    // test marked as failed.
    void set_links(const QString &site, const QString &home)
    {
        const QString path = readini::system_file_path(QLatin1String(kv_links::kLinksFile));
        ASSERT_TRUE(kv_ini::write_text(path, QStringLiteral("/Setting/account_site"), site));
        ASSERT_TRUE(kv_ini::write_text(path, QStringLiteral("/Setting/home_page"), home));
    }

    UrlCatcher catcher;
};

} // namespace

TEST_F(TitleBar, ButtonsPlacesTooltipsAndVisibility)
{
    main_control_view bar;
    EXPECT_EQ(bar.size(), QSize(200, 45));
    EXPECT_TRUE(bar.autoFillBackground());
    // Places step by 38: a width of 32 and a gap of 6. qu and box share x = 76, which works
    // because only box of the two starts visible.
    const struct {
        const char *name;
        int x;
        const char *tooltip;
        bool visible;
    } rows[] = {
        {"MainControlView_re", 0, "Reset", false},           {"MainControlView_r", 38, "Customer Service", false},
        {"MainControlView_qu", 76, "Product Information", false}, {"MainControlView_box", 76, "Settings", true},
        {"MainControlView_close", 114, "Close", true},        {"MainControlView_x", 152, "Close", true},
    };
    const QList<QPushButton *> children = bar.findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), 6);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QPushButton *button = bar.button(QLatin1String(row.name));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->geometry(), QRect(row.x, 0, 32, 33));
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->toolTip(), QLatin1String(row.tooltip));
        // The bar is never shown, so isVisible would be false for every button; isHidden reads
        // each button's own flag.
        EXPECT_EQ(!button->isHidden(), row.visible);
    }
    // Created in the order re, r, qu, close, x, box.
    EXPECT_EQ(children[3]->objectName(), QStringLiteral("MainControlView_close"));
    EXPECT_EQ(children[5]->objectName(), QStringLiteral("MainControlView_box"));
}

TEST_F(TitleBar, SignalsOnRelease)
{
    main_control_view bar;
    bar.show();
    QSignalSpy x(&bar, &main_control_view::main_control_x_btn);
    QSignalSpy box(&bar, &main_control_view::main_control_box_btn);
    QSignalSpy re(&bar, &main_control_view::main_control_re_btn);
    QSignalSpy minimise(&bar, &main_control_view::main_control_close_btn);

    QPushButton *close = bar.button(QStringLiteral("MainControlView_x"));
    QTest::mousePress(close, Qt::LeftButton);
    EXPECT_EQ(x.count(), 0);
    QTest::mouseRelease(close, Qt::LeftButton);
    EXPECT_EQ(x.count(), 1);

    QTest::mouseClick(bar.button(QStringLiteral("MainControlView_close")), Qt::LeftButton);
    EXPECT_EQ(minimise.count(), 1);
    QTest::mouseClick(bar.button(QStringLiteral("MainControlView_box")), Qt::LeftButton);
    EXPECT_EQ(box.count(), 1);
    bar.button(QStringLiteral("MainControlView_re"))->show();
    QTest::mouseClick(bar.button(QStringLiteral("MainControlView_re")), Qt::LeftButton);
    EXPECT_EQ(re.count(), 1);

    // Pressing and dragging the pointer off the button already releases it.
    QPushButton *settings = bar.button(QStringLiteral("MainControlView_box"));
    QTest::mousePress(settings, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The move lies outside the 32 by 33 button with the left mouse button still held. Qt then
    // lifts the button and emits released, so the count goes from 1 to 2 here; the later release
    // finds it already up and adds nothing.
    QMouseEvent away(QEvent::MouseMove, QPointF(300, 300), settings->mapToGlobal(QPoint(300, 300)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(settings, &away);
    EXPECT_EQ(box.count(), 2);
    QTest::mouseRelease(settings, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(x.count() + minimise.count() + re.count(), 3);
}

TEST_F(TitleBar, LinkButtonsOpenTheStoredWebAddressesOnly)
{
    main_control_view bar;
    // No addresses stored: nothing opens.
    bar.rmain_r_btn_fanction();
    bar.rmain_qu_btn_fanction();
    EXPECT_TRUE(catcher.opened.isEmpty());

    // The site gets ctGeneral.aspx appended, the home page is opened as stored.
    set_links(QStringLiteral("https://account.example.org/"), QStringLiteral("https://www.example.org"));
    bar.rmain_r_btn_fanction();
    bar.rmain_qu_btn_fanction();
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://account.example.org/ctGeneral.aspx")));
    EXPECT_EQ(catcher.opened[1], QUrl(QStringLiteral("https://www.example.org")));

    // Only web addresses: a stored file path or script is never opened.
    catcher.opened.clear();
    const QString refused[] = {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                               QStringLiteral("/usr/bin/xterm"), QStringLiteral("http://")};
    for (const QString &text : refused) {
        set_links(text, text);
        bar.rmain_r_btn_fanction();
        bar.rmain_qu_btn_fanction();
    }
    EXPECT_TRUE(catcher.opened.isEmpty());
}

TEST_F(TitleBar, LanguageChangeTranslatesEveryTooltip)
{
    main_control_view bar;
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Must run while the translator is installed; the tooltips keep these texts after its removal.
    bar.change_language();
    QCoreApplication::removeTranslator(&translator);
    for (QPushButton *button : bar.findChildren<QPushButton *>())
        EXPECT_TRUE(button->toolTip().startsWith(QStringLiteral("T:"))) << button->objectName().toStdString();
    EXPECT_EQ(bar.button(QStringLiteral("MainControlView_qu"))->toolTip(), QStringLiteral("T:Product Information"));
    bar.set_rmain_re_btn(true);
    EXPECT_TRUE(bar.button(QStringLiteral("MainControlView_re"))->isHidden());
}

#include "title_bar_test.moc"
