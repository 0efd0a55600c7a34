/*
 * Works the settings page through its own controls and compares what is then stored, which signals
 * were emitted and which message boxes appeared. The fixture gives the page a message box service
 * that answers at once from a preset field, so no test waits for a person. Its readini object
 * reads the same stored settings as the page, which lets a test prepare a value before the page is
 * built and look at it after a choice. The last two tests need no page: they check the switch
 * button by itself and the search in a list of installed packages.
 */
#include "services/driver_helper.h"
#include "services/main_setting_view.h"
#include "pictures/switch_btn.h"

#include "core/readini.h"
#include "platform/message_box.h"
#include "tests/services/common/services_fixture.h"
#include "tests/support/layout/layout_check.h"
#include "services/alexa_login_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>

namespace {

// Stands in for the real message boxes and records each one as "title|text" in the order shown.
// Information and questions share the one list, so its size tells how many boxes of either kind
// appeared.
class AnsweringBox : public kv::MessageBoxService
{
public:
    void information(QWidget *, const QString &title, const QString &text) override { shown << title + "|" + text; }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        shown << title + "|" + text;
        return answer;
    }
    // OK unless a test sets it to false before the choice that raises the question.
    bool answer = true;
    QStringList shown;
};

class SettingsPage : public ServicesTest
{
protected:
    readini store;
    // The pages get a pointer to this box; as a member of the fixture it outlives the pages that
    // the test bodies create.
    AnsweringBox box;
};

TEST_F(SettingsPage, ALanguageChoiceAsksStoresItsLayoutOrGoesBack)
{
    // Stored before the page is built, because the page takes its first combo entry from the
    // store.
    ASSERT_TRUE(store.write_language(4));
    main_setting_view page(session, nullptr, &box);
    EXPECT_EQ(page.languageCombo()->currentIndex(), 4);
    QSignalSpy language(&page, &main_setting_view::main_setting_language_change);
    QSignalSpy layout(&page, &main_setting_view::main_setting_layout_change);

    // Cancel: back to the stored language, nothing stored or announced.
    box.answer = false;
    // Setting the index in code raises the question just as a choice by hand does.
    page.languageCombo()->setCurrentIndex(7);
    EXPECT_EQ(page.languageCombo()->currentIndex(), 4);
    EXPECT_EQ(store.read_language(), QStringLiteral("4"));
    EXPECT_TRUE(language.isEmpty());
    EXPECT_TRUE(layout.isEmpty());
    // Going back from 7 to 4 changes the combo once more, and that change must not ask a second
    // time.
    ASSERT_EQ(box.shown.size(), 1);
    // The question says what the choice changes: no translation ships, so it
    // promises no other language, only the layout and the font.
    EXPECT_TRUE(box.shown[0].startsWith(QStringLiteral("Z7 RGB|"))) << box.shown[0].toStdString();
    for (const char *said : {"closes now", "keyboard layout", "font", "stays in English"})
        EXPECT_TRUE(box.shown[0].contains(QLatin1String(said))) << said;
    EXPECT_FALSE(box.shown[0].contains(QStringLiteral("language and layout will be changed")));

    // OK on Japanese: language 7, layout 2, layout change first.
    box.answer = true;
    // Two separate spies cannot tell which signal came first, so both signals write into this one
    // list.
    QStringList order;
    QObject::connect(&page, &main_setting_view::main_setting_layout_change, [&] { order << "layout"; });
    QObject::connect(&page, &main_setting_view::main_setting_language_change, [&](int i) { order << QString::number(i); });
    page.languageCombo()->setCurrentIndex(7);
    EXPECT_EQ(store.read_language(), QStringLiteral("7"));
    EXPECT_EQ(store.read_layout(), QStringLiteral("2"));
    EXPECT_EQ(order, (QStringList{"layout", "7"}));
    EXPECT_EQ(page.currentLanguage(), 7);
    EXPECT_EQ(page.languageCombo()->currentIndex(), 7);
}

// WEB SITE and SOCIAL MEDIA open only a set address: without one the button is
// off and its tooltip says so; an address set later counts when the page shows.
TEST_F(SettingsPage, TheWebButtonsAreOffUntilTheirAddressIsSet)
{
    main_setting_view page(session, nullptr, &box);
    for (QPushButton *button : {page.webSiteButton(), page.socialMediaButton()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->toolTip().contains("No address set")) << button->toolTip().toStdString();
    }
    QDir().mkpath(root() + "/system");
    QFile links(root() + "/system/web_links.ini");
    ASSERT_TRUE(links.open(QIODevice::WriteOnly));
    // One address of each kind: https switches its button on, while ftp leaves the other button
    // off although an address is set.
    links.write("[Setting]\nweb_site=https://example.org/\nsocial_page=ftp://example.org/\n");
    // Closing writes the buffered text out before show() makes the page look at the addresses
    // again.
    links.close();
    page.show();
    EXPECT_TRUE(page.webSiteButton()->isEnabled());
    EXPECT_TRUE(page.webSiteButton()->toolTip().isEmpty());
    EXPECT_FALSE(page.socialMediaButton()->isEnabled());  // not a web address
}

