// The program's loader, wrappers and series mouse object over the built
// libTARSISSRE.so and libMoravel_Wired.so, loaded into one process, on
// simulated mice.
#include "hidapishim.h"
#include "tests/devicelib/mousesim/simmouse.h"

#include "lighting/commands/light_control_cmd_trsmouse.h"
#include "transport/mice/usb_drive_write_mouse.h"
#include "transport/mice/wired_mouse_library.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using kv::mice::WiredLibraryId;

// Loads from an explicit file, unlike the overload that takes just the ID and looks in the
// program's own folder.
std::shared_ptr<kv::mice::WiredMouseLibrary> load(WiredLibraryId id, const char *file)
{
    return kv::mice::loadWiredMouseLibrary(kv::mice::wiredLibraryShape(id), QString::fromUtf8(file));
}

TEST(MouseProgram, BothLibrariesLoadIntoOneProcessWithEveryExportTheWrappersCall)
{
    // Both pointers stay alive through the test, so the second library is loaded while the first
    // is still in use.
    const auto edition = load(WiredLibraryId::TarsisSre, KV_TARSISSRE_LIBRARY);
    const auto moravel = load(WiredLibraryId::MoravelWired, KV_MORAVEL_LIBRARY);
    EXPECT_TRUE(edition->available());
    EXPECT_TRUE(moravel->available());
    // The program's own folder holds them, beside this test in the build tree.
    EXPECT_TRUE(kv::mice::loadWiredMouseLibrary(WiredLibraryId::TarsisSre)->available());
    EXPECT_TRUE(kv::mice::loadWiredMouseLibrary(WiredLibraryId::MoravelWired)->available());
}

TEST(MouseProgram, WithNoMouseTheTakeOverAnswersFalse)
{
    // The backend is shared with the other tests, so a handle left open by one of them would spoil
    // this one. Their mice are gone already, as SimMouse unplugs itself when destroyed.
    ASSERT_EQ(kvtest::shimBackend().openDevices(), 0);
    usb_drive_write_trsmouse_sorra edition(load(WiredLibraryId::TarsisSre, KV_TARSISSRE_LIBRARY));
    usb_drive_write_moravelmouse moravel(load(WiredLibraryId::MoravelWired, KV_MORAVEL_LIBRARY));
    EXPECT_FALSE(edition.SetUseDevice_function());
    EXPECT_FALSE(moravel.SetUseDevice_function());
    // Returns nothing to check; it just has to come back without a mouse.
    edition.LoadMouseProfileSetting_function();
    EXPECT_FALSE(moravel.CheckMouseFirmwareUpdate_function());
}

TEST(MouseProgram, TheCharacterEditionsTakeOverAndOneTickReachTheMouseAsLiveColours)
{
    kvtest::SimMouse mouse(kvtest::shimBackend(), 0x1024, "/sim/edition");
    const auto edition = load(WiredLibraryId::TarsisSre, KV_TARSISSRE_LIBRARY);
    ASSERT_TRUE(edition->available());
    {
        // The inner block ends the command object before the library and the mouse it uses. The
        // source hands out the library for its own ID and null for others.
        light_control_cmd_trsmouse cmd(kv::commands::MouseLibrarySource{
            [edition](WiredLibraryId id) { return id == WiredLibraryId::TarsisSre ? edition : nullptr; }, nullptr});
        cmd.test_init();
        cmd.set_TrsMouseSkin(1);
        cmd.set_usb_dev_handle();
        // Drops the reports of the take-over, so that the single frame counted below can come only
        // from the colour calls and the tick.
        mouse.clearLog();
        // Each channel of each LED gets its own value, so a swapped channel or shifted LED shows.
        // LED 3 has 13, 103 and 203, expected in bytes 13, 14 and 15; the highest value, 217,
        // still fits a byte.
        for (int led = 0; led < 18; ++led)
            cmd.cmd_change_signle_color_function(led, 10 + led, 100 + led, 200 + led);
        // Setting a colour does not send by itself: eighteen LEDs have changed, and one tick must
        // carry them in one frame.
        cmd.send_cmd_timer_function();
        const auto frames = mouse.reportsWithId(0x0F);
        ASSERT_EQ(frames.size(), 1u);
        for (int led = 0; led < 18; ++led) {
            EXPECT_EQ(frames[0][4 + 3 * led], 10 + led) << led;
            EXPECT_EQ(frames[0][4 + 3 * led + 1], 100 + led) << led;
            EXPECT_EQ(frames[0][4 + 3 * led + 2], 200 + led) << led;
        }
        cmd.shutdown();
    }
}

TEST(MouseProgram, ARenamedLibraryGivesTheAbsentForm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder holds the library under another name only, so the path asked for does not exist.
    ASSERT_TRUE(QFile::copy(KV_MORAVEL_LIBRARY, dir.filePath("libMoravel_Wired.so.old")));
    const auto library = kv::mice::loadWiredMouseLibrary(kv::mice::wiredLibraryShape(WiredLibraryId::MoravelWired),
                                                         dir.filePath("libMoravel_Wired.so"));
    // A failed load still gives a usable object instead of null, so the wrapper can be built on it
    // and answers false.
    EXPECT_FALSE(library->available());
    usb_drive_write_moravelmouse wrapper(library);
    EXPECT_FALSE(wrapper.SetUseDevice_function());
}

} // namespace
