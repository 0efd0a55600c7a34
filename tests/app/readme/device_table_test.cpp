// The README's table of supported devices is held against the device catalogue
// and the USB manager's product table, so that it cannot drift from them.
#include "core/device_catalogue.h"
#include "transport/usb_device_tables.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kBegin = QStringLiteral("<!-- device table: begin -->\n");
const QString kEnd = QStringLiteral("<!-- device table: end -->");

// One row per product id that the start-up scan takes, in type order.
QString expected_table()
{
    std::vector<usb_tables::PidType> rows(std::begin(usb_tables::kScanTable), std::end(usb_tables::kScanTable));
    std::stable_sort(rows.begin(), rows.end(), [](const usb_tables::PidType &a, const usb_tables::PidType &b) {
        return a.type != b.type ? a.type < b.type : a.productId < b.productId;
    });
    QString table = QStringLiteral("| device | device type | USB vendor:product |\n|---|---|---|\n");
    for (const usb_tables::PidType &row : rows)
        table += QStringLiteral("| %1 | %2 | `%3:%4` |\n")
                     .arg(QLatin1String(kv_catalogue::kDevices.at(size_t(row.type)).name))
                     .arg(row.type)
                     .arg(usb_tables::kVendorId, 4, 16, QLatin1Char('0'))
                     .arg(row.productId, 4, 16, QLatin1Char('0'));
    return table;
}

} // namespace

TEST(Readme, DeviceTableMatchesTheCatalogue)
{
    QFile readme(QStringLiteral(KV_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const int begin = text.indexOf(kBegin);
    const int end = text.indexOf(kEnd);
    ASSERT_GE(begin, 0) << "README.md has no device table";
    ASSERT_GT(end, begin);
    const QString table = text.mid(begin + kBegin.size(), end - begin - kBegin.size());
    EXPECT_EQ(table.toStdString(), expected_table().toStdString())
        << "put this table between the markers in README.md:\n"
        << expected_table().toStdString();
}
