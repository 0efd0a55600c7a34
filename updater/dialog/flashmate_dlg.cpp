/*
 * Runs the update window: it loads the firmware package, shows its texts, opens the drivers and
 * carries one update at a time on a worker thread. runModal calls initDialog first and enters the
 * event loop only if that succeeds; the exit code travels in m_opt.exitCode. StartUpdateThread
 * copies what the update needs into a job, and the worker reports back through the UpdateHost
 * methods, which pass window changes to the window's own thread. Those passed calls share
 * m_cancel, which the destructor sets before it waits for the worker.
 */
#include "updater/dialog/flashmate_dlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcUpdaterRun)

CFlashMateDlg::CFlashMateDlg(const BuildProfile &profile, const FlashMateEnvironment &env, QWidget *parent)
    : QDialog(parent),
      m_profile(profile),
      m_env(env),
      m_clock(env.clock ? env.clock : SystemClock::instance()),
      m_messages(env.messages ? env.messages : MessageBoxPresenter::instance())
{
    // The class gives this array no initial value, so it is filled before anything can read it.
    std::memset(m_versionInfo, 0xFF, sizeof m_versionInfo);
    buildControls();
    // One timer serves several waits: initDialog starts it for a hidden run, and StartUpdateThread
    // and OnUpdateResult stop it.
    m_bootModeWait.setSingleShot(true);
    connect(&m_bootModeWait, &QTimer::timeout, this, &CFlashMateDlg::onBootModeWaitOver);
}

// The order matters. The join blocks this thread, and with it the event loop that queued calls
// need, so the cancel flag is set first. The drivers go only after the join, because the worker
// holds plain pointers to them.
CFlashMateDlg::~CFlashMateDlg()
{
    m_cancel->store(true); // nothing queued for this window runs any more
    // A thread that has finished stays joinable until it is joined, and destroying a joinable
    // std::thread terminates the program.
    if (m_worker.joinable())
        m_worker.join();
    for (int g = 0; g < kPackageGroups; ++g) {
        if (m_app[g])
            m_app[g]->CloseDevice();
        if (m_boot[g])
            m_boot[g]->CloseDevice();
        m_app[g].reset();
        m_boot[g].reset();
    }
    m_pkg.clearBlobs();
}

// Each widget is also entered in m_controls under its number, which is how control, controlText
// and setText find it. The Qt parents own the widgets; the hash does not.
void CFlashMateDlg::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *info = new QGroupBox(QStringLiteral("Info"), this);
    auto *grid = new QGridLayout(info);
    // Each row pairs the number of a caption with that of its value: 1007 is the caption of the
    // company text that initDialog puts into 1001.
    const struct
    {
        int label;
        const char *caption;
        int text;
    } rows[] = {
        {1007, "CompanyName:", 1001},
        {1008, "ProductName:", 1002},
        {1009, "Firmware update verision:", 1003},
        {1010, "Firmware language layout:", 1004},
        {1011, "Current keyboard firmware version:", 1005},
    };
    int row = 0;
    for (const auto &r : rows) {
        auto *caption = new QLabel(QString::fromLatin1(r.caption), info);
        auto *value = new QLabel(info);
        m_controls.insert(r.label, caption);
        m_controls.insert(r.text, value);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    m_controls.insert(1016, info);
    layout->addWidget(info);

    auto *groupRow = new QHBoxLayout;
    m_groupLabel = new QLabel(QStringLiteral("Bin Group:"), this);
    m_groupList = new QComboBox(this);
    groupRow->addWidget(m_groupLabel);
    groupRow->addWidget(m_groupList, 1);
    m_controls.insert(1020, m_groupLabel);
    m_controls.insert(1019, m_groupList);
    layout->addLayout(groupRow);
    // activated fires only when a person picks an entry, so filling the list and setting its index
    // in initDialog does not call onGroupSelected.
    connect(m_groupList, QOverload<int>::of(&QComboBox::activated), this, &CFlashMateDlg::onGroupSelected);

    auto *update = new QGroupBox(QStringLiteral("Update"), this);
    auto *ul = new QVBoxLayout(update);
    const struct
    {
        int id;
        const char *text;
    } notes[] = {
        {1012, "The firmware update may take up to 1-2 minutes."},
        {1013, "Please don't shut down PC or remove the keyboard cable during firmware updae."},
        {1014, "Press OK to update firmware now."},
    };
    for (const auto &n : notes) {
        auto *l = new QLabel(QString::fromLatin1(n.text), update);
        m_controls.insert(n.id, l);
        ul->addWidget(l);
    }
    m_force = new QCheckBox(QStringLiteral("Force to update"), update);
    m_controls.insert(1021, m_force);
    ul->addWidget(m_force);
    m_progress = new QProgressBar(update);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_controls.insert(1006, m_progress);
    ul->addWidget(m_progress);
    m_controls.insert(1015, update);
    layout->addWidget(update);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    // With both default roles off, the button does not take Enter for itself and the key reaches
    // keyPressEvent, which decides between starting and closing.
    m_ok->setAutoDefault(false);
    m_ok->setDefault(false);
    m_controls.insert(1000, m_ok);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    connect(m_ok, &QPushButton::clicked, this, &CFlashMateDlg::OnStartUpdate);
}

