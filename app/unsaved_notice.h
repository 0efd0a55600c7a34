#pragma once
// The line at the foot of the main window that says settings cannot be saved
// until space is freed: after a start that could not write its files (a full
// disk), and from the first save of the run that finds no space until a save
// succeeds again. It lies in the window's foot below what the pages draw,
// beside the address line, and stays above every page the window raises; a
// path too long for its two lines is shortened in the middle, and the tooltip
// holds the whole text.
#include "core/default_data.h"

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

class UnsavedNotice : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kObjectName = "UnsavedNotice";

    // `profileRoot` is the folder the program's files lie below. It hears of
    // the saves through kv_files::WriteFailureWatch.
    UnsavedNotice(QWidget *window, const QString &profileRoot);

    // The start's files: shown when some could not be written; it stays, as
    // the next start completes them.
    void show_start(const DefaultData::Result &laidDown);
    // A save of the run found no space: shown until a save succeeds again.
    void save_failed(const QString &path, int error);
    void saved_again();

    // The label, or null while nothing was ever shown.
    QLabel *label() const { return notice; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show_text(const QString &text, const QString &tip);
    void watch_pages();
    // `path` shortened in the middle to about one line of the notice.
    QString fitted(const QString &path) const;

    QWidget *window;
    QString root;
    QLabel *notice = nullptr;
    QString startText;
    QString startTip;
    bool watching = false;
};
