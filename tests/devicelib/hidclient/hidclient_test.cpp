/*
 * Drives CHidClient against a fake HID backend, so that no real device is needed. A test adds
 * interfaces to the backend, lets the client build its device table, and then reaches devices by
 * table index, by open handle or by path. The table is a snapshot: later changes in the backend do
 * not alter it until the next build. A build also sets the interface class that later
 * notifications follow. The fake records calls, queues input reports and lets a test replace how
 * an interface answers, while the message box handler is static and shared by all clients.
 */
#include "devicelib/hid/hidclient.h"
#include "devicelib/hidfake/fakehidbackend.h"

#include <gtest/gtest.h>

#include <cwchar>

using kvhid::FakeHidBackend;
using kvhid::FakeHidCall;
using kvhid::HidInterfaceInfo;

namespace {

// Fills in a fake interface with a fixed vendor and fixed names, so that tests vary just what they
// are about. The serial number is left unset, which the test of missing strings relies on. Tests
// pass -1 as the interface number for a device that has none.
HidInterfaceInfo node(const std::string &path, uint16_t pid, uint16_t release, int interfaceNumber,
                      std::vector<kvhid::HidCollectionCaps> collections)
{
    HidInterfaceInfo info;
    info.osPath = path;
    info.vendorId = 0x264A;
    info.productId = pid;
    info.release = release;
    info.manufacturer = L"Kv";
    info.product = L"Gaming Mouse";
    info.interfaceNumber = interfaceNumber;
    info.collections = std::move(collections);
    return info;
}

// A two-interface mouse: interface 0 is the pointer, interface 1 holds a
// keyboard, a consumer control and the vendor collection (col03).
void addMouse(FakeHidBackend &backend, const std::string &prefix, uint16_t pid, uint16_t release = 0x2801)
{
    // In the HID class every collection becomes a record of its own, so one mouse fills four:
    // index 0 is the pointer, 1 the keyboard, 2 the consumer control and 3 the vendor collection.
    // The numbers 9 and 2110 are the feature report lengths that the capability test asks about.
    backend.addInterface(node(prefix + "0", pid, release, 0, {FakeHidBackend::collection(0x01, 0x02, 1, 9)}));
    backend.addInterface(node(prefix + "1", pid, release, 1,
                              {FakeHidBackend::collection(0x01, 0x06, 2), FakeHidBackend::collection(0x0C, 0x01, 1),
                               FakeHidBackend::collection(0xFF00, 0x01, 0, 2110)}));
}

bool has(const wchar_t *text, const wchar_t *part)
{
    // GetDevice answers null for an index outside the table, and wcsstr must not be given a null
    // pointer.
    return text && std::wcsstr(text, part) != nullptr;
}

class HidClientTest : public ::testing::Test {
protected:
    // Shared with the clients under test, so a test can add, remove or disable devices after a
    // client has been built on it.
    std::shared_ptr<FakeHidBackend> backend = std::make_shared<FakeHidBackend>();
};

} // namespace

