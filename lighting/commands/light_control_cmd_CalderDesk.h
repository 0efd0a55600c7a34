#pragma once
// The motorised desk (device type 19): LEDs 0..29 of a 600-slot frame in one
// 600-byte report (32 52 01 00 1E, then green, red, blue per LED) to OUT 0x02,
// 1.5 ms after each; external and sync frames through spiral-rainbow group
// map 1900. It also moves the desk top and reports its height.
//
// Threads: the desk runs on its own thread (the frame, the height reports and
// their timers there) and its reader on another. After every report the desk
// asks the reader for one read; a read asked for while one is pending joins
// it, and each read ends within the reader's time-out, so a silent desk costs
// one pending read at a time. The reader's answers reach the height slots
// queued into the desk's thread. The height slots may be called from any
// thread; they run on the desk's.
//
// The pause after a limits report: for one second (a single-shot timer on the
// desk's thread, nothing blocks) no frame and no read-back request goes out;
// desk commands that arrive meanwhile are sent, in order, after the go-to
// that ends the pause.
#include "lighting/commands/light_control_cmd_desk.h"

#include "platform/usb_transport.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

class QTimer;
class UsbReaderThread;
class usb_drive_read_CalderDesk;
class usb_drive_write_CalderDesk;

namespace kv::commands {
const DeskDescriptor &calderDeskDescriptor();
}

class light_control_cmd_CalderDesk : public light_control_cmd_desk {
    Q_OBJECT
public:
    static constexpr int kReadBackPeriodMs = 500;
    static constexpr int kLimitsPauseMs = 1000;
    // The highest and lowest height the desk is moved toward.
    static constexpr int kTopHeight = 110;
    static constexpr int kBottomHeight = 70;

    // transport null: the process-wide one.
    explicit light_control_cmd_CalderDesk(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
    ~light_control_cmd_CalderDesk() override;

    usb_drive_write_CalderDesk *writer() const { return m_writer; }
    // Null before test_init and after shutdown.
    usb_drive_read_CalderDesk *reader() const;

    // The writer takes the handle (the hello), then the reader; the height is
    // asked for at once and every 500 ms from then on. Null is ignored.
    void set_usb_dev_handle(libusb_device_handle *handle) override;
    void release_usb_dev_handle() override;

    // The desk page's limit flags; set before the object's thread starts.
    // Without them no limit counts as changed.
    void set_shared_flags(const kv::commands::SharedFlags &flags) { m_flags = flags; }

    int now_height() const { return m_nowHeight; }
    int target_height() const { return m_targetHeight; }
    int up_limit() const { return m_upLimit; }
    int down_limit() const { return m_downLimit; }
    // The pause after a limits report is running.
    bool limits_pause_running() const { return m_pauseRunning; }
    bool update_timer_active() const { return m_updateActive; }

public slots:
    void setCalderDeskMoveUp();
    void setCalderDeskMoveDown();
    void setCalderDeskMoveStop();
    // Stores the three; with either limit-changed flag set, the limits and
    // after the pause the go-to, else the go-to at once.
    void setCalderDeskValue(int target, int upper, int lower);
    // The end of the pause: the go-to, then the commands that waited.
    void finishCalderDeskValue();
    void UpdateTimer();
    void ResetUpdateValue();
    void setCalderDeskNowHeight(int height);
    void setCalderDeskUpLimit(int limit);
    void setCalderDeskDownLimit(int limit);

signals:
    // After every report the desk is sent: the reader reads once.
    void emitreadback();
    void emit_tocontrol_cmd_sethandle(libusb_device_handle *handle);
    void emitCalderDeskNowHeight(int height);
    void emitCalderDeskUpLimit(int limit);
    void emitCalderDeskDownLimit(int limit);

protected:
    UsbWriterBase *desk_writer() const override;
    void writer_take_handle(libusb_device_handle *handle) override;
    int write_desk_report(const unsigned char *report) override;
    void after_report() override;
    bool frames_held() const override { return m_pauseRunning; }
    void init_extra() override;
    void shutdown_extra() override;

private:
    void make_reader();
    void drop_reader();
    // Runs a desk command on the desk's thread, after the pause if one runs.
    void desk_command(std::function<void()> command);
    void setCalderDeskMoveUp_cmd();
    void setCalderDeskMoveDown_cmd();
    void setCalderDeskMoveStop_cmd();
    void setCalderDeskValue_cmd(int target, int upper, int lower);
    // One height report (a fresh 600-byte report); own thread.
    void send_height_report(const QByteArray &report);
    void read_back();

    kv::UsbTransport *m_transport;
    usb_drive_write_CalderDesk *m_writer;
    std::unique_ptr<UsbReaderThread> m_readerThread;
    bool m_readerStarted = false;
    QTimer *m_updateTimer;
    QTimer *m_pauseTimer;
    // Own thread: the commands waiting for the end of the pause.
    std::deque<std::function<void()>> m_waiting;
    int m_pendingTarget = 0;
    kv::commands::SharedFlags m_flags;
    std::atomic<bool> m_pauseRunning{false};
    std::atomic<bool> m_updateActive{false};
    std::atomic<int> m_nowHeight{0};
    std::atomic<int> m_targetHeight{0};
    std::atomic<int> m_upLimit{0};
    std::atomic<int> m_downLimit{0};
};