// Answers for labels and push buttons only. An unknown number, or one of another kind of widget
// such as the progress bar 1006, gives an empty string.
QString CFlashMateDlg::controlText(int id) const
{
    if (auto *l = qobject_cast<QLabel *>(m_controls.value(id)))
        return l->text();
    if (auto *b = qobject_cast<QPushButton *>(m_controls.value(id)))
        return b->text();
    return QString();
}

void CFlashMateDlg::setText(int id, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(m_controls.value(id)))
        l->setText(text);
}

void CFlashMateDlg::message(const QString &text, const QString &caption, MessagePresenter::Icon icon)
{
    // A hidden run never waits for a person: its messages go to standard error.
    if (m_opt.silent) {
        writeToStandardError(text, caption);
        return;
    }
    // Widgets may be used only on the window's thread. A call from there shows the box directly;
    // the worker hands it over and waits, so an update does not go on until the person has
    // answered.
    if (QThread::currentThread() == thread()) {
        m_messages->show(this, text, caption, icon);
        return;
    }
    invokeAndWait(this, [this, text, caption, icon] { m_messages->show(this, text, caption, icon); }, m_cancel);
}

// Queued without waiting, so the worker can return while the window closes.
void CFlashMateDlg::postResult(int code)
{
    invokeLater(this, [this, code] { OnUpdateResult(code); }, m_cancel);
}

