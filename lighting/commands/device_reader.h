#pragma once
// A command object's report reader on a thread of its own. The owner makes it
// in its set-up (the maker builds the reader and connects it); the first
// device handle starts its thread; when the device goes the reader is joined
// and made anew, not started, for the next handle.
#include <functional>
#include <memory>

class UsbReaderBase;
class UsbReaderThread;

namespace kv::commands {

class DeviceReader {
public:
    using Make = std::function<UsbReaderBase *()>;

    DeviceReader();
    ~DeviceReader();
    DeviceReader(const DeviceReader &) = delete;
    DeviceReader &operator=(const DeviceReader &) = delete;

    // Makes the reader and its thread (not started); make may answer null.
    void create(Make make);
    // A handle arrived: handOver gives it to the reader, whose thread then
    // starts (once). Nothing without a reader.
    void attach(const std::function<void()> &handOver);
    // The device went: joins the reader and makes it anew, not started.
    void detach();
    // Joins and drops the reader for good.
    void shutdown();

private:
    void make();

    Make m_make;
    std::unique_ptr<UsbReaderThread> m_thread;
    bool m_started = false;
};

} // namespace kv::commands
