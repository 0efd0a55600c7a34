// fmpack: appends a firmware package to a FlashMate program file.
//
//   fmpack [--older] --spec package.ini --program FlashMate --out FlashMate-keyboard
//
// package.ini:
//   [package]  title, company, product, version, group_choice (0/1), default_group (0-4)
//   [group0] .. [group4] (only [group0] for --older)
//     name, version, app_vid, app_pid, boot_vid, boot_pid, block_length (1-60),
//     target_scan, target_index, keys (up to five 32-digit hex keys, comma separated),
//     imageN_file, imageN_info, imageN_name, imageN_layout, imageN_version (major.minor.build), N = 0-8
// File names are relative to the folder of package.ini. A value out of its
// range, a description without any group in use or an empty image file is an
// error: nothing is written and the exit code is 1. The transform uses the
// constants this tool was built with (the same build settings as the program).
#include "updater/package/firmware_package.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

// Returns the exit code, so main can report and leave in one statement.
int fail(const QString &text)
{
    std::fprintf(stderr, "fmpack: %s\n", qPrintable(text));
    return 1;
}

bool readFile(const QString &path, QByteArray *out)
{
    // An empty file counts as read and leaves an empty array, so a caller that needs content has
    // to check for it.
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    *out = f.readAll();
    return true;
}

// Reads the values of the description. An absent key gives its default; a key
// that is there must hold a whole number (decimal or 0x...) in its range, or
// the first error is kept and the package is not made.
class Description
{
public:
    explicit Description(const QString &path) : m_settings(path, QSettings::IniFormat) {}

    bool readable() const { return m_settings.status() == QSettings::NoError; }
    // Until endGroup, keys are relative to this section; full keys such as "package/title" work
    // only outside a group.
    void beginGroup(const QString &group) { m_settings.beginGroup(group); }
    void endGroup() { m_settings.endGroup(); }
    QString text(const QString &key) const { return m_settings.value(key).toString(); }
    bool has(const QString &key) const { return m_settings.contains(key); }
    // QSettings splits an unquoted INI value at its commas; a single value still comes back as a
    // list of one, and an absent key as an empty list.
    QStringList list(const QString &key) const { return m_settings.value(key).toStringList(); }

    // After an error the fallback is returned so that reading can go on; the caller has to look at
    // firstError before it uses the results. The fallback itself is not checked against the range.
    uint32_t number(const QString &key, uint32_t min, uint32_t max, uint32_t fallback)
    {
        if (!m_settings.contains(key))
            return fallback;
        const QString raw = text(key).trimmed();
        bool ok = false;
        // Parsed as 64 bits and narrowed only after the range check, so 0x100000001 is refused
        // instead of wrapping to 1.
        const qulonglong v = raw.toULongLong(&ok, 0);
        if (!ok || v < min || v > max) {
            error(QStringLiteral("%1: \"%2\" is not a number from %3 to %4").arg(where(key), raw).arg(min).arg(max));
            return fallback;
        }
        return uint32_t(v);
    }
    void error(const QString &text)
    {
        if (m_error.isEmpty())
            m_error = text;
    }
    // Within group0, "app_vid" is reported as "group0/app_vid"; outside a group the key already
    // carries its section.
    QString where(const QString &key) const
    {
        return m_settings.group().isEmpty() ? key : m_settings.group() + QLatin1Char('/') + key;
    }
    const QString &firstError() const { return m_error; }

private:
    QSettings m_settings;
    QString m_error;
};

// "major.minor.build", each part a number in its range.
void readVersion(Description &spec, const QString &key, PackageImageEntry &e)
{
    // An absent or blank version is no error and leaves the entry's zeros.
    const QString raw = spec.text(key).trimmed();
    if (raw.isEmpty())
        return;
    const QStringList parts = raw.split(QLatin1Char('.'));
    // Parts left out at the end stay 0: "1.2" gives major 1, minor 2, build 0.
    bool ok = parts.size() <= 3;
    uint32_t values[3] = {};
    const uint32_t limits[3] = {255, 255, 0xFFFFFFFFu};
    // The loop stops at the first bad part, so a later good one cannot set ok back to true. An
    // empty part, as in "1..3", fails to parse.
    for (int i = 0; ok && i < parts.size(); ++i) {
        const qulonglong v = parts[i].toULongLong(&ok, 10);
        ok = ok && v <= limits[i];
        values[i] = uint32_t(v);
    }
    if (!ok) {
        spec.error(QStringLiteral("%1: \"%2\" is not major.minor.build (0-255.0-255.number)").arg(spec.where(key), raw));
        return;
    }
    // The entry is written only when all parts are good, so the casts to 8 bits lose nothing.
    e.major = uint8_t(values[0]);
    e.minor = uint8_t(values[1]);
    e.build = values[2];
}

} // namespace

