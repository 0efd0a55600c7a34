/*
 * Keeps a report reader on its own thread and replaces both when the device goes. create stores
 * the maker and builds the first pair, attach hands over the handle before it starts the thread,
 * and detach joins that thread and builds the next pair from the stored maker.
 */
#include "lighting/commands/device_reader.h"

#include "transport/usb_reader_base.h"
#include "transport/usb_reader_thread.h"

namespace kv::commands {

DeviceReader::DeviceReader() = default;

DeviceReader::~DeviceReader() { shutdown(); }

void DeviceReader::create(Make make)
{
    m_make = std::move(make);
    // Qualified because the parameter make hides the method.
    DeviceReader::make();
}

void DeviceReader::make()
{
    m_started = false;
    UsbReaderBase *reader = m_make ? m_make() : nullptr;
    m_thread = reader ? std::make_unique<UsbReaderThread>(reader) : nullptr;
}

void DeviceReader::attach(const std::function<void()> &handOver)
{
    if (!m_thread)
        return;
    handOver();
    if (!m_started)
        m_thread->start(QThread::InheritPriority);
    m_started = true;
}

void DeviceReader::detach()
{
    if (!m_thread)
        return;
    m_thread->shutdown();
    make();
}

void DeviceReader::shutdown()
{
    if (m_thread)
        m_thread->shutdown();
    m_thread.reset();
    m_make = nullptr;
    m_started = false;
}

} // namespace kv::commands
