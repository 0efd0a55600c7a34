#pragma once
// The lighting page's broadcast bridge in the program: the platform's bridge
// over the library configured in services.ini (its absolute path and the id
// it is started with), its colour sets handed on in the GUI thread.
#include "lighting/pages/broadcast_bridge.h"

#include <memory>

namespace kv {
class RazerChromaSync;
}

class program_broadcast_bridge : public kv::pages::broadcast_bridge {
    Q_OBJECT
public:
    explicit program_broadcast_bridge(QObject *parent = nullptr);
    ~program_broadcast_bridge() override;

    int initRazerChroma() override;
    int unInitRazerChroma() override;
    void switchRazerChroma(bool on) override;

private:
    std::unique_ptr<kv::RazerChromaSync> m_sync;
};
