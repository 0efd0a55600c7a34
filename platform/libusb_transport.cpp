#include "platform/libusb_transport.h"

#include <QDebug>

#include <pthread.h>
#include <time.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>

namespace kv {

namespace {

// One transfer's completion, told to the one thread that waits for it. The
// callback notifies while it holds the lock, so the waiter cannot return and
// take the wait off its stack while the callback still uses it.
struct TransferWait {
    std::mutex mutex;
    std::condition_variable done;
    int completed = 0;
};

void LIBUSB_CALL transferFinished(libusb_transfer *transfer)
{
    auto *wait = static_cast<TransferWait *>(transfer->user_data);
    std::lock_guard<std::mutex> lock(wait->mutex);
    wait->completed = 1;
    wait->done.notify_all();
}

// libusb's own messages (every context's in the process, at the level the
// scan sets) go to the program's log, not to the terminal: its errors too. A
// call that fails returns its error, which the caller logs with its context;
// what libusb says beside it (such as a handle closed while the event thread
// was reading its events, after an unplug) only explains that, and the line
// keeps libusb's own level word.
void LIBUSB_CALL logLibusbMessage(libusb_context *, enum libusb_log_level level, const char *text)
{
    const QString line = QString::fromLocal8Bit(text).trimmed();
    if (level == LIBUSB_LOG_LEVEL_ERROR || level == LIBUSB_LOG_LEVEL_WARNING)
        qInfo().noquote() << "libusb:" << line;
    else
        qDebug().noquote() << "libusb:" << line;
}

// The synchronous calls' mapping of a finished transfer's status.
int resultOf(const libusb_transfer *transfer)
{
    switch (transfer->status) {
    case LIBUSB_TRANSFER_COMPLETED:
        return LIBUSB_SUCCESS;
    case LIBUSB_TRANSFER_TIMED_OUT:
        return LIBUSB_ERROR_TIMEOUT;
    case LIBUSB_TRANSFER_STALL:
        return LIBUSB_ERROR_PIPE;
    case LIBUSB_TRANSFER_OVERFLOW:
        return LIBUSB_ERROR_OVERFLOW;
    case LIBUSB_TRANSFER_NO_DEVICE:
        return LIBUSB_ERROR_NO_DEVICE;
    default:
        return LIBUSB_ERROR_IO;
    }
}

constexpr auto kWaitSlice = std::chrono::milliseconds(50);

// A point of steady_clock, which is CLOCK_MONOTONIC on Linux, as that clock's time.
timespec monotonic_time(std::chrono::steady_clock::time_point point)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch()).count();
    return timespec{time_t(ns / 1000000000), long(ns % 1000000000)};
}
// The event thread's longest wait in libusb while nothing is due (a stop
// wakes it at once).
constexpr long kIdleEventWaitS = 60;

void LIBUSB_CALL sequenceReportDone(libusb_transfer *transfer)
{
    auto *sequence = static_cast<LibusbTransport::Sequence *>(transfer->user_data);
    sequence->owner->reportFinished(*sequence, resultOf(transfer));
}

void LIBUSB_CALL inReadCompleted(libusb_transfer *transfer)
{
    auto *read = static_cast<LibusbTransport::InRead *>(transfer->user_data);
    read->owner->inReadDone(*read);
}

void LIBUSB_CALL pollFdAdded(int, short, void *user)
{
    static_cast<std::atomic<bool> *>(user)->store(true);
}

void LIBUSB_CALL pollFdRemoved(int, void *user)
{
    static_cast<std::atomic<bool> *>(user)->store(true);
}

} // namespace

LibusbTransport &LibusbTransport::instance()
{
    static LibusbTransport transport;
    return transport;
}

