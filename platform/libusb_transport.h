#pragma once
// The libusb implementation of the transport seam: one libusb context for the
// whole life of the program, handles that are closed only once no transfer on
// them is running, and an event thread of the transport's own: it handles
// hot-plug while someone needs it and paces the frames' report sequences.
#include "platform/usb_transport.h"

#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kv {

class LibusbTransport final : public UsbTransport {
public:
    static LibusbTransport &instance();

    int init() override;
    void setDebugLevel(int level) override;
    int deviceList(std::vector<UsbDeviceEntry> &out) override;
    libusb_device_handle *openDevice(uint16_t vendorId, uint16_t productId, UsbLocation at = {}) override;
    int claimInterface(libusb_device_handle *handle, int interfaceNumber) override;
    int releaseInterface(libusb_device_handle *handle, int interfaceNumber) override;
    void closeDevice(libusb_device_handle *handle) override;
    int interruptTransfer(libusb_device_handle *handle, unsigned char endpoint,
                          unsigned char *data, int length, int *transferred,
                          unsigned int timeoutMs) override;
    // Runs on the event thread: each completion arms the pause (a timer of the
    // event thread's wait) and the pause's end submits the next report, with
    // one transfer per handle and endpoint reused for every report; the caller
    // is woken once, when the sequence is over.
    int interruptSequence(libusb_device_handle *handle, unsigned char endpoint, const unsigned char *reports,
                          int length, int count, unsigned int pauseUs, unsigned int timeoutMs) override;
    int startInterruptReads(libusb_device_handle *handle, unsigned char endpoint, int length,
                            InReports deliver) override;
    void stopInterruptReads(int id) override;
    int controlTransfer(libusb_device_handle *handle, uint8_t requestType, uint8_t request,
                        uint16_t value, uint16_t index, unsigned char *data,
                        uint16_t length, unsigned int timeoutMs) override;

    // The program's context (initialised on demand); null when libusb cannot start.
    libusb_context *context();
    // Hot-plug callbacks only run while some thread handles libusb events: the
    // first acquire starts that thread, the last release stops and joins it.
    void acquireEventThread();
    void releaseEventThread();

private:
    LibusbTransport() = default;
    ~LibusbTransport() override;
    LibusbTransport(const LibusbTransport &) = delete;
    LibusbTransport &operator=(const LibusbTransport &) = delete;

public:
    // One OUT endpoint's report sequence and its reused transfer.
    struct Sequence {
        LibusbTransport *owner = nullptr;
        libusb_transfer *transfer = nullptr;
        unsigned char endpoint = 0;
        std::mutex use;  // one sequence at a time on an endpoint
        // Set by the caller before the first submit, then read on the event thread.
        std::vector<unsigned char> bytes;
        int length = 0;
        int count = 0;
        std::chrono::microseconds pause{0};
        int next = 0;    // the report to submit next
        int result = 0;  // the first error
        std::chrono::steady_clock::time_point due;
        std::mutex mutex;
        std::condition_variable over;
        bool done = false;
    };
    // Event thread (or whoever handles events): one report of the sequence ended.
    void reportFinished(Sequence &sequence, int result);

    // One long-lived IN read.
    struct InRead {
        LibusbTransport *owner = nullptr;
        libusb_device_handle *handle = nullptr;
        libusb_transfer *transfer = nullptr;
        std::vector<unsigned char> buffer;
        InReports deliver;
        bool stopping = false;  // under the owner's m_inMutex
        bool closed = false;    // the handle was closed: under the owner's m_inMutex
        bool ended = false;     // under the owner's m_inMutex
        // A stop waits for the end and lets go of the handle itself, so a
        // close right after the stop is done when it returns (m_inMutex).
        bool stopperLeaves = false;
    };
    // Event thread: the read's transfer completed.
    void inReadDone(InRead &read);

private:
    struct HandleState {
        int busy = 0;          // transfers running right now
        bool closing = false;  // closeDevice was called; closes when busy drops to 0
        std::vector<int> claimed;
        std::vector<std::unique_ptr<Sequence>> sequences;
    };
    Sequence *sequenceFor(libusb_device_handle *handle, unsigned char endpoint);
    // The event thread runs from the first sequence or long-lived read on.
    bool eventsForTransfers();
    void endInRead(InRead &read);
    void submitOrFinish(Sequence &sequence);
    void finishSequence(Sequence &sequence);
    void armPause(Sequence &sequence);
    void setTimerLocked();
    void runDuePauses();
    // After each wake of the event thread: runs the pauses that ended, after
    // sleeping through the only one under way or setting the timer.
    void servePauses();
    void refreshPollFds(std::vector<pollfd> &fds);
    bool enter(libusb_device_handle *handle);
    void leave(libusb_device_handle *handle);
    void finishClose(libusb_device_handle *handle, HandleState &state);
    void eventLoop();
    // Submits a filled transfer and waits for its completion alone (see the
    // platform README); returns libusb's result for the transfer.
    int runTransfer(libusb_transfer *transfer);

    std::mutex m_mutex;
    libusb_context *m_context = nullptr;
    std::unordered_map<libusb_device_handle *, HandleState> m_handles;

    std::mutex m_eventMutex;
    int m_eventUsers = 0;
    std::atomic<bool> m_sequencesUseEvents{false};
    std::atomic<bool> m_eventsRunning{false};
    std::thread m_eventThread;
    int m_timerFd = -1;  // the pauses' deadline in the event thread's wait
    std::atomic<bool> m_pollFdsChanged{true};

    std::mutex m_inMutex;
    std::condition_variable m_inEnded;
    std::unordered_map<int, std::unique_ptr<InRead>> m_inReads;
    int m_nextInRead = 1;
    // Handles whose ended reads let go of them once the event handling is
    // over (a close inside a completion would wait for libusb's own lock).
    std::vector<libusb_device_handle *> m_pendingLeaves;
    void leavePending();

    std::mutex m_pauseMutex;
    std::vector<Sequence *> m_armed;  // sequences in a pause, under m_pauseMutex
    std::atomic<int> m_sequencesUnderWay{0};  // submitted, not yet finished
    // What the timer was last set to, while it has not gone off (m_pauseMutex).
    bool m_timerSet = false;
    std::chrono::steady_clock::time_point m_timerDue;
};

} // namespace kv
