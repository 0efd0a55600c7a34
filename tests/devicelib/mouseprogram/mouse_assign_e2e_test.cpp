// The wired mouse's button-assignment page end to end on the simulated mouse:
// the page's calls go as the main window passes them on, through the program's
// lighting page and the mouse's command object on its own thread, to the built
// libMoravel_Wired.so; the wireless mouse, whose library is absent, fails its
// calls cleanly and its page goes on.
#include "hidapishim.h"
#include "tests/devicelib/mousesim/simmouse.h"

#include "app/lighting_page_adapter.h"
#include "core/readini.h"
#include "tests/core/common/store_root_scope.h"
#include "keys/assign/home_view_mice.h"
#include "lighting/commands/light_control_cmd_CalderMouseWIFI.h"
#include "lighting/commands/light_control_cmd_MoravelMouse.h"
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/models/light_cmd_family_port.h"
#include "pictures/customize_view.h"
#include "transport/mice/wired_mouse_library.h"
#include "transport/mice/wireless_mouse_library.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace {

using kv::mice::WiredLibraryId;

// Runs this thread's Qt events between checks, so that results queued from the command object's
// thread can be delivered; a plain sleep would hold them back. The condition is tested before the
// clock, and false means that it was still unmet after ms milliseconds.
bool waitUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// The main window's mouse slots, as they pass the page's calls on.
void wireLikeTheWindow(home_view_mouse_assign &page, lighting_page_port &light)
{
    // Page and port live in the same thread, so these default connections are direct: the port's
    // slot runs inside the click or call that emits the signal.
    QObject::connect(&page, &home_view_mouse_assign::home_view_SingleKey, &light, &lighting_page_port::mouse_single_key);
    QObject::connect(&page, &home_view_mouse_assign::home_view_mouse_WriteMouse, &light, &lighting_page_port::mouse_write);
    QObject::connect(&page, &home_view_mouse_assign::home_view_mouse_macro, &light, &lighting_page_port::mouse_macro);
    QObject::connect(&page, &home_view_mouse_assign::home_view_mouse_reset, &light,
                     &lighting_page_port::mouse_reset_profile);
    QObject::connect(&page, &home_view_mouse_assign::home_view_mouse_change_profile, &light,
                     &lighting_page_port::mouse_change_profile);
}

// Gives each test its own store folder, session and settings reader. Type 13 is the wired mouse
// and 14 the wireless one, as the command factory in hub() shows.
class MouseAssignEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The scope gets a path inside the temporary folder. TearDown drops it while that folder
        // still exists.
        rootScope = std::make_unique<StoreRootScope>(root.path() + QStringLiteral("/KV_PREMIUM_Z7"));
        for (int type : {13, 14})
            session.set_profile_name(type, QStringLiteral("PROFILE 1"));
    }
    void TearDown() override { rootScope.reset(); }

    // The program's lighting page with the two mice's command objects only.
    std::unique_ptr<kv::pages::light_control_view> hub(std::shared_ptr<kv::mice::WiredMouseLibrary> wired)
    {
        // The session is handed on to the page and its commands, and the factory below captures
        // the fixture. The page must therefore be gone before the fixture is, which holds for the
        // adapters declared inside the tests.
        kv::pages::light_control_view_deps deps(session);
        // No effect pages are built; the tests need just the command side.
        deps.pages = [](int, QWidget *) -> kv::pages::light_effect_page * { return nullptr; };
        // The lambda holds its own shared pointer to the library, so the library object lives at
        // least as long as this factory.
        deps.commands = [wired, this](int type) -> std::unique_ptr<kv::pages::light_cmd_port> {
            // The wired mouse gets a source with the first loader alone, which returns the given
            // library whatever ID is asked for.
            if (type == 13)
                return std::make_unique<kv::pages::light_cmd_family_port>(
                    std::make_unique<light_control_cmd_MoravelMouse>(
                        kv::commands::MouseLibrarySource{[wired](WiredLibraryId) { return wired; }, nullptr}),
                    session);
            // The wireless mouse uses the second loader, the process-wide wireless library.
            if (type == 14)
                return std::make_unique<kv::pages::light_cmd_family_port>(
                    std::make_unique<light_control_cmd_CalderMouseWIFI>(kv::commands::MouseLibrarySource{
                        nullptr, [] { return kv::mice::processWirelessMouseLibrary(); }}),
                    session);
            // Other types have no command object here.
            return nullptr;
        };
        return std::make_unique<kv::pages::light_control_view>(nullptr, std::move(deps));
    }

    QTemporaryDir root;
    kv::Session session;
    std::unique_ptr<StoreRootScope> rootScope;
    readini store;
};

