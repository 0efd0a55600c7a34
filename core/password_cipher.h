#pragma once
#include "core/simplecrypt.h"

// The process-wide cipher of the account password in config.ini, with this
// installation's key under `data_root`. Until start-up has set the profile root,
// or without a usable key file, it has no key and every encryption answers
// "No key set." with an empty result.
SimpleCrypt &password_cipher();
