/*
 * Runs one device's updater and turns its course into bar values, an icon and one finish signal.
 * start_fw_update() hands the program to the shared runner and starts the tick; the runner's end
 * comes to updater_ended(), which either fails the row or walks the bar through end_step() to
 * finish_done(). A row driven from outside uses set_progress() and the two finish methods instead.
 * m_ended lets the first finish win, so main_fw_update_finish() goes out once per row.
 */
#include "services/main_fw_updata_list_view.h"

#include "services/fw_update_devices.h"
#include "services/updater_runner.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

namespace {

const char kBarStyle[] =
    "QProgressBar{background-color:black; border:2px solid grey; border-radius:5px; color:white;}"
    "QProgressBar::chunk{background-color:rgb(255, 0, 0);}";

const char kWaitingIcon[] = "Image/rbase/efresh.png";
const char kUpdatedIcon[] = "Image/base/updated.png";

} // namespace

main_fw_updata_list_view::main_fw_updata_list_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session)
{
    resize(453, 91);
    m_icon = new QLabel(this);
    m_icon->setGeometry(25, 14, 60, 60);
    set_icon(QString::fromLatin1(kWaitingIcon));

    m_label = new QLabel(tr("XXX firmware update"), this);
    m_label->setGeometry(118, 24, 300, 15);
    m_label->setStyleSheet(QStringLiteral("color:white;  font-family:") + m_session.font_family());

    m_bar = new QProgressBar(this);
    m_bar->setGeometry(118, 46, 273, 24);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setAlignment(Qt::AlignCenter);
    m_bar->setStyleSheet(QString::fromLatin1(kBarStyle));

    m_tick = new QTimer(this);
    m_tick->setInterval(kTickMs);
    connect(m_tick, &QTimer::timeout, this, &main_fw_updata_list_view::kk_time_function);
    m_endTimer = new QTimer(this);
    m_endTimer->setSingleShot(true);
    m_endTimer->setInterval(kEndStepMs);
    connect(m_endTimer, &QTimer::timeout, this, &main_fw_updata_list_view::end_step);
}

// A type without a table entry leaves label and updater empty; an entry without an updater leaves
// just the updater empty. Either way start_fw_update() then fails the row.
void main_fw_updata_list_view::set_device_type(int type)
{
    m_type = type;
    const fw_update_devices::Device *d = fw_update_devices::device_of(type);
    m_label->setText(d ? QString::fromLatin1(d->label) : QString());
    m_updater = d && d->updater ? QString::fromLatin1(d->updater) : QString();
}

QString main_fw_updata_list_view::label_text() const
{
    return m_label->text();
}

void main_fw_updata_list_view::set_progress(int value)
{
    m_bar->setValue(value);
}

int main_fw_updata_list_view::progress() const
{
    return m_bar->value();
}

void main_fw_updata_list_view::start_fw_update(updater_runner *runner)
{
    start_fw_update_installsoft(runner);
}

void main_fw_updata_list_view::start_fw_update_installsoft(updater_runner *runner)
{
    const QString path = m_session.app_dir() + QStringLiteral("fw/") + m_updater;
    qDebug().noquote() << QStringLiteral("start_fw_update_installsoft(): type %1, %2").arg(m_type).arg(path);
    // An empty name is caught first, as the path would then be the "fw/" folder itself. Failing
    // here emits the finish signal before this call returns, so the caller may already have moved
    // on to the next row.
    if (m_updater.isEmpty() || !runner || !runner->start(path)) {
        finish_failed();
        return;
    }
    connect(runner, &updater_runner::ended, this, &main_fw_updata_list_view::updater_ended,
            Qt::UniqueConnection);
    m_tick->start();
}

void main_fw_updata_list_view::updater_ended(int exitCode, bool normalExit)
{
    // The runner serves one row at a time.
    disconnect(sender(), nullptr, this, nullptr);
    // Stopped before the closing steps, or a tick would overwrite 70 or 90 with its own count.
    m_tick->stop();
    // An updater that found nothing newer to install counts as done too; a crash fails the row
    // whatever its exit code.
    const bool done = normalExit
                      && (exitCode == fw_update_devices::kUpdaterDone || exitCode == fw_update_devices::kUpdaterNotNewer);
    qDebug().noquote() << QStringLiteral("firmware update of type %1: exit code %2, %3")
                              .arg(m_type)
                              .arg(exitCode)
                              .arg(done ? QStringLiteral("done") : QStringLiteral("failed"));
    if (!done) {
        finish_failed();
        return;
    }
    m_endStep = 0;
    end_step();
}

void main_fw_updata_list_view::kk_time_function()
{
    // The count is time, not real progress: it reaches 100 after 100 ticks of one second and stays
    // there while the updater runs on.
    if (m_progress < 100)
        ++m_progress;
    m_bar->setValue(m_progress);
}

void main_fw_updata_list_view::end_step()
{
    static constexpr int kSteps[] = {70, 90, 100};
    if (m_ended || m_endStep >= 3)
        return;
    // The first call comes straight from updater_ended() and shows 70; the single-shot timer
    // brings 90 after 500 ms and 100 after 1000 ms, where the row finishes without another wait.
    m_bar->setValue(kSteps[m_endStep++]);
    if (m_endStep < 3) {
        m_endTimer->start();
        return;
    }
    finish_done();
}

void main_fw_updata_list_view::finish_done()
{
    if (m_ended)
        return;
    // Set before the signal, so a second finish or a late end_step() caused by a listener returns
    // at once.
    m_ended = true;
    m_tick->stop();
    m_bar->setValue(100);
    set_icon(QString::fromLatin1(kUpdatedIcon));
    emit main_fw_update_finish(m_type);
}

void main_fw_updata_list_view::finish_failed()
{
    if (m_ended)
        return;
    m_ended = true;
    // Must be set before the signal: the page asks is_failed() while handling it.
    m_failed = true;
    m_tick->stop();
    m_endTimer->stop();
    emit main_fw_update_finish(m_type);
}

void main_fw_updata_list_view::set_icon(const QString &picture)
{
    m_icon->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(m_session.app_dir() + picture));
}

void main_fw_updata_list_view::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(153, 153, 153), 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(QColor(50, 50, 50));
    painter.drawRect(rect());
}
