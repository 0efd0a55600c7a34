#pragma once
// The real-time key and macro reports that the phone app's keys and macros
// become: 64-byte reports for the current keyboard, byte 0 = 0x44. An event
// report carries byte 1 = 0 (first) or 1 (continuation), byte 2 = the number of
// event bytes, then four-byte events [key, state, delay low, delay high]; every
// transmission ends with the closing report.
#include <QByteArray>
#include <QStringList>
#include <QVector>

#include <functional>

namespace remote_reports {

constexpr int kLength = 64;
constexpr unsigned char kPress = 0x3C;
constexpr unsigned char kRelease = 0x5C;
constexpr unsigned char kEnd = 0xFC;
constexpr int kHeldKeys = 6;
constexpr int kEventsPerReport = 15;
constexpr int kCharactersPerReport = 7;

using Reports = QVector<QByteArray>;

QByteArray closing_report();

// A key tapped (press and release).
Reports key_tap(unsigned char key);

// The keys the phone app holds down, at most kHeldKeys over all connections;
// each key belongs to the connection (`owner`) that pressed it.
class HeldKeys
{
public:
    // Nothing when the key is held already or six are held (logged).
    Reports down(unsigned char key, int owner = 0);
    // The key's release events; nothing when the owner does not hold it
    // (logged when another owner does).
    Reports up(unsigned char key, int owner = 0);
    // The key tapped (key_tap); nothing when another owner holds it (logged).
    Reports tap(unsigned char key, int owner = 0);
    // The release events of every key the owner still holds; nothing when none.
    Reports release_of(int owner);
    // The release events of every key still held; nothing when none is.
    Reports release_all();
    const QVector<unsigned char> &held() const { return m_keys; }

private:
    Reports release(const std::function<bool(int)> &whose);
    // True (and logged) when the key is held by an owner other than `owner`.
    bool held_by_other(unsigned char key, int owner, const char *what) const;

    QVector<unsigned char> m_keys;
    QVector<int> m_owners; // beside m_keys
};

// A recorded macro: `numbers` the stored "state,delay high,delay low,key,..."
// text, `count` its event count. A count past the stored events stops at the
// last complete event.
Reports recorded_macro(const QString &numbers, int count);

// A text macro: its key codes, their count, and the start and end key codes
// ("0": none). A count past the codes stops at the last code.
Reports text_macro(const QString &codes, int count, const QString &startCode, const QString &endCode);

} // namespace remote_reports
