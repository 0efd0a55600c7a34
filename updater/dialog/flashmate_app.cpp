#include "updater/dialog/flashmate_app.h"

#include "updater/hid/hid_device_access.h"

#include <QDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    release();
}

QString InstanceLock::lockPathFor(const QString &name)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QDir folder(runtime.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(runtime));
    if (!folder.exists())
        folder = QDir(QDir::tempPath());
    return folder.filePath(name + QStringLiteral(".lock"));
}

bool InstanceLock::acquire(const QString &name)
{
    auto lock = std::make_unique<QLockFile>(lockPathFor(name));
    lock->setStaleLockTime(0); // only a dead owner makes a lock stale
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

void InstanceLock::release()
{
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

void CFlashMateApp::PrintHelp(bool olderBuild)
{
    if (fcntl(STDOUT_FILENO, F_GETFL) == -1)
        return; // no console: nothing is written
    const QByteArray text = HelpText(olderBuild);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

void CFlashMateApp::ExitInstance()
{
    m_lock.release();
}

int CFlashMateApp::InitInstance(const QStringList &arguments, const FlashMateEnvironment &env)
{
    HidDevice_SetSlotCount(m_profile.hidSlots);
    HidDevice_SetReaderPause(m_profile.readerPauseMs);
    if (!m_lock.acquire(QString::fromLatin1(kUpdaterMutexName)))
        return kExitDone; // a second instance ends at once, silently
    if (arguments.size() > 1 && HelpRequested(arguments)) {
        PrintHelp(m_profile.older);
        ExitInstance();
        return kExitDone;
    }
    int code;
    {
        CFlashMateDlg dialog(m_profile, env);
        if (arguments.size() > 1)
            dialog.options() = ParseOptions(arguments, m_profile.older);
        code = dialog.runModal();
    }
    ExitInstance();
    return code;
}
