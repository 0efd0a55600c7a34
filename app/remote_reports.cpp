/*
 * Turns key presses, recorded macros and text macros into lists of fixed-length reports, which the
 * caller sends in order. event_report() lays out one report, chunked() spreads a longer list over
 * several, and closing_report() ends each list that is not empty. HeldKeys remembers which owner
 * pressed which key, so that a release or tap from another owner yields an empty list, meaning
 * there is nothing to send.
 */
#include "app/remote_reports.h"

#include <QDebug>

#include <algorithm>

namespace remote_reports {

namespace {

struct Event {
    unsigned char key, state, delayLow, delayHigh;
};

// Events start at byte 4 and byte 3 stays 0. Fifteen events fill bytes 4 to 63 and make byte 2 60,
// so callers must not pass more than kEventsPerReport.
QByteArray event_report(int index, const QVector<Event> &events)
{
    QByteArray report(kLength, '\0');
    report[0] = char(0x44);
    report[1] = char(index == 0 ? 0 : 1);
    report[2] = char(4 * events.size());
    int at = 4;
    for (const Event &e : events) {
        report[at++] = char(e.key);
        report[at++] = char(e.state);
        report[at++] = char(e.delayLow);
        report[at++] = char(e.delayHigh);
    }
    return report;
}

// The event reports of a list, `perReport` units at a time, n / perReport + 1
// reports (a multiple ends with an empty one), then the closing report.
template <typename Unit, typename Expand>
Reports chunked(const QVector<Unit> &units, int perReport, Expand expand, const char *logText)
{
    Reports reports;
    // With 15 per report, 14 units give one event report, 15 give two and 30 give three. An empty
    // list still gives one report without events.
    const int total = units.size() / perReport + 1;
    for (int i = 0; i < total; ++i) {
        QVector<Event> events;
        const int end = std::min<int>(units.size(), (i + 1) * perReport);
        for (int u = i * perReport; u < end; ++u)
            expand(units.at(u), events);
        qDebug() << logText << end - i * perReport;
        reports << event_report(i, events);
    }
    reports << closing_report();
    return reports;
}

// Text that is not a number gives 0, and larger values keep their low eight bits: 300 becomes 44.
unsigned char low_byte(const QString &number)
{
    return static_cast<unsigned char>(number.trimmed().toInt() & 0xFF);
}

bool names_a_key(const QString &code)
{
    const QString trimmed = code.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("0");
}

} // namespace

QByteArray closing_report()
{
    QByteArray report(kLength, '\0');
    report[0] = char(0x44);
    report[1] = char(0x10);
    report[5] = char(kPress);
    return report;
}

Reports key_tap(unsigned char key)
{
    // These reports carry one event but give byte 2 as 8, as the keyboard
    // takes them.
    QByteArray press = event_report(0, {{key, kPress, 0x10, 0}});
    press[2] = char(8);
    // Copied after byte 2 is set, so this report carries the 8 too and differs from the press in
    // byte 1 alone.
    QByteArray held = press;
    held[1] = char(0x10);
    QByteArray release = event_report(0, {{key, kRelease, 0x10, 0}});
    release[2] = char(8);
    return {press, held, release, closing_report()};
}

Reports HeldKeys::down(unsigned char key, int owner)
{
    // Refused whichever owner asks, the holder included. A key therefore has at most one entry,
    // which the indexOf() lookups in up() and held_by_other() rely on.
    if (m_keys.contains(key))
        return {};
    if (m_keys.size() >= kHeldKeys) {
        qWarning() << "real_time_macro_key_down(): already" << kHeldKeys << "keys held - key" << key << "ignored";
        return {};
    }
    // Both lists grow and shrink together, since the owner is found by the key's index.
    m_keys.append(key);
    m_owners.append(owner);
    return {event_report(0, {{key, kPress, 0x05, 0}, {0, kEnd, 0x04, 0}}), closing_report()};
}

namespace {

void add_release(QVector<Event> &events, unsigned char key)
{
    events.append({key, kRelease, 0x03, 0});
    events.append({key, kEnd, 0x03, 0});
}

} // namespace

bool HeldKeys::held_by_other(unsigned char key, int owner, const char *what) const
{
    const int at = m_keys.indexOf(key);
    // A key nobody holds also gives false, so tap() goes ahead with it and up() has to check for
    // it again.
    if (at < 0 || m_owners.at(at) == owner)
        return false;
    qWarning() << what << "key" << key << "is held by another connection - ignored";
    return true;
}

Reports HeldKeys::tap(unsigned char key, int owner)
{
    if (held_by_other(key, owner, "real_time_macro_key_by_ones():"))
        return {};
    return key_tap(key);
}

Reports HeldKeys::up(unsigned char key, int owner)
{
    if (held_by_other(key, owner, "real_time_macro_key_up():"))
        return {};
    const int at = m_keys.indexOf(key);
    if (at < 0)
        return {};
    m_keys.remove(at);
    m_owners.remove(at);
    QVector<Event> events;
    add_release(events, key);
    return {event_report(0, events), closing_report()};
}

Reports HeldKeys::release(const std::function<bool(int)> &whose)
{
    // Each key adds two events, so six held keys make 12 of the 15 that fit. Raising kHeldKeys
    // above 7 would need a second report here.
    static_assert(2 * kHeldKeys <= kEventsPerReport, "the releases of every held key fit one report");
    QVector<Event> events;
    // The index moves on only past a key that stays: after a removal the next key has slid into
    // the same place and would otherwise be skipped.
    for (int i = 0; i < m_keys.size();) {
        if (!whose(m_owners.at(i))) {
            ++i;
            continue;
        }
        add_release(events, m_keys.at(i));
        m_keys.remove(i);
        m_owners.remove(i);
    }
    if (events.isEmpty())
        return {};
    return {event_report(0, events), closing_report()};
}

Reports HeldKeys::release_of(int owner)
{
    return release([owner](int held_by) { return held_by == owner; });
}

Reports HeldKeys::release_all()
{
    return release([](int) { return true; });
}

// Each group of four numbers is reordered into an event: "60,0,5,4" becomes key 4, state 60, delay
// low 5, delay high 0. The division by four drops an incomplete group at the end.
Reports recorded_macro(const QString &numbers, int count)
{
    const QStringList s = numbers.split(QLatin1Char(','));
    const int stored = numbers.isEmpty() ? 0 : s.size() / 4;
    if (count > stored)
        qWarning() << "real_time_macro_macro(): count" << count << "past the" << stored
                   << "stored events - stops at the last complete one";
    QVector<Event> events;
    // A negative count is taken as 0, which leaves one report without events and the closing one.
    for (int e = 0; e < std::min(std::max(count, 0), stored); ++e)
        events.append({low_byte(s.at(4 * e + 3)), low_byte(s.at(4 * e)), low_byte(s.at(4 * e + 2)),
                       low_byte(s.at(4 * e + 1))});
    return chunked(events, kEventsPerReport, [](const Event &e, QVector<Event> &out) { out.append(e); },
                   "add_count ");
}

Reports text_macro(const QString &codes, int count, const QString &startCode, const QString &endCode)
{
    // Splitting an empty text gives one empty entry, which would be sent as key 0.
    const QStringList stored = codes.isEmpty() ? QStringList() : codes.split(QLatin1Char(','));
    if (count > stored.size())
        qWarning() << "real_time_macro_text(): count" << count << "past the" << stored.size()
                   << "stored codes - stops at the last one";
    // The start and end keys join the same list and count towards the chunks: a start key, five
    // codes and an end key make seven, hence two event reports, the second empty.
    QVector<unsigned char> keys;
    if (names_a_key(startCode))
        keys.append(low_byte(startCode));
    for (int i = 0; i < std::min(std::max(count, 0), int(stored.size())); ++i)
        keys.append(low_byte(stored.at(i)));
    if (names_a_key(endCode))
        keys.append(low_byte(endCode));
    for (unsigned char key : keys)
        qDebug() << "QQQQQQQQQ " << key;
    // A character takes a press and a release, so seven fill 14 of the 15 event places and no pair
    // is split between reports.
    return chunked(keys, kCharactersPerReport,
                   [](unsigned char key, QVector<Event> &out) {
                       out.append({key, kPress, 0x05, 0});
                       out.append({key, kRelease, 0x05, 0});
                   },
                   "text_count ");
}

} // namespace remote_reports
