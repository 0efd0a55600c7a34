/*
 * Turns the program arguments into UpdaterOptions and supplies the help text. ParseOptions
 * lower-cases an argument and hands it to ApplyOption, which tests it against the options one
 * after another and writes only what it accepts. A missing or out-of-range number therefore leaves
 * the option as it was, and the older build ignores the group and dev options.
 */
#include "updater/dialog/command_line.h"

#include <climits>

QString lowerAscii(const QString &s)
{
    QString out = s;
    for (QChar &c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return out;
}

bool HelpRequested(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        const QString l = lowerAscii(a);
        if (l.contains(QLatin1String("/?")) || l.contains(QLatin1String("/help")))
            return true;
    }
    return false;
}

namespace {

// The decimal number right after `key` in `arg` (leading blanks and a sign
// allowed, like the C library's conversion); false when there is none.
bool valueAfter(const QString &arg, const QString &key, long long *value)
{
    // The key may stand anywhere in the argument, so "-bin:3" and "/bin:3" read like "bin:3". The
    // colon belongs to the key, which keeps "bingroup:2" from matching "bin:" and "devgroup:2"
    // from matching "dev:".
    const int at = arg.indexOf(key);
    if (at < 0)
        return false;
    int i = at + key.size();
    while (i < arg.size() && (arg[i] == QLatin1Char(' ') || arg[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < arg.size() && (arg[i] == QLatin1Char('-') || arg[i] == QLatin1Char('+'))) {
        negative = arg[i] == QLatin1Char('-');
        ++i;
    }
    long long v = 0;
    while (i < arg.size() && arg[i] >= QLatin1Char('0') && arg[i] <= QLatin1Char('9')) {
        // Digits stop counting once v reaches INT_MAX, so v stays below about 2.2e10 and cannot
        // overflow. The remaining digits are still consumed, and the result fails the callers'
        // range tests.
        if (v < INT_MAX)
            v = v * 10 + (arg[i].unicode() - '0');
        ++i;
    }
    *value = negative ? -v : v;
    return true; // no digits reads as 0, which no option accepts
}

} // namespace

void ApplyOption(UpdaterOptions &o, const QString &arg, bool olderBuild)
{
    long long v = 0;
    if (!olderBuild) {
        // Group numbers are typed from 1 and stored from 0, so "devgroup:1" gives 0, while -1
        // keeps meaning "not given". The bin option below stays 1-based.
        if (valueAfter(arg, QStringLiteral("devgroup:"), &v) && v >= 1 && v <= 5)
            o.deviceGroup = int(v - 1);
        if (valueAfter(arg, QStringLiteral("bingroup:"), &v) && v >= 1 && v <= 5)
            o.binGroup = int(v - 1);
    }
    if (valueAfter(arg, QStringLiteral("bin:"), &v) && v >= 1 && v <= 9)
        o.bin = int(v);
    if (!olderBuild && valueAfter(arg, QStringLiteral("dev:"), &v) && v >= 1 && v <= 10)
        o.dev = int(v - 1);
    if (arg == QLatin1String("-silent")) {
        o.silent = true;
        o.autoStart = true;
    }
    if (arg == QLatin1String("-force"))
        o.force = true;
    if (arg == QLatin1String("true"))
        o.autoStart = true;
}

UpdaterOptions ParseOptions(const QStringList &arguments, bool olderBuild)
{
    UpdaterOptions o;
    // Later arguments win: "bin:2 bin:4" ends with 4, but "bin:2 bin:12" keeps 2 because 12 is
    // refused.
    for (int i = 1; i < arguments.size(); ++i)
        ApplyOption(o, lowerAscii(arguments[i]), olderBuild);
    return o;
}

QByteArray HelpText(bool olderBuild)
{
    if (olderBuild) {
        return QByteArray("\n\nHoskar FlashMate V1.00\n"
                          "/?  \t\t:help Info\n"
                          "bin:  \t\t:force to update the bin(layout),\n\t\t but still check the version. ex: bin:2\n"
                          "-silent  \t:don't show ui and auto to update fw\n"
                          "-force  \t:force to update fw (Ignore Ver)\n"
                          "\n\nPlease press enter key to end\n");
    }
    QByteArray text = QByteArray("\n\n") + "Hoskar FlashMate " + " " + "v1.08" + "\n";
    text += "/?  \t\t:help Info\n\n";
    text += "devgroup:  \t:force to use the dev's group(1~5) to update the fw,\n\t\t ex: devgroup:1\n\n";
    text += "bingroup:  \t:force to use the bins's group(1~5) to update the fw,\n\t\t ex: bingroup:1\n\n";
    text += "bin:  \t\t:force to update the bin(layout 1~9),\n\t\t but still check the version. ex: bin:2\n\n";
    text += "dev:  \t\t:Specify the device(1~10) of the same group to update the fw,\n\t\t but still check the version. "
            "ex: dev:2\n";
    text += "\t\t PS: The device is must plugged!!\n\n";
    text += "-silent  \t:don't show ui and auto to update fw\n\n";
    text += "-force  \t:force to update fw (Ignore Ver)\n";
    text += "\n\nPlease press enter key to end\n";
    return text;
}
