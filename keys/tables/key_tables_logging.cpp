#include "keys/tables/key_vocabulary.h"

// The table lookups run per LED and per grid cell: quiet unless asked for.
Q_LOGGING_CATEGORY(lcKeyTables, "kv.keys.tables", QtWarningMsg)
Q_LOGGING_CATEGORY(lcKeyInput, "kv.keys.input")
