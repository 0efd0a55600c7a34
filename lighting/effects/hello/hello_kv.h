// The greeting show's script: 216 frames of twelve colours (index 0 at the
// left), built once and never changed.
#pragma once

#include <QObject>
#include <QVector>

#include <array>

namespace kv::effects {

constexpr int kHelloColours = 12;
struct HelloFrame {
    std::array<std::array<int, 3>, kHelloColours> colours{};
};

} // namespace kv::effects

class HelloKV : public QObject {
    Q_OBJECT
public:
    explicit HelloKV(QObject *parent = nullptr);

    // A copy of the script (implicitly shared: no frame is copied).
    QVector<kv::effects::HelloFrame> getUserScriptList() const { return userScriptList; }

private:
    QVector<kv::effects::HelloFrame> userScriptList;
};
