// The mouse pages' region row: region buttons, the sync-all toggle and what
// each change sends.
#include "effect_view_fixture.h"

#include "lighting/pages/calder_mouse_wifi/light_effect_view_CalderMouseWIFI.h"
#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace effect_view_test {
namespace {

using kv::pages::MouseRegionSelector;

// Runs the region row of three mouse pages through clicks and effect changes and checks which
// region numbers they send. Each test builds its page from a row of kMice with make(), then
// listens to effect_mouse_light_set_region with a spy that regions() turns into a plain list of
// numbers. A button sends one region, while the sync-all toggle and the effects that light the
// whole mouse send 4 and lock the buttons. Once the row is free again, the region chosen before is
// sent once more, so the page has to remember it while locked.
struct MousePage {
    int type;
    std::function<light_effect_view *(const kv::Session &)> make;
    QStringList names;
    QStringList texts;
    int toggleX;
};

// Tests pick rows by position, so their order matters. The toggle stands where the next button
// would: 38 + 66 * 4 = 302 for four buttons, 236 for three and 170 for two.
const MousePage kMice[] = {
    {6, [](const kv::Session &s) { return new kv::pages::light_effect_view_tarsismouse(s); },
     {"MouseButton_1", "MouseButton_2", "MouseButton_3", "MouseButton_4"},
     {"LOGO", "SCROLL\nWHEEL", "LEFT\nSIDE", "RIGHT\nSIDE"}, 302},
    {13, [](const kv::Session &s) { return new kv::pages::light_effect_view_MoravelMouse(s); },
     {"MouseButton_1", "MouseButton_2", "MouseButton_5"}, {"LOGO", "SCROLL\nWHEEL", "BOTTOM\nSIDE"}, 236},
    {14, [](const kv::Session &s) { return new kv::pages::light_effect_view_CalderMouseWIFI(s); }, {"MouseButton_1", "MouseButton_2"},
     {"LOGO", "SCROLL\nWHEEL"}, 170},
};

class RegionSelectorTest : public EffectViewTest {
protected:
    void SetUp() override
    {
        EffectViewTest::SetUp();
        // The three types match those in kMice and need a profile name before their pages are
        // built.
        for (int type : {6, 13, 14})
            session.set_profile_name(type, QStringLiteral("PROFILE 1"));
    }
    std::unique_ptr<light_effect_view> make(const MousePage &m)
    {
        std::unique_ptr<light_effect_view> p(m.make(session));
        p->resize(940, 655);
        // Shown at once, because isVisible() is false for the children of a hidden page whatever
        // their own state is.
        p->show();
        return p;
    }
    static QList<int> regions(const QSignalSpy &spy)
    {
        QList<int> out;
        for (const QList<QVariant> &call : spy)
            out << call.at(0).toInt();
        return out;
    }
    static QList<bool> checked(const MouseRegionSelector &s)
    {
        QList<bool> out;
        for (QPushButton *b : s.buttons())
            out << b->isChecked();
        return out;
    }
    // True only if each button has the given state. With false it asks whether all are disabled,
    // which is more than not all being enabled.
    static bool all_enabled(const MouseRegionSelector &s, bool enabled)
    {
        for (QPushButton *b : s.buttons()) {
            if (b->isEnabled() != enabled)
                return false;
        }
        return true;
    }
    static void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The expected text must match the page's style sheet character for character, spaces and
    // closing braces included.
    static QString toggle_style(bool on)
    {
        return QStringLiteral("QPushButton{ border-image: url(" KV_BIN_DIR "/") +
               (on ? "Image/base/UI-Design-2016_Keyboard_out on_573.490.png); }"
                   : "Image/base/UI-Design-2016_Keyboard_out off_573.490.png); }");
    }
};

TEST_F(RegionSelectorTest, EachPageBuildsItsRowWithTheFirstButtonChosen)
{
    for (const MousePage &m : kMice) {
        auto page = make(m);
        MouseRegionSelector *s = page->region_selector();
        // Stops the test here if the page has no row, because the pointer is used right below.
        ASSERT_TRUE(s) << m.type;
        ASSERT_EQ(s->buttons().size(), m.names.size()) << m.type;
        for (int k = 0; k < m.names.size(); ++k) {
            QPushButton *b = s->buttons()[k];
            EXPECT_EQ(b->objectName(), m.names[k]) << m.type;
            EXPECT_EQ(b->text(), m.texts[k]) << m.type;
            // Buttons are 50 wide in steps of 66, so the third one, k = 2, starts at 38 + 132 =
            // 170.
            EXPECT_EQ(b->geometry(), QRect(38 + 66 * k, 312, 50, 82)) << m.type;
            EXPECT_TRUE(b->isCheckable() && b->isEnabled());
            EXPECT_EQ(b->isChecked(), k == 0) << m.type << k;
        }
        EXPECT_EQ(s->toggle()->geometry(), QRect(m.toggleX, 343, 20, 20));
        EXPECT_EQ(s->toggle()->styleSheet(), toggle_style(false));
        QLabel *caption = s->caption();
        EXPECT_EQ(caption->text(), QStringLiteral("SYNC ALL AREAS"));
        // The caption begins 6 pixels after the 20-pixel toggle and is centred on its height, so
        // the check holds for whatever height the font gives.
        EXPECT_EQ(caption->pos(), QPoint(m.toggleX + 26, 343 + (20 - caption->height()) / 2));
        // Only the page of type 6 names its caption for the program's style sheet; the other two
        // give it a style sheet of its own, which the next check covers.
        EXPECT_EQ(caption->objectName() == QLatin1String("LabelWhite"), m.type == 6);
        EXPECT_EQ(caption->styleSheet().isEmpty(), m.type == 6);
        EXPECT_TRUE(s->toggle()->isVisible() && caption->isVisible());
        EXPECT_FALSE(page->sync_all());
    }
    // A page without a region row builds none.
    HostPage host(session);
    // Code that works for all pages has to expect a null selector.
    EXPECT_EQ(host.region_selector(), nullptr);
}

TEST_F(RegionSelectorTest, SeriesButtonsAndTheToggleSendTheirRegions)
{
    auto page = make(kMice[0]);
    MouseRegionSelector *s = page->region_selector();
    QSignalSpy sent(page.get(), &light_effect_view::effect_mouse_light_set_region);
    // On this page a button sends its own position, so the fourth one sends 3.
    click(s->buttons()[3]);
    EXPECT_EQ(regions(sent), (QList<int>{3}));
    EXPECT_EQ(checked(*s), (QList<bool>{false, false, false, true}));

    click(s->toggle());
    // 4 stands for all regions. It is one past the last button's number here, so it cannot be
    // mistaken for a single region.
    EXPECT_EQ(regions(sent), (QList<int>{3, 4}));
    EXPECT_TRUE(page->sync_all());
    EXPECT_EQ(checked(*s), (QList<bool>{true, true, true, true}));
    EXPECT_TRUE(all_enabled(*s, false));
    EXPECT_TRUE(s->toggle()->isVisible() && s->caption()->isVisible());
    EXPECT_EQ(s->toggle()->styleSheet(), toggle_style(true));

    // Locked buttons do nothing, also when called directly.
    page->onSideClickListener(1);
    click(s->buttons()[1]);
    EXPECT_EQ(regions(sent), (QList<int>{3, 4}));

    click(s->toggle());
    // Switching the toggle off sends region 3 again, the one chosen before, and not that of the
    // first button.
    EXPECT_EQ(regions(sent), (QList<int>{3, 4, 3}));
    EXPECT_EQ(checked(*s), (QList<bool>{false, false, false, true}));
    EXPECT_TRUE(all_enabled(*s, true));
    EXPECT_EQ(s->toggle()->styleSheet(), toggle_style(false));
}

TEST_F(RegionSelectorTest, EffectsThatLightTheWholeMouseLockTheRow)
{
    // The mouse is a position in kMice; the rows are those of its effect list that must lock the
    // buttons.
    struct Case {
        int mouse;
        QList<int> lockingRows;
    };
    const Case cases[] = {{0, {3, 5, 6, 7, 8}}, {1, {3, 5, 6, 7, 8}}, {2, {3, 5}}};
    for (const Case &c : cases) {
        const MousePage &m = kMice[c.mouse];
        auto page = make(m);
        MouseRegionSelector *s = page->region_selector();
        const int last = s->buttons().size() - 1;
        // Chooses the last button, so that a fall back to the first one would be noticed.
        click(s->buttons()[last]);
        const int current = s->buttons().size() == 2 ? 0 : last; // the wireless SCROLL WHEEL sends 0
        QSignalSpy sent(page.get(), &light_effect_view::effect_mouse_light_set_region);
        for (int row = 0; row < page->effect_list()->count(); ++row) {
            // Starts from a different row, because setting the current row again would report no
            // change. Rows 0 and 1 lock on none of the mice, so the toggle can be clicked on both.
            page->effect_list()->setCurrentIndex(row == 0 ? 1 : 0);
            // Through the toggle first: a free row must show it off again.
            if (!page->sync_all())
                click(s->toggle());
            // Drops what the preparation sent, so that the checks see only the effect change under
            // test.
            sent.clear();
            page->effect_list()->setCurrentIndex(row);
            const bool locks = c.lockingRows.contains(row);
            ASSERT_FALSE(sent.isEmpty()) << m.type << " row " << row;
            // The last number sent is what counts, as one effect change may send more than one.
            EXPECT_EQ(sent.last().at(0).toInt(), locks ? 4 : current) << m.type << " row " << row;
            EXPECT_EQ(s->toggle()->isVisible(), !locks) << m.type << " row " << row;
            EXPECT_EQ(s->caption()->isVisible(), !locks) << m.type << " row " << row;
            EXPECT_TRUE(all_enabled(*s, !locks)) << m.type << " row " << row;
            // In a locked row the toggle is hidden, so its picture is checked only where it can be
            // seen.
            if (!locks) {
                EXPECT_EQ(s->toggle()->styleSheet(), toggle_style(false)) << m.type << " row " << row;
            }
        }
    }
}

TEST_F(RegionSelectorTest, WaveSendsAllRegionsAndStaticTheCurrentOneAgain)
{
    auto page = make(kMice[1]);
    MouseRegionSelector *s = page->region_selector();
    // This button is named MouseButton_5 but is the third in the row, and it sends its position,
    // 2.
    click(s->buttons()[2]);
    QSignalSpy sent(page.get(), &light_effect_view::effect_mouse_light_set_region);
    page->effect_list()->setCurrentIndex(3);
    EXPECT_EQ(regions(sent), (QList<int>{4}));
    EXPECT_FALSE(s->toggle()->isVisible());
    EXPECT_FALSE(s->caption()->isVisible());
    page->effect_list()->setCurrentIndex(0);
    // Going back to row 0 sends the remembered region 2 after the 4 of row 3.
    EXPECT_EQ(regions(sent), (QList<int>{4, 2}));
    EXPECT_TRUE(s->toggle()->isVisible());
    EXPECT_EQ(s->toggle()->styleSheet(), toggle_style(false));
    EXPECT_EQ(checked(*s), (QList<bool>{false, false, true}));
}

TEST_F(RegionSelectorTest, TheWirelessButtonsSendTheMiceOwnNumbers)
{
    auto page = make(kMice[2]);
    MouseRegionSelector *s = page->region_selector();
    QSignalSpy sent(page.get(), &light_effect_view::effect_mouse_light_set_region);
    click(s->buttons()[0]);
    click(s->buttons()[1]);
    click(s->toggle());
    // On this page the numbers are swapped: the first button sends 1 and the second 0. Code that
    // takes a button's position for its region would be wrong here.
    EXPECT_EQ(regions(sent), (QList<int>{1, 0, 4}));
    click(s->toggle());
    // The second button was chosen last, so its region 0 comes back when the toggle goes off.
    EXPECT_EQ(regions(sent).last(), 0);
}

TEST_F(RegionSelectorTest, TheCharacterEditionRenamesTheSeriesButtons)
{
    auto page = make(kMice[0]);
    // Two rules that differ only in the object name they match, with a text colour that tells
    // which one applies.
    qApp->setStyleSheet(QStringLiteral("QPushButton#MouseButton_1 { color: #010203; }"
                                       "QPushButton#MouseButton_1_sorra { color: #0a0b0c; }"));
    MouseRegionSelector *s = page->region_selector();
    QPushButton *logo = s->buttons()[0];
    EXPECT_EQ(logo->palette().color(QPalette::ButtonText), QColor(1, 2, 3));
    page->effect_set_sorra_flag(true);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(s->buttons()[k]->objectName(), QStringLiteral("MouseButton_%1_sorra").arg(k + 1));
    // Qt does not restyle a widget just because its object name changes, so this colour shows that
    // the page also applied the style again after renaming.
    EXPECT_EQ(logo->palette().color(QPalette::ButtonText), QColor(10, 11, 12));
    page->effect_set_sorra_flag(false);
    EXPECT_EQ(logo->objectName(), QStringLiteral("MouseButton_1"));
    EXPECT_EQ(logo->palette().color(QPalette::ButtonText), QColor(1, 2, 3));
    // The style sheet belongs to the whole application and would otherwise carry over into later
    // tests.
    qApp->setStyleSheet(QString());
}

// At file level because a Qt message handler is a plain function and cannot carry state of its
// own.
QStringList g_warnings;
void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Keeps warnings and worse; debug and info lines say nothing about a broken style sheet.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << text;
}

TEST_F(RegionSelectorTest, BothTogglePicturesAreDrawnWithoutStyleWarnings)
{
    auto page = make(kMice[0]);
    QPushButton *toggle = page->region_selector()->toggle();
    g_warnings.clear();
    // The earlier handler is kept and put back before the checks, so it is replaced only while the
    // two pictures are drawn.
    QtMessageHandler previous = qInstallMessageHandler(collect);
    const QImage off = toggle->grab().toImage();
    click(toggle);
    const QImage on = toggle->grab().toImage();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
    // The off box is dark with a grey rim; the on box is filled red.
    EXPECT_EQ(QColor(off.pixel(10, 10)), QColor(0x1a, 0x1a, 0x1a));
    // Limits instead of an exact colour, so that small differences in scaling the picture do not
    // matter. The pixel's colour is printed on failure.
    EXPECT_EQ(QColor(on.pixel(4, 15)).red() > 150 && QColor(on.pixel(4, 15)).green() < 60, true)
        << QColor(on.pixel(4, 15)).name().toStdString();
}

} // namespace
} // namespace effect_view_test
