#pragma once
// The key that the Single Key sub-page captures for a released key: its name
// and its keyboard usage. Keys the table does not know are not captured.
#include <QString>
#include <optional>

namespace kv_assign {

struct CapturedKey {
    QString name;
    unsigned char code = 0;
};

// qtKey: QKeyEvent::key(); nativeScanCode: QKeyEvent::nativeScanCode();
// text: QKeyEvent::text().
std::optional<CapturedKey> capture_key(int qtKey, quint32 nativeScanCode, const QString &text);

} // namespace kv_assign
