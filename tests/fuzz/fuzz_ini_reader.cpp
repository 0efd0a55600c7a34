// The profile store's INI files: a file of the fuzzer's bytes is read, then
// written to (which checks it and repairs a damaged one), then read again.
#include "core/ini_file.h"
#include "tests/fuzz/scratch.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = QString::fromStdString(fuzzScratchFolder() + "/profile");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/z7_log.ini");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QStringList keys{QStringLiteral("/General/key"), QStringLiteral("/a/b"), QStringLiteral("/PROFILE/name"),
                           QStringLiteral("/LIGHT/mode")};
    kv_ini::read_texts(path, keys);
    kv_ini::write_texts(path, {{QStringLiteral("/a/b"), QStringLiteral("written")},
                               {QStringLiteral("/LIGHT/mode"), QStringLiteral("3")}});
    kv_ini::read_texts(path, keys);
    return 0;
}