TEST_F(HidClientTest, PathsFollowTheHostFormWithInterfaceAndCollection)
{
    addMouse(*backend, "/sim/a", 0x1024);
    CHidClient client(CHidClient::Revision::Current, backend);
    // With zero for vendor and product nothing is filtered out, so both interfaces of the mouse
    // enter the table.
    ASSERT_EQ(client.CreateDeviceTable(0, 0, 0), 1);
    ASSERT_EQ(client.GetRecognizedDevices(), 4);
    // Interface 0 has a single collection and so its path has no col part, while the three
    // collections of interface 1 are numbered from col01. The GUID at the end is that of the HID
    // interface class.
    EXPECT_STREQ(client.GetDevice(0), L"\\\\?\\hid#vid_264a&pid_1024&mi_00#0&a0&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
    EXPECT_TRUE(has(client.GetDevice(1), L"&mi_01&col01#"));
    EXPECT_TRUE(has(client.GetDevice(3), L"&mi_01&col03#"));
    EXPECT_STREQ(client.GetDeviceID(3), L"VID=264A, PID=1024");
    EXPECT_EQ(client.GetDeviceVer(3), 0x2801);
    // The port is the character after the second '#' of the path, here the 0 that follows
    // mi_01&col03#.
    EXPECT_EQ(client.GetAttachedPortNumber(3), 0);
}

TEST_F(HidClientTest, IdListBuildDependsOnTheRevision)
{
    addMouse(*backend, "/sim/a", 0x1024);
    addMouse(*backend, "/sim/b", 0x1099);
    const SUsbId ids[] = {{0x264A, 0x1024}};

    CHidClient current(CHidClient::Revision::Current, backend);
    // The mouse with product 0x1099 is not in the list and must not appear. For the listed one the
    // current revision keeps just the vendor collection, although the mouse has four.
    ASSERT_EQ(current.CreateDeviceTable(ids, 1), 1);
    ASSERT_EQ(current.GetRecognizedDevices(), 1);
    EXPECT_TRUE(has(current.GetDevice(0), L"&mi_01&col03"));
    EXPECT_EQ(current.interfaceClass(), CHidClient::InterfaceClass::Hid);

    CHidClient older(CHidClient::Revision::Older, backend);
    ASSERT_EQ(older.CreateDeviceTable(ids, 1), 1);
    ASSERT_EQ(older.GetRecognizedDevices(), 1);   // the mouse-class interface only
    EXPECT_TRUE(has(older.GetDevice(0), L"&mi_00#"));
    // This GUID belongs to the mouse interface class, so the same device has a different path here
    // than in the current revision's table.
    EXPECT_TRUE(has(older.GetDevice(0), L"{378de44c-56ef-11d1-bc8c-00a0c91405dd}"));
    EXPECT_EQ(older.interfaceClass(), CHidClient::InterfaceClass::Mouse);
}

TEST_F(HidClientTest, FilteredBuildsKeepTheMatchingInterfaces)
{
    addMouse(*backend, "/sim/a", 0x1024, 0x2801);
    addMouse(*backend, "/sim/b", 0x1025, 0x7700);
    backend->addInterface(node("/sim/k", 0x2000, 0x6801, 0, {FakeHidBackend::collection(0x01, 0x06, 1, 9)}));
    // The listed order is the reverse of the order in which the mice were added. The keyboard with
    // product 0x2000 is left out, so it can turn up only in builds that take no id list.
    const SUsbId ids[] = {{0x264A, 0x1025}, {0x264A, 0x1024}};
    const unsigned short releases[] = {0x6801, 0x7700};
    CHidClient client(CHidClient::Revision::Current, backend);

    struct Case {
        const char *name;
        std::function<int()> build;
        std::vector<unsigned short> pids;   // in table order
    };
    // The casts to unsigned short select the overload that takes a release family instead of the
    // one with a release range. A family matches on the high byte: 0x77FF accepts release 0x7700
    // but not 0x2801. In the vid/pid form the last argument chooses the class, so 1 gives the one
    // pointer record and 0 gives all four records of the mouse.
    const std::vector<Case> cases = {
        {"vid/pid, mouse class", [&] { return client.CreateDeviceTable(0x264A, 0x1025, 1); }, {0x1025}},
        {"vid/pid, HID class", [&] { return client.CreateDeviceTable(0x264A, 0x1025, 0); }, {0x1025, 0x1025, 0x1025, 0x1025}},
        {"release range, first interface", [&] { return client.CreateDeviceTable(ids, 2, 0x2800, 0x2FFF, 1, 1); }, {0x1024}},
        {"release range, none", [&] { return client.CreateDeviceTable(ids, 2, 0x3000, 0x3FFF, 1, 0); }, {}},
        {"release family", [&] { return client.CreateDeviceTable(ids, 2, 0, 0, static_cast<unsigned short>(0x77FF), 0); }, {0x1025}},
        {"release family, keyboard class", [&] { return client.CreateDeviceTable(ids, 2, 0x2800, 0x2801, static_cast<unsigned short>(0), 1); }, {0x1024}},
        {"release list", [&] { return client.CreateDeviceTable(ids, 2, releases, 2); }, {0x1025}},
        {"release list with capabilities", [&] { return client.CreateDeviceTable(releases, 2, 1, 0); }, {0x1025}},
        {"release list, keyboard class", [&] { return client.CreateDeviceTable(releases, 2, 0, 0); }, {0x1025, 0x2000}},
    };
    // One client runs through all cases, so each build has to replace the table before it. The
    // case without a match follows one with a record and would fail if old records stayed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.build(), c.pids.empty() ? 0 : 1);
        // Has to stop the test on a mismatch, because the loop below uses the expected size to
        // index the table.
        ASSERT_EQ(client.GetRecognizedDevices(), static_cast<int>(c.pids.size()));
        for (size_t i = 0; i < c.pids.size(); ++i)
            EXPECT_EQ(client.GetDevicePID(static_cast<int>(i)), c.pids[i]);
    }
}

