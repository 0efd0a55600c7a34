#pragma once
// The profile store: every profile and setting file of the program is read and
// written through this class. It holds no state: each call opens one INI file,
// reads or writes its keys in a fixed order and closes it.
//
// Paths, with R = data_root and F = the device folder of a type:
//   profile file      R/F/PROFILE/<profile>/<sub-path>
//   device-wide file  R/F/system/<name>
//   program-wide file R/system/<name>, R/EQFfile/<name>, R/macrofile/<name>
//
// Missing files and keys read as "". Profile names, device folders and macro
// names are single path elements: "", ".", "..", and names holding "/" or "\\"
// are refused (a reader gives "", a writer logs and returns false), so nothing
// is read or written outside the profile root. Writers create missing folders,
// replace their file atomically and return true once it is on disk.
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// Group name -> (INI key -> text). Each writer takes exactly one named group.
using ini_group_map = QMap<QString, QMap<QString, QString>>;

class readini : public QObject
{
    Q_OBJECT
public:
    explicit readini(QObject *parent = nullptr);

    // Profile folder of a device type; "" for 0, 10, 11, 15 and non-types.
    static QString get_device_folder(int type);

    // Path builders ("" when an element is refused).
    static QString profile_file_path(const QString &folder, const QString &profile, const QString &subPath);
    static QString device_file_path(const QString &folder, const QString &name);
    static QString system_file_path(const QString &name);

    // ---- System settings (data_root/system) ----
    QString read_language();
    bool write_language(int value);
    QString read_layout();
    bool write_layout(int value);
    int read_skin_setting();
    bool write__skin_setting(int value);
    QString read_handed();
    bool write_handed(int value);
    bool read_open_and_mini();
    bool set_open_and_mini(bool on);
    // The phone-app access code: plain code, "null", or "" when missing. Stored
    // enciphered with this installation's key in a file only the user can read.
    QString read_password();
    bool write_password(const QString &code);
    // Start-up trace: [Setting] key = value in z7_log.ini.
    bool write_log_int(const QString &key, const QString &value);
};
