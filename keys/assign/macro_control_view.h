#pragma once
// The macro editor page: places the library view, the recorder and the text
// editor, loads the current macro into the recorder or the text editor, stores
// what they produce in its file and passes the delay options on.
#include <QMap>
#include <QString>
#include <QWidget>

#include "core/session.h"

class macro_file_view;
class macro_record_view;
class macro_text_view;

namespace kv {
class FileDialog;
}

class macro_control_view : public QWidget
{
    Q_OBJECT
public:
    macro_control_view(const kv::Session &session, QWidget *parent = nullptr, kv::FileDialog *dialog = nullptr);

    void change_language();
    QString current_name() const { return macro_name; }

public slots:
    void macro_control_macro_file_read_data();
    void macro_control_macro_file_read_macro_data(const QString &name);
    void macro_control_macro_file_del_time_type(int mode);
    void macro_control_macro_r_set_file_enable(bool on);
    void macro_control_macro_r_write_macro_file(const QMap<QString, QMap<QString, QString>> &macro);
    void macro_control_macro_text_save_file(const QString &text, unsigned char *codes, int count,
                                            const QString &startName, const QString &endName, char startCode,
                                            char endCode);
    void macro_control_macro_file_set_del_time(int milliseconds);

private:
    kv::Session m_session;
    QString macro_name;
    int default_delay = 10;
    macro_file_view *file_view;
    macro_record_view *record_view;
    macro_text_view *text_view;
};