TEST_F(HidClientTest, MatchIndexOrdersTheSortedTable)
{
    addMouse(*backend, "/sim/a", 0x1024, 0x2802);
    addMouse(*backend, "/sim/b", 0x1025, 0x2801);
    addMouse(*backend, "/sim/c", 0x1024, 0x2801);
    const SUsbId ids[] = {{0x264A, 0x1025}, {0x264A, 0x1024}};
    CHidClient client(CHidClient::Revision::Current, backend);
    ASSERT_EQ(client.CreateDeviceTable(ids, 2), 1);
    // The records start as 0x1024 with release 0x2802, 0x1025 with 0x2801, and 0x1024 with 0x2801.
    // Afterwards 0x1025 comes first, as it does in ids, followed by the two 0x1024 records with
    // release 0x2801 ahead of 0x2802.
    ASSERT_EQ(client.DevicesSorting(), 1);
    ASSERT_EQ(client.GetRecognizedDevices(), 3);
    EXPECT_EQ(client.GetDevicePID(0), 0x1025);
    EXPECT_EQ(client.GetDeviceVer(1), 0x2801);
    EXPECT_EQ(client.GetDeviceVer(2), 0x2802);

    CHidClient older(CHidClient::Revision::Older, backend);
    older.CreateDeviceTable(ids, 2);
    older.DevicesSorting();
    EXPECT_EQ(older.GetDevicePID(0), 0x1024);   // the older revision leaves the order alone
}

TEST_F(HidClientTest, TableHoldsAtMost127Records)
{
    // Each node gives one record, so 130 of them are three more than the table takes. The build
    // still succeeds and drops the surplus.
    for (int i = 0; i < 130; ++i)
        backend->addInterface(node("/sim/n" + std::to_string(i), 0x1024, 0x0100, -1, {FakeHidBackend::collection(0x01, 0x02)}));
    CHidClient client(CHidClient::Revision::Current, backend);
    ASSERT_EQ(client.CreateDeviceTable(0x264A, 0x1024, 1), 1);
    EXPECT_EQ(client.GetRecognizedDevices(), 127);
    HidAttributes attributes;
    // Adding a record by hand meets the same limit: the call reports failure and the count stays
    // at 127.
    EXPECT_EQ(client.AddDeviceInformation(nullptr, L"x", &attributes, 0), 0);
    EXPECT_EQ(client.GetRecognizedDevices(), 127);
}

TEST_F(HidClientTest, AccessorsOutsideTheTableAndPortNumbers)
{
    CHidClient client(CHidClient::Revision::Current, backend);
    EXPECT_EQ(client.CreateDeviceTable(0, 0, 0), 0);
    // Outside the table, text accessors answer null, numeric ids 0xFFFF and the port number -1. A
    // caller has to check for these values, since there is no other sign of a bad index.
    EXPECT_EQ(client.GetDevice(0), nullptr);
    EXPECT_EQ(client.GetDeviceName(-1), nullptr);
    EXPECT_EQ(client.GetDeviceVID(0), 0xFFFF);
    EXPECT_EQ(client.GetDeviceVer(5), 0xFFFF);
    EXPECT_EQ(client.GetAttachedPortNumber(0), -1);
    EXPECT_EQ(client.GetAttachedPortNumber(static_cast<const wchar_t *>(nullptr)), -1);
    // There is just one '#' here, so no port character can be found.
    EXPECT_EQ(client.GetAttachedPortNumber(L"\\\\?\\hid#vid_1"), -1);
    EXPECT_EQ(client.GetAttachedPortNumber(L"a#b#7&x"), 7);
    // The character is not checked to be a digit; its code minus 48 is returned as it is, which
    // makes 65 - 48 = 17 for 'A'.
    EXPECT_EQ(client.GetAttachedPortNumber(L"a#b#A&x"), 'A' - 48);
    EXPECT_STREQ(client.Id2String(0x264a, 0xab), L"VID=264A, PID=00AB");
    // Only the vendor id counts: the same number given as the product id does not match.
    EXPECT_EQ(client.IsQuorinProduct(0x12CF, 0), 1);
    EXPECT_EQ(client.IsQuorinProduct(0x264A, 0x12CF), 0);
}