LibusbTransport::~LibusbTransport()
{
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        m_eventUsers = 1;
    }
    releaseEventThread();
    leavePending();
    {
        std::lock_guard<std::mutex> lock(m_inMutex);
        for (auto &entry : m_inReads)
            if (entry.second->ended)
                libusb_free_transfer(entry.second->transfer);
        m_inReads.clear();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &entry : m_handles) {
        for (int number : entry.second.claimed)
            libusb_release_interface(entry.first, number);
        for (const auto &sequence : entry.second.sequences)
            libusb_free_transfer(sequence->transfer);
        libusb_close(entry.first);
    }
    m_handles.clear();
    if (m_timerFd >= 0)
        ::close(m_timerFd);
    m_timerFd = -1;
    if (m_context)
        libusb_exit(m_context);
    m_context = nullptr;
}

int LibusbTransport::init()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_context)
        return LIBUSB_SUCCESS;
    libusb_set_log_cb(nullptr, &logLibusbMessage, LIBUSB_LOG_CB_GLOBAL);
    libusb_context *context = nullptr;
    const int result = libusb_init(&context);
    if (result < 0)
        return result;
    m_context = context;
    return LIBUSB_SUCCESS;
}

libusb_context *LibusbTransport::context()
{
    init();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_context;
}

void LibusbTransport::setDebugLevel(int level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_context)
        libusb_set_option(m_context, LIBUSB_OPTION_LOG_LEVEL, level);
}

int LibusbTransport::deviceList(std::vector<UsbDeviceEntry> &out)
{
    out.clear();
    libusb_context *context = this->context();
    if (!context)
        return LIBUSB_ERROR_NOT_SUPPORTED;
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    if (count < 0)
        return static_cast<int>(count);
    out.reserve(static_cast<size_t>(count));
    for (ssize_t i = 0; i < count; ++i) {
        UsbDeviceEntry entry;
        libusb_device_descriptor descriptor{};
        entry.descriptorOk = libusb_get_device_descriptor(list[i], &descriptor) == LIBUSB_SUCCESS;
        if (entry.descriptorOk) {
            entry.vendorId = descriptor.idVendor;
            entry.productId = descriptor.idProduct;
        }
        entry.busNumber = libusb_get_bus_number(list[i]);
        entry.address = libusb_get_device_address(list[i]);
        out.push_back(entry);
    }
    libusb_free_device_list(list, 1);
    return LIBUSB_SUCCESS;
}

libusb_device_handle *LibusbTransport::openDevice(uint16_t vendorId, uint16_t productId, UsbLocation at)
{
    libusb_context *context = this->context();
    if (!context)
        return nullptr;
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    if (count < 0)
        return nullptr;
    libusb_device_handle *handle = nullptr;
    for (ssize_t i = 0; i < count && !handle; ++i) {
        libusb_device_descriptor descriptor{};
        if (libusb_get_device_descriptor(list[i], &descriptor) != LIBUSB_SUCCESS
            || descriptor.idVendor != vendorId || descriptor.idProduct != productId)
            continue;
        const UsbLocation here{libusb_get_bus_number(list[i]), libusb_get_device_address(list[i])};
        if (at.isValid() && here != at)
            continue;
        // The first device with these ids decides, as when no place is given.
        const int result = libusb_open(list[i], &handle);
        if (result != LIBUSB_SUCCESS) {
            handle = nullptr;
            break;
        }
    }
    libusb_free_device_list(list, 1);
    if (!handle)
        return nullptr;
    // HID interfaces are bound to the kernel's driver; claiming detaches it and
    // releasing gives it back.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handles[handle] = HandleState{};
    return handle;
}

int LibusbTransport::claimInterface(libusb_device_handle *handle, int interfaceNumber)
{
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    const int result = libusb_claim_interface(handle, interfaceNumber);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_handles.find(handle);
        if (result == LIBUSB_SUCCESS && it != m_handles.end())
            it->second.claimed.push_back(interfaceNumber);
    }
    leave(handle);
    return result;
}

int LibusbTransport::releaseInterface(libusb_device_handle *handle, int interfaceNumber)
{
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    const int result = libusb_release_interface(handle, interfaceNumber);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_handles.find(handle);
        if (it != m_handles.end()) {
            auto &claimed = it->second.claimed;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), interfaceNumber), claimed.end());
        }
    }
    leave(handle);
    return result;
}

