// The command line: options, help switch and the help text.
#include "updater/dialog/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OptionTable)
{
    struct Case
    {
        QStringList args;
        // Groups and devices are counted from 1 on the command line and from 0 here, so
        // "devgroup:2" gives 1 and "dev:10" gives 9. The bin number is a layout and stays as
        // typed: "bin:9" gives 9. In all four, -1 means not given, which is also what a value out
        // of range leaves behind.
        int deviceGroup, binGroup, bin, dev;
        // The silent switch sets autoStart too, while "true" sets only autoStart. Switches must
        // match the whole argument apart from case, so "-silentx" and "x-silent" do nothing,
        // unlike the name:value options, which are found inside a longer argument.
        bool silent, force, autoStart;
    } cases[] = {
        {{}, -1, -1, -1, -1, false, false, false},
        {{"-Silent"}, -1, -1, -1, -1, true, false, true},
        {{"-SILENT"}, -1, -1, -1, -1, true, false, true},
        {{"-silentx"}, -1, -1, -1, -1, false, false, false},
        {{"x-silent"}, -1, -1, -1, -1, false, false, false},
        {{"-Force"}, -1, -1, -1, -1, false, true, false},
        {{"TRUE"}, -1, -1, -1, -1, false, false, true},
        {{"DEVGROUP:2"}, 1, -1, -1, -1, false, false, false},
        {{"devgroup:6"}, -1, -1, -1, -1, false, false, false},
        {{"devgroup:0"}, -1, -1, -1, -1, false, false, false},
        {{"bingroup:1"}, -1, 0, -1, -1, false, false, false},
        {{"devgroup:1"}, 0, -1, -1, -1, false, false, false},
        {{"dev:10"}, -1, -1, -1, 9, false, false, false},
        {{"dev:11"}, -1, -1, -1, -1, false, false, false},
        {{"bin:0"}, -1, -1, -1, -1, false, false, false},
        {{"bin:10"}, -1, -1, -1, -1, false, false, false},
        {{"bin:9"}, -1, -1, 9, -1, false, false, false},
        {{"bin:"}, -1, -1, -1, -1, false, false, false},
        {{"bin:-3"}, -1, -1, -1, -1, false, false, false},
        {{"bin:99999999999999999999"}, -1, -1, -1, -1, false, false, false},
        // One argument may carry several values; later arguments win.
        {{"devgroup:3,bin:2,dev:4"}, 2, -1, 2, 3, false, false, false},
        {{"bin:2", "bin:5"}, -1, -1, 5, -1, false, false, false},
        {{"bin:2", "bin:0"}, -1, -1, 2, -1, false, false, false},
    };
    for (const Case &c : cases) {
        // The program path goes first, as in a real argument list. In the last case "bin:0" does
        // not clear the earlier "bin:2": a later argument wins only if its value is valid.
        const UpdaterOptions o = ParseOptions(QStringList{"/opt/fw/FlashMate"} + c.args, false);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(o.deviceGroup, c.deviceGroup) << what;
        EXPECT_EQ(o.binGroup, c.binGroup) << what;
        EXPECT_EQ(o.bin, c.bin) << what;
        EXPECT_EQ(o.dev, c.dev) << what;
        EXPECT_EQ(o.silent, c.silent) << what;
        EXPECT_EQ(o.force, c.force) << what;
        EXPECT_EQ(o.autoStart, c.autoStart) << what;
        // A bad value is ignored without an error, so parsing leaves the exit code at 0 even for a
        // number too large for any integer.
        EXPECT_EQ(o.exitCode, 0) << what;
    }
}

TEST(CommandLine, OlderBuildKnowsNoGroupsOrDevices)
{
    // The older build ignores the three options it lacks without rejecting the command line, so
    // the bin number and the silent switch after them still count.
    const UpdaterOptions o =
        ParseOptions({"FlashMate", "devgroup:2", "bingroup:2", "dev:2", "bin:3", "-silent"}, true);
    EXPECT_EQ(o.deviceGroup, -1);
    EXPECT_EQ(o.binGroup, -1);
    EXPECT_EQ(o.dev, -1);
    EXPECT_EQ(o.bin, 3);
    EXPECT_TRUE(o.silent);
}

TEST(CommandLine, LowerCasingTouchesOnlyAToZ)
{
    // Ä and Ö have lower-case forms that a Unicode conversion would produce. They must stay, so
    // that only plain ASCII letters are folded.
    EXPECT_EQ(lowerAscii(QString::fromUtf8("-SiLENT ÄÖ")), QString::fromUtf8("-silent ÄÖ"));
}

TEST(CommandLine, HelpSwitchAnywhere)
{
    EXPECT_TRUE(HelpRequested({"FlashMate", "/?"}));
    // The switch is searched for as a part of the argument, so text before and after it does not
    // matter.
    EXPECT_TRUE(HelpRequested({"FlashMate", "x/helpy"}));
    EXPECT_TRUE(HelpRequested({"FlashMate", "/HELP"}));
    // The program's own path is searched as well: a folder named "?" is enough to ask for help.
    EXPECT_TRUE(HelpRequested({"/odd/?/FlashMate", "-silent"}));
    // The slash is required. Neither the bare word nor a lone question mark counts.
    EXPECT_FALSE(HelpRequested({"FlashMate", "-silent", "help", "?"}));
}

// Both texts are written out in full instead of being put together from shared pieces, since the
// builds differ in spacing, options and wording. Tabs, blanks and the spelling are part of what is
// compared, so a tidied line fails.
TEST(CommandLine, HelpTextByteForByte)
{
    const QByteArray full = "\n\nHoskar FlashMate  v1.08\n"
                            "/?  \t\t:help Info\n\n"
                            "devgroup:  \t:force to use the dev's group(1~5) to update the fw,\n\t\t ex: devgroup:1\n\n"
                            "bingroup:  \t:force to use the bins's group(1~5) to update the fw,\n\t\t ex: bingroup:1\n\n"
                            "bin:  \t\t:force to update the bin(layout 1~9),\n\t\t but still check the version. ex: bin:2\n\n"
                            "dev:  \t\t:Specify the device(1~10) of the same group to update the fw,\n"
                            "\t\t but still check the version. ex: dev:2\n"
                            "\t\t PS: The device is must plugged!!\n\n"
                            "-silent  \t:don't show ui and auto to update fw\n\n"
                            "-force  \t:force to update fw (Ignore Ver)\n"
                            "\n\nPlease press enter key to end\n";
    EXPECT_EQ(HelpText(false), full);
    const QByteArray older = "\n\nHoskar FlashMate V1.00\n"
                             "/?  \t\t:help Info\n"
                             "bin:  \t\t:force to update the bin(layout),\n\t\t but still check the version. ex: bin:2\n"
                             "-silent  \t:don't show ui and auto to update fw\n"
                             "-force  \t:force to update fw (Ignore Ver)\n"
                             "\n\nPlease press enter key to end\n";
    EXPECT_EQ(HelpText(true), older);
}

} // namespace
