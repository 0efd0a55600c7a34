#include "core/password_cipher.h"

#include "core/installation_keys.h"
#include "core/process_globals.h"

SimpleCrypt &password_cipher()
{
    static SimpleCrypt instance = [] {
        const auto key = kv_keys::installation_key(data_root, QString::fromLatin1(kv_keys::kPasswordCipherKey));
        return key ? SimpleCrypt(*key) : SimpleCrypt();
    }();
    return instance;
}
