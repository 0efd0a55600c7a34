/*
 * Turns a loosely typed value from a peer into an int, or into nothing. Both overloads sort by the
 * value's type: numbers go straight to in_range, texts pass from_digits first and then end in the
 * same range check.
 */
#include "services/peer_number.h"

#include <QString>

#include <cmath>

namespace kv_services {

namespace {

std::optional<int> in_range(double value, int min, int max)
{
    // All tests come before the cast, because converting a double that does not fit an int is
    // undefined. NaN and infinity stop at the first one.
    if (!std::isfinite(value) || std::floor(value) != value || value < min || value > max)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> from_digits(const QString &text, int min, int max)
{
    // Ten digits hold every int; more (leading zeros included) are refused.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    // QChar::isDigit would also take the digits of other scripts. "-5" is refused here even when
    // min is negative.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    // Ten digits reach 9999999999 at most, which a long long and a double both hold exactly.
    return in_range(static_cast<double>(text.toLongLong()), min, max);
}

} // namespace

std::optional<int> peer_integer(const QVariant &value, int min, int max)
{
    // A bool gets no number, although QVariant could convert it to 0 or 1.
    switch (static_cast<QMetaType::Type>(value.type())) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return in_range(value.toDouble(), min, max);
    case QMetaType::QString:
        return from_digits(value.toString(), min, max);
    default:
        return std::nullopt;
    }
}

std::optional<int> peer_integer(const QJsonValue &value, int min, int max)
{
    if (value.isDouble())
        return in_range(value.toDouble(), min, max);
    if (value.isString())
        return from_digits(value.toString(), min, max);
    return std::nullopt;
}

} // namespace kv_services
