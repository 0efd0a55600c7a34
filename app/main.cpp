// Program entry: one copy only, the splash program, then the main window.
#include "app/program_entry.h"
#include "app/program_files.h"
#include "app/quelmar.h"
#include "app/lighting_page_deps.h"
#include "lighting/effects/music/music_audio.h"
#include "platform/exit_signals.h"
#include "platform/log_sink.h"
#include "platform/message_box.h"
#include "platform/program_start.h"
#include "platform/pulse_audio_backend.h"
#include "platform/pulse_connection.h"
#include "platform/pulse_headset_audio_config.h"
#include "platform/single_instance.h"
#include "platform/system_leak_suppressions.h"
#include "transport/usb_drive_write_WirraPro.h"

#include <QApplication>

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer build's leak report at the end names only what is ours, and
// says nothing of what it left out.
extern "C" const char *__lsan_default_suppressions() { return kv::kSystemLibraryLeaks; }
extern "C" const char *__asan_default_options() { return "print_suppressions=0"; }
#endif

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The widgets draw in memory and no page holds an OpenGL view: a window
    // that could take one would load the system's OpenGL driver for nothing
    // (under X, a software driver keeps some 50 MB resident).
    QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    // Until the main window logs its start-up to the file, and after it:
    // the terminal takes warnings and worse.
    kv::restore_default_message_handler();
    // The window hides to the tray; only the tray's exit command ends the program.
    app.setQuitOnLastWindowClosed(false);
    const QString applicationDir = QCoreApplication::applicationDirPath();

    kv::LocalSingleInstance instance;
    switch (hand_over_to_running_copy(instance)) {
    case StartRole::HandedOver:
        return 0;
    case StartRole::CannotStart:
        report_start_failure(instance);
        return kCannotStartExitCode;
    case StartRole::First:
        break;
    }

    // SIGTERM, SIGINT and SIGHUP take the tray's exit path once the loop runs.
    kv::ExitSignals exitSignals;
    kv::QProcessProgramStarter starter;
    kv::QtMessageBoxService box;
    const QString lacking = program_files::report_missing(applicationDir + QLatin1Char('/'));
    start_splash(starter, box, applicationDir + QLatin1Char('/'));

    // The one capture of what the computer plays, shared by every analyser;
    // it connects on the first request and idles corked.
    kv::PulseConnection soundServer;
    kv::PulseAudioBackend capture(soundServer);
    kv::effects::setMusicAudioBackend(&capture);
    // The WirraPro's volume and mute go to its sink and source there.
    kv::setHeadsetAudioConfigMaker([&soundServer] { return std::make_unique<kv::PulseHeadsetAudioConfig>(soundServer); });

    set_program_sound_server(&soundServer);
    quelmar_services services;
    services.defaults_after_start = true;
    Quelmar window(nullptr, std::move(services));
    QObject::connect(&instance, &kv::SingleInstance::show_requested, &window, &Quelmar::show_request);
    QObject::connect(&exitSignals, &kv::ExitSignals::exit_requested, &window, &Quelmar::quit_function);
    // Over the window, as the start's other errors; the start goes on beneath it.
    if (!lacking.isEmpty())
        box.notice(&window, QStringLiteral("ERROR"), lacking);
    const int result = app.exec();
    kv::restore_default_message_handler();
    kv::effects::setMusicAudioBackend(nullptr);
    kv::setHeadsetAudioConfigMaker(nullptr);
    set_program_sound_server(nullptr);
    return result;
}