TEST_F(MouseAssignEndToEnd, DisableOnTheWiredPageWritesTheButtonsSlotIntoTheMouse)
{
    // Plugged in before the page starts, so that the take-over finds it, and declared first, so
    // that it outlives the adapter and the library.
    kvtest::SimMouse mouse(kvtest::shimBackend(), 0x1028, "/sim/moravel-assign");
    const auto library = kv::mice::loadWiredMouseLibrary(kv::mice::wiredLibraryShape(WiredLibraryId::MoravelWired),
                                                         QString::fromUtf8(KV_MORAVEL_LIBRARY));
    ASSERT_TRUE(library->available());
    lighting_page_adapter light(hub(library).release(), nullptr);  // the adapter owns the page
    // The shown type is set before the device is announced, so the page already knows which mouse
    // is in front when the take-over starts.
    session.set_shown_type(13);
    light.usb_dev_handle(13, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !mouse.reports().empty(); })) << "no take-over";
    // A take-over may send several reports. Two counts taken 100 ms apart must agree before the
    // log is cleared; otherwise a late take-over report could pass for the assignment's image.
    ASSERT_TRUE(waitUntil([&] {
        const size_t before = mouse.reports().size();
        QThread::msleep(100);
        return mouse.reports().size() == before;
    }));
    mouse.clearLog();

    home_view_moravelmouse assign(store, session);
    wireLikeTheWindow(assign, light);
    // Names the profile that the choice below is stored under; the store check at the end reads
    // the same name.
    assign.set_profile_info(1, QStringLiteral("PROFILE 1"));
    // Stands in for a click on the seventh button, whose code is 141. The first argument counts
    // from 1 while row() counts from 0, hence row(6) below.
    emit assign.customize()->onResult(7, QString(), 141);
    assign.typeCombo()->setCurrentIndex(8);
    assign.applyButton()->click();

    // The image of the written profile holds the button's slot: 0xFF 0x10.
    constexpr size_t kSlotOf141 = 4 + 2055 + 5 * 4;
    // The slot's position is 4 bytes of report header, 2055 bytes of image before the slots and
    // five slots of 4 bytes: 4 + 2055 + 20 = 2079. The write happens on the command thread, so the
    // test has to wait for it.
    ASSERT_TRUE(waitUntil([&] { return !mouse.reportsWithId(0x05).empty(); })) << "no image written";
    const auto images = mouse.reportsWithId(0x05);
    // Guards both reads below, at 2079 and 2080. The last image is the one that counts if several
    // were written.
    ASSERT_GT(images.back().size(), kSlotOf141 + 1);
    EXPECT_EQ(images.back()[kSlotOf141], 0xFF);
    EXPECT_EQ(images.back()[kSlotOf141 + 1], 0x10);
    EXPECT_EQ(assign.customize()->row(6)->text(), QStringLiteral("disable"));
    // The seventh number is the button's and holds the chosen combo index, 8; the other buttons
    // keep 0.
    EXPECT_EQ(store.readini_CalderMouse_macro_system_file(QStringLiteral("PROFILE 1")).value(0),
              QStringLiteral("0,0,0,0,0,0,8,0,0,0"));
}

TEST_F(MouseAssignEndToEnd, WithoutTheWirelessLibraryTheCallsFailAndThePageGoesOn)
{
    // The wired library may be null here, because the test shows type 14 and announces no wired
    // mouse.
    lighting_page_adapter light(hub(nullptr).release(), nullptr);
    session.set_shown_type(14);
    // There is no take-over to wait for: without the library nothing reaches a mouse.
    light.usb_dev_handle(14, nullptr);

    home_view_CalderMouseWIFI assign(store, session);
    wireLikeTheWindow(assign, light);
    assign.set_profile_info(1, QStringLiteral("PROFILE 1"));
    // Disables the seventh button as in the wired test, then gives the first one another function,
    // so that the reset has changed settings to undo.
    emit assign.customize()->onResult(7, QString(), 141);
    assign.typeCombo()->setCurrentIndex(8);
    assign.applyButton()->click();
    emit assign.customize()->onResult(1, QString(), 136);
    assign.typeCombo()->setCurrentIndex(0);
    assign.applyButton()->click();
    assign.resetButton()->click();
    assign.change_fw_profile(2);
    // The zeros show that the reset cleared the stored 8 although the library's calls failed: the
    // page's own data does not depend on the mouse answering.
    EXPECT_EQ(store.readini_CalderMouseW_macro_system_file(QStringLiteral("PROFILE 1")).value(0),
              QStringLiteral("0,0,0,0,0,0,0,0,0,0"));
    EXPECT_EQ(assign.customize()->row(6)->text(), QStringLiteral("MOUSE BUTTON"));
}

} // namespace
