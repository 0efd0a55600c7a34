#pragma once
// For benchmarks: the lighting page of a Tarsis keyboard (its command object
// on its own thread) on the recording USB transport, in a profile root of its
// own that goes with it.
#include "lighting/commands/light_control_cmd_tarsis.h"
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include "fake_usb_transport.h"
#include "tests/lighting/pages/common/hub_root.h"

#include <QCoreApplication>

#include <memory>

class TarsisBenchHub
{
public:
    TarsisBenchHub()
    {
        kv::pages::light_control_view_deps deps(session);
        deps.commands = [this](int type) -> std::unique_ptr<kv::pages::light_cmd_port> {
            if (type != 1)
                return nullptr;
            return std::make_unique<kv::pages::light_cmd_family_port>(std::make_unique<light_control_cmd_tarsis>(&usb),
                                                                     session);
        };
        hub = std::make_unique<kv::pages::light_control_view>(nullptr, std::move(deps));
        hub->usb_dev_handle(1, usb.openFor(0x1020));
        QCoreApplication::processEvents();
    }
    ~TarsisBenchHub() { hub.reset(); }
    TarsisBenchHub(const TarsisBenchHub &) = delete;
    TarsisBenchHub &operator=(const TarsisBenchHub &) = delete;

    kv::pages::test::HubRoot root{1};
    kv::Session session = root.session;
    kv::test::FakeUsbTransport usb;
    std::unique_ptr<kv::pages::light_control_view> hub;
};