// Works in two stages: the whole description and its blobs are gathered and checked in memory, and
// only then is the output opened. Errors in single values are collected in spec and looked at
// once, after the group loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Appends a firmware package to a FlashMate program file."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("older"), QStringLiteral("Make the older single-group package.")});
    parser.addOption({QStringLiteral("spec"), QStringLiteral("Package description (INI)."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("program"), QStringLiteral("Program file to carry the package."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("File to write."), QStringLiteral("file")});
    // Ends the process by itself for --help and for an unknown option.
    parser.process(app);
    if (!parser.isSet(QStringLiteral("spec")) || !parser.isSet(QStringLiteral("program")) ||
        !parser.isSet(QStringLiteral("out")))
        return fail(QStringLiteral("--spec, --program and --out are needed"));

    const QString specPath = parser.value(QStringLiteral("spec"));
    // QSettings takes a missing file for an empty one without an error, so readable() alone would
    // not notice it.
    if (!QFileInfo(specPath).isFile())
        return fail(QStringLiteral("no such file: %1").arg(specPath));
    // Used for image and info files only; --program and --out are relative to the current folder.
    const QDir base = QFileInfo(specPath).absoluteDir();
    Description spec(specPath);
    if (!spec.readable())
        return fail(QStringLiteral("%1 is not a readable INI description").arg(specPath));

    FirmwarePackage p;
    // Set before the loop below, because groupCount() depends on it: an older package reads group0
    // alone.
    p.format = parser.isSet(QStringLiteral("older")) ? PackageFormat::Older : PackageFormat::Full;
    p.title = spec.text(QStringLiteral("package/title"));
    p.company = spec.text(QStringLiteral("package/company"));
    p.product = spec.text(QStringLiteral("package/product"));
    p.version = spec.text(QStringLiteral("package/version"));
    p.groupChoice = uint8_t(spec.number(QStringLiteral("package/group_choice"), 0, 1, 0));
    p.defaultGroup = uint8_t(spec.number(QStringLiteral("package/default_group"), 0, kPackageGroups - 1, 0));

    int groupsInUse = 0;
    for (int g = 0; g < p.groupCount(); ++g) {
        spec.beginGroup(QStringLiteral("group%1").arg(g));
        PackageDeviceRecord &d = p.devices[g];
        PackageGroupRecord &gr = p.groups[g];
        gr.name = spec.text(QStringLiteral("name"));
        gr.versionText = spec.text(QStringLiteral("version"));
        if (p.format == PackageFormat::Older && gr.versionText.isEmpty())
            gr.versionText = p.version;
        if (gr.versionText.size() > 12)
            spec.error(QStringLiteral("group%1: a version text holds at most 12 characters").arg(g));
        d.appVendorId = spec.number(QStringLiteral("app_vid"), 0, 0xFFFF, 0);
        d.appProductId = spec.number(QStringLiteral("app_pid"), 0, 0xFFFF, 0);
        // The application IDs are read first because they are the defaults here. With app_vid
        // 0x1234 and no boot_vid, both vendor IDs are 0x1234; if the product IDs match too,
        // bootIdsDiffer() is false.
        d.bootVendorId = spec.number(QStringLiteral("boot_vid"), 0, 0xFFFF, d.appVendorId);
        d.bootProductId = spec.number(QStringLiteral("boot_pid"), 0, 0xFFFF, d.appProductId);
        d.blockLength = uint8_t(spec.number(QStringLiteral("block_length"), 1, kMaxBlockLength, kMaxBlockLength));
        d.targetScan = uint8_t(spec.number(QStringLiteral("target_scan"), 0, 1, 0));
        d.targetIndex = uint8_t(spec.number(QStringLiteral("target_index"), 0, 255, 0));
        // A group without an app_vid is not counted, but its other values and its files are still
        // read and checked.
        groupsInUse += d.inUse() ? 1 : 0;
        const QStringList keys = spec.list(QStringLiteral("keys"));
        for (int k = 0; k < keys.size() && k < 5; ++k) {
            const QByteArray hex = keys[k].trimmed().toLatin1();
            const QByteArray key = QByteArray::fromHex(hex);
            // fromHex skips characters that are not hex digits, so the length alone proves
            // nothing: 30 digits and "zz" make 32 characters but only 15 bytes. Turning the key
            // back into text shows the loss; toHex writes lower case, hence toLower.
            if (hex.size() != 2 * kHardwareKeySize || key.toHex() != hex.toLower())
                spec.error(QStringLiteral("group%1: key %2 is not 32 hex digits (16 bytes)").arg(g).arg(k + 1));
            d.keys[k] = key;
        }
        for (int i = 0; i < kPackageImages; ++i) {
            const QString fileKey = QStringLiteral("image%1_file").arg(i);
            // The number in the key is the slot in the package, so gaps are allowed: image0 and
            // image3 may stand without 1 and 2.
            if (!spec.has(fileKey))
                continue;
            const QString file = spec.text(fileKey);
            const QString what = QStringLiteral("image%1 of group%2").arg(i).arg(g);
            PackageImageEntry &e = gr.images[i];
            // Blobs go straight into the package. The break leaves only the image loop, so
            // endGroup below still runs and the next group's keys resolve properly; the stored
            // error already keeps the package from being made.
            if (file.isEmpty() || !readFile(base.filePath(file), &p.images[g][i])) {
                spec.error(QStringLiteral("%1: cannot read the file \"%2\"").arg(what, file));
                break;
            }
            // readFile accepts an empty file, so this case needs its own check.
            if (p.images[g][i].isEmpty())
                spec.error(QStringLiteral("%1: %2 is empty").arg(what, file));
            else if (uint32_t(p.images[g][i].size()) > kMaxImageSize)
                spec.error(QStringLiteral("%1: %2 is larger than %3 bytes").arg(what, file).arg(kMaxImageSize));
            // An image needs its information blob; a missing one is an error, not a default.
            const QString info = spec.text(QStringLiteral("image%1_info").arg(i));
            if (info.isEmpty() || !readFile(base.filePath(info), &p.infos[g][i]))
                spec.error(QStringLiteral("%1 needs a readable info file").arg(what));
            else if (p.infos[g][i].size() < kMinInfoSize || uint32_t(p.infos[g][i].size()) > kMaxInfoSize)
                spec.error(QStringLiteral("%1: an info blob has %2 to %3 bytes").arg(info).arg(kMinInfoSize).arg(kMaxInfoSize));
            // The sizes in the entry are left alone, since BuildPackage takes them from the blobs.
            e.name = spec.text(QStringLiteral("image%1_name").arg(i));
            e.layoutId = uint16_t(spec.number(QStringLiteral("image%1_layout").arg(i), 0, 0xFFFF, 0));
            readVersion(spec, QStringLiteral("image%1_version").arg(i), e);
        }
        spec.endGroup();
    }
    // Comes before the count of groups: a mistyped app_vid falls back to 0 and leaves its group
    // unused, and the user should see the bad value, not the message about no device.
    if (!spec.firstError().isEmpty())
        return fail(spec.firstError());
    if (groupsInUse == 0)
        return fail(QStringLiteral("%1 describes no device: no group has an app_vid").arg(specPath));

    // The program is in memory before the output is truncated, so an unreadable program leaves an
    // existing output file as it was.
    QByteArray program;
    if (!readFile(parser.value(QStringLiteral("program")), &program))
        return fail(QStringLiteral("cannot read the program file"));
    QFile out(parser.value(QStringLiteral("out")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    const QByteArray package = BuildPackage(p);
    // The package follows the program's last byte with no padding, because the blobs have to fill
    // exactly the space between the program's end and the trailer.
    if (out.write(program) != program.size() || out.write(package) != package.size())
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    out.close();
    // A newly created file is not executable by default; the execute bits are added to whatever
    // permissions it has.
    out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return 0;
}