TEST_F(HidClientTest, MissingStringsAreStoredAsOneBlank)
{
    HidInterfaceInfo info = node("/sim/s", 0x1024, 1, -1, {FakeHidBackend::collection(0x01, 0x02)});
    // Together with the serial number that node() leaves unset, this gives two missing strings.
    // Both must read as one blank and not as null or empty text.
    info.manufacturer.clear();
    backend->addInterface(info);
    CHidClient client(CHidClient::Revision::Current, backend);
    ASSERT_EQ(client.CreateDeviceTable(0x264A, 0x1024, 1), 1);
    EXPECT_STREQ(client.GetDeviceName(0), L"Gaming Mouse");
    EXPECT_STREQ(client.GetVendorName(0), L" ");
    EXPECT_STREQ(client.GetSerialNumber(0), L" ");
}

TEST_F(HidClientTest, CapabilitiesOfAnOpenInterface)
{
    addMouse(*backend, "/sim/a", 0x1024);
    CHidClient client(CHidClient::Revision::Current, backend);
    ASSERT_EQ(client.CreateDeviceTable(0x264A, 0x1024, 0), 1);
    HidHandle pointer = client.Open(0);
    HidHandle vendor = client.Open(3);
    ASSERT_NE(pointer, kInvalidHidHandle);
    ASSERT_NE(vendor, kInvalidHidHandle);
    // The usage comes before the usage page here, the other way round from
    // FakeHidBackend::collection. Usage 0x02 on page 0x01 is the mouse, 0x06 the keyboard.
    EXPECT_EQ(client.HaveHIDUsage(pointer, 0x02, 0x01), 1);
    EXPECT_EQ(client.HaveHIDUsage(pointer, 0x06, 0x01), 0);
    EXPECT_EQ(client.IsSupportFeatureReport(pointer, 9), 1);
    EXPECT_EQ(client.IsSupportFeatureReport(vendor, 2110), 0);   // no input buttons there
    EXPECT_EQ(client.HaveHIDUsage(kInvalidHidHandle, 0x02, 0x01), 0);
    EXPECT_STREQ(client.Id2ProductString(vendor), L"Gaming Mouse");
    EXPECT_EQ(client.Close(pointer), 1);
    EXPECT_EQ(client.Close(vendor), 1);
    EXPECT_EQ(client.Close(kInvalidHidHandle), 0);
    // The table has records 0 to 3, so 4 is the first index past its end.
    EXPECT_EQ(client.Open(4), kInvalidHidHandle);
    EXPECT_EQ(backend->openDevices(), 0);
}

TEST_F(HidClientTest, ReportsByIndexOpenSendAndCloseEachTime)
{
    addMouse(*backend, "/sim/a", 0x1024);
    // Record 0 of an id list build is the vendor collection, which sits on the second node, so
    // this is the interface that the calls by index below talk to.
    auto vendor = backend->find("/sim/a1");
    // Changes one byte of the buffer, so that the check of reply[1] proves the answer came from
    // the device. Returning the full length counts as success.
    vendor->onGetFeature = [](uint8_t *data, size_t length) {
        data[1] = 0xB0;
        return static_cast<int>(length);
    };
    const SUsbId ids[] = {{0x264A, 0x1024}};
    CHidClient client(CHidClient::Revision::Current, backend);
    ASSERT_EQ(client.CreateDeviceTable(ids, 1), 1);
    // Drops whatever the build recorded, so that the counts below cover just the three report
    // calls.
    backend->clearCalls();

    unsigned char report[8] = {0x0C, 0xC4, 0x08};
    EXPECT_EQ(client.SetFeatureReport(0, report, 8), 1);
    EXPECT_EQ(client.Write(0, report, 8), 1);
    unsigned char reply[8] = {0x0C};
    EXPECT_EQ(client.GetFeatureReport(0, reply, 8), 1);
    EXPECT_EQ(reply[1], 0xB0);
    const auto sent = backend->featureReportsSent("/sim/a1");
    // Write by index also goes out as a feature report, so it is counted here next to
    // SetFeatureReport.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::vector<uint8_t>(report, report + 8));
    int opens = 0, closes = 0;
    for (const FakeHidCall &call : backend->calls()) {
        opens += call.kind == FakeHidCall::Open;
        closes += call.kind == FakeHidCall::Close;
    }
    // Two sends and one fetch, each with its own open and close; no handle is kept between calls.
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(closes, 3);

    // A refused report is reported as refused.
    vendor->onSetFeature = [](const uint8_t *, size_t) { return -1; };
    vendor->onGetFeature = [](uint8_t *, size_t) { return -1; };
    EXPECT_EQ(client.SetFeatureReport(0, report, 8), 0);
    EXPECT_EQ(client.Write(0, report, 8), 0);
    EXPECT_EQ(client.GetFeatureReport(0, reply, 8), 0);
    EXPECT_EQ(client.Read(0, reply, 8), 0);
    EXPECT_EQ(client.SetFeatureReport(1, report, 8), 0);   // no such record

    vendor->openable = false;
    EXPECT_EQ(client.Write(0, report, 8), 0);
    // Covers the refused reports as well: a failed transfer must still close the device it opened.
    EXPECT_EQ(backend->openDevices(), 0);
}

