// The processor temperature from an hwmon tree.
#include "platform/hwmon_temperature_source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class HwmonTest : public ::testing::Test {
protected:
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
    file("hwmon0/temp2_label", "Core 1\n");
    file("hwmon0/temp2_input", "9999999\n");
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_EQ(kv::HwmonTemperatureSource(dir.path() + "/missing").read_max_celsius(), std::nullopt);
}

} // namespace
