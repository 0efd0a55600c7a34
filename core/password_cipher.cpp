#include "core/password_cipher.h"

#include "core/installation_keys.h"
#include "core/process_globals.h"

#include <QMutex>

SimpleCrypt &password_cipher()
{
    static QMutex lock;
    static SimpleCrypt instance;
    static QString builtFor;
    static bool built = false;
    QMutexLocker locker(&lock);
    // Built again only if the profile root was not set yet at the first use.
    if (!built || (!instance.hasKey() && builtFor != data_root)) {
        const auto key = kv_keys::installation_key(data_root, QString::fromLatin1(kv_keys::kPasswordCipherKey));
        instance = key ? SimpleCrypt(*key) : SimpleCrypt();
        builtFor = data_root;
        built = true;
    }
    return instance;
}
