// Shared by the panel suites: the texts of a panel's captions and the codes
// its signal carried.
#pragma once

#include <QLabel>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

namespace kv::effects::test {

inline QStringList texts(const QWidget &w)
{
    QStringList out;
    for (const QLabel *l : w.findChildren<QLabel *>(QStringLiteral("LabelWhite")))
        out << l->text();
    return out;
}

inline QList<int> codesOf(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toInt();
    return out;
}

} // namespace kv::effects::test
