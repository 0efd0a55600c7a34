// The main window's macro editor page: made once in its place, hidden, and
// re-reading its texts when the language changes.
#include <QEvent>
#include <QFile>
#include <QLabel>

#include "keys/assign/macro_control_view.h"
#include "quelmar_fixture.h"

using namespace mainwindow_test;

namespace {

// The window must build one macro page at start, and that also creates the default macro file,
// which becomes the current macro.
TEST_F(QuelmarTest, MacroEditorPageIsMadeHiddenAndFollowsTheLanguage)
{
    Quelmar &w = start();
    macro_control_view *page = w.keys()->macro_page();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parent(), &w);
    EXPECT_EQ(page->geometry(), QRect(230, 140, 960, 620));
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(w.findChildren<macro_control_view *>().size(), 1);
    EXPECT_TRUE(QFile::exists(root + "/macrofile/Default Macro.ini"));
    EXPECT_EQ(page->current_name(), QStringLiteral("Default Macro"));

    // Returns an empty string when no label matches, so a missing label fails the comparison
    // instead of crashing.
    auto start_label = [page] {
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (label->text().startsWith("Start "))
                return label->text();
        }
        return QString();
    };
    EXPECT_EQ(start_label(), QStringLiteral("Start Key"));
    // sendEvent delivers before it returns, so no waiting is needed. The lower-case "key" proves
    // that the text was set again.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&w, &change);
    EXPECT_EQ(start_label(), QStringLiteral("Start key"));
}

} // namespace
