#pragma once
// The small window that shows the update service's note. The note is shown as
// plain text: it comes from the network and is never rendered as HTML.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class update_note_window : public QWidget
{
    Q_OBJECT
public:
    explicit update_note_window(const QString &note, QWidget *parent = nullptr);

    QString noteText() const;
    QPushButton *closeButton() const { return m_close; }

signals:
    void closeRequested();

private:
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_close = nullptr;
};
