#pragma once
// The text macro editor: a line of text typed as key strokes, with an optional
// start key before it and end key after it, picked by pressing the key in its
// field. SAVE turns the text into key codes and hands everything to the page.
#include <QString>
#include <QWidget>
#include <array>

#include "core/session.h"

class QLabel;
class QLineEdit;
class QPushButton;
class macro_text_lineedit;

class macro_text_view : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxText = 90;
    static constexpr quint8 kNoCode = 0xFF;

    macro_text_view(const kv::Session &session, QWidget *parent = nullptr);

    void laod_macro_text_file(const QString &text, const QString &startCode, const QString &endCode,
                              const QString &startName, const QString &endName);
    void change_language();

    struct CapturedKey {
        QString name;
        quint8 code = kNoCode;
    };
    // The key table of the two key fields; code kNoCode for a key outside it.
    static CapturedKey captured_key(int qtKey, const QString &text);

signals:
    void macro_text_save_text_file(const QString &text, unsigned char *codes, int count, const QString &startName,
                                   const QString &endName, char startCode, char endCode);

public slots:
    void macro_text_save_function();
    void macro_text_clear_function();
    void macro_text_start_key_edit_function(bool gained);
    void macro_text_end_key_edit_function(bool gained);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    kv::Session m_session;
    enum class Capture { None, Start, End };
    void take_key(QKeyEvent *event);

    Capture capture = Capture::None;
    quint8 start_code = 0;
    quint8 end_code = 0;
    std::array<unsigned char, 100> codes{};
    int code_count = 0;
    CapturedKey last_key;

    QLabel *start_label, *end_label;
    macro_text_lineedit *start_edit, *end_edit;
    QPushButton *save_btn, *clear_btn;
    QLineEdit *text_edit;
    QLabel *kept_hint;   // which characters the field keeps
    static QString kept_hint_text();
};
