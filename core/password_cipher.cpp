#include "core/password_cipher.h"

#include "core/installation_keys.h"
#include "core/readini.h"

#include <QMutex>

SimpleCrypt &password_cipher()
{
    static QMutex lock;
    static SimpleCrypt instance;
    static QString builtFor;
    static bool built = false;
    QMutexLocker locker(&lock);
    const QString root = readini::root();
    // Built again only if the profile root was not set yet at the first use.
    if (!built || (!instance.hasKey() && builtFor != root)) {
        const auto key = kv_keys::installation_key(root, QString::fromLatin1(kv_keys::kPasswordCipherKey));
        instance = key ? SimpleCrypt(*key) : SimpleCrypt();
        builtFor = root;
        built = true;
    }
    return instance;
}
