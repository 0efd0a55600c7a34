// System settings files: one [Setting] key per file in data_root/system.
#include "core/readini.h"

#include "core/ini_file.h"
#include "core/installation_keys.h"
#include "core/simplecrypt.h"

#include <QDebug>

#include <atomic>
#include <optional>

namespace {

const QString kLanguageFile = QStringLiteral("language.ini");
const QString kLayoutFile = QStringLiteral("keyboard_layout.ini");
const QString kThemeFile = QStringLiteral("SystemTheme.ini");
const QString kHandedFile = QStringLiteral("mouse_handed.ini");
const QString kOpenFile = QStringLiteral("SystemOpen.ini");
const QString kPasswordFile = QStringLiteral("password.ini");
const QString kTraceFile = QStringLiteral("z7_log.ini");

// A stored access code in protected form starts with this tag; a legacy plain
// code (four characters) or "null" never does.
const QString kProtectedTag = QStringLiteral("enc1:");
const QString kNoCode = QStringLiteral("null");

// The file name is resolved against the system folder on each call, and the caller gives the bare
// key, so "language" becomes "/Setting/language".
QString read_setting(const QString &file, const QString &key)
{
    return kv_ini::read_text(readini::system_file_path(file), QStringLiteral("/Setting/") + key);
}

bool write_setting(const QString &file, const QString &key, const QString &value)
{
    return kv_ini::write_text(readini::system_file_path(file), QStringLiteral("/Setting/") + key, value);
}

// Builds a new cipher from the installation key on each call, so nothing holds the key between
// calls. Without a key the result is empty and has to be tested before use.
std::optional<SimpleCrypt> access_code_cipher()
{
    const auto key = kv_keys::installation_key(readini::root(), QString::fromLatin1(kv_keys::kAccessCodeKey));
    if (!key)
        return std::nullopt;
    return SimpleCrypt(*key);
}

// Both write_password() and the upgrade in read_password() end here. "null" and the empty text
// mean that no code is set and are stored as they are; any other code is enciphered and tagged.
bool store_password(const QString &code)
{
    QString stored = code;
    if (code != kNoCode && !code.isEmpty()) {
        auto cipher = access_code_cipher();
        const QString text = cipher ? cipher->encryptToText(code) : QString();
        // An empty cipher text means that the key was missing or the enciphering gave nothing. The
        // method stops before the write, so the code is not put down in plain form instead and the
        // file keeps its former content.
        if (text.isEmpty()) {
            qWarning() << "write_password() no installation key: access code not stored";
            return false;
        }
        stored = kProtectedTag + text;
    }
    return kv_ini::write_secret_text(readini::system_file_path(kPasswordFile), QStringLiteral("/Setting/password"), stored);
}

} // namespace

QString readini::read_language()
{
    qDebug() << "read_language()";
    return read_setting(kLanguageFile, QStringLiteral("language"));
}

bool readini::write_language(int value)
{
    qDebug() << "write_language()" << value;
    return write_setting(kLanguageFile, QStringLiteral("language"), QString::number(value));
}

QString readini::read_layout()
{
    qDebug() << "read_layout()";
    return read_setting(kLayoutFile, QStringLiteral("keyboard_layout"));
}

// Turns the stored text into a layout in 0..kLastLayout, with 0 for anything else: "2" gives 2,
// while "7", "abc" and an empty text give 0.
int readini::read_layout_number()
{
    constexpr int kLastLayout = 3;
    const QString text = read_layout();
    bool ok = false;
    const int layout = text.toInt(&ok, 10);
    if (ok && layout >= 0 && layout <= kLastLayout)
        return layout;
    // One warning per process is enough, as the same bad text would come back on each call. An
    // empty text is not warned about, and does not use up the one warning either, because it is
    // tested first.
    static std::atomic<bool> said{false};
    if (!text.isEmpty() && !said.exchange(true))
        qWarning() << "read_layout_number() keyboard layout" << text << "is none of 0..3 - US (0) used";
    return 0;
}

bool readini::write_layout(int value)
{
    qDebug() << "write_layout()" << value;
    return write_setting(kLayoutFile, QStringLiteral("keyboard_layout"), QString::number(value));
}

// A missing or non-numeric text becomes 0 through toInt(), so it cannot be told apart from a
// stored 0.
int readini::read_skin_setting()
{
    qDebug() << "read_skin_setting()";
    return read_setting(kThemeFile, QStringLiteral("flag")).toInt();
}

