// A lighting page driving one real command object over the recording USB
// transport, with the profiles of a new installation and that device's effect
// page shown as choosing it in the top menu shows it.
#pragma once

#include "lighting/pages/light_control_view.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/light_control_cmd_base.h"
#include "lighting/pages/effect_view/light_effect_view.h"

#include "core/default_data.h"
#include "tests/core/common/store_root_scope.h"
#include "fake_usb_transport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kv::pages::test {

class OneDeviceHub : public ::testing::Test {
protected:
    using CmdMaker = std::function<std::unique_ptr<light_control_cmd_base>(kv::UsbTransport *)>;

    void start(int type, uint16_t productId, const CmdMaker &make)
    {
        ASSERT_TRUE(dir.isValid());
        rootScope = std::make_unique<StoreRootScope>(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));
        session.set_folders(session.app_dir(), kv_store::root());
        DefaultData::lay_down();
        session.set_profile_name(type, QStringLiteral("PROFILE 1"));
        session.set_shown_type(type);
        build(type, productId, make);
    }
    // A lighting page over the profile root as it stands (a second one after
    // reset() is the next start of the program), shown on that device's page.
    void build(int type, uint16_t productId, const CmdMaker &make)
    {
        light_control_view_deps deps(session);
        deps.commands = [this, type, make](int t) -> std::unique_ptr<light_cmd_port> {
            if (t != type)
                return nullptr;
            return std::make_unique<light_cmd_family_port>(make(&usb), session);
        };
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
        hub->usb_dev_handle(type, usb.openFor(productId));
        hub->select_effect_view(type);
        page = dynamic_cast<light_effect_view *>(hub->effect_view(type));
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        hub.reset();
        rootScope.reset();
    }

    static bool wait_for(const std::function<bool()> &condition, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > ms)
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    QTemporaryDir dir;
    std::unique_ptr<StoreRootScope> rootScope;
    // The window's session the page is handed.
    kv::Session session;
    kv::test::FakeUsbTransport usb;
    std::unique_ptr<light_control_view> hub;
    light_effect_view *page = nullptr;
};

} // namespace kv::pages::test