void LibusbTransport::closeDevice(libusb_device_handle *handle)
{
    {
        // The long-lived reads of the handle end; each lets go of it then.
        std::lock_guard<std::mutex> lock(m_inMutex);
        for (auto &entry : m_inReads) {
            InRead &read = *entry.second;
            if (read.handle == handle && !read.ended && !read.stopping && !read.closed) {
                read.closed = true;
                libusb_cancel_transfer(read.transfer);
            }
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end() || it->second.closing)
        return;
    it->second.closing = true;
    if (it->second.busy == 0)
        finishClose(handle, it->second);
}

int LibusbTransport::interruptTransfer(libusb_device_handle *handle, unsigned char endpoint,
                                       unsigned char *data, int length, int *transferred,
                                       unsigned int timeoutMs)
{
    int moved = 0;
    if (transferred)
        *transferred = 0;
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    int result = LIBUSB_ERROR_NO_MEM;
    if (libusb_transfer *transfer = libusb_alloc_transfer(0)) {
        libusb_fill_interrupt_transfer(transfer, handle, endpoint, data, length, nullptr, nullptr, timeoutMs);
        result = runTransfer(transfer);
        moved = transfer->actual_length;
        libusb_free_transfer(transfer);
    }
    leave(handle);
    if (transferred)
        *transferred = moved;
    return result;
}

int LibusbTransport::controlTransfer(libusb_device_handle *handle, uint8_t requestType,
                                     uint8_t request, uint16_t value, uint16_t index,
                                     unsigned char *data, uint16_t length,
                                     unsigned int timeoutMs)
{
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    int result = LIBUSB_ERROR_NO_MEM;
    std::vector<unsigned char> buffer(LIBUSB_CONTROL_SETUP_SIZE + length);
    libusb_transfer *transfer = libusb_alloc_transfer(0);
    if (transfer) {
        libusb_fill_control_setup(buffer.data(), requestType, request, value, index, length);
        const bool out = (requestType & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT;
        if (out && length > 0 && data)
            std::memcpy(buffer.data() + LIBUSB_CONTROL_SETUP_SIZE, data, length);
        libusb_fill_control_transfer(transfer, handle, buffer.data(), nullptr, nullptr, timeoutMs);
        result = runTransfer(transfer);
        if (result == LIBUSB_SUCCESS) {
            const int moved = std::min<int>(transfer->actual_length, length);
            if (!out && moved > 0 && data)
                std::memcpy(data, buffer.data() + LIBUSB_CONTROL_SETUP_SIZE, size_t(moved));
            result = moved;
        }
        libusb_free_transfer(transfer);
    }
    leave(handle);
    return result;
}

int LibusbTransport::runTransfer(libusb_transfer *transfer)
{
    // libusb's synchronous calls wait on one condition shared by every thread
    // in a transfer: each completion anywhere wakes all of them, and the
    // waiters take turns at the event lock with the event thread. Here the
    // caller waits for its own transfer only; the event thread completes it,
    // or the caller itself handles events while no event thread runs.
    TransferWait wait;
    transfer->callback = transferFinished;
    transfer->user_data = &wait;
    const int submitted = libusb_submit_transfer(transfer);
    if (submitted != LIBUSB_SUCCESS)
        return submitted;
    std::unique_lock<std::mutex> lock(wait.mutex);
    while (!wait.completed) {
        if (m_eventsRunning) {
            wait.done.wait_for(lock, kWaitSlice);
            continue;
        }
        lock.unlock();
        timeval slice{0, 50000};
        libusb_handle_events_timeout_completed(m_context, &slice, &wait.completed);
        lock.lock();
    }
    return resultOf(transfer);
}

bool LibusbTransport::enter(libusb_device_handle *handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end() || it->second.closing)
        return false;
    ++it->second.busy;
    return true;
}

void LibusbTransport::leave(libusb_device_handle *handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return;
    if (--it->second.busy == 0 && it->second.closing)
        finishClose(handle, it->second);
}

void LibusbTransport::finishClose(libusb_device_handle *handle, HandleState &state)
{
    for (int number : state.claimed)
        libusb_release_interface(handle, number);
    // No sequence runs: the handle is not busy.
    for (const auto &sequence : state.sequences)
        libusb_free_transfer(sequence->transfer);
    libusb_close(handle);
    m_handles.erase(handle);
}

void LibusbTransport::acquireEventThread()
{
    libusb_context *context = this->context();
    std::lock_guard<std::mutex> lock(m_eventMutex);
    if (!context || m_eventUsers++ > 0)
        return;
    if (m_timerFd < 0)
        m_timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    libusb_set_pollfd_notifiers(context, pollFdAdded, pollFdRemoved, &m_pollFdsChanged);
    m_pollFdsChanged = true;
    m_eventsRunning = true;
    m_eventThread = std::thread([this] { eventLoop(); });
}

void LibusbTransport::releaseEventThread()
{
    std::lock_guard<std::mutex> lock(m_eventMutex);
    if (m_eventUsers == 0 || --m_eventUsers > 0)
        return;
    m_eventsRunning = false;
    if (m_eventThread.joinable()) {
        libusb_interrupt_event_handler(m_context);
        m_eventThread.join();
    }
}

void LibusbTransport::refreshPollFds(std::vector<pollfd> &fds)
{
    fds.clear();
    fds.push_back(pollfd{m_timerFd, POLLIN, 0});
    if (const libusb_pollfd **list = libusb_get_pollfds(m_context)) {
        for (const libusb_pollfd **p = list; *p; ++p)
            fds.push_back(pollfd{(*p)->fd, (*p)->events, 0});
        libusb_free_pollfds(list);
    }
}

void LibusbTransport::eventLoop()
{
    // While no pause is armed, libusb's own wait is the thread's only one: a
    // completion, a hot-plug event or a stop (which signals libusb's event
    // descriptor) wakes it, and the completion is handled in the same wake.
    // While a pause is armed the thread waits on libusb's descriptors and the
    // pauses' timer at once, and hands libusb what became ready; the pause of
    // the only sequence under way it sleeps through (see servePauses).
    std::vector<pollfd> fds;
    ::pthread_setname_np(::pthread_self(), "usb events");
    // It wakes some twenty times a frame and runs for microseconds each time.
    askShortTimeSlice();
    while (m_eventsRunning) {
        bool timerSet = false;
        {
            std::lock_guard<std::mutex> lock(m_pauseMutex);
            timerSet = m_timerSet || !m_armed.empty();
        }
        if (!timerSet) {
            timeval wait{kIdleEventWaitS, 0};
            libusb_handle_events_timeout_completed(m_context, &wait, nullptr);
            leavePending();
            servePauses();
            continue;
        }
        if (m_pollFdsChanged.exchange(false))
            refreshPollFds(fds);
        int timeoutMs = -1;
        timeval next{};
        const bool libusbTimeout = libusb_get_next_timeout(m_context, &next) == 1;
        if (libusbTimeout)
            timeoutMs = int(next.tv_sec * 1000 + (next.tv_usec + 999) / 1000);
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), timeoutMs);
        if (ready < 0)
            continue;  // a signal: wait again
        if (fds[0].revents & POLLIN) {
            // It went off and is unset now. Not read: the next setting of
            // the timer clears it, and it is left out of the wait till then.
            std::lock_guard<std::mutex> lock(m_pauseMutex);
            m_timerSet = false;
        }
        bool libusbReady = ready == 0 && libusbTimeout;
        for (size_t i = 1; i < fds.size() && !libusbReady; ++i)
            libusbReady = fds[i].revents != 0;
        if (libusbReady) {
            timeval zero{0, 0};
            libusb_handle_events_timeout_completed(m_context, &zero, nullptr);
            leavePending();
        }
        servePauses();
    }
}

