#pragma once
// The framing shared by the phone app and the other RGB program: each message
// is the Base64 text of a UTF-8 text, ended by "&".
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace kv_services {

// Base64 of the UTF-8 text, then "&".
QByteArray encode_frame(const QString &text);

// Reassembles one connection's stream: a piece is complete when its "&"
// arrives, whatever the reads it came in. A piece that grows past
// kMaxPiece bytes without its "&" is discarded up to that "&" and counted
// (the connection's owner logs it).
class FrameReader
{
public:
    static constexpr int kMaxPiece = 8191;

    // The pieces that the bytes completed, in order, without their "&".
    QList<QByteArray> feed(const QByteArray &bytes);
    // Forgets what waits for its "&".
    void clear();
    int pending() const { return m_pending.size(); }
    // The pieces discarded so far for their size.
    int oversized() const { return m_oversized; }

private:
    QByteArray m_pending;
    bool m_discarding = false;
    int m_oversized = 0;
};

// One decoded message of a client.
struct AppMessage {
    enum Kind {
        Invalid,    // not JSON, or not an object (logged)
        StopMusic,  // "07…@@": command 7 with "Status" = "0"
        Volume,     // "07…": command 7 with "Volume" and "Status" = "1"
        Command,    // a phone-app command object
        Peer,       // a notice of the other RGB program ("KV" = "HALVION")
    };
    Kind kind = Invalid;
    QVariantMap map;
    int command = -1;  // the command number of a Command
    QString error;     // why an Invalid message was dropped
};

// A command's numbers ("command", the Data values it reads, the other
// program's "Close") count only as integers inside their ranges, and reach
// the map as ints; a message with any other value is Invalid. Logs nothing:
// the connection's owner decides what to log.
AppMessage parse_app_message(const QByteArray &piece);

// The messages of one connection, parsed once each: a peer that sends the same
// text again and again (a flood of one change) costs one parse for all of
// them. Holds the last kKept distinct texts.
class ParsedMessages
{
public:
    static constexpr int kKept = 4;

    // As parse_app_message(piece).
    const AppMessage &parse(const QByteArray &piece);

private:
    struct Parsed {
        QByteArray piece;
        AppMessage message;
    };
    Parsed m_kept[kKept];
    int m_next = 0;
};

// An answer's JSON text: the indented form with every run of white space
// collapsed to one blank, e.g. { "Data": { "Pattern_count": 3 } }.
QString simplified_json(const QVariantMap &object);

} // namespace kv_services
