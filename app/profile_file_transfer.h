#pragma once
// The column's Import and Export buttons: ask for the file through the file
// dialogs, then run the profile import or export.
#include "app/main_left_profile.h"

namespace kv {
class FileDialog;
}

class profile_file_transfer : public profile_file_flows
{
public:
    profile_file_transfer(kv::FileDialog &dialogs, const kv::Session &session);

    bool import_profile(QWidget *parent) override;
    // Exports `profile` of the device type shown now.
    void export_profile(QWidget *parent, const QString &profile) override;

private:
    kv::FileDialog &dialogs;
    kv::Session m_session;
};
