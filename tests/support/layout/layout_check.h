#pragma once
// What a person sees of a page's controls, checked from their geometry and
// fonts (after the style sheet has been applied): a text that does not fit its
// control, controls that cover each other, controls below the part of the
// page that the window shows. Each problem is one readable line.
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace kv::test {

// The program's own style sheet, as the window lays it over every page.
inline QString program_style_sheet()
{
    QFile file(QStringLiteral(KV_SOURCE_DIR "/resources/quel_qss.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The controls below `root` that show a text, and are not hidden.
inline QList<QWidget *> texted_controls(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w->isHidden() || !w->isVisibleTo(root))
            continue;
        const auto *label = qobject_cast<QLabel *>(w);
        const auto *button = qobject_cast<QAbstractButton *>(w);
        if ((label && !label->text().isEmpty()) || (button && !button->text().isEmpty()))
            out << w;
    }
    return out;
}

// Texts cut by their control: a single-line text wider than the control's
// room (word-wrapped labels: more lines than the height takes).
inline QStringList cut_texts(QWidget *root)
{
    QStringList problems;
    for (QWidget *w : texted_controls(root)) {
        w->ensurePolished();
        const QFontMetrics metrics = w->fontMetrics();
        QString text;
        int room = 0;
        int needed = 0;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            room = label->contentsRect().width() - 2 * label->margin();
            if (label->wordWrap()) {
                const QRect fits = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text);
                if (fits.height() > label->contentsRect().height())
                    problems << QStringLiteral("\"%1\" (%2) needs %3 px of height, has %4")
                                    .arg(text, w->objectName())
                                    .arg(fits.height())
                                    .arg(label->contentsRect().height());
                continue;
            }
        } else {
            auto *button = qobject_cast<QAbstractButton *>(w);
            text = button->text().remove(QLatin1Char('&'));
            // Check marks and frames take some of a button's width.
            room = button->width() - (qobject_cast<QPushButton *>(button) ? 4 : 24);
        }
        needed = metrics.horizontalAdvance(text);
        if (needed > room)
            problems << QStringLiteral("\"%1\" (%2) needs %3 px, has %4").arg(text, w->objectName()).arg(needed).arg(room);
    }
    return problems;
}

// Pairs of the given controls whose rectangles (in root's coordinates) meet.
inline QStringList overlaps(QWidget *root, const QList<QWidget *> &controls)
{
    QStringList problems;
    auto rect_of = [root](QWidget *w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
    auto name_of = [](QWidget *w) {
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty())
            return l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
            return b->text();
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    };
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            if (rect_of(controls[i]).intersects(rect_of(controls[j])))
                problems << QStringLiteral("\"%1\" and \"%2\" overlap").arg(name_of(controls[i]), name_of(controls[j]));
    return problems;
}

// Shown controls that reach below `bottom` (root's coordinates).
inline QStringList below(QWidget *root, int bottom, const QList<QWidget *> &except = {})
{
    QStringList problems;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (except.contains(w) || w->isHidden() || !w->isVisibleTo(root) || w->parentWidget() != root)
            continue;
        const int reach = w->mapTo(root, QPoint(0, w->height())).y();
        if (reach > bottom)
            problems << QStringLiteral("%1 \"%2\" reaches %3").arg(QLatin1String(w->metaObject()->className()),
                                                                  w->objectName())
                            .arg(reach);
    }
    return problems;
}

} // namespace kv::test
