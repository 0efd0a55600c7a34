#pragma once
// Reaches into a sub-page's widgets (in the order the sub-page builds them)
// and records what its signals report.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QVector>
#include <QWidget>

template <typename T>
T *nth_child(QWidget *page, int n)
{
    const QList<T *> all = page->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
    return n < all.size() ? all[n] : nullptr;
}

inline QStringList items_of(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Every value a signal carries, in order.
template <typename Value>
struct Reports {
    QVector<Value> values;
    template <typename Sender, typename Signal>
    Reports(Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, [this](Value v) { values.append(v); });
    }
    Value last() const { return values.isEmpty() ? Value() : values.last(); }
};
