/*
 * Finds a wired mouse's shared library, resolves the functions the program calls and hands back an
 * object that forwards to them. A request by id passes through a per-process cache to the loader,
 * which reads the id's row in the shape table, builds a path, loads the file and fills a table of
 * function pointers. Only a fully resolved table reaches the forwarding object; a failure at an
 * earlier step yields the absent form, so callers get a non-null pointer either way.
 */
#include "transport/mice/wired_mouse_library.h"

#include "transport/mice/mouse_library_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <array>
#include <functional>
#include <mutex>
#include <vector>

namespace kv::mice {

AbsentWiredMouseLibrary::AbsentWiredMouseLibrary(QString name) : m_name(std::move(name)) {}

// The counter also decides about logging: the first call finds 0, warns and leaves 1, and a second
// call only counts. The warning therefore names whichever call was refused first.
int AbsentWiredMouseLibrary::refuse(const char *call)
{
    if (m_refused++ == 0)
        qCWarning(lcMouseLibrary).noquote() << "mouse library" << m_name << "is not available:" << call
                                            << "and every later call fail";
    return 0;
}

namespace {

// Indexed by the enum's value, so the rows must stand in the order of WiredLibraryId; a row out of
// place would give one mouse another's prefix and signatures. The two flags choose between two
// signatures of the same export: Tarsis has a write that takes a mode and a check that takes no
// buffer.
constexpr std::array<WiredLibraryShape, kWiredLibraryCount> kShapes{{
    {WiredLibraryId::Tarsis, nullptr, "TrsM_", true, false},
    {WiredLibraryId::TarsisSre, "libTARSISSRE.so", "TrsM_SRE_", false, false},
    {WiredLibraryId::MoravelWired, "libMoravel_Wired.so", "Moravel_Wired_", true, true},
}};

// The exports of one loaded library, resolved once.
struct WiredExports {
    int (*scan)() = nullptr;
    int (*activate)(int) = nullptr;
    // The callbacks are plain function pointers with no user data argument, so a receiver has to
    // reach its own object through static state.
    int (*buttonCallback)(ButtonCallback) = nullptr;
    int (*profileDpiCallback)(ProfileDpiCallback) = nullptr;
    int (*colourCallback)(ColourCallback) = nullptr;
    int (*calibrationCallback)(CalibrationCallback) = nullptr;
    int (*clickCallback)(ClickCallback) = nullptr;
    int (*firmwareCallback)(FirmwareCallback) = nullptr;
    // One int * and seven int **, told apart by position only: a swapped pair of tables would
    // still compile.
    int (*load)(int *, int **, int **, int **, int **, int **, int **, int **) = nullptr;
    int (*syncMode)(bool) = nullptr;
    int (*syncColours)(int *) = nullptr;
    int (*button)(int, int, int, int) = nullptr;
    int (*macro)(int, int, int, MouseMacroEvent **, char *, int) = nullptr;
    int (*dpi)(int, int, int) = nullptr;
    int (*dpiMaxLevel)(int) = nullptr;
    int (*switchDpi)(int) = nullptr;
    int (*reportRate)(int) = nullptr;
    int (*debounce)(int) = nullptr;
    int (*angleSnap)(bool) = nullptr;
    int (*defaultData)(int) = nullptr;
    int (*profile)(int) = nullptr;
    // Of write and writeMode one is bound and the other stays null, as the shape says; check and
    // checkVersion work the same way. A full table thus has 24 of its 26 pointers set.
    int (*write)() = nullptr;
    int (*writeMode)(int) = nullptr;
    int (*check)() = nullptr;
    int (*checkVersion)(char *) = nullptr;
    int (*startFirmware)() = nullptr;
};

// Forwards to the resolved pointers without testing them, so it may be built only after resolveAll
// has returned null. Only the write and the firmware check test a pointer, to learn which
// signature the library has.
class LoadedWiredMouseLibrary final : public WiredMouseLibrary {
public:
    LoadedWiredMouseLibrary(QString name, std::unique_ptr<QLibrary> library, const WiredExports &e)
        : m_name(std::move(name)), m_library(std::move(library)), m_e(e)
    {
    }