// The options must be set before this call: the groups and the silent flag are read here. Both
// failure returns set the exit code first, since runModal returns it without entering the event
// loop.
bool CFlashMateDlg::initDialog()
{
    const PackageFormat format = older() ? PackageFormat::Older : PackageFormat::Full;
    const PackageReadStatus status = ReadPackage(m_env.programPath, format, &m_pkg);
    if (status != PackageReadStatus::Ok) {
        // A status without a text shows no message but is still logged and still fails. With an
        // empty caption the message box falls back to the program's name.
        const QString text = packageStatusText(status);
        if (!text.isEmpty())
            message(text, status == PackageReadStatus::CannotOpen ? QString() : QStringLiteral("Error"),
                    MessagePresenter::Error);
        qCWarning(lcUpdaterRun) << "no usable firmware package in" << m_env.programPath;
        m_opt.exitCode = kExitFailed; // a start-up failure is not a success
        return false;
    }

    QFont font(QStringLiteral("Defualt"));
    font.setPixelSize(20);
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    for (int id : {1001, 1002, 1005, 1004, 1003})
        m_controls.value(id)->setFont(font);
    setWindowTitle(m_pkg.title);
    setText(1001, m_pkg.company);
    setText(1002, m_pkg.product);
    setText(1003, m_pkg.version);

    // Nothing runs yet: the window may be closed until an update starts.
    SetControlState(false, false);

    // Only the first device record in use is asked for an image, with the package's default group,
    // before the drivers are set up.
    for (int g = 0; g < m_pkg.groupCount(); ++g) {
        if (m_pkg.devices[g].inUse()) {
            SelectImage(m_pkg.devices[g], m_pkg.defaultGroup, false, m_fwInfo);
            break;
        }
    }

    if (!older()) {
        m_binGroup = m_opt.binGroup;
        // A device group from the options also decides the bin group unless the package offers a
        // choice. With device group 2 and bin group 1, groupChoice 0 gives bin group 2, while
        // groupChoice 1 keeps 1.
        if (m_opt.deviceGroup >= 0) {
            m_curGroup = m_opt.deviceGroup;
            if (m_pkg.groupChoice != 1)
                m_binGroup = m_opt.deviceGroup;
            OnDeviceReady();
        }
        const bool choice = m_pkg.groupChoice == 1;
        m_groupLabel->setVisible(choice);
        m_groupList->setVisible(choice);
        if (m_binGroup >= 0)
            m_pkg.defaultGroup = uint8_t(m_binGroup);
        m_groupList->clear();
        for (int g = 0; g < kPackageGroups; ++g) {
            // Groups without a name are skipped, so a list row is not a group number. The number
            // is stored as item data instead: with only groups 0 and 2 named, row 1 carries 2.
            if (m_pkg.groups[g].name.isEmpty())
                continue;
            m_groupList->addItem(m_pkg.groups[g].name, g);
            if (g == m_pkg.defaultGroup)
                m_groupList->setCurrentIndex(m_groupList->count() - 1);
        }
    } else {
        m_groupLabel->hide();
        m_groupList->hide();
    }

    if (!SetupDrivers()) {
        m_opt.exitCode = kExitFailed;
        return false;
    }

    // A hidden run still goes through exec, because device notices and the worker's calls need the
    // event loop; the attribute keeps the window off the screen.
    if (m_opt.silent) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_DontShowOnScreen);
        setGeometry(0, 0, 0, 0);
    }
    m_force->hide();
    // A hidden run ends by itself: when no update has started by then (a device
    // that never became ready, a notice that was dropped), it fails.
    if (m_opt.silent)
        m_bootModeWait.start(m_env.silentStartWaitMs);
    return true;
}

int CFlashMateDlg::runModal()
{
    if (!initDialog())
        return m_opt.exitCode;
    exec();
    return m_opt.exitCode;
}

void CFlashMateDlg::onGroupSelected(int index)
{
    const int g = m_groupList->itemData(index).toInt();
    if (g < 0 || g >= kPackageGroups)
        return;
    m_pkg.defaultGroup = uint8_t(g);
    OnDeviceReady();
}

// The two flags are independent: busy blocks closing, ready enables the inputs. Start-up passes
// false for both, so the window can be closed but no update started.
void CFlashMateDlg::SetControlState(bool busy, bool ready)
{
    m_closeDisabled = busy;
    m_ok->setEnabled(ready);
    m_groupList->setEnabled(ready);
    m_force->setEnabled(ready);
}

// done ends exec without passing the m_closeDisabled checks of the key and close handlers. The
// Rejected result is not used; runModal returns m_opt.exitCode.
void CFlashMateDlg::OnUpdateResult(int code)
{
    m_opt.exitCode = code;
    m_bootModeWait.stop();
    done(QDialog::Rejected);
}

