#pragma once
// The bridge to another vendor's lighting broadcast, as the lighting page uses
// it: start and stop following the broadcast, let its colours through or not,
// and receive each new set of five colours by value on the receiver's thread.
#include <QMetaType>
#include <QObject>

#include <array>
#include <functional>

namespace kv {

// Red, green and blue of the broadcast's colours 1 to 5, each 0..255.
struct BroadcastColours {
    std::array<int, 15> rgb{};
    bool operator==(const BroadcastColours &o) const { return rgb == o.rgb; }
    bool operator!=(const BroadcastColours &o) const { return !(*this == o); }
};

class BroadcastBridge
{
public:
    virtual ~BroadcastBridge() = default;
    // 0 when the broadcast library is loaded and listening; otherwise nonzero.
    virtual long initRazerChroma() = 0;
    // 0 when it was loaded and is released now.
    virtual long uninitRazerChroma() = 0;
    virtual void switchRazerChroma(bool on) = 0;
    // `receiver` gets the colour count (5) and the colours of every new set,
    // queued to the thread of `context`; it is dropped with `context`.
    virtual void setColourReceiver(QObject *context, std::function<void(int, const BroadcastColours &)> receiver) = 0;
};

} // namespace kv

Q_DECLARE_METATYPE(kv::BroadcastColours)