// ---------------------------------------------------------------- report sequences

bool LibusbTransport::eventsForTransfers()
{
    // The sequences and long-lived reads are driven by the event thread: it
    // runs from the first one on, for the life of the program.
    if (context() && !m_sequencesUseEvents.exchange(true))
        acquireEventThread();
    return m_eventsRunning;
}

LibusbTransport::Sequence *LibusbTransport::sequenceFor(libusb_device_handle *handle, unsigned char endpoint)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return nullptr;
    for (const auto &sequence : it->second.sequences)
        if (sequence->endpoint == endpoint)
            return sequence.get();
    libusb_transfer *transfer = libusb_alloc_transfer(0);
    if (!transfer)
        return nullptr;
    auto sequence = std::make_unique<Sequence>();
    sequence->owner = this;
    sequence->transfer = transfer;
    sequence->endpoint = endpoint;
    it->second.sequences.push_back(std::move(sequence));
    return it->second.sequences.back().get();
}

int LibusbTransport::interruptSequence(libusb_device_handle *handle, unsigned char endpoint,
                                       const unsigned char *reports, int length, int count, unsigned int pauseUs,
                                       unsigned int timeoutMs)
{
    if (count <= 0)
        return LIBUSB_SUCCESS;
    if (!reports || length <= 0)
        return LIBUSB_ERROR_INVALID_PARAM;
    if (!eventsForTransfers())
        return UsbTransport::interruptSequence(handle, endpoint, reports, length, count, pauseUs, timeoutMs);
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    Sequence *sequence = sequenceFor(handle, endpoint);
    if (!sequence) {
        leave(handle);
        return LIBUSB_ERROR_NO_MEM;
    }
    int result = LIBUSB_SUCCESS;
    {
        std::lock_guard<std::mutex> use(sequence->use);
        sequence->bytes.assign(reports, reports + size_t(length) * size_t(count));
        sequence->length = length;
        sequence->count = count;
        sequence->pause = std::chrono::microseconds(pauseUs);
        sequence->next = 0;
        sequence->result = LIBUSB_SUCCESS;
        {
            std::lock_guard<std::mutex> lock(sequence->mutex);
            sequence->done = false;
        }
        libusb_fill_interrupt_transfer(sequence->transfer, handle, endpoint, sequence->bytes.data(), length,
                                       sequenceReportDone, sequence, timeoutMs);
        ++m_sequencesUnderWay;
        submitOrFinish(*sequence);
        std::unique_lock<std::mutex> lock(sequence->mutex);
        sequence->over.wait(lock, [sequence] { return sequence->done; });
        result = sequence->result;
    }
    leave(handle);
    return result;
}

