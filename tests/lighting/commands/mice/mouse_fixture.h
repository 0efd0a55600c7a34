// A mouse command object on recording libraries, one per library the program
// knows, in the test's thread (every queued call runs at once).
#pragma once

#include "core/session.h"
#include "lighting/commands/light_control_cmd_MoravelMouse.h"
#include "lighting/commands/light_control_cmd_trsmouse.h"

#include "tests/lighting/commands/common/hand_context.h"
#include "fake_wired_mouse_library.h"
#include "fake_wireless_mouse_library.h"
#include "transport/mice/wired_mouse_library.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace kv::commands::test {

class MouseFixture : public ::testing::Test {
protected:
    // The session a port would hand the objects their context from.
    kv::Session session;
    void TearDown() override
    {
        cmd.reset();
        session.set_shown_type(1);
    }

    kv::test::FakeWiredMouseLibrary &plain() { return *libraries[0]; }
    kv::test::FakeWiredMouseLibrary &edition() { return *libraries[1]; }
    kv::test::FakeWiredMouseLibrary &moravel() { return *libraries[2]; }

    MouseLibrarySource source()
    {
        return {[this](kv::mice::WiredLibraryId id) { return libraries[static_cast<std::size_t>(id)]; },
                [this] { return wirelessLibrary; }};
    }

    // The series mouse with a skin's library chosen and taken over.
    light_control_cmd_mouse *series(int skin)
    {
        cmd = std::make_unique<light_control_cmd_trsmouse>(source());
        cmd->test_init();
        cmd->set_TrsMouseSkin(skin);
        cmd->set_usb_dev_handle();
        return cmd.get();
    }
    light_control_cmd_mouse *moravelMouse()
    {
        cmd = std::make_unique<light_control_cmd_MoravelMouse>(source());
        cmd->test_init();
        cmd->set_usb_dev_handle();
        return cmd.get();
    }
    void clearCalls()
    {
        for (auto &l : libraries)
            l->clear();
        wirelessLibrary->clear();
    }

    std::array<std::shared_ptr<kv::test::FakeWiredMouseLibrary>, kv::mice::kWiredLibraryCount> libraries{
        std::make_shared<kv::test::FakeWiredMouseLibrary>(54), std::make_shared<kv::test::FakeWiredMouseLibrary>(54),
        std::make_shared<kv::test::FakeWiredMouseLibrary>(81)};
    std::shared_ptr<kv::test::FakeWirelessMouseLibrary> wirelessLibrary =
        std::make_shared<kv::test::FakeWirelessMouseLibrary>();
    std::unique_ptr<light_control_cmd_mouse> cmd;
};

} // namespace kv::commands::test
