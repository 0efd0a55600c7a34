/*
 * Looks up device-interface paths and arrival codes in the constant tables of the header.
 * checkUSBPID() turns a path into a code, and the other lookups turn that code into an arrival
 * rule or, on removal, a device type. No state is kept, and a miss comes back as kNoCode, null or
 * -1 for the caller to test.
 */
#include "app/device_arrival_table.h"

#include <QDebug>
#include <QStringList>

namespace arrival {

namespace {

QString pid_text(uint16_t pid)
{
    return QStringLiteral("VID_264A&PID_") + QString::number(pid, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

bool matches(const PathRule &rule, const QString &part)
{
    switch (rule.test) {
    case Test::Equals:
        return part == QLatin1String(rule.pattern);
    case Test::StartsWith:
        return part.startsWith(QLatin1String(rule.pattern), Qt::CaseSensitive);
    case Test::Contains:
        return part.contains(QLatin1String(rule.pattern), Qt::CaseSensitive);
    case Test::EqualsPidRange:
        // A count of 16 from 0x1FA5 covers PID_1FA5 to PID_1FB4; the comparison is exact, upper
        // case included.
        for (int i = 0; i < rule.count; ++i)
            if (part == pid_text(static_cast<uint16_t>(rule.firstPid + i)))
                return true;
        return false;
    }
    return false;
}

} // namespace

int checkUSBPID(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('#'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // A path without a '#' has no second part to test.
    if (parts.size() < 2)
        return kNoCode;
    const QString &part = parts.at(1);
    for (const PathRule &rule : kPathRules) {
        if (matches(rule, part)) {
            qDebug() << "checkUSBPID() found" << rule.device << part;
            return rule.code;
        }
    }
    return kNoCode;
}

const ArrivalRule *arrival_rule(int code)
{
    for (const ArrivalRule &rule : kArrivalRules)
        if (rule.code == code)
            return &rule;
    return nullptr;
}

namespace {
const RemovalRule *removal_rule(int code)
{
    for (const RemovalRule &rule : kRemovalRules)
        if (rule.code == code)
            return &rule;
    return nullptr;
}
} // namespace

int removal_type(int code)
{
    const RemovalRule *rule = removal_rule(code);
    return rule ? rule->type : -1;
}

int opened_type_of(int code)
{
    // This code's row names another model's product, so the type that opens that product is
    // returned instead of the row's own.
    if (code == kSharedInterface)
        for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows)
            if (row.arrival.code == code)
                return detail::product_owner(row);
    const RemovalRule *rule = removal_rule(code);
    return rule && rule->oneDevice ? rule->type : -1;
}

} // namespace arrival