void LibusbTransport::submitOrFinish(Sequence &sequence)
{
    if (sequence.next >= sequence.count) {
        finishSequence(sequence);
        return;
    }
    sequence.transfer->buffer = sequence.bytes.data() + size_t(sequence.next) * size_t(sequence.length);
    sequence.transfer->length = sequence.length;
    const int submitted = libusb_submit_transfer(sequence.transfer);
    if (submitted != LIBUSB_SUCCESS)
        reportFinished(sequence, submitted);
}

void LibusbTransport::reportFinished(Sequence &sequence, int result)
{
    if (result != LIBUSB_SUCCESS && sequence.result == LIBUSB_SUCCESS)
        sequence.result = result;
    ++sequence.next;
    if (result == LIBUSB_ERROR_NO_DEVICE) {
        finishSequence(sequence);
        return;
    }
    if (sequence.pause.count() > 0) {
        sequence.due = std::chrono::steady_clock::now() + sequence.pause;
        armPause(sequence);
        return;
    }
    submitOrFinish(sequence);
}

void LibusbTransport::finishSequence(Sequence &sequence)
{
    --m_sequencesUnderWay;
    // Notified under the lock: the waiter cannot return and start the next
    // sequence while this still touches the object.
    std::lock_guard<std::mutex> lock(sequence.mutex);
    sequence.done = true;
    sequence.over.notify_one();
}

