// The mice's assignment pages offscreen: choosing a button in the panel, the
// base types and what APPLY sends, one table for the three mice.
#include <gtest/gtest.h>

#include "core/singleton_profiledata.h"
#include "keys/assign/home_mouse_view.h"
#include "keys/assign/home_view_mice.h"
#include "pictures/customize_view.h"
#include "tests/core/profile_files/profile_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>

namespace {

class MousePageTest : public ProfileFilesTest {
protected:
    std::unique_ptr<home_view_mouse_assign> page(int type)
    {
        useDevice(type);
        std::unique_ptr<home_view_mouse_assign> p;
        if (type == 6)
            p = std::make_unique<home_view_trsmouse>(store);
        else if (type == 14)
            p = std::make_unique<home_view_CalderMouseWIFI>(store);
        else
            p = std::make_unique<home_view_moravelmouse>(store);
        p->commands().setProfileName("PROFILE 1");
        QObject::connect(p.get(), &home_view_mouse_assign::home_view_SingleKey,
                         [this](int c, int f) { calls << QStringLiteral("key %1 %2").arg(c).arg(f); });
        QObject::connect(p.get(), &home_view_mouse_assign::home_view_mouse_WriteMouse, [this] { calls << "write"; });
        return p;
    }
    QStringList calls;
};

TEST_F(MousePageTest, PanelChoiceAndApply)
{
    struct Case {
        int row;
        int type;
        QStringList calls;
        const char *caption;
    };
    const Case cases[] = {
        {6, 0, {"key 141 161", "write"}, "MOUSE BUTTON"},
        {0, 0, {"key 136 136", "write"}, "LEFT CLICK"},
        {9, 8, {"key 142 161", "write"}, "disable"},
    };
    for (int type : {6, 14, 13}) {
        for (const Case &c : cases) {
            calls.clear();
            auto p = page(type);
            p->applyButton()->click(); // no button chosen yet
            EXPECT_TRUE(calls.isEmpty());
            emit p->customize()->onResult(c.row + 1, QString(), kv_mouse_assign::kButtons[c.row].code);
            p->typeCombo()->setCurrentIndex(c.type);
            p->applyButton()->click();
            EXPECT_EQ(calls, c.calls) << type << " " << c.row;
            EXPECT_EQ(p->customize()->row(c.row)->text(), QString::fromLatin1(c.caption)) << type;
        }
    }
}

TEST_F(MousePageTest, MouseTypeSendsTheItemItShows)
{
    for (int type : {6, 14, 13}) {
        calls.clear();
        auto p = page(type);
        emit p->customize()->onResult(4, QString(), 138);
        p->typeCombo()->setCurrentIndex(7);
        p->mousePage()->home_mouse_main_select_function(3);
        p->typeCombo()->setCurrentIndex(1);
        p->typeCombo()->setCurrentIndex(7);
        p->applyButton()->click();
        EXPECT_EQ(calls.value(0), QStringLiteral("key 138 %1").arg(0x88)) << type;
    }
}

} // namespace

namespace {

// KV_MOUSE_PAGE_SHOTS=<folder> saves a picture of each page for a look.
TEST_F(MousePageTest, PagesDrawWithTheirPanel)
{
    const QString folder = qEnvironmentVariable("KV_MOUSE_PAGE_SHOTS");
    for (int type : {6, 14, 13}) {
        auto p = page(type);
        p->commands().readBack();
        const QImage shot = p->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(960, 620)) << type;
        EXPECT_EQ(p->customize()->row(5)->text(), QStringLiteral("PROFILE")) << type;
        if (!folder.isEmpty())
            shot.save(QStringLiteral("%1/mouse_page_%2.png").arg(folder).arg(type));
    }
}

} // namespace
