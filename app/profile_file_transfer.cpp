/*
 * Connects the file dialogs to the profile import and export: each flow asks for a path, stops
 * quietly when the dialog returns none, and otherwise passes the path on. The dialogs are held by
 * reference and must outlive this object; the session is held by value.
 */
#include "app/profile_file_transfer.h"

#include "app/profile_export.h"
#include "app/profile_import.h"
#include "platform/file_dialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

profile_file_transfer::profile_file_transfer(kv::FileDialog &fileDialogs, const kv::Session &session)
    : dialogs(fileDialogs), m_session(session)
{
}

// True means that a file was picked and the import was run, not that a profile was created: the
// Outcome is not passed on.
bool profile_file_transfer::import_profile(QWidget *parent)
{
    const QString path = dialogs.openIniFile(parent, QCoreApplication::translate("main_left_profile", "Open file"));
    if (path.isEmpty())
        return false;
    const QString name = profile_import::profile_name_of(path);
    qDebug() << "left_profile_inport_function()" << path << QFileInfo(path).fileName() << name;
    profile_import::import_file(path, name);
    return true;
}

void profile_file_transfer::export_profile(QWidget *parent, const QString &profile)
{
    const QString path = dialogs.saveIniFile(parent, QCoreApplication::translate("main_left_profile", "Save As"));
    if (path.isEmpty())
        return;
    const int type = m_session.shown_type();
    profile_export::append_to_file(path, type, profile);
}