bool readini::write__skin_setting(int value)
{
    qDebug() << "write__skin_setting()" << value;
    return write_setting(kThemeFile, QStringLiteral("flag"), QString::number(value));
}

QString readini::read_handed()
{
    qDebug() << "read_handed()";
    return read_setting(kHandedFile, QStringLiteral("handed"));
}

bool readini::write_handed(int value)
{
    qDebug() << "write_handed()" << value;
    return write_setting(kHandedFile, QStringLiteral("handed"), QString::number(value));
}

bool readini::read_open_and_mini()
{
    bool isNumber = false;
    const int value = read_setting(kOpenFile, QStringLiteral("flag")).toInt(&isNumber);
    // Just the number 1 switches this on; "2", "yes" and an empty text all count as off.
    const bool on = isNumber && value == 1;
    qDebug() << "read_open_and_mini() " << on;
    return on;
}

bool readini::set_open_and_mini(bool on)
{
    qDebug() << "set_open_and_mini()" << on;
    return write_setting(kOpenFile, QStringLiteral("flag"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

// What is stored takes one of three forms: no code (empty or "null", handed back unchanged), a
// plain code without the tag, or the tag followed by cipher text. The tag test has to come before
// deciphering, since a plain code is no valid cipher text.
QString readini::read_password()
{
    qDebug() << "read_password()";
    const QString stored = kv_ini::read_secret_text(readini::system_file_path(kPasswordFile), QStringLiteral("/Setting/password"));
    if (stored.isEmpty() || stored == kNoCode)
        return stored;
    if (!stored.startsWith(kProtectedTag)) {
        // Written in plain form by an older installation: protect it now.
        if (!store_password(stored))
            qWarning() << "read_password() could not protect the stored access code";
        return stored;
    }
    auto cipher = access_code_cipher();
    if (!cipher) {
        qWarning() << "read_password() no installation key";
        return QString();
    }
    // Cuts off the five characters of "enc1:", so that just the cipher text is deciphered.
    const QString code = cipher->decryptToText(stored.mid(kProtectedTag.size()));
    // The cipher's error state decides, not the returned text, so it has to be asked after the
    // call and before the code is used.
    if (cipher->lastError() != SimpleCrypt::ErrorNoError) {
        qWarning() << "read_password() stored access code does not decipher";
        return QString();
    }
    return code;
}

bool readini::write_password(const QString &code)
{
    qDebug() << "write_password()";
    return store_password(code);
}

namespace {
// The innermost hold living on this thread, or null. Each thread has its own pointer, so holds
// need no lock and do not catch the entries of other threads.
thread_local readini::trace_hold *t_traceHold = nullptr;
} // namespace

// Remembers the hold that was active before, which makes holds nest like a stack. They have to end
// in the reverse order of their creation, on the thread that made them.
readini::trace_hold::trace_hold()
    : outer(t_traceHold)
{
    t_traceHold = this;
}

// An inner hold passes its entries to the outer one, and just the outermost writes, so nested
// holds end in a single write_texts() call. A hold that kept nothing leaves the file alone.
readini::trace_hold::~trace_hold()
{
    t_traceHold = outer;
    if (outer) {
        for (const auto &entry : kept)
            outer->keep(entry.first, entry.second);
        return;
    }
    if (kept.isEmpty())
        return;
    QVector<kv_ini::KeyText> entries;
    entries.reserve(kept.size());
    for (const auto &entry : kept)
        entries.append({QStringLiteral("/Setting/") + entry.first, entry.second});
    kv_ini::write_texts(readini::system_file_path(kTraceFile), entries);
}

// A key occurs once in the list: a later value replaces the earlier one at its old place. Keeping
// a=1, b=2, a=3 leaves a=3, b=2.
void readini::trace_hold::keep(const QString &key, const QString &value)
{
    for (auto &entry : kept) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    kept.append({key, value});
}

bool readini::write_log_int(const QString &key, const QString &value)
{
    qDebug() << "write_log_int()" << key << value;
    // Under a hold, true means that the entry was kept; the file is written when the outermost
    // hold ends, and the result of that write does not come back here.
    if (t_traceHold) {
        t_traceHold->keep(key, value);
        return true;
    }
    return write_setting(kTraceFile, key, value);
}