// While closing is disabled, Escape and Enter are swallowed. Otherwise Enter starts the update if
// OK is enabled, and closes the window just as Escape does if it is not.
void CFlashMateDlg::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_closeDisabled)
            return;
        if (key != Qt::Key_Escape && m_ok->isEnabled()) {
            OnStartUpdate();
            return;
        }
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CFlashMateDlg::closeEvent(QCloseEvent *event)
{
    if (m_closeDisabled) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Notices are queued and handled on the window's thread, so the caller does not wait for the
// handling.
void CFlashMateDlg::postDeviceNotice(uint32_t wParam, int32_t lParam)
{
    invokeLater(this, [this, wParam, lParam] { OnDeviceNotice(wParam, lParam); }, m_cancel);
}

// A group out of range, including the initial -1, gives null. The pointer stays owned by m_app.
CUSBDriver *CFlashMateDlg::appDriver(int group)
{
    return group >= 0 && group < kPackageGroups ? m_app[group].get() : nullptr;
}

CUSBDriver *CFlashMateDlg::bootDriver(int group) const
{
    return group >= 0 && group < kPackageGroups ? m_boot[group].get() : nullptr;
}

void CFlashMateDlg::StartUpdateThread()
{
    if (m_workerRunning.load())
        return;
    // Assigning to a std::thread that is still joinable terminates the program, so the finished
    // thread of an earlier update is joined first.
    if (m_worker.joinable())
        m_worker.join();
    m_bootModeWait.stop();
    // The worker gets its own copy of the choices and blobs, so later changes in the window do not
    // reach a running update.
    UpdateJob job;
    job.deviceGroup = older() ? 0 : m_curGroup;
    job.binGroup = older() ? 0 : m_binGroup;
    job.image = m_selected;
    job.target = m_target;
    job.retries = m_retry;
    const int g = job.deviceGroup;
    const int b = job.binGroup;
    if (g >= 0 && g < kPackageGroups)
        job.blockLength = m_pkg.devices[g].blockLength;
    if (b >= 0 && b < kPackageGroups && job.image >= 0 && job.image < kPackageImages) {
        job.imageBlob = m_pkg.images[b][job.image];
        job.infoBlob = m_pkg.infos[b][job.image];
        job.versionBytes = m_pkg.groups[b].versionBytes;
    } else {
        // Without a matching image the thread still starts; the worker refuses -1 with "Layout
        // Error!" and so reports it like other failures.
        job.image = -1;
    }
    // Set before the thread exists, so a second call cannot slip in and start another one.
    m_workerRunning.store(true);
    m_worker = std::thread([this, job] {
        UpdateWorker worker(job, this, m_clock);
        worker.run();
        m_workerRunning.store(false);
    });
}

void CFlashMateDlg::setProgress(int percent)
{
    // Captured as a guarded pointer, which turns null if the bar is destroyed before the queued
    // call runs.
    QPointer<QProgressBar> bar = m_progress;
    invokeLater(this, [bar, percent] {
        if (bar)
            bar->setValue(percent);
    }, m_cancel);
}

// Does nothing for a negative dev option. After an update through the boot driver (target 0), the
// option and the application driver's ordinal both become that driver's current collection count.
void CFlashMateDlg::noteDevAfterWrite(int group, int target)
{
    invokeAndWait(this, [this, group, target] {
        if (m_opt.dev < 0)
            return;
        m_devCountsApp = true;
        if (target == 0 && m_app[group]) {
            m_opt.dev = m_app[group]->collectionCount();
            m_app[group]->setOrdinal(m_opt.dev);
        }
    }, m_cancel);
}

int CFlashMateDlg::rereadDeviceInfo(CUSBDriver *driver, int group)
{
    // Stays -3 if the call never runs, which the worker treats as a failure like any negative
    // image number.
    int selected = -3;
    invokeAndWait(this, [this, driver, group, &selected] {
        const int g = group >= 0 && group < kPackageGroups ? group : 0;
        ReadDeviceInfo(driver, m_pkg.devices[g], -1);
        selected = m_selected;
    }, m_cancel);
    return selected;
}

// The inputs come back only if the update went through the application driver and a device is
// still open; closing is allowed again in either case.
void CFlashMateDlg::updateSucceeded(bool targetMode, bool deviceOpen)
{
    invokeAndWait(this, [this, targetMode, deviceOpen] {
        m_closeDisabled = false;
        const bool enable = targetMode && deviceOpen;
        m_ok->setEnabled(enable);
        m_groupList->setEnabled(enable);
        m_force->setEnabled(enable);
    }, m_cancel);
    if (m_opt.silent) {
        postResult(kExitDone);
        return;
    }
    message(QStringLiteral("Upgrade Ok"), QStringLiteral("Information"), MessagePresenter::Information);
}

// The controls are released before the message, and OK is enabled for another try only while a
// device is open. A silent run posts its exit code after the text is written.
void CFlashMateDlg::updateFailed(const QString &text, bool deviceOpen)
{
    invokeAndWait(this, [this, deviceOpen] { SetControlState(false, deviceOpen); }, m_cancel);
    message(text, QStringLiteral("Error"), MessagePresenter::Error);
    if (m_opt.silent)
        postResult(kExitFailed);
}
