/*
 * Runs kvhid::HidapiBackend against hidapi functions that the test program itself supplies over a
 * fake backend, with a temporary folder standing in for sysfs. One node gets a report descriptor
 * there and the other does not, so the test can tell what comes from the hidapi entries and what
 * from the descriptor. The resulting nodes then go through CHidClient, which builds its device
 * table and sends a feature report. The fake backend is shared by the whole process, so the test
 * takes its nodes out again at the end.
 */
#include "hidapishim.h"

#include "devicelib/hid/hidapibackend.h"
#include "devicelib/hid/hidclient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace {

// The folder lives as long as this object, so it must outlive the backend calls that read
// descriptors from it.
struct SysfsFolder {
    SysfsFolder()
    {
        // mkdtemp writes the chosen name into its argument, so the pattern must be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/kv-sysfs.XXXXXX";
        path = mkdtemp(pattern);
    }
    ~SysfsFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    void descriptor(const std::string &node, const std::vector<uint8_t> &bytes)
    {
        // mkdir does not create parents, so the node's folder has to come before its device
        // folder.
        mkdir((path + "/" + node).c_str(), 0700);
        mkdir((path + "/" + node + "/device").c_str(), 0700);
        // The stream is a temporary: it closes at the end of the statement, so the bytes are on
        // disk before the backend looks for them.
        std::ofstream(path + "/" + node + "/device/report_descriptor", std::ios::binary)
                .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string path;
};

kvhid::HidInterfaceInfo node(const std::string &path, std::vector<kvhid::HidCollectionCaps> collections)
{
    kvhid::HidInterfaceInfo info;
    info.osPath = path;
    info.vendorId = 0x264A;
    info.productId = 0x1024;
    info.release = 0x2801;
    info.product = L"Gaming Mouse";
    info.interfaceNumber = 1;
    info.collections = std::move(collections);
    return info;
}

} // namespace

TEST(HidapiBackend, FoldsEntriesPerNodeAndReadsTheDescriptorWhereItCan)
{
    auto &shim = kvtest::shimBackend();
    using kvhid::FakeHidBackend;
    // Two entries with the same usage on one node, as hidapi may list them.
    shim.addInterface(node("/sim/hidraw7", {FakeHidBackend::collection(0x01, 0x06), FakeHidBackend::collection(0x01, 0x06),
                                            FakeHidBackend::collection(0xFF00, 0x01)}));
    shim.addInterface(node("/sim/hidraw8", {FakeHidBackend::collection(0x01, 0x02)}));
    SysfsFolder sysfs;
    // hidraw8's descriptor: a pointer with a 9-byte feature report.
    sysfs.descriptor("hidraw8", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x95, 0x03,
                                 0x75, 0x01, 0x81, 0x02, 0x95, 0x05, 0x81, 0x03, 0x06, 0x00, 0xFF, 0x09, 0x01,
                                 0x75, 0x08, 0x95, 0x08, 0xB1, 0x02, 0xC0});

    auto backend = std::make_shared<kvhid::HidapiBackend>(sysfs.path);
    const auto nodes = backend->enumerate();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].osPath, "/sim/hidraw7");
    ASSERT_EQ(nodes[0].collections.size(), 2u);
    // hidraw7 has no descriptor in the folder, so its capabilities stay unknown while the usages
    // from hidapi are kept.
    EXPECT_FALSE(nodes[0].collections[0].known);
    EXPECT_EQ(nodes[0].collections[1].usagePage, 0xFF00);
    EXPECT_EQ(nodes[0].product, L"Gaming Mouse");
    EXPECT_EQ(nodes[0].interfaceNumber, 1);
    ASSERT_EQ(nodes[1].collections.size(), 1u);
    EXPECT_TRUE(nodes[1].collections[0].known);
    // Eight fields of 8 bits make 8 data bytes, and the report ID byte in front makes 9. The
    // button range 1 to 3 counts as one capability, not three.
    EXPECT_EQ(nodes[1].collections[0].featureReportByteLength, 9);
    EXPECT_EQ(nodes[1].collections[0].inputButtonCaps, 1);

    CHidClient client(CHidClient::Revision::Older, backend);
    const unsigned short releases[] = {0x2801};
    ASSERT_EQ(client.CreateDeviceTable(releases, 1, 1, 0), 1);   // the capability filter sees the descriptor
    EXPECT_EQ(client.GetRecognizedDevices(), 1);
    EXPECT_NE(std::wstring(client.GetDevice(0)).find(L"0&hidraw8&"), std::wstring::npos);
    ASSERT_EQ(client.CreateDeviceTable(0x264A, 0x1024, 0), 1);
    // The table has one row per collection: rows 0 and 1 are hidraw7's two, row 2 is hidraw8's.
    // That is why index 2 below reaches hidraw8.
    EXPECT_EQ(client.GetRecognizedDevices(), 3);
    EXPECT_NE(std::wstring(client.GetDevice(1)).find(L"&mi_01&col02#"), std::wstring::npos);

    unsigned char report[9] = {0x00, 0xB0};
    EXPECT_EQ(client.SetFeatureReport(2, report, 9), 1);
    EXPECT_EQ(shim.featureReportsSent("/sim/hidraw8").size(), 1u);
    shim.removeInterface("/sim/hidraw7");
    shim.removeInterface("/sim/hidraw8");
    EXPECT_EQ(client.SetFeatureReport(2, report, 9), 0);   // gone: the open fails
}
