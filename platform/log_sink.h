#pragma once
// The program's log: every Qt message becomes one line
//   【yyyy-MM-dd hh:mm:ss】<level> <message> File:(<file>) Line:(<line>)
// followed by CR LF, appended in UTF-8 to "KV Pellix Engine_Log.txt" in the
// profile root. One process-wide lock keeps lines whole across threads.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace kv {

// Where finished lines go.
class LogSink
{
public:
    virtual ~LogSink() = default;
    // One whole line, CR LF included. Called under the log lock.
    virtual void append_line(const QByteArray &line) = 0;
};

// The size past which the log starts a new file (kLogFileLimit), and the
// name of the one earlier file kept ("<name>.old.txt" for "<name>.txt").
constexpr qint64 kLogFileLimit = 1024 * 1024;
QString earlier_log_path(const QString &path);

// Keeps the file open for appending and writes each line with one write, so
// other programs read every line as soon as it is logged. Before each line it
// looks whether the path still names the file it holds: a log that was moved
// away or removed is let go and the path opened again (created when missing).
// Only a regular file is written (it may be reached through a link). A line
// that would take the file past kLogFileLimit goes to a new file: the one at
// the path becomes the earlier file (replacing the one before), so the log
// holds at most two files of whole lines. A log reached through a link is
// not moved. A line that cannot be written is lost. Not thread-safe: the log
// lock guards it.
class FileLogSink : public LogSink
{
public:
    explicit FileLogSink(const QString &path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink &) = delete;
    FileLogSink &operator=(const FileLogSink &) = delete;
    void append_line(const QByteArray &line) override;
    QString path() const { return filePath; }
    // Another file from the next line on (the one held is closed).
    void set_path(const QString &path);
    // Lets go of the file; the next line opens it again.
    void close();

private:
    // The size of the file held while the path still names it; -1 otherwise.
    qint64 heldSize() const;
    // Moves a full log aside; false when it stays (a link, or the move failed).
    bool moveAside();
    QString filePath;
    QByteArray encodedPath;
    int fd = -1;
    unsigned long long heldDevice = 0;
    unsigned long long heldInode = 0;
};

// "KV Pellix Engine_Log.txt" in the profile root.
QString log_file_path();

// The level label of a message type ("Debug:", "Info:", "Warning:",
// "Critical:", "Fatal:"; "" for any other type).
QString log_level_label(QtMsgType type);
// One line without its CR LF. The message text is taken as it is.
QString format_log_line(QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &time);

// The message handler of the program: every message to the log file, and the
// ones the terminal shows to the terminal as well.
void app_message_handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// The terminal shows warnings and worse; debug and info lines only when the
// user set QT_LOGGING_RULES (Qt's rules then decide what reaches the handler).
bool terminal_shows(QtMsgType type, bool loggingRulesSet);
// The handler outside the log file's time: Qt's own line format on standard
// error, filtered by terminal_shows.
void terminal_message_handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Replace the sinks (null: the log file, standard error). Tests only.
void set_log_sink(LogSink *sink);
void set_terminal_sink(LogSink *sink);
// Installs app_message_handler; restore_default_message_handler puts the
// terminal's handler back and lets go of the log file. Both read
// QT_LOGGING_RULES once.
void install_app_message_handler();
void restore_default_message_handler();

} // namespace kv
