#pragma once
// Numbers that a peer sends (the phone app, the other RGB program, the login
// service): a value counts only when it is an integer, a JSON number without
// a fraction or a text of decimal digits, inside the range the reader gives.
// Anything else (a fraction, a value past the range, a sign or blank in a
// text, another type) has no number.
#include <QJsonValue>
#include <QVariant>

#include <climits>
#include <optional>

namespace kv_services {

std::optional<int> peer_integer(const QVariant &value, int min = 0, int max = INT_MAX);
std::optional<int> peer_integer(const QJsonValue &value, int min = 0, int max = INT_MAX);

} // namespace kv_services