TEST_F(HidClientTest, EmptyTableFailsWithoutTouchingOtherDevices)
{
    addMouse(*backend, "/sim/a", 0x1024);
    CHidClient client(CHidClient::Revision::Current, backend);
    unsigned char report[8] = {0x0C};
    unsigned long length = 8;
    // The mouse is attached but no table was built, so index 0 names nothing. The calls must fail
    // before they reach the backend, which the empty call list at the end confirms.
    EXPECT_EQ(client.Write(0, report, 8), 0);
    EXPECT_EQ(client.Read(0, report, 8), 0);
    EXPECT_EQ(client.ReadInputReport(0, report, length), 0);
    EXPECT_EQ(client.GetRecognizedDevices(), 0);
    EXPECT_TRUE(backend->calls().empty());
}

TEST_F(HidClientTest, InputReportsWithATimeOut)
{
    addMouse(*backend, "/sim/a", 0x1024);
    const SUsbId ids[] = {{0x264A, 0x1024}};
    CHidClient client(CHidClient::Revision::Current, backend);
    // Without a limit on the wait, the read from the drained queue further down could block for
    // good.
    client.SetInputTimeout(10);
    ASSERT_EQ(client.CreateDeviceTable(ids, 1), 1);
    backend->pushInput("/sim/a1", {0x03, 0xA5, 0x01, 0x02});
    // Read by handle takes no length and can store up to 256 bytes, so the buffer must be at least
    // that large.
    unsigned char buffer[256] = {};
    // Goes in as the room available and comes back as the bytes received, here 64 and then 4. It
    // has to be set again before the next read.
    unsigned long length = 64;
    ASSERT_EQ(client.ReadInputReport(0, buffer, length), 1);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(buffer[1], 0xA5);
    length = 64;
    EXPECT_EQ(client.ReadInputReport(0, buffer, length), 0);   // nothing more: the read ends

    HidHandle device = client.Open(0);
    backend->pushInput("/sim/a1", std::vector<uint8_t>(300, 0x07));
    EXPECT_EQ(client.Read(device, buffer), 256u);   // at most 256 bytes of a longer report
    client.Close(device);
}

TEST_F(HidClientTest, OlderRevisionTellsTheUserOfAFailedOpen)
{
    addMouse(*backend, "/sim/a", 0x1024);
    std::vector<std::pair<std::wstring, std::wstring>> shown;
    CHidClient::SetMessageBoxHandler([&](const std::wstring &text, const std::wstring &title) {
        shown.emplace_back(text, title);
    });
    const SUsbId ids[] = {{0x264A, 0x1024}};
    CHidClient older(CHidClient::Revision::Older, backend);
    CHidClient current(CHidClient::Revision::Current, backend);
    ASSERT_EQ(older.CreateDeviceTable(ids, 1), 1);
    ASSERT_EQ(current.CreateDeviceTable(ids, 1), 1);
    // Disabled after the tables were built, so the records exist and just the open fails. Both
    // nodes are needed because record 0 is the pointer on a0 for the older revision and the vendor
    // collection on a1 for the current one.
    backend->find("/sim/a0")->openable = false;
    backend->find("/sim/a1")->openable = false;
    unsigned char report[8] = {};
    EXPECT_EQ(current.Write(0, report, 8), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(older.Write(0, report, 8), 0);
    EXPECT_EQ(older.SetFeatureReport(0, report, 8), 0);   // no message here
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, older.GetDevice(0));
    EXPECT_EQ(shown[0].second, L"Open failed");
    // The handler is static and still refers to the local shown, so it must be cleared before that
    // goes out of scope.
    CHidClient::SetMessageBoxHandler(nullptr);
}