// Under the program's style sheet every text of the page is whole, and the
// voice assistant's status (its longest text too) covers none of its controls.
TEST_F(SettingsPage, NoTextIsCutAndTheLoginStatusCoversNothing)
{
    QWidget window;
    // The sheet is set on the parent window, from which the page and its controls inherit it, and
    // before the page is created.
    window.setStyleSheet(kv::test::program_style_sheet());
    ASSERT_FALSE(window.styleSheet().isEmpty());
    main_setting_view page(session, &window, &box);
    window.resize(page.size());
    window.show();
    alexa_login_panel *alexa = page.alexaPanel();
    for (const char *status : {"Account or Password is empty", "Please activate account via your e-mail."}) {
        SCOPED_TRACE(status);
        // The text is put straight into the label, so no login has to fail to bring it up.
        alexa->statusLabel()->setText(QString::fromLatin1(status));
        // Lets the pending layout work for the new text run before anything is measured.
        QApplication::processEvents();
        const QStringList cut = kv::test::cut_texts(&page);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        const QStringList covered = kv::test::overlaps(
            &page, {alexa->statusLabel(), alexa->loginButton(), alexa->signupButton(), alexa->accountEdit(),
                    alexa->passwordEdit()});
        EXPECT_TRUE(covered.isEmpty()) << covered.join('\n').toStdString();
    }
}

TEST_F(SettingsPage, WhileTheBroadcastRunsALanguageChoiceOnlyShowsTheBusyBox)
{
    main_setting_view page(session, nullptr, &box);
    QSignalSpy language(&page, &main_setting_view::main_setting_language_change);
    session.set_broadcast_link(true);
    page.languageCombo()->setCurrentIndex(8);
    ASSERT_EQ(box.shown.size(), 1);
    EXPECT_EQ(box.shown[0], QStringLiteral("Pellix|RAZER CHROMA is connecting Pellix currently, you need to turn off "
                                           "it before you select the product."));
    // Unlike a cancelled question, the busy box does not set the combo back: it stays on 8 while
    // nothing is stored or announced. The box would answer OK here, so it is the running broadcast
    // that holds the change back.
    EXPECT_EQ(page.languageCombo()->currentIndex(), 8);
    EXPECT_EQ(store.read_language(), QString());
    EXPECT_TRUE(language.isEmpty());
}

