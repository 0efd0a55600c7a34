/*
 * Checks the program's folder against one list of needed names and turns the gaps into a single
 * message. names() builds the list, missing() tests each entry on disk and keeps the absent ones
 * in order, and report_missing() logs and returns the same line.
 */
#include "app/program_files.h"

#include "transport/fans/vantyx_led_library.h"
#include "transport/mice/wired_mouse_library.h"

#include <QDebug>
#include <QFileInfo>

namespace program_files {

namespace {

const QString kPictures = QStringLiteral("Image/");

} // namespace

QStringList names()
{
    QStringList out{QStringLiteral("quelmar.rcc"), QStringLiteral("quel_qss.qss"), kPictures,
                    QStringLiteral("Image/QVN.ico")};
    for (int id = 0; id < kv::mice::kWiredLibraryCount; ++id) {
        // A library whose shape has a null file name adds nothing to the list.
        if (const char *file = kv::mice::wiredLibraryShape(static_cast<kv::mice::WiredLibraryId>(id)).file)
            out << QLatin1String(file);
    }
    out << QLatin1String(kv::kVantyxLibraryFile);
    return out;
}

QStringList missing(const QString &appDir)
{
    QStringList out;
    for (const QString &name : names()) {
        // The folder precedes its icon in names(), so once Image/ is in out, Image/QVN.ico is
        // skipped.
        if (name != kPictures && name.startsWith(kPictures) && out.contains(kPictures))
            continue;
        const QFileInfo info(appDir + name);
        // The trailing slash picks the folder test: a plain file called Image counts as missing.
        if (name.endsWith(QLatin1Char('/')) ? !info.isDir() : !info.isFile())
            out << name;
    }
    return out;
}

QString report_missing(const QString &appDir)
{
    const QStringList lacks = missing(appDir);
    if (lacks.isEmpty())
        return QString();
    const QString line = QStringLiteral("The program's folder %1 lacks %2: the window shows no pictures or style "
                                        "and those devices are not driven. Build the program's target (it lays "
                                        "them out beside it) or install it.")
                             .arg(appDir, lacks.join(QStringLiteral(", ")));
    qWarning().noquote() << line;
    return line;
}

} // namespace program_files
