// The updater's only window and the owner of its state: options, the loaded
// package, the drivers of every group, the device information last read, the
// chosen image and the exit code.
#pragma once

#include "updater/common/build_profile.h"
#include "updater/common/clock.h"
#include "updater/common/sync_call.h"
#include "updater/dialog/command_line.h"
#include "updater/dialog/message_presenter.h"
#include "updater/dialog/update_worker.h"
#include "updater/driver/usb_driver.h"
#include "updater/package/firmware_package.h"

#include <QDialog>
#include <QHash>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

struct FlashMateEnvironment
{
    UpdaterClock *clock = nullptr;          // the system clock when null
    MessagePresenter *messages = nullptr;   // message boxes when null
    QString programPath;                    // the file that carries the package
    int bootModeWaitMs = 30000;             // how long a switched device may take to return
    int silentStartWaitMs = 60000;          // how long a hidden run may wait for its update to start
};

class CFlashMateDlg : public QDialog, public DriverOwner, public UpdateHost
{
    Q_OBJECT
public:
    CFlashMateDlg(const BuildProfile &profile, const FlashMateEnvironment &env, QWidget *parent = nullptr);
    ~CFlashMateDlg() override;

    UpdaterOptions &options() { return m_opt; }
    // Start-up: reads the package, shows its texts, opens the drivers. False
    // when the dialog closes at once (package unreadable, no such device).
    bool initDialog();
    // initDialog, then the modal run; the exit code.
    int runModal();

    // Controls by their numbers (1001 to 1005 texts, 1000 OK, 1006 progress,
    // 1019 group list, 1020 its label, 1021 force check box).
    QWidget *control(int id) const { return m_controls.value(id); }
    QString controlText(int id) const;
    int exitCode() const { return m_opt.exitCode; }
    int selectedImage() const { return m_selected; }
    int currentDeviceGroup() const { return m_curGroup; }
    int binGroup() const { return m_binGroup; }
    int targetIndex() const { return m_target; }
    bool closeDisabled() const { return m_closeDisabled; }
    bool updateRunning() const { return m_workerRunning.load(); }
    const FirmwarePackage &package() const { return m_pkg; }
    CUSBDriver *appDriver(int group) override;
    CUSBDriver *bootDriver(int group) const;

    // The device part of the dialog.
    int SetupDrivers();
    void OnDeviceNotice(uint32_t wParam, int32_t lParam);
    void OnDeviceReady();
    int ReadDeviceInfo(CUSBDriver *driver, const PackageDeviceRecord &record, int group);
    int SelectImage(const PackageDeviceRecord &record, int group, bool quiet, const FwInfoRecord &info);
    void OnStartUpdate();
    void OnUpdateResult(int code);
    void SetControlState(bool busy, bool ready);
    bool AnyDeviceOpen() const;
    CUSBDriver *PickBootDriver(int group);
    void StartUpdateThread();

    // DriverOwner
    void postDeviceNotice(uint32_t wParam, int32_t lParam) override;

    // UpdateHost (worker thread)
    void setProgress(int percent) override;
    CUSBDriver *pickBootDriver(int group) override { return PickBootDriver(group); }
    void noteDevAfterWrite(int group, int target) override;
    int rereadDeviceInfo(CUSBDriver *driver, int group) override;
    void updateSucceeded(bool targetMode, bool deviceOpen) override;
    void updateFailed(const QString &text, bool deviceOpen) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void setText(int id, const QString &text);
    void message(const QString &text, const QString &caption, MessagePresenter::Icon icon);
    void postResult(int code);
    void onGroupSelected(int index);
    void onBootModeWaitOver();
    void enterBootModeFailed();
    void olderDeviceNotice();
    void olderApplicationDevice();
    bool older() const { return m_profile.older; }
    QString versionText(const uint8_t versionInfo[60]) const;

    const BuildProfile &m_profile;
    FlashMateEnvironment m_env;
    UpdaterClock *m_clock;
    MessagePresenter *m_messages;
    CancelFlag m_cancel = makeCancelFlag();

    UpdaterOptions m_opt;
    FirmwarePackage m_pkg;
    std::unique_ptr<CUSBDriver> m_app[kPackageGroups];
    std::unique_ptr<IAP_CUSBDriver> m_boot[kPackageGroups];
    int m_curGroup = -1;
    int m_binGroup = -1;
    int m_selected = -1;
    int m_target = 0;
    bool m_devCountsApp = true;
    bool m_busy = false;
    bool m_closeDisabled = false;
    FwInfoRecord m_fwInfo;
    uint8_t m_appInfo[60] = {};
    uint8_t m_versionInfo[60];
    int m_retry = 15;
    int m_repost = 0; // notices postponed in a row

    QHash<int, QWidget *> m_controls;
    QPushButton *m_ok = nullptr;
    QProgressBar *m_progress = nullptr;
    QComboBox *m_groupList = nullptr;
    QLabel *m_groupLabel = nullptr;
    QCheckBox *m_force = nullptr;
    QTimer m_bootModeWait;

    std::thread m_worker;
    std::atomic<bool> m_workerRunning{false};
};
