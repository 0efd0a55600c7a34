// The Tarsis keyboard's KEY ASSIGNMENT page on the real libusb path: the
// slot array that the take-over asks for fills the page's table, and an
// APPLY puts its commands on endpoint 0x04 in order.
#include "tests/core/common/store_root_scope.h"
#include "core/profile_layouts.h"
#include "core/readini.h"
#include "keys/assign/home_view_keyboards.h"
#include "keys/assign/keyboard_assign_packets.h"
#include "keys/assign/launch_key.h"
#include "keys/tables/key_table_select.h"
#include "lighting/commands/keyboard_commands.h"
#include "lighting/commands/light_control_cmd_tarsis.h"
#include "pictures/keyboard_picture.h"
#include "transport/sand_cmd.h"

#include "tests/support/umockdev/emulated_usb_device.h"
#include "tests/support/umockdev/wait_until.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kv::test;
namespace p = kv_assign::packets;

namespace {

// The seeded macro and the applied key use different rows, so neither check can pass on the
// other's data.
constexpr int kMacroKey = 30;
constexpr int kAppliedKey = 40;

// The keyboard's answer, the simulated key press and the expected bind all take their code from
// this lookup, so they agree without a fixed number in the test.
quint8 codeOf(int key) { return static_cast<quint8>(kv::keys::keyNumberToFwCodeLookup(0)(key)); }

TEST(TarsisPageUmockdev, SlotArrayOfTheTakeOverFillsTheTableAndApplyReachesTheWireInOrder)
{
    UmockdevBed bed;
    if (!UmockdevBed::inMockEnvironment())
        GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The root scope comes before the session and the store, so that both work in the temporary
    // folder.
    const StoreRootScope rootScope(root.path());
    kv::Session session;
    session.set_shown_type(1);
    session.set_profile_name(1, QStringLiteral("PROFILE 1"));

    readini store;
    QStringList types, values, extras;
    // Each list needs an entry for all 108 keys. Key 30 alone gets a type and a value, which the
    // table must show once the answer names that key.
    for (int k = 0; k < 108; ++k) {
        types << "0";
        values << "";
        extras << "";
    }
    types[kMacroKey] = "3";
    values[kMacroKey] = "2";
    ASSERT_TRUE(store.writeini_macro_system_file(kv_profile::key_macro_group_map(types, values, extras, 108),
                                                 QStringLiteral("PROFILE 1"), 1));

    std::unique_ptr<EmulatedUsbDevice> keyboard = bed.addUsbDevice(tarsisKeyboardSpec(), 1, 2);
    ASSERT_TRUE(keyboard);
    sand_cmd manager;
    libusb_device_handle *handle = nullptr;
    // The connection has to exist before set_usb_init(), since the handle is expected as soon as
    // that call returns.
    QObject::connect(&manager, &sand_cmd::return_usb_dev_handle, [&](int type, libusb_device_handle *h) {
        if (type == 1)
            handle = h;
    });
    manager.set_usb_init();
    ASSERT_NE(handle, nullptr);

    home_view page(store, session);
    {
        // The inner block ends the command object while the page, the handle and the emulated
        // keyboard still exist, so nothing it signals or writes to is gone before it.
        light_control_cmd_tarsis tarsis;
        // With the page as context the answer is handled in the page's thread, even when another
        // thread emits it.
        QObject::connect(&tarsis, &light_control_cmd_keyboard::light_trs_return_macro_array, &page,
                         [&page](int type, const QByteArray &answer) {
                             if (type == 1)
                                 page.home_macro_array_cmd_read_function(answer);
                         });
        // The command travels as a raw pointer. Direct delivery hands it over while the page is
        // still inside its emit, whereas a queued call could find the buffer changed. Commands and
        // pauses also keep the order in which the page emits them.
        QObject::connect(&page, &keyboard_assign_page::home_view_sand_cmd, &tarsis,
                         [&tarsis](unsigned char *c) { tarsis.send_usb_cmd(c); }, Qt::DirectConnection);
        QObject::connect(&page, &keyboard_assign_page::home_view_sand_pause, &tarsis,
                         [&tarsis](int ms) { tarsis.send_usb_pause(ms); }, Qt::DirectConnection);
        tarsis.start_thread();
        tarsis.test_init();
        tarsis.set_usb_dev_handle(handle);
        // The answer may be sent only after the whole take-over has arrived, because its last
        // packet, 40 61, is the request being answered.
        ASSERT_TRUE(keyboard->waitForReceived(0x04, kv::commands::kTakeOverCount, 3000));
        EXPECT_EQ(keyboard->received(0x04).last().left(2), QByteArray::fromHex("4061"));

        // The keyboard answers: the macro key's code in slot 0.
        QByteArray answer(64, char(0xFF));
        // The reply repeats the two bytes of the request. All that is not set here stays 0xFF, and
        // the book count of 1 shows that the filler is not taken for further macros.
        answer[0] = 0x40;
        answer[1] = 0x61;
        answer[4] = static_cast<char>(codeOf(kMacroKey));
        answer[6] = 0x00;
        keyboard->sendIn(0x83, answer);
        // The answer crosses the USB path before it reaches the page, so the table is polled
        // instead of read at once.
        ASSERT_TRUE(waitUntil([&] { return page.commands().table().row(kMacroKey).type == QLatin1String("3"); }));
        EXPECT_EQ(page.commands().table().row(kMacroKey).value, "2");
        EXPECT_EQ(page.commands().book().count(), 1);

        // These three signals stand in for a click on the picture and must come before the type is
        // chosen, so that the choice applies to key 40.
        emit page.picture()->keyboard_press_key_number(kAppliedKey);
        emit page.picture()->keyboard_press_title(QStringLiteral("K"));
        emit page.picture()->keyboard_press_key_code(static_cast<char>(codeOf(kAppliedKey)));
        page.base_combo()->setCurrentIndex(4); // Key Function
        page.home_os_combo_count_function(302);
        page.apply_button()->click();
        // The take-over packets come first in the received list, so the three of this APPLY start
        // at this index.
        const int before = kv::commands::kTakeOverCount;
        ASSERT_TRUE(keyboard->waitForReceived(0x04, before + 3, 3000));
        const QVector<QByteArray> got = keyboard->received(0x04);
        EXPECT_EQ(got[before], p::bind(1, codeOf(kAppliedKey), 0x3C, 0));
        EXPECT_EQ(got[before + 1].left(2), QByteArray::fromHex("5300"));
        EXPECT_EQ(got[before + 2], p::save_flash());
        tarsis.shutdown();
    }
    // The first stored list holds the types, and entry 40 now has the 4 chosen in the combo box.
    EXPECT_EQ(store.readini_macro_system_file(1, QStringLiteral("PROFILE 1")).value(0).split(',').value(kAppliedKey),
              "4");
}

} // namespace