TEST_F(HidClientTest, TableTextByKind)
{
    addMouse(*backend, "/sim/a", 0x1024, 0x2A01);
    const SUsbId ids[] = {{0x264A, 0x1024}};
    CHidClient client(CHidClient::Revision::Current, backend);
    ASSERT_EQ(client.CreateDeviceTable(ids, 1), 1);
    const std::wstring path = client.GetDevice(0);
    EXPECT_EQ(client.CurrentTableText(1), L"All Hid Interface:\n" + path + L"\n");
    EXPECT_EQ(client.CurrentTableText(2), L"All Hid Device:\nGaming Mouse\n");
    EXPECT_EQ(client.CurrentTableText(3), L"Device: VID=264A, PID=1024\n");
    // Kind 0 is the text of kinds 1, 2 and 3 one after another. Kind 4 lists each record in detail
    // and prints the release as lower-case hex without a prefix, so 0x2A01 becomes 2a01.
    EXPECT_EQ(client.CurrentTableText(0), client.CurrentTableText(1) + client.CurrentTableText(2) + client.CurrentTableText(3));
    EXPECT_EQ(client.CurrentTableText(4), L"[0] Device: VID=264A, PID=1024\n      Product=Gaming Mouse\n"
                                          L"      Manufacture=Kv\n      VersionNumber=2a01\n");
    EXPECT_EQ(client.CurrentTableText(5), L"No Slection");
    EXPECT_EQ(client.CurrentTableText(-1), L"No Slection");

    std::wstring title;
    CHidClient::SetMessageBoxHandler([&](const std::wstring &, const std::wstring &t) { title = t; });
    client.ShowCurrentTable(3);
    EXPECT_EQ(title, L"HID DEVICE LIST");
    CHidClient::SetMessageBoxHandler(nullptr);
}

TEST_F(HidClientTest, TableTextIsBounded)
{
    for (int i = 0; i < 127; ++i)
        backend->addInterface(node("/sim/long-node-name-for-a-long-path-" + std::to_string(i), 0x1024, 1, 0,
                                   {FakeHidBackend::collection(0x01, 0x02)}));
    CHidClient client(CHidClient::Revision::Current, backend);
    ASSERT_EQ(client.CreateDeviceTable(0x264A, 0x1024, 1), 1);
    // A full table with long paths gives more text than the limit, so kind 0 is cut at exactly
    // 16383 characters. Kind 4 merely has to stay within it.
    EXPECT_EQ(client.CurrentTableText(0).size(), 16383u);
    EXPECT_LE(client.CurrentTableText(4).size(), 16383u);
}

TEST_F(HidClientTest, NotificationsReportArrivalAndRemovalOfTheClass)
{
    CHidClient client(CHidClient::Revision::Current, backend);
    // Nothing is attached yet, so the table stays empty. The call matters for the class it sets,
    // which decides what the notifications below report.
    client.CreateDeviceTable(0x264A, 0x1024, 1);   // mouse class from now on
    std::vector<std::pair<bool, std::wstring>> events;
    const auto recipient = [&](bool arrived, const std::wstring &path) { events.emplace_back(arrived, path); };
    EXPECT_EQ(client.UnRegisterNotify(), 0);
    ASSERT_EQ(client.RegisterNotify(recipient), 1);
    addMouse(*backend, "/sim/a", 0x1024);
    ASSERT_EQ(events.size(), 1u);   // interface 0's pointer collection only
    EXPECT_TRUE(events[0].first);
    EXPECT_NE(events[0].second.find(L"&mi_00#"), std::wstring::npos);
    backend->removeInterface("/sim/a0");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].first);
    // Removal carries the same path as arrival, which lets a recipient match the two.
    EXPECT_EQ(events[1].second, events[0].second);

    EXPECT_EQ(client.UnRegisterNotify(), 1);
    // Having nothing to register again still counts as success; the mouse added next must not
    // reach the old recipient.
    EXPECT_EQ(client.RecoverRegisterNotify(), 1);   // no remembered recipient any more
    addMouse(*backend, "/sim/b", 0x1024);
    EXPECT_EQ(events.size(), 2u);

    ASSERT_EQ(client.RegisterNotify(recipient), 1);
    ASSERT_EQ(client.RecoverRegisterNotify(), 1);    // registers again for the same recipient
    backend->removeInterface("/sim/b0");
    // One removal adds one event, from 2 to 3. If recovering had added a second registration
    // instead of replacing the first, there would be 4.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(client.UnRegisterNotify(), 1);
}