TEST_F(SettingsPage, TheAppCodeIsStoredOnlyWhenFourLongOrSwitchedOff)
{
    main_setting_view page(session, nullptr, &box);
    QSignalSpy announced(&page, &main_setting_view::main_setting_password_change);
    QLineEdit *edit = page.passwordEdit();

    // Two characters are too short: Return empties the field and leaves the store and the
    // listeners alone.
    QTest::keyClicks(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(store.read_password(), QString());

    // Return in the empty field switches the code off. The store then holds the word "null", while
    // the signal carries an empty string.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(store.read_password(), QStringLiteral("null"));
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("OFF"));
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0][0].toString(), QString());

    // Five keys, of which the field keeps four: "4821" is stored and announced, and the 5 is lost.
    QTest::keyClicks(edit, QStringLiteral("48215"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(store.read_password(), QStringLiteral("4821"));
    EXPECT_FALSE(contents(QStringLiteral("system/password.ini")).contains("4821")); // enciphered on disk
    ASSERT_EQ(announced.size(), 2);
    EXPECT_EQ(announced[1][0].toString(), QStringLiteral("4821"));
    // The placeholder shows four characters for a set code, which tells it from the three of
    // "OFF".
    EXPECT_EQ(edit->placeholderText().size(), 4);
    EXPECT_NE(edit->placeholderText(), QStringLiteral("OFF"));
}

TEST_F(SettingsPage, TheStoredCodeIsAnnouncedAtStartUp)
{
    struct Case {
        QString stored;
        QString placeholder;
    };
    // The case with nothing stored has to come first: the store is not emptied between the rounds,
    // so after the first write it could no longer be tested.
    for (const Case &c : {Case{QString(), QString()}, Case{QStringLiteral("null"), QStringLiteral("OFF")},
                          Case{QStringLiteral("7031"), QStringLiteral("masked")}}) {
        SCOPED_TRACE(c.stored.toStdString());
        if (!c.stored.isEmpty()) {
            ASSERT_TRUE(store.write_password(c.stored));
        }
        main_setting_view page(session, nullptr, &box);
        // The spy must be in place before the next call, which is what announces the code.
        QSignalSpy announced(&page, &main_setting_view::main_setting_password_change);
        page.main_setting_password_edit_read_password();
        ASSERT_EQ(announced.size(), 1);
        // A code switched off earlier is announced as the stored word "null", while switching it
        // off by hand announces an empty string, so a receiver has to cope with both.
        EXPECT_EQ(announced[0][0].toString(), c.stored);
        // "masked" is a mark for this test and not a text of the page: for a real code only the
        // length of the placeholder is checked.
        if (c.placeholder == QLatin1String("masked")) {
            EXPECT_EQ(page.passwordEdit()->placeholderText().size(), 4);
        } else {
            EXPECT_EQ(page.passwordEdit()->placeholderText(), c.placeholder);
        }
    }
}

TEST_F(SettingsPage, ThemesFollowTheSkinFlagsAndRefillingEmitsNothing)
{
    main_setting_view page(session, nullptr, &box);
    QSignalSpy theme(&page, &main_setting_view::main_setting_theme_change);
    session.set_skin(1, true);
    session.set_skin(2, true);
    // Fills the list anew from the flags set above. Filling changes the combo's entries, yet no
    // theme change may be announced, or a mere refresh would look like a choice.
    page.setSettingThermeCombo(0, false);
    QStringList items;
    for (int i = 0; i < page.themeCombo()->count(); ++i)
        items << page.themeCombo()->itemText(i);
    EXPECT_EQ(items, (QStringList{"Default", "Sorra Keyboard", "Sorra Mouse"}));
    EXPECT_TRUE(theme.isEmpty());
    page.setSettingTherme(QStringLiteral("Sorra Mouse"));
    ASSERT_EQ(theme.size(), 1);
    // "Sorra Mouse" stands at index 2 of the list checked above, and that number is what the
    // signal carries.
    EXPECT_EQ(theme[0][0].toInt(), 2);
    page.setSettingTherme(QStringLiteral("Sorra Mouse")); // already chosen
    EXPECT_EQ(theme.size(), 1);
}

TEST_F(SettingsPage, TheBroadcastSwitchAnnouncesItsStateAndShowsIt)
{
    main_setting_view page(session, nullptr, &box);
    QSignalSpy flag(&page, &main_setting_view::main_setting_razer_flag);
    page.resize(1200, 620);
    QTest::mouseClick(page.broadcastSwitch(), Qt::LeftButton);
    ASSERT_EQ(flag.size(), 1);
    // The signal carries the new state, not the old one: true for the first click and false for
    // the second, with the label following as ON and OFF.
    EXPECT_TRUE(flag[0][0].toBool());
    EXPECT_EQ(page.broadcastStateLabel()->text(), QStringLiteral("ON"));
    QTest::mouseClick(page.broadcastSwitch(), Qt::LeftButton);
    EXPECT_FALSE(flag[1][0].toBool());
    EXPECT_EQ(page.broadcastStateLabel()->text(), QStringLiteral("OFF"));
}

TEST(SwitchButton, SizeAnimationAndButtons)
{
    switch_btn button;
    EXPECT_EQ(button.sizeHint(), QSize(38, 22));
    button.resize(53, 22);
    QSignalSpy toggled(&button, &switch_btn::return_switch_btn);
    // Only the left button switches; a click with the right one must emit nothing.
    QTest::mouseClick(&button, Qt::RightButton);
    EXPECT_TRUE(toggled.isEmpty());
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_TRUE(toggled[0][0].toBool());
    EXPECT_EQ(button.animation()->duration(), 120);
    // The thumb ends 16 short of the button's width: 53 - 16 = 37. At the hinted width of 38 it
    // would be 22. The signal and the colour change with the click itself, and only the offset
    // takes the 120 ms.
    EXPECT_EQ(button.animation()->endValue().toInt(), 53 - 16);
    EXPECT_EQ(button.thumbColour(), QColor(QStringLiteral("#009688")));
    // The way back is expected to start at 37, so the first run has to be over before the second
    // click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.animation()->state() == QAbstractAnimation::Stopped; }, 2000));
    EXPECT_EQ(button.offset(), 37);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(toggled[1][0].toBool());
    EXPECT_EQ(button.animation()->startValue().toInt(), 37);
    EXPECT_EQ(button.animation()->endValue().toInt(), 8);
    EXPECT_EQ(button.thumbColour(), QColor(Qt::white));
}

TEST(AudioAppCheck, BothPartsInOnePackageNameAsWritten)
{
    const QString name = QStringLiteral("DTSInc.DTSSoundUnbound");
    const QString publisher = QStringLiteral("t5j2fzbtdg37r");
    struct Case {
        QStringList packages;
        bool installed;
    };
    // Name and publisher must stand in the same entry and in the same case. The second list
    // differs only in its lower-case name, and the third has both parts but in two different
    // packages, so neither counts as installed. An empty list gives false as well.
    const Case cases[] = {
        {{QStringLiteral("DTSInc.DTSSoundUnbound_1.2.3.0_x64__t5j2fzbtdg37r")}, true},
        {{QStringLiteral("dtsinc.dtssoundunbound_1.2.3.0_x64__t5j2fzbtdg37r")}, false},
        {{QStringLiteral("DTSInc.DTSSoundUnbound_1.0_x64__other"), QStringLiteral("Other.App_1.0__t5j2fzbtdg37r")}, false},
        {{}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DriverHelper::listed(c.packages, name, publisher), c.installed) << c.packages.join(",").toStdString();
    // Linux has no package list: the answer is no.
    EXPECT_FALSE(DriverHelper().isPackageInstalled(name, publisher));
}

} // namespace
