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

// Opens the file for appending for every line and closes it again, so other
// programs can read it meanwhile. A line that cannot be written is lost.
class FileLogSink : public LogSink
{
public:
    explicit FileLogSink(const QString &path);
    void append_line(const QByteArray &line) override;
    QString path() const { return filePath; }

private:
    QString filePath;
};

// "KV Pellix Engine_Log.txt" in the profile root.
QString log_file_path();

// The level label of a message type ("Debug:", "Info:", "Warning:",
// "Critical:", "Fatal:"; "" for any other type).
QString log_level_label(QtMsgType type);
// One line without its CR LF. The message text is taken as it is.
QString format_log_line(QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &time);

// The message handler of the program.
void app_message_handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Replaces the sink of app_message_handler (null: the log file). Tests only.
void set_log_sink(LogSink *sink);
// Installs app_message_handler; restore_default_message_handler puts Qt's own back.
void install_app_message_handler();
void restore_default_message_handler();

} // namespace kv