void LibusbTransport::armPause(Sequence &sequence)
{
    const bool eventThread = std::this_thread::get_id() == m_eventThread.get_id();
    {
        std::lock_guard<std::mutex> lock(m_pauseMutex);
        m_armed.push_back(&sequence);
        // On the event thread the timer is set, if at all, once the event
        // handling is over (servePauses).
        if (!eventThread)
            setTimerLocked();
    }
    // Armed elsewhere (a submit that failed at once): the event thread may be
    // waiting in libusb with no pause in view.
    if (!eventThread)
        libusb_interrupt_event_handler(m_context);
}

void LibusbTransport::servePauses()
{
    // The pause of the only sequence under way, with no timer set for
    // another: slept through on this thread, as a sender waits out its own
    // pause; nothing else can be due before it ends (a completion that
    // lands meanwhile is handled once it is over). Otherwise the timer takes
    // the earliest pause and the thread waits for it with the rest.
    std::chrono::steady_clock::time_point sleepUntil{};
    {
        std::lock_guard<std::mutex> lock(m_pauseMutex);
        if (m_armed.size() == 1 && !m_timerSet && m_sequencesUnderWay.load() == 1)
            sleepUntil = m_armed.front()->due;
        else
            setTimerLocked();
    }
    if (sleepUntil != std::chrono::steady_clock::time_point{}) {
        const timespec until = monotonic_time(sleepUntil);
        while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
    }
    runDuePauses();
}

void LibusbTransport::setTimerLocked()
{
    // The timer is set once per pause: it goes off once and is then unset by
    // itself, so a pause that ended needs no call to unset it, and one whose
    // end is already the timer's needs none either. Going off with nothing
    // due (a pause that ended on another wake) only costs a look at the list.
    if (m_timerFd < 0 || m_armed.empty())
        return;
    auto earliest = m_armed.front()->due;
    for (const Sequence *s : m_armed)
        earliest = std::min(earliest, s->due);
    if (m_timerSet && m_timerDue == earliest)
        return;
    itimerspec spec{};
    spec.it_value = monotonic_time(earliest);
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
        spec.it_value.tv_nsec = 1;
    ::timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME, &spec, nullptr);
    m_timerSet = true;
    m_timerDue = earliest;
}

void LibusbTransport::runDuePauses()
{
    Sequence *due[16];
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(m_pauseMutex);
        if (m_armed.empty())
            return;
        const auto now = std::chrono::steady_clock::now();
        for (auto it = m_armed.begin(); it != m_armed.end() && count < 16;) {
            if ((*it)->due <= now) {
                due[count++] = *it;
                it = m_armed.erase(it);
            } else {
                ++it;
            }
        }
        setTimerLocked();
    }
    for (int i = 0; i < count; ++i)
        submitOrFinish(*due[i]);
}

} // namespace kv

