// The processor temperature from an hwmon tree.
#include "platform/hwmon_temperature_source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes small hwmon trees into temporary directories and checks what the temperature source makes
// of them: the highest reading among the sensors it accepts as the processor's, in whole degrees.
// Tests put name, label and input files in place through the fixture, then read through a source
// built anew over the same root. Files stay for the whole test, so a later expectation also covers
// the chips written before it. The table test gives each case a tree of its own instead.
class HwmonTest : public ::testing::Test {
protected:
    // The folder comes first because QFile creates no directories. The file closes when f goes out
    // of scope, so the text is on disk before a read. A failed ASSERT here leaves only this
    // helper; the calling test runs on.
    void file(const QString &relative, const QByteArray &text)
    {
        const QString p = dir.path() + "/" + relative;
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    std::optional<int> read() { return kv::HwmonTemperatureSource(dir.path()).read_max_celsius(); }
    QTemporaryDir dir;
};

TEST_F(HwmonTest, HighestAllowedSensorWins)
{
    file("hwmon0/name", "coretemp\n");
    file("hwmon0/temp1_label", "Package id 0\n");
    file("hwmon0/temp1_input", "52000\n");
    file("hwmon0/temp2_label", "Core 3\n");
    file("hwmon0/temp2_input", "61500\n");
    // A disk and a board sensor that is not the processor's are ignored.
    file("hwmon1/name", "nvme\n");
    file("hwmon1/temp1_label", "Composite\n");
    file("hwmon1/temp1_input", "90000\n");
    file("hwmon2/name", "acpitz\n");
    file("hwmon2/temp1_input", "95000\n");
    // 61500 millidegrees gives 61: the fraction is cut, as rounding would give 62.
    EXPECT_EQ(read(), 61);
}

TEST_F(HwmonTest, AmdLabelsAndUnlabelledProcessorChips)
{
    file("hwmon3/name", "k10temp\n");
    file("hwmon3/temp1_label", "Tctl\n");
    file("hwmon3/temp1_input", "48250\n");
    file("hwmon3/temp3_label", "Tccd1\n");
    file("hwmon3/temp3_input", "44000\n");
    EXPECT_EQ(read(), 48);
    // This chip has no label file, so its name alone admits it. Its 71 beats the 48 of hwmon3,
    // which is still in the tree.
    file("hwmon4/name", "cpu_thermal\n");
    file("hwmon4/temp1_input", "71000\n");
    EXPECT_EQ(read(), 71);
}

TEST_F(HwmonTest, NothingReadableIsNotAvailable)
{
    EXPECT_EQ(read(), std::nullopt);
    file("hwmon0/name", "coretemp\n");
    file("hwmon0/temp1_label", "Core 0\n");
    file("hwmon0/temp1_input", "garbage\n");
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_EQ(kv::HwmonTemperatureSource(dir.path() + "/missing").read_max_celsius(), std::nullopt);
}

TEST_F(HwmonTest, LabelsMatchExactlyAndCaseSensitively)
{
    struct Case {
        QVector<QPair<QByteArray, QByteArray>> readings; // label, millidegrees
        std::optional<int> expected;
    };
    // These trees have no name file, so the label alone decides. Readings without an accepted
    // label give 0, not nullopt. Numbered labels end at a limit: Core 63 counts with 50, while
    // Core 64 at 70 and Tccd13 at 90 do not.
    const Case cases[] = {
        {{{"CPU Package", "55900"}}, 55},
        {{{"cpu package", "55900"}, {"Core #8", "80000"}, {"GPU", "90000"}}, 0},
        {{{"CPU", "-9999000"}, {"Core #1", "0"}}, 0},
        {{{"Core #3", "61000"}, {"CPU", "72500"}}, 72},
        {{{"Package id 0", "48500"}}, 48},
        {{{"Core 63", "50000"}, {"Core 64", "70000"}, {"Tccd12", "40000"}, {"Tccd13", "90000"}}, 50},
        {{{"Temperature 8", "33000"}, {"Temperature 9", "70000"}, {"CPU 7", "30000"}}, 33},
        {{{"Composite", "9999999"}}, 0}, // read, but no processor sensor
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString chip = QStringLiteral("case%1").arg(n++);
        QTemporaryDir tree;
        int i = 1;
        for (const auto &r : c.readings) {
            const QString stem = tree.path() + "/hwmon0/temp" + QString::number(i++);
            QDir().mkpath(tree.path() + "/hwmon0");
            QFile label(stem + "_label"), input(stem + "_input");
            ASSERT_TRUE(label.open(QIODevice::WriteOnly) && input.open(QIODevice::WriteOnly));
            label.write(r.first + "\n");
            input.write(r.second + "\n");
        }
        EXPECT_EQ(kv::HwmonTemperatureSource(tree.path()).read_max_celsius(), c.expected) << chip.toStdString();
    }
}

} // namespace
