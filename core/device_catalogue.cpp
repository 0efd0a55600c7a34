/*
 * Answers lookups in the kDevices table, where the type is also the index; numbers outside the
 * table get an empty, None or unchanged answer instead of reading past its end.
 */
#include "core/device_catalogue.h"

namespace kv_catalogue {

QString device_folder(int type)
{
    if (!is_device_type(type))
        return QString();
    return QString::fromLatin1(kDevices[type].folder);
}

QString device_folder_or_null(int type)
{
    const QString folder = device_folder(type);
    return folder.isEmpty() ? QStringLiteral("NULL") : folder;
}

MenuGroup menu_group(int type)
{
    return is_device_type(type) ? kDevices[type].group : MenuGroup::None;
}

QString menu_group_name(MenuGroup group)
{
    const int index = static_cast<int>(group);
    if (index < 0 || index >= kMenuGroupCount)
        return QString();
    return QString::fromLatin1(kMenuGroupNames[index]);
}

QVector<int> menu_group_members(MenuGroup group)
{
    QVector<int> members;
    // Types without a group carry None in the table, so the loop would otherwise return them, 0
    // and 10 for example.
    if (group == MenuGroup::None)
        return members;
    for (const DeviceEntry &entry : kDevices) {
        if (entry.group == group)
            members.append(entry.type);
    }
    return members;
}

int fold_device_type(int type)
{
    // 15 gives 14; kSwitchingType, 99, is no device type and comes back as 99.
    return is_device_type(type) ? kDevices[type].folds_to : type;
}

} // namespace kv_catalogue
