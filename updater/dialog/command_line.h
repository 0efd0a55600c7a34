// The updater's command line: options, help text and exit codes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct UpdaterOptions
{
    bool silent = false;
    bool force = false;
    int deviceGroup = -1; // 0..4
    int binGroup = -1;    // 0..4
    int bin = -1;         // 1..9
    int dev = -1;         // 0..9
    bool autoStart = false;
    int exitCode = 0;
};

enum UpdaterExitCode
{
    kExitDone = 0,
    kExitFailed = 1,
    kExitNoDevice = 2,
    kExitNoImage = 3,
    kExitNotNewer = 4,
};

// A to Z become a to z; every other character stays.
QString lowerAscii(const QString &s);
// True when "/?" or "/help" occurs in any argument (program path included).
bool HelpRequested(const QStringList &arguments);
// Applies one (lower-cased) argument.
void ApplyOption(UpdaterOptions &options, const QString &argument, bool olderBuild);
// Options from the whole command line (arguments[0] is the program path).
UpdaterOptions ParseOptions(const QStringList &arguments, bool olderBuild);
// The help text exactly as printed.
QByteArray HelpText(bool olderBuild);