namespace kv {

// ---------------------------------------------------------------- long-lived reads

int LibusbTransport::startInterruptReads(libusb_device_handle *handle, unsigned char endpoint, int length,
                                         InReports deliver)
{
    if (length <= 0 || !deliver)
        return LIBUSB_ERROR_INVALID_PARAM;
    if (!eventsForTransfers())
        return 0;
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    libusb_transfer *transfer = libusb_alloc_transfer(0);
    if (!transfer) {
        leave(handle);
        return LIBUSB_ERROR_NO_MEM;
    }
    auto read = std::make_unique<InRead>();
    read->owner = this;
    read->handle = handle;
    read->transfer = transfer;
    read->buffer.assign(size_t(length), 0);
    read->deliver = std::move(deliver);
    // No time-out: the transfer waits for the device's next report.
    libusb_fill_interrupt_transfer(transfer, handle, endpoint, read->buffer.data(), length, inReadCompleted,
                                   read.get(), 0);
    InRead *raw = read.get();
    int id = 0;
    {
        std::lock_guard<std::mutex> lock(m_inMutex);
        id = m_nextInRead++;
        m_inReads[id] = std::move(read);
    }
    const int submitted = libusb_submit_transfer(transfer);
    if (submitted != LIBUSB_SUCCESS) {
        {
            std::lock_guard<std::mutex> lock(m_inMutex);
            m_inReads.erase(id);
        }
        (void)raw;
        libusb_free_transfer(transfer);
        leave(handle);
        return submitted;
    }
    return id;
}

void LibusbTransport::inReadDone(InRead &read)
{
    bool stopping = false;
    bool closed = false;
    {
        std::lock_guard<std::mutex> lock(m_inMutex);
        stopping = read.stopping;
        closed = read.closed;
    }
    if (stopping || (!closed && read.transfer->status == LIBUSB_TRANSFER_CANCELLED)) {
        endInRead(read);
        return;
    }
    if (closed) {
        // As for a read on a closed handle: the device is gone for the reader.
        read.deliver(LIBUSB_ERROR_NO_DEVICE, nullptr, 0);
        endInRead(read);
        return;
    }
    const int result = resultOf(read.transfer);
    read.deliver(result, read.buffer.data(), result == LIBUSB_SUCCESS ? read.transfer->actual_length : 0);
    if (result == LIBUSB_ERROR_NO_DEVICE) {
        endInRead(read);
        return;
    }
    int submitted = LIBUSB_SUCCESS;
    {
        // A stop or a close that came while the report was delivered found no
        // transfer to cancel: it is seen here, under the lock their cancel
        // runs under, so the read is not submitted again behind their back.
        std::lock_guard<std::mutex> lock(m_inMutex);
        stopping = read.stopping;
        closed = read.closed;
        if (!stopping && !closed)
            submitted = libusb_submit_transfer(read.transfer);
    }
    if (closed && !stopping)
        read.deliver(LIBUSB_ERROR_NO_DEVICE, nullptr, 0);
    else if (submitted != LIBUSB_SUCCESS)
        read.deliver(submitted, nullptr, 0);
    if (stopping || closed || submitted != LIBUSB_SUCCESS)
        endInRead(read);
}

void LibusbTransport::endInRead(InRead &read)
{
    std::lock_guard<std::mutex> lock(m_inMutex);
    read.ended = true;
    if (!read.stopperLeaves)
        m_pendingLeaves.push_back(read.handle);
    m_inEnded.notify_all();
}

void LibusbTransport::leavePending()
{
    std::vector<libusb_device_handle *> handles;
    {
        std::lock_guard<std::mutex> lock(m_inMutex);
        if (m_pendingLeaves.empty())
            return;
        handles.swap(m_pendingLeaves);
    }
    for (libusb_device_handle *handle : handles)
        leave(handle);
}

void LibusbTransport::stopInterruptReads(int id)
{
    std::unique_lock<std::mutex> lock(m_inMutex);
    auto it = m_inReads.find(id);
    if (it == m_inReads.end())
        return;
    InRead *read = it->second.get();
    libusb_device_handle *const handle = read->handle;
    bool leaveHere = false;
    if (!read->ended) {
        read->stopping = true;
        // A transfer between its completion and its next submit is not found:
        // the completion sees the stop instead.
        libusb_cancel_transfer(read->transfer);
        if (std::this_thread::get_id() == m_eventThread.get_id())
            return;  // never waits for itself; the entry ends with the handle
        // The handle is let go of here, not later on the event thread: a
        // close of the handle after this returns is not left to that thread.
        read->stopperLeaves = true;
        leaveHere = true;
        m_inEnded.wait(lock, [read] { return read->ended; });
    }
    libusb_free_transfer(read->transfer);
    m_inReads.erase(it);
    lock.unlock();
    if (leaveHere)
        leave(handle);
}

} // namespace kv
