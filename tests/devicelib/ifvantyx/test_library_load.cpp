// libIfVantyx.so as the host loads it: beside both builds of the mouse library in
// one process, each showing only its exports.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <dlfcn.h>
#include <set>
#include <string>

namespace {

// Both tests use this list: the first compares it for equality with what nm finds, so an added
// export fails just like a dropped one, and the second looks up each name with dlsym.
const std::set<std::string> kExports = {
    "scaningConnectedDevices", "activatingDevice", "getDeviceType",
    "getNumberOfConnectedDevices", "readMemoryByte", "writeMemoryByte",
    "readMemoryDoubleWord", "writeMemoryDoubleWord", "activatingNewFeatures",
    "rebootingDevice", "getCurrentProfile", "setCurrentProfile", "getOSVersion",
    "ledEnterCtrlMode", "ledCtrl", "ledTurnOn", "ledMethod", "ledBrightness", "ledSpeed",
    "ledRainbowSpeed", "enablingEnhancedPointer", "monitorInfoReport", "monitorMouseReport",
    "monitorDeviceConnectionStatus", "processDeviceConnectionChanged", "processInfoReport",
    "stringToInteger",
};

// Defined dynamic symbols of a library, demangled.
QStringList definedSymbols(const QString &library)
{
    QProcess nm;
    nm.start("nm", {"-D", "-C", "--defined-only", "--format=posix", library});
    // A missing nm, a run over 30 seconds and a failing exit code all give an empty list, which
    // the caller has to tell apart from a library without symbols.
    if (!nm.waitForFinished(30000) || nm.exitCode() != 0)
        return {};
    QStringList names;
    for (const QString &line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // "name type value size"; a demangled name may hold blanks, the last three
        // fields never do.
        QStringList fields = line.split(' ');
        while (fields.size() > 1 && fields.size() > 2 && fields.last().isEmpty())
            fields.removeLast();
        // Counts back from the end because blanks in the name shift the front. "foo(int, char) T
        // 1a40 5f" splits into five fields, so typeField is 2 and the first two are joined again
        // to "foo(int, char)".
        const int typeField = fields.size() >= 4 ? fields.size() - 3 : fields.size() - 1;
        names << QStringList(fields.mid(0, typeField)).join(' ');
    }
    return names;
}

// Internal code of ours that must never be visible outside a library.
bool internal(const QString &symbol)
{
    // Matches anywhere in the name, so a type of ours inside a template argument is caught too. It
    // relies on nm's -C, as a mangled name holds no "::".
    return symbol.contains("ifvantyx::") || symbol.contains("CHidClient")
           || symbol.contains("kvhid::") || symbol.contains("CIcKD");
}

} // namespace

TEST(IfVantyxLibrary, ExportsOnlyTheUndecoratedNames)
{
    const QStringList symbols = definedSymbols(KV_IFVANTYX_LIBRARY);
    ASSERT_FALSE(symbols.isEmpty()) << "nm could not read " << KV_IFVANTYX_LIBRARY;
    std::set<std::string> functions;
    for (const QString &symbol : symbols) {
        EXPECT_FALSE(internal(symbol)) << symbol.toStdString();
        // Leaves the plain C names: linker symbols such as _init start with an underscore, and C++
        // names carry a scope or an argument list. Those face only the check above.
        if (!symbol.startsWith('_') && !symbol.contains("::") && !symbol.contains('('))
            functions.insert(symbol.toStdString());
    }
    EXPECT_EQ(functions, kExports);
}

TEST(IfVantyxLibrary, LoadsBesideBothMouseLibraries)
{
    // Library file, export prefix, library file, export prefix...
    const std::vector<std::string> mouseLibraries = {KV_MOUSE_LIBRARIES};
    if (mouseLibraries.empty())
        GTEST_SKIP() << "the mouse libraries (TARSISSRE, Moravel_Wired) are not part of this build";

    using Count = int (*)();
    std::vector<void *> handles;
    std::vector<Count> mouseScans;
    // Steps by pairs; the i + 1 bound keeps the prefix lookup in range.
    for (std::size_t i = 0; i + 1 < mouseLibraries.size(); i += 2) {
        const std::string &path = mouseLibraries[i];
        // RTLD_NOW makes an unresolved symbol fail here and not at a later call. RTLD_LOCAL keeps
        // this library's symbols from resolving those of the libraries loaded after it.
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        handles.push_back(handle);
        for (const QString &symbol : definedSymbols(QString::fromStdString(path)))
            EXPECT_FALSE(internal(symbol)) << path << ": " << symbol.toStdString();
        const std::string scan = mouseLibraries[i + 1] + "scaningConnectedDevices";
        auto function = reinterpret_cast<Count>(dlsym(handle, scan.c_str()));
        ASSERT_NE(function, nullptr) << scan;
        mouseScans.push_back(function);
    }
    // A list with only one pair must fail, since the test is about both builds together.
    ASSERT_EQ(handles.size(), 2u);
    void *vantyx = dlopen(KV_IFVANTYX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(vantyx, nullptr) << dlerror();
    for (const std::string &name : kExports)
        EXPECT_NE(dlsym(vantyx, name.c_str()), nullptr) << name;
    for (void *handle : handles)
        EXPECT_EQ(dlsym(handle, "ledCtrl"), nullptr) << "a mouse library does not carry ours";

    using StringToInteger = int (*)(int *, const wchar_t *);
    // dlsym knows no types, so these casts must match the real signatures by hand.
    auto parse = reinterpret_cast<StringToInteger>(dlsym(vantyx, "stringToInteger"));
    auto count = reinterpret_cast<Count>(dlsym(vantyx, "getNumberOfConnectedDevices"));
    ASSERT_NE(parse, nullptr);
    ASSERT_NE(count, nullptr);
    int value = 0;
    EXPECT_EQ(parse(&value, L"0x1F"), 1);
    EXPECT_EQ(value, 31);
    // Each library scans this machine on its own copy of the HID layer; none of
    // the devices need be here.
    EXPECT_GE(count(), 0);
    for (Count scan : mouseScans)
        EXPECT_GE(scan(), 0);
    // Counts again after the mouse scans, to show that they left this library working.
    EXPECT_GE(count(), 0);

    // The function pointers above dangle from here on.
    EXPECT_EQ(dlclose(vantyx), 0);
    for (void *handle : handles)
        EXPECT_EQ(dlclose(handle), 0);
}