TEST_F(HidClientTest, NotReadyBackendBuildsNothing)
{
    // Has to be set before the client is constructed, because that is when the client takes its
    // ready flag.
    backend->initResult = false;
    addMouse(*backend, "/sim/a", 0x1024);
    CHidClient client(CHidClient::Revision::Current, backend);
    EXPECT_EQ(client.CreateDeviceTable(0, 0, 0), 0);
    EXPECT_EQ(client.LoadDll(), 0);
    backend->initResult = true;
    // LoadDll reports the backend's present state but does not renew the client's flag, so the
    // build after it still fails despite the attached mouse.
    EXPECT_EQ(client.LoadDll(), 1);
    EXPECT_EQ(client.CreateDeviceTable(0, 0, 0), 0);   // the ready flag stays as constructed
}

TEST_F(HidClientTest, CopiesKeepTheTable)
{
    addMouse(*backend, "/sim/a", 0x1024);
    CHidClient client(CHidClient::Revision::Older, backend);
    client.CreateDeviceTable(0x264A, 0x1024, 0);
    CHidClient copy(client);
    // No device has this id, so the original's table becomes empty. The copy must keep its four
    // records, which shows that the two do not share a table.
    client.CreateDeviceTable(0x1111, 0x1111, 0);
    EXPECT_EQ(copy.GetRecognizedDevices(), 4);
    EXPECT_EQ(copy.revision(), CHidClient::Revision::Older);
    EXPECT_EQ(client.GetRecognizedDevices(), 0);
}

TEST_F(HidClientTest, OpenPathFindsInterfacesOutsideTheTable)
{
    addMouse(*backend, "/sim/a", 0x1024);
    CHidClient client(CHidClient::Revision::Current, backend);
    client.CreateDeviceTable(0x264A, 0x1024, 0);
    // Held as a string of its own, because the next build replaces the records that GetDevice
    // points into.
    const std::wstring vendorPath = client.GetDevice(3);
    // The mouse class leaves just the pointer record, so the vendor path is no longer in the table
    // and has to be found through the backend.
    client.CreateDeviceTable(0x264A, 0x1024, 1);
    HidHandle device = client.OpenPath(vendorPath.c_str());
    ASSERT_NE(device, kInvalidHidHandle);
    EXPECT_EQ(client.IsSupportFeatureReport(device, 2110), 0);
    client.Close(device);
    EXPECT_EQ(client.OpenPath(L"\\\\?\\hid#nothing"), kInvalidHidHandle);
    EXPECT_EQ(client.OpenPath(nullptr), kInvalidHidHandle);
}

TEST_F(HidClientTest, RecipientMayUnregisterFromWithinItsCall)
{
    CHidClient client(CHidClient::Revision::Current, backend);
    // Sets the HID class, in which all three collections of the node below would be reported if
    // the recipient stayed registered.
    client.CreateDeviceTable(0, 0, 0);
    int calls = 0;
    // The registration goes away while the client is still delivering a change, so delivery must
    // check for that before it turns to the next collection.
    ASSERT_EQ(client.RegisterNotify([&](bool, const std::wstring &) {
        ++calls;
        client.UnRegisterNotify();
    }),
              1);
    // One node with three collections arrives in one change: only the first is told.
    backend->addInterface(node("/sim/c", 0x1024, 1, 1,
                               {FakeHidBackend::collection(0x01, 0x06), FakeHidBackend::collection(0x0C, 0x01),
                                FakeHidBackend::collection(0xFF00, 0x01)}));
    EXPECT_EQ(calls, 1);
    const int seen = calls;
    addMouse(*backend, "/sim/b", 0x1024);
    EXPECT_EQ(calls, seen);
}
