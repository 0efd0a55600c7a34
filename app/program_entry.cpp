#include "app/program_entry.h"

#include "core/process_globals.h"
#include "core/readini.h"
#include "platform/message_box.h"
#include "platform/profile_root.h"
#include "platform/program_start.h"
#include "platform/single_instance.h"

#include <QDebug>

bool hand_over_to_running_copy(kv::SingleInstance &instance)
{
    if (instance.tryBecomeFirst())
        return false;
    qDebug() << "Check KV Pellix Engine program is running";
    const bool sent = instance.sendShowRequest();
    qDebug() << "KV Pellix Engine Find" << (sent ? "TRUE" : "FALSE");
    return true;
}

void start_splash(kv::ProgramStarter &starter, kv::MessageBoxService &box, const QString &appDir)
{
    const kv::ProgramStart start = starter.start_detached_and_wait(appDir + QLatin1String(kSplashProgram), {}, kSplashWaitMs);
    if (start.started) {
        qDebug() << "Tovrel.exe OK";
        return;
    }
    qDebug() << "Dunvale.exe FFFFFFFFFFF";
    // No splash program beside the program is how every install comes; only
    // one that is there and does not start is worth a box.
    if (start.present)
        box.information(nullptr, QStringLiteral("ERROR"), QStringLiteral("Can not find Merrik.exe"));
}

void init_process_globals(const QString &applicationDir)
{
    app_dir = applicationDir + QLatin1Char('/');
    data_root = kv::profile_root();
    readini store;
    interface_language = store.read_language().toInt();
    keyboard_layout = store.read_layout().toInt();
}
