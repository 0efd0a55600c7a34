#pragma once
// The lighting page's view of the lighting-broadcast bridge: the library that
// another vendor's broadcast framework reaches us through. The program's
// bridge loads that library at run time; tests use a recording one.
//
// initRazerChroma and unInitRazerChroma answer 0 on success. While forwarding
// is on (switchRazerChroma(true)) the bridge emits sendRazerChromaColor for
// every broadcast whose colours differ from the last one, possibly from a
// thread of the library; the page's connection is automatic, so the page's
// slot runs in the GUI thread.
#include <QObject>

namespace kv::pages {

class broadcast_bridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~broadcast_bridge() override = default;

    virtual int initRazerChroma() = 0;
    virtual int unInitRazerChroma() = 0;
    virtual void switchRazerChroma(bool on) = 0;

signals:
    // Count, then red, green, blue of the five broadcast colours c0..c4.
    void sendRazerChromaColor(int count, int r0, int g0, int b0, int r1, int g1, int b1, int r2, int g2, int b2,
                              int r3, int g3, int b3, int r4, int g4, int b4);
};

} // namespace kv::pages
