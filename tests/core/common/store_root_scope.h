#pragma once
// Points the profile store at a folder of the test's for the scope's life and
// gives it back as it was afterwards.
#include "core/store_root.h"

#include <QString>

class StoreRootScope
{
public:
    explicit StoreRootScope(const QString &root) : m_before(kv_store::root()) { kv_store::set_root(root); }
    ~StoreRootScope() { kv_store::set_root(m_before); }
    StoreRootScope(const StoreRootScope &) = delete;
    StoreRootScope &operator=(const StoreRootScope &) = delete;

private:
    QString m_before;
};
