/*
 * Loads a device library at run time and wraps its two C functions in the VantyxLedLibrary
 * interface. Each failure on the way, from a missing file to a missing function, yields the absent
 * form, so callers get a usable object and need no null check.
 */
#include "transport/fans/vantyx_led_library.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace kv {

namespace {

class LoadedVantyxLibrary final : public VantyxLedLibrary {
public:
    using Activate = int (*)(int);
    using LedCtrl = int (*)(const char *, int);

    LoadedVantyxLibrary(std::unique_ptr<QLibrary> library, Activate activate, LedCtrl ledCtrl)
        : m_library(std::move(library)), m_activate(activate), m_ledCtrl(ledCtrl)
    {
    }

    int activatingDevice(int index) override { return m_activate(index); }
    int ledCtrl(const unsigned char *data, int length) override
    {
        // The cast changes only the pointer type; colour bytes above 127 reach the library with
        // the same bits.
        return m_ledCtrl(reinterpret_cast<const char *>(data), length);
    }

private:
    std::unique_ptr<QLibrary> m_library;  // stays loaded while the functions are used
    Activate m_activate;
    LedCtrl m_ledCtrl;
};

} // namespace

std::unique_ptr<VantyxLedLibrary> loadVantyxLedLibrary(const QString &file)
{
    const QFileInfo info(file);
    // A relative name is refused here because QLibrary would search the system's library
    // directories for it.
    if (!info.isAbsolute() || !info.exists()) {
        qInfo() << "older device library not found at" << file << "- its mice are not synchronised";
        return std::make_unique<AbsentVantyxLibrary>();
    }
    auto library = std::make_unique<QLibrary>(info.absoluteFilePath());
    if (!library->load()) {
        qWarning() << "older device library" << file << "does not load:" << library->errorString();
        return std::make_unique<AbsentVantyxLibrary>();
    }
    // resolve() returns an untyped function pointer, or null for an unknown name. Nothing checks
    // the signatures, so Activate and LedCtrl must agree with what the library exports.
    auto activate = reinterpret_cast<LoadedVantyxLibrary::Activate>(library->resolve("activatingDevice"));
    auto ledCtrl = reinterpret_cast<LoadedVantyxLibrary::LedCtrl>(library->resolve("ledCtrl"));
    if (!activate || !ledCtrl) {
        qWarning() << "older device library" << file << "lacks activatingDevice or ledCtrl";
        return std::make_unique<AbsentVantyxLibrary>();
    }
    return std::make_unique<LoadedVantyxLibrary>(std::move(library), activate, ledCtrl);
}

std::unique_ptr<VantyxLedLibrary> loadVantyxLedLibrary()
{
    return loadVantyxLedLibrary(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QLatin1String(kVantyxLibraryFile)));
}

} // namespace kv
