#pragma once
// Running a Launch Application key when the keyboard reports it: a program
// by its absolute path (no shell, no arguments, no wait), any other file with
// the desktop's handler, a web page only as http or https.
#include "keys/assign/key_assign_table.h"

#include <QUrl>

namespace kv {
class ProgramStarter;
}

namespace kv_assign {

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};

class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};

enum class LaunchResult { None, Started, Opened, Refused };

// Does nothing for a key that is no Launch Application key.
LaunchResult launch_key(const KeyAssignment &key, kv::ProgramStarter &starter, UrlOpener &opener);

} // namespace kv_assign
