/*
 * Shows a red label at the foot of the main window while settings cannot be written. Two sources
 * feed it: show_start for files the start could not write, and the WriteFailureWatch signals for
 * saves during the run. Both go through show_text, which makes the label on first use and starts
 * an event filter on the window's child widgets to keep it on top. startText and startTip hold the
 * start's message, so a save that succeeds brings it back instead of hiding the label.
 */
#include "app/unsaved_notice.h"

#include "core/write_failure_watch.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <cerrno>
#include <cstring>

namespace {

// Below the pages (they end at y 770) and right of the address line.
constexpr QRect kPlace(400, 771, 780, 28);

// strerror(0) would read as success, so an unknown error of 0 is told as EIO.
QString error_text(int error) { return QString::fromLocal8Bit(std::strerror(error ? error : EIO)); }

} // namespace

UnsavedNotice::UnsavedNotice(QWidget *window, const QString &profileRoot)
    : QObject(window), window(window), root(profileRoot)
{
    auto &watch = kv_files::WriteFailureWatch::instance();
    connect(&watch, &kv_files::WriteFailureWatch::space_failed, this, &UnsavedNotice::save_failed);
    connect(&watch, &kv_files::WriteFailureWatch::saved_again, this, &UnsavedNotice::saved_again);
}

void UnsavedNotice::show_start(const DefaultData::Result &laidDown)
{
    if (laidDown.failed.isEmpty())
        return;
    const QString text = QCoreApplication::translate("Quelmar", "Settings cannot be saved until space is freed: %1 files "
                                                                "could not be written below %2 (%3). The next start "
                                                                "completes them.");
    // The count fills %1 first; the two-argument arg then fills %2 and %3 in one pass, so a
    // percent sign in the path is not taken for a place marker.
    startText = text.arg(laidDown.failed.size()).arg(fitted(root), error_text(laidDown.error));
    startTip = DefaultData::unsaved_summary(laidDown);
    show_text(startText, startTip);
}

void UnsavedNotice::save_failed(const QString &path, int error)
{
    const QString text = QCoreApplication::translate("Quelmar", "Settings cannot be saved until space is freed: %1 "
                                                                "could not be written (%2).");
    show_text(text.arg(fitted(path), error_text(error)), text.arg(path, error_text(error)));
}

void UnsavedNotice::saved_again()
{
    if (!startText.isEmpty())
        show_text(startText, startTip);
    else if (notice)
        notice->hide();
}

QString UnsavedNotice::fitted(const QString &path) const
{
    QFont font = window->font();
    // The same size as in the style sheet of show_text, so the measured width matches what is
    // drawn; the limit is 780 * 3 / 5 = 468 pixels.
    font.setPixelSize(11);
    return QFontMetrics(font).elidedText(path, Qt::ElideMiddle, kPlace.width() * 3 / 5);
}

void UnsavedNotice::show_text(const QString &text, const QString &tip)
{
    if (!notice) {
        notice = new QLabel(window);
        notice->setObjectName(QLatin1String(kObjectName));
        notice->setGeometry(kPlace);
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        notice->setStyleSheet(QStringLiteral("color: #ff5a5a; font-size: 11px; background: transparent;"));
    }
    notice->setText(text);
    notice->setToolTip(tip);
    notice->raise();
    notice->show();
    watch_pages();
}

// The pages are the window's own widgets, built and raised as they are
// shown: each that is raised puts the notice back on top.
void UnsavedNotice::watch_pages()
{
    if (watching)
        return;
    watching = true;
    // Widgets added later are caught through the window's ChildAdded event; the loop covers those
    // that exist now.
    window->installEventFilter(this);
    for (QObject *child : window->children())
        if (child != notice && child->isWidgetType())
            child->installEventFilter(this);
}

bool UnsavedNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window) {
        if (event->type() == QEvent::ChildAdded) {
            // The child may still be under construction, so it is only asked whether it is a
            // widget.
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child != notice && child->isWidgetType())
                child->installEventFilter(this);
        }
    } else if (event->type() == QEvent::ZOrderChange && notice && notice->isVisible()) {
        // No filter sits on the notice, so the order change from its own raise does not come back
        // here.
        notice->raise();
    }
    return QObject::eventFilter(watched, event);
}
