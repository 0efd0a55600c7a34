// The program's open and save dialogs are readable whatever page opens them:
// a page that sets only a light text colour (as the window's style sheet does
// for every widget) must not leave the dialog's lists and fields white.
#include "platform/file_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// WCAG contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Seen {
    bool shown = false;
    double listContrast = 0;
    double fieldContrast = 0;
};

// Opens the dialog from `parent`, looks at it once it is up and cancels it.
Seen look_at_dialog(QWidget *parent, bool save)
{
    Seen seen;
    QTimer::singleShot(0, [&seen] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.shown = true;
        dialog->ensurePolished();
        for (QWidget *w : dialog->findChildren<QWidget *>())
            w->ensurePolished();
        if (auto *list = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView")))
            seen.listContrast = contrast(list->palette().color(QPalette::Text), list->palette().color(QPalette::Base));
        if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            seen.fieldContrast = contrast(field->palette().color(QPalette::Text), field->palette().color(QPalette::Base));
        dialog->reject();
    });
    kv::FileDialog &dialogs = kv::defaultFileDialog();
    const QString chosen = save ? dialogs.saveFileName(parent, "Save As", QString(), "Comma Separated Values (*.ini)")
                                : dialogs.openFileName(parent, "Open file", QString(), "Kv Files(*.ini)");
    EXPECT_TRUE(chosen.isEmpty());  // cancelled
    return seen;
}

TEST(FileDialog, ListsAndFieldsAreReadableUnderAPageThatSetsOnlyTheTextColour)
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QWidget page;
    page.setStyleSheet(QStringLiteral("QWidget { color: #e8e8e8; }"));
    page.show();
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "Save As" : "Open");
        const Seen seen = look_at_dialog(&page, save);
        ASSERT_TRUE(seen.shown);
        EXPECT_GE(seen.listContrast, 4.5);
        EXPECT_GE(seen.fieldContrast, 4.5);
    }
}

} // namespace
