#include "transport/mice/wireless_mouse_library.h"

#include "transport/mice/mouse_library_log.h"

#include <mutex>

namespace kv::mice {

AbsentWirelessMouseLibrary::AbsentWirelessMouseLibrary(QString name) : m_name(std::move(name)) {}

int AbsentWirelessMouseLibrary::refuse(const char *call)
{
    if (m_refused++ == 0)
        qCWarning(lcMouseLibrary).noquote() << "mouse library" << m_name << "is not available:" << call
                                            << "and every later call fail";
    return 0;
}

std::shared_ptr<WirelessMouseLibrary> processWirelessMouseLibrary()
{
    static std::once_flag once;
    static std::shared_ptr<WirelessMouseLibrary> library;
    std::call_once(once, [] {
        // Every start comes here, with or without that mouse: a line of the
        // log, not of the terminal (its first refused call warns).
        qCInfo(lcMouseLibrary) << "the wireless mouse's library has no counterpart on this system"
                               << "- the wireless mouse cannot be driven";
        library = std::make_shared<AbsentWirelessMouseLibrary>(QStringLiteral("RX7_Wireless"));
    });
    return library;
}

} // namespace kv::mice
