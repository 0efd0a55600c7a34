/*
 * Creates the shared panel pieces as plain Qt widgets whose parents own them. Object names give
 * style sheets something to select by, while sizes and margins are set in code. applyRow() and
 * titleBlock() build on baseButton() and whiteLabel(), so a change to those reaches both.
 */
#include "settings/common/panel_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace panel_widgets {

QLabel *whiteLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("style_text_white"));
    return l;
}

QPushButton *baseButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("style_basebtn"));
    b->setFixedSize(96, 22);
    return b;
}

QPushButton *selectSwitch(QWidget *parent, bool checked)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("SelectButton"));
    // Must precede setChecked(), which has no effect on a button that is not checkable.
    b->setCheckable(true);
    b->setChecked(checked);
    b->setMaximumSize(24, 24);
    return b;
}

// Hands back the layout through `layout`, which must not be null; the row owns that layout. A
// minimum height of 0 leaves the height to the contents.
QWidget *row(QWidget *parent, QHBoxLayout **layout, int minimumHeight)
{
    auto *w = new QWidget(parent);
    if (minimumHeight > 0)
        w->setMinimumHeight(minimumHeight);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setAlignment(Qt::AlignLeft);
    *layout = l;
    return w;
}

ApplyRow applyRow(const QString &text, QWidget *parent, int topMargin, bool transparent)
{
    auto *w = new QWidget(parent);
    if (transparent)
        w->setStyleSheet(QStringLiteral("background-color:transparent;"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, topMargin, 0, 0);
    l->setAlignment(Qt::AlignRight);
    QPushButton *button = baseButton(text, w);
    l->addWidget(button);
    // Both pointers are non-owning for the caller: the button goes with the row, and the row with
    // its parent.
    return {w, button};
}

QWidget *titleBlock(QWidget *parent, const char *iconName, const QSize &iconSize, const QString &title)
{
    auto *block = new QWidget(parent);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 56, 0, 0);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto *icon = new QLabel(block);
    icon->setObjectName(QLatin1String(iconName));
    icon->setMinimumSize(iconSize);
    QLabel *text = whiteLabel(title, block);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addWidget(text);
    return block;
}

// Call it only from the widget's own paintEvent(), since a QPainter may draw on a widget only
// then. A QWidget subclass needs this step for its style-sheet background when it paints itself.
void paintStyledBackground(QWidget *widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

} // namespace panel_widgets
