/*
 * Swaps in its own Qt message handler for an object's lifetime and keeps the texts in a list to
 * search. The handler is a plain function that finds the object through one static pointer, so
 * instances must not overlap.
 */
#pragma once
// Collects the warnings (and worse) given while it lives.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class WarningLog
{
public:
    WarningLog()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    // Counts lines, not occurrences: a line holding the part twice adds one.
    int count(const QString &part) const
    {
        int n = 0;
        for (const QString &line : lines)
            n += line.contains(part) ? 1 : 0;
        return n;
    }
    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (s_self && type >= QtWarningMsg)
            s_self->lines << text;
    }
    static WarningLog *s_self;
    QtMessageHandler m_previous = nullptr;
};
inline WarningLog *WarningLog::s_self = nullptr;
