// The mouse customize panel as the program draws it (its style sheet and
// pictures): every button number stands clear of the picture's lit LED zones
// (the wheel's own numbers stand on the wheel they name), and the hand that
// is chosen shows its mark.
#include "pictures/customize_view.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <gtest/gtest.h>

namespace {

const QString kBin = QStringLiteral(KV_BIN_DIR "/");

// The lit LED zones' red on the mouse pages' pictures.
bool is_lit(QRgb p)
{
    return qRed(p) > 170 && qGreen(p) < 90 && qBlue(p) < 90;
}

// The wheel's numbers: SCROLL CLICK, SCROLL UP, SCROLL DOWN.
bool names_the_wheel(int row)
{
    return row >= 2 && row <= 4;
}

class CustomizeDrawn : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QResource::registerResource(kBin + QStringLiteral("quelmar.rcc")));
        QFile qss(kBin + QStringLiteral("quel_qss.qss"));
        ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
        window.setStyleSheet(QString::fromUtf8(qss.readAll()));
        window.setStyleSheet(window.styleSheet() + QStringLiteral("QWidget#ground { background-color: #0c0c0c; }"));
        window.setObjectName(QStringLiteral("ground"));
        window.setAttribute(Qt::WA_StyledBackground);
        window.resize(940, 292);
        panel = new CustomizeView(&window);
        panel->resize(940, 292);
        panel->setDevice(GetParam());
        window.show();
    }
    void TearDown() override { QResource::unregisterResource(kBin + QStringLiteral("quelmar.rcc")); }

    // The picture with every marker hidden: what lies under them.
    QImage picture_without_markers()
    {
        for (int k = 0; k < CustomizeView::kRows; ++k)
            panel->marker(k)->hide();
        QImage image = panel->grab().toImage();
        for (int k = 0; k < CustomizeView::kRows; ++k)
            panel->marker(k)->show();
        return image;
    }

    QWidget window;
    CustomizeView *panel = nullptr;
};

TEST_P(CustomizeDrawn, ButtonNumbersStandClearOfTheLedZones)
{
    const QImage under = picture_without_markers();
    if (qEnvironmentVariableIsSet("KV_SCREENSHOT_DIR"))
        panel->grab().save(qEnvironmentVariable("KV_SCREENSHOT_DIR") + QStringLiteral("/customize_panel_%1.png").arg(GetParam()));
    int litSeen = 0;
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x)
            litSeen += is_lit(under.pixel(x, y)) ? 1 : 0;
    ASSERT_GT(litSeen, 200) << "the picture shows its lit zones";
    for (int k = 0; k < CustomizeView::kRows; ++k) {
        if (names_the_wheel(k))
            continue;
        // The marker and a pixel round it.
        const QRect spot = panel->marker(k)->geometry().adjusted(-1, -1, 1, 1);
        int lit = 0;
        for (int y = spot.top(); y <= spot.bottom(); ++y)
            for (int x = spot.left(); x <= spot.right(); ++x)
                lit += under.rect().contains(x, y) && is_lit(under.pixel(x, y)) ? 1 : 0;
        EXPECT_EQ(lit, 0) << "number " << k + 1 << " at " << spot.x() << "," << spot.y();
    }
}

TEST_P(CustomizeDrawn, TheChosenHandShowsItsMark)
{
    for (int hand : {0, 1}) {
        panel->setHanded(hand, false);
        const QImage image = panel->grab().toImage();
        for (QRadioButton *button : panel->findChildren<QRadioButton *>()) {
            const bool chosen = button->text() == QLatin1String(hand == 0 ? "Left-handed" : "Right-handed");
            EXPECT_EQ(button->isChecked(), chosen);
            // The indicator: the left part of the button, as high as it is.
            const QRect mark(button->geometry().topLeft(), QSize(button->height(), button->height()));
            int red = 0;
            for (int y = mark.top(); y <= mark.bottom(); ++y)
                for (int x = mark.left(); x <= mark.right(); ++x)
                    red += is_lit(image.pixel(x, y)) ? 1 : 0;
            if (chosen)
                EXPECT_GT(red, 4) << button->text().toStdString();
            else
                EXPECT_EQ(red, 0) << button->text().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Mice, CustomizeDrawn, ::testing::Values(6, 13, 14));

} // namespace
