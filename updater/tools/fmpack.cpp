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
// File names are relative to the folder of package.ini. The transform uses the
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

int fail(const QString &text)
{
    std::fprintf(stderr, "fmpack: %s\n", qPrintable(text));
    return 1;
}

uint32_t number(const QSettings &s, const QString &key, uint32_t fallback = 0)
{
    bool ok = false;
    const uint32_t v = s.value(key).toString().toUInt(&ok, 0);
    return ok ? v : fallback;
}

bool readFile(const QString &path, QByteArray *out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *out = f.readAll();
    return true;
}

} // namespace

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
    parser.process(app);
    if (!parser.isSet(QStringLiteral("spec")) || !parser.isSet(QStringLiteral("program")) ||
        !parser.isSet(QStringLiteral("out")))
        return fail(QStringLiteral("--spec, --program and --out are needed"));

    const QString specPath = parser.value(QStringLiteral("spec"));
    if (!QFileInfo::exists(specPath))
        return fail(QStringLiteral("no such file: %1").arg(specPath));
    const QDir base = QFileInfo(specPath).absoluteDir();
    QSettings spec(specPath, QSettings::IniFormat);

    FirmwarePackage p;
    p.format = parser.isSet(QStringLiteral("older")) ? PackageFormat::Older : PackageFormat::Full;
    p.title = spec.value(QStringLiteral("package/title")).toString();
    p.company = spec.value(QStringLiteral("package/company")).toString();
    p.product = spec.value(QStringLiteral("package/product")).toString();
    p.version = spec.value(QStringLiteral("package/version")).toString();
    p.groupChoice = uint8_t(number(spec, QStringLiteral("package/group_choice")));
    p.defaultGroup = uint8_t(number(spec, QStringLiteral("package/default_group")));
    if (p.defaultGroup >= kPackageGroups)
        return fail(QStringLiteral("default_group must be 0 to 4"));

    for (int g = 0; g < p.groupCount(); ++g) {
        spec.beginGroup(QStringLiteral("group%1").arg(g));
        PackageDeviceRecord &d = p.devices[g];
        PackageGroupRecord &gr = p.groups[g];
        gr.name = spec.value(QStringLiteral("name")).toString();
        gr.versionText = spec.value(QStringLiteral("version")).toString();
        if (p.format == PackageFormat::Older && gr.versionText.isEmpty())
            gr.versionText = p.version;
        if (gr.versionText.size() > 12)
            return fail(QStringLiteral("group%1: a version text holds at most 12 characters").arg(g));
        d.appVendorId = number(spec, QStringLiteral("app_vid"));
        d.appProductId = number(spec, QStringLiteral("app_pid"));
        d.bootVendorId = number(spec, QStringLiteral("boot_vid"), d.appVendorId);
        d.bootProductId = number(spec, QStringLiteral("boot_pid"), d.appProductId);
        d.blockLength = uint8_t(number(spec, QStringLiteral("block_length"), 60));
        d.targetScan = uint8_t(number(spec, QStringLiteral("target_scan")));
        d.targetIndex = uint8_t(number(spec, QStringLiteral("target_index")));
        if (d.inUse() && (d.blockLength < 1 || d.blockLength > kMaxBlockLength))
            return fail(QStringLiteral("group%1: block_length must be 1 to 60").arg(g));
        const QStringList keys = spec.value(QStringLiteral("keys")).toStringList();
        for (int k = 0; k < keys.size() && k < 5; ++k) {
            const QByteArray key = QByteArray::fromHex(keys[k].trimmed().toLatin1());
            if (key.size() != kHardwareKeySize)
                return fail(QStringLiteral("group%1: key %2 is not 16 bytes").arg(g).arg(k + 1));
            d.keys[k] = key;
        }
        for (int i = 0; i < kPackageImages; ++i) {
            const QString file = spec.value(QStringLiteral("image%1_file").arg(i)).toString();
            if (file.isEmpty())
                continue;
            PackageImageEntry &e = gr.images[i];
            if (!readFile(base.filePath(file), &p.images[g][i]))
                return fail(QStringLiteral("cannot read %1").arg(file));
            const QString info = spec.value(QStringLiteral("image%1_info").arg(i)).toString();
            if (info.isEmpty() || !readFile(base.filePath(info), &p.infos[g][i]))
                return fail(QStringLiteral("image%1 of group%2 needs a readable info file").arg(i).arg(g));
            if (p.infos[g][i].size() < kMinInfoSize)
                return fail(QStringLiteral("%1: an info blob has at least 30 bytes").arg(info));
            e.name = spec.value(QStringLiteral("image%1_name").arg(i)).toString();
            e.layoutId = uint16_t(number(spec, QStringLiteral("image%1_layout").arg(i)));
            const QStringList v = spec.value(QStringLiteral("image%1_version").arg(i)).toString().split('.');
            e.major = uint8_t(v.value(0).toUInt());
            e.minor = uint8_t(v.value(1).toUInt());
            e.build = v.value(2).toUInt();
        }
        spec.endGroup();
    }

    QByteArray program;
    if (!readFile(parser.value(QStringLiteral("program")), &program))
        return fail(QStringLiteral("cannot read the program file"));
    QFile out(parser.value(QStringLiteral("out")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    const QByteArray package = BuildPackage(p);
    if (out.write(program) != program.size() || out.write(package) != package.size())
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    out.close();
    out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return 0;
}
