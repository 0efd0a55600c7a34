#pragma once
// The folder the profile store keeps every file under: the per-user profile
// root. The program's start hands it in once (app/program_entry.cpp), before
// the window and any thread that reads a profile exist; from then on it is
// only read, on every thread that reads or writes a profile (the profile
// store, the password cipher, the installation keys, the default data).
//
// Until it is handed in the root is unset: every path built under it is ""
// and so nothing is read or written (said once). Only an absolute folder is
// taken; a relative one would put the files wherever the process happens to
// run, so it is refused and the root stays as it was.
#include <QString>

namespace kv_store {

// The root, "" while unset.
QString root();
// Takes an absolute folder (or "" to unset it again); false, logged and left as
// it was for anything else.
bool set_root(const QString &folder);
// `relative` below `folder`, or "" when `folder` is not an absolute path (an
// unset root included): how every path below a root is built.
QString path_below(const QString &folder, const QString &relative);
// The same below the store's root.
QString path_below_root(const QString &relative);

} // namespace kv_store
