#pragma once
// The profile store: every profile and setting file of the program is read and
// written through this class. It holds no state: each call opens one INI file,
// reads or writes its keys in a fixed order and closes it.
//
// Paths, with R = the profile root (core/store_root.h) and F = the device folder of a type:
//   profile file      R/F/PROFILE/<profile>/<sub-path>
//   device-wide file  R/F/system/<name>
//   program-wide file R/system/<name>, R/EQFfile/<name>, R/macrofile/<name>
//
// Missing files and keys read as "". Profile names, device folders and macro
// names are single path elements: "", ".", "..", and names holding "/" or "\\"
// are refused (a reader gives "", a writer logs and returns false), so nothing
// is read or written outside the profile root. Writers create missing folders,
// replace their file atomically and return true once it is on disk.
#include "core/light_record.h"

#include <QMap>
#include <QVector>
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

    // The profile root every path below is built in: the per-user folder the
    // start-up hands in before any thread that reads a profile exists
    // (core/store_root.h). While it is unset every path is "": nothing is read
    // or written.
    static QString root();

    // Path builders ("" when an element is refused).
    static QString profile_file_path(const QString &folder, const QString &profile, const QString &subPath);
    static QString device_file_path(const QString &folder, const QString &name);
    static QString system_file_path(const QString &name);

    // ---- System settings (data_root/system) ----
    QString read_language();
    bool write_language(int value);
    QString read_layout();
    bool write_layout(int value);
    // The stored layout 0 US, 1 UK, 2 JP, 3 KR; anything else (missing
    // included) reads as US, and a stored number outside 0..3 is logged once.
    int read_layout_number();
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
    // Start-up trace: [Setting] key = value in z7_log.ini. While a trace_hold
    // lives on the calling thread the value is kept there instead.
    bool write_log_int(const QString &key, const QString &value);

    // Holds the start-up trace of its thread while it lives: each value that
    // write_log_int gives it replaces the one kept for its key, and the file
    // is written once, with every key's last value, when the hold ends. The
    // file ends as the single writes would have left it; its steps stay in
    // the log file line by line. Holds nest: an inner hold hands what it kept
    // to the outer one.
    class trace_hold
    {
    public:
        trace_hold();
        ~trace_hold();
        trace_hold(const trace_hold &) = delete;
        trace_hold &operator=(const trace_hold &) = delete;
        void keep(const QString &key, const QString &value);

    private:
        trace_hold *outer;
        QVector<QPair<QString, QString>> kept;
    };

    // ---- Lighting (PROFILE/<profile>/lightfile/light_apply.ini, CUSTOMIZED.ini;
    //      system/music_file.ini). Ten keys per section: effect, mode, mode2,
    //      color_r, color_g, color_b, speed, bir, pattern, sync. ----
    QStringList readini_profile_light_cmd(const QString &folder, const QString &profile);   // 10
    QStringList readini_profile_light_trs_cmd(const QString &profile);                     // 20, KVR_Tarsis
    QStringList readini_profile_light_CalderKB_cmd(const QString &profile);                // 20, Calder_KB
    // 40 texts: Region0..Region3. The first argument is not used.
    QStringList readini_profile_mouse_light_cmd(int unused, const QString &profile, int type);
    bool write_profile_light_cmd(const ini_group_map &map, const QString &profile, int type);
    bool write_profile_light_outside_cmd(const ini_group_map &map, const QString &profile, int type);
    bool write_profile_mouse_light_cmd(const ini_group_map &map, const QString &profile, int region, int type);
    // Typed records of the same file: the sections of the folder's file in
    // order (what is missing reads as 0), and one section written from a record.
    QVector<kv_profile::LightRecord> read_light_records(const QString &folder, const QString &profile,
                                                        const QStringList &sections);
    bool write_light_record(const kv_profile::LightRecord &record, const QString &profile, int type,
                            const QString &section);
    QStringList readini_light_customized_color(int type, const QString &profile);          // r, g, b
    bool writeini_light_customized_color(int type, const QString &profile, const QString &r, const QString &g,
                                         const QString &b);
    QStringList readini_music_file_by_device(int type);                                    // r, g, b
    bool write_music_file_by_device(const QMap<QString, QString> &map, int type);

    // ---- Colour patterns (PROFILE/<profile>/lightfile/pattern/pattern<N>.ini)
    //      in the device folder of the type given. ----
    static QString pattern_folder_path(const QString &folder, const QString &profile);
    bool newini_light_pattern_file(int number, const QString &profile, int type);          // file N = number
    QStringList readini_light_pattern_file(int index, const QString &profile, int type);   // file N = index + 1
    QStringList readini_light_pattern_file_by_device(const QString &folder, int index, const QString &profile);
    bool writeini_light_pattern_file(int index, const ini_group_map &map, const QString &profile, int type);
    // The oldest keyboard keeps its profiles directly under the data root
    // (PROFILE/<profile>/lightfile/pattern); "" for a refused profile name.
    static QString root_pattern_folder_path(const QString &profile);
    // The same operations in a pattern folder given as a path (one of the two
    // above); an empty path reads as empty and writes nothing.
    bool newini_light_pattern_file_in(const QString &patternFolder, int number);
    QStringList readini_light_pattern_file_in(const QString &patternFolder, int index);
    bool writeini_light_pattern_file_in(const QString &patternFolder, int index, const ini_group_map &map);

    // ---- Profile slots (system/profile_connect.ini of a device folder) ----
    QStringList readini_profile_connect(const QString &folder);                            // slots 1..6
    QString readini_profile_number(const QString &folder);
    // The active slot 1..6; a missing or out-of-range number counts as 1 (logged).
    int read_profile_slot(const QString &folder);
    bool write_profile_connect(const ini_group_map &map, const QString &folder);
    bool write_profile_number(const ini_group_map &map, const QString &folder);

    // ---- Macro library (macrofile/<name>.ini) ----
    static QString macro_file_path(const QString &name);
    bool newini_file(int n);                     // "Macro <n>"
    bool new_text_ini_file(int n);               // "Text <n>"
    // The same defaults under any library name.
    bool new_macro_file(const QString &name);
    bool new_text_macro_file(const QString &name);
    QStringList readini_file(const QString &name);                                          // 8
    bool writeini_file(const QString &name, const ini_group_map &map);
    bool write_text_ini_file(const QString &text, const QString &name, const QString &codes, int count,
                             const QString &startKey, const QString &endKey, const QString &startCode,
                             const QString &endCode);
    bool write_macro_del_time(const QString &name, int milliseconds);
    bool write_macro_del_time_type(const QString &name, int mode);
    QString read_macro_file_type(const QString &name);
    QString read_macro_file_macro_key_count(const QString &name);
    QString read_macro_file_cmd_str(const QString &name);
    QString read_macro_key_dle_time(const QString &name);
    QString read_macro_file_del_type(const QString &name);
    QString read_macro_file_del_time(const QString &name);
    QStringList read_macro_text_cmd_file(const QString &name);                              // 4
    // Copies one macro of an outside INI file into the library under `name`.
    bool readinport_macro_file(const QString &path, const QString &name);
    bool import_macro_file(const QString &path, const QString &name) { return readinport_macro_file(path, name); }

    // ---- Key-macro tables (PROFILE/<profile>/macro/macro_file.ini): type, file, once ----
    bool writeini_macro_system_file(const ini_group_map &map, const QString &profile, int type);
    QStringList readini_macro_system_file(int type, const QString &profile);
    QStringList readini_CalderMouseW_macro_system_file(const QString &profile);            // type 14
    QStringList readini_CalderMouse_macro_system_file(const QString &profile);             // type 13
    QStringList readini_Trsmouse_macro_system_file(const QString &profile);                // type 6

    // ---- Profile import (an exported profile file, see kv_profile's export layout) ----
    // The integer of Setting/device of the file at path; 0 when missing or not a number.
    int read_inport_ini_file_type(const QString &path, const QString &name);
    // Copies the file's pattern, customised-colour, key-macro and light sections
    // into PROFILE/<name> of the device type the file names. At most
    // kv_profile::kMaxPatterns pattern files are written. False (and nothing
    // written) when the type has no device folder or the name is not one path
    // element; false too when a write failed.
    bool readinport_ini_file(const QString &path, const QString &name);

    // ---- Performance (PROFILE/<profile>/Performance/Performance_file.ini) of a mouse type ----
    bool writeini_Performance_file(const ini_group_map &map, const QString &profile, int type);
    QStringList read_Performance_file(const QString &profile, int type);                   // 16

    // ---- Equaliser presets (EQFfile/EQ_<n>.ini, n = 1..8; EQFfile/EQ_count.ini) ----
    bool write_EQ_file(int n, const QString &values);
    QString read_EQ_file(int n);
    bool write_EQ_count(int number);
    // The preset applied last, 1..8; 0 when none is stored or the number is none of those.
    int read_EQ_count();
};