    QString name() const override { return m_name; }
    int scaningConnectedDevices() override { return m_e.scan(); }
    int activatingDevice(int index) override { return m_e.activate(index); }
    int SetMouseButtonCallBack(ButtonCallback c) override { return m_e.buttonCallback(c); }
    int SetMouseProfileDPICallBack(ProfileDpiCallback c) override { return m_e.profileDpiCallback(c); }
    int SetMouseRGBColorCallBack(ColourCallback c) override { return m_e.colourCallback(c); }
    int SetSensorCalibrationCallBack(CalibrationCallback c) override { return m_e.calibrationCallback(c); }
    int SetButtonClickReportCallBack(ClickCallback c) override { return m_e.clickCallback(c); }
    int SetFirmwareUpdateCallBack(FirmwareCallback c) override { return m_e.firmwareCallback(c); }
    int LoadMouseProfileSetting(int *current, int **buttons, int **performance, int **led1, int **led2, int **led3,
                                int **led4, int **calibration) override
    {
        return m_e.load(current, buttons, performance, led1, led2, led3, led4, calibration);
    }
    int SetLEDSyncMode(bool on) override { return m_e.syncMode(on); }
    int SetLEDSyncColors(int *colours) override { return m_e.syncColours(colours); }
    int SetButtonFunction(int button, int function, int p1, int p2) override
    {
        return m_e.button(button, function, p1, p2);
    }
    int SetMacroFunction(int button, int mode, int count, MouseMacroEvent **events, char *name, int repeat) override
    {
        return m_e.macro(button, mode, count, events, name, repeat);
    }
    int SetDPI(int level, int x, int y) override { return m_e.dpi(level, x, y); }
    int SetDPIMaxLevel(int count) override { return m_e.dpiMaxLevel(count); }
    int SwitchDPIToLevel(int level) override { return m_e.switchDpi(level); }
    int SetReportRate(int index) override { return m_e.reportRate(index); }
    int SetButtonDeBounce(int ms) override { return m_e.debounce(ms); }
    int SetAngleSnap(bool on) override { return m_e.angleSnap(on); }
    int SetMouseDefaultData(int profile) override { return m_e.defaultData(profile); }
    int SetMouseProfile(int profile) override { return m_e.profile(profile); }
    // A caller need not know the signature: where the export takes a mode, a missing one is sent
    // as 0, and where it takes none, a given mode is dropped.
    int WriteSettingToMouse(std::optional<int> mode) override
    {
        return m_e.writeMode ? m_e.writeMode(mode.value_or(0)) : m_e.write();
    }
    // With an export that takes no buffer, versionOut is not written and only the return value
    // carries an answer.
    int CheckMouseFirmwareUpdate(char *versionOut) override
    {
        if (m_e.checkVersion) {
            char ignored = 0;
            return m_e.checkVersion(versionOut ? versionOut : &ignored);
        }
        return m_e.check();
    }
    int StartFirmwareUpdate() override { return m_e.startFirmware(); }

private:
    const QString m_name;
    std::unique_ptr<QLibrary> m_library;  // never unloaded: the library's thread may still call back
    // These addresses lie inside the loaded file and hold only while it stays loaded. QLibrary's
    // destructor does not unload it, so destroying this object leaves the code in place.
    const WiredExports m_e;
};

// The signature comes from the slot's declared type alone. Nothing checks it against the export,
// so a wrong declaration in WiredExports shows up only when the function is called.
template <class F>
void bind(F &slot, QFunctionPointer f)
{
    slot = reinterpret_cast<F>(f);
}

// Resolves every export; the first missing name, or null when all are there.
const char *resolveAll(QLibrary &library, const WiredLibraryShape &shape, WiredExports &e)
{
    struct Entry {
        const char *suffix;
        std::function<void(QFunctionPointer)> set;
    };
    // The setters hold references to e and shape, which is fine because the list ends with this
    // call. The shape's flags are read when a setter runs, and exactly one slot of each pair is
    // filled.
    const std::vector<Entry> entries{
        {"scaningConnectedDevices", [&](QFunctionPointer f) { bind(e.scan, f); }},
        {"activatingDevice", [&](QFunctionPointer f) { bind(e.activate, f); }},
        {"SetMouseButtonCallBack", [&](QFunctionPointer f) { bind(e.buttonCallback, f); }},
        {"SetMouseProfileDPICallBack", [&](QFunctionPointer f) { bind(e.profileDpiCallback, f); }},
        {"SetMouseRGBColorCallBack", [&](QFunctionPointer f) { bind(e.colourCallback, f); }},
        {"SetSensorCalibrationCallBack", [&](QFunctionPointer f) { bind(e.calibrationCallback, f); }},
        {"SetButtonClickReportCallBack", [&](QFunctionPointer f) { bind(e.clickCallback, f); }},
        {"SetFirmwareUpdateCallBack", [&](QFunctionPointer f) { bind(e.firmwareCallback, f); }},
        {"LoadMouseProfileSetting", [&](QFunctionPointer f) { bind(e.load, f); }},
        {"SetLEDSyncMode", [&](QFunctionPointer f) { bind(e.syncMode, f); }},
        {"SetLEDSyncColors", [&](QFunctionPointer f) { bind(e.syncColours, f); }},
        {"SetButtonFunction", [&](QFunctionPointer f) { bind(e.button, f); }},
        {"SetMacroFunction", [&](QFunctionPointer f) { bind(e.macro, f); }},
        {"SetDPI", [&](QFunctionPointer f) { bind(e.dpi, f); }},
        {"SetDPIMaxLevel", [&](QFunctionPointer f) { bind(e.dpiMaxLevel, f); }},
        {"SwitchDPIToLevel", [&](QFunctionPointer f) { bind(e.switchDpi, f); }},
        {"SetReportRate", [&](QFunctionPointer f) { bind(e.reportRate, f); }},
        {"SetButtonDeBounce", [&](QFunctionPointer f) { bind(e.debounce, f); }},
        {"SetAngleSnap", [&](QFunctionPointer f) { bind(e.angleSnap, f); }},
        {"SetMouseDefaultData", [&](QFunctionPointer f) { bind(e.defaultData, f); }},
        {"SetMouseProfile", [&](QFunctionPointer f) { bind(e.profile, f); }},
        {"WriteSettingToMouse",
         [&](QFunctionPointer f) { shape.writeTakesMode ? bind(e.writeMode, f) : bind(e.write, f); }},
        {"CheckMouseFirmwareUpdate",
         [&](QFunctionPointer f) { shape.checkTakesVersion ? bind(e.checkVersion, f) : bind(e.check, f); }},
        {"StartFirmwareUpdate", [&](QFunctionPointer f) { bind(e.startFirmware, f); }},
    };
    for (const Entry &entry : entries) {
        // For TarsisSre, "TrsM_SRE_" and "SetDPI" give the symbol "TrsM_SRE_SetDPI".
        const QByteArray symbol = QByteArray(shape.prefix) + entry.suffix;
        const QFunctionPointer f = library.resolve(symbol.constData());
        // Stops with e partly filled, so the caller must discard it. The suffix is a string
        // literal and outlives the list; the full symbol is a local buffer and could not be
        // returned.
        if (!f)
            return entry.suffix;
        entry.set(f);
    }
    return nullptr;
}

} // namespace

// There is no range check, so id must be one of the enum's values. The reference stays valid for
// the whole run, as the table is static.
const WiredLibraryShape &wiredLibraryShape(WiredLibraryId id) { return kShapes[static_cast<std::size_t>(id)]; }

std::shared_ptr<WiredMouseLibrary> loadWiredMouseLibrary(const WiredLibraryShape &shape, const QString &file)
{
    // A shape without a file still needs a name for the log: Tarsis becomes "TrsM_library".
    const QString name = shape.file ? QString::fromLatin1(shape.file) : QString::fromLatin1(shape.prefix) + "library";
    const QFileInfo info(file);
    // A relative path is refused because a bare file name would let the system's library search
    // decide what is loaded. isFile() also turns away directories and paths that do not exist.
    if (file.isEmpty() || !info.isAbsolute() || !info.isFile()) {
        // Said in the log only: the start says what the program's folder lacks.
        qCInfo(lcMouseLibrary).noquote() << "mouse library" << name << "not found"
                                            << (file.isEmpty() ? QStringLiteral("on this system") : "at " + file)
                                            << "- its mouse cannot be driven";
        return std::make_shared<AbsentWiredMouseLibrary>(name);
    }
    auto library = std::make_unique<QLibrary>(info.absoluteFilePath());
    // Must be set before load(): unresolved symbols then make the load fail here, where the absent
    // form can take over, and not at some later call.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        qCWarning(lcMouseLibrary).noquote() << "mouse library" << file << "does not load:" << library->errorString();
        return std::make_shared<AbsentWiredMouseLibrary>(name);
    }
    WiredExports exports;
    // One missing export rejects the whole library, since the forwarding object has no way to
    // refuse a single call.
    if (const char *missing = resolveAll(*library, shape, exports)) {
        qCWarning(lcMouseLibrary).noquote() << "mouse library" << file << "lacks" << shape.prefix + QString(missing)
                                            << "- its mouse cannot be driven";
        return std::make_shared<AbsentWiredMouseLibrary>(name);
    }
    qCInfo(lcMouseLibrary).noquote() << "mouse library" << file << "loaded";
    return std::make_shared<LoadedWiredMouseLibrary>(name, std::move(library), exports);
}

std::shared_ptr<WiredMouseLibrary> loadWiredMouseLibrary(WiredLibraryId id)
{
    const WiredLibraryShape &shape = wiredLibraryShape(id);
    // The empty path sends the other overload down its not-found branch, which then logs "on this
    // system" in place of a path.
    if (!shape.file)
        return loadWiredMouseLibrary(shape, QString());
    // applicationDirPath() needs the QCoreApplication object, so the first request must come after
    // its creation. The working directory plays no part.
    return loadWiredMouseLibrary(shape,
                                 QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(shape.file));
}

std::shared_ptr<WiredMouseLibrary> processWiredMouseLibrary(WiredLibraryId id)
{
    static std::mutex mutex;
    static std::array<std::shared_ptr<WiredMouseLibrary>, kWiredLibraryCount> loaded;
    // Held during the load as well, so two first requests cannot load a library twice; a request
    // for another id waits too.
    std::lock_guard<std::mutex> lock(mutex);
    auto &slot = loaded[static_cast<std::size_t>(id)];
    // The absent form is non-null and is cached like a loaded one: a file put in place later is
    // picked up only after a restart.
    if (!slot)
        slot = loadWiredMouseLibrary(id);
    return slot;
}

} // namespace kv::mice
