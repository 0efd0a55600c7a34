#pragma once
// The saved colour patterns of a device type's active profile: the files
// pattern1.ini, pattern2.ini, ... of its pattern folder. Every path comes from
// the profile store, so its profile-name checks hold for listing, deleting and
// renaming as for reading and writing.
#include "core/readini.h"
#include "lighting/effects/gradient/colour_gradient.h"

#include <QString>

#include <array>
#include <functional>

namespace kv::pages {

struct SavedPattern {
    kv::effects::ColourStops stops; // stops 0 and 10 always in use
    std::array<int, 3> vcolor{};    // read and written back unchanged
};

// From the store's texts RColor, GColor, BColor, VColor, YValue: a missing
// file, key or item reads as 0.
SavedPattern parse_pattern(const QStringList &texts);
// The group "pattern" as the store writes it; a stop not in use is "0".
ini_group_map pattern_map(const SavedPattern &pattern);

// The name of a device type's active profile, as the window's session keeps it.
using ProfileNameLookup = std::function<QString(int deviceType)>;

class PatternFolder {
public:
    // The patterns of `deviceType`'s folder under its active profile, whose
    // name `profileName` gives when asked (a profile switch moves the folder);
    // underDataRoot: the oldest keyboard's profiles lie directly under the
    // data root rather than in a device folder.
    PatternFolder(int deviceType, ProfileNameLookup profileName, bool underDataRoot = false)
        : m_type(deviceType), m_profileName(std::move(profileName)), m_underRoot(underDataRoot)
    {
    }

    // The active profile's folder, "" when the profile name is refused.
    QString path() const;
    // The number of files named pattern<N>.ini (other files are no pattern).
    int count() const;
    SavedPattern read(int index) const;          // pattern<index + 1>.ini
    bool create(int number) const;               // pattern<number>.ini with the defaults
    bool write(int index, const SavedPattern &pattern) const;
    // Deletes pattern<number>.ini and moves every later file down one number.
    void remove(int number) const;

private:
    QString profile() const;

    int m_type;
    ProfileNameLookup m_profileName;
    bool m_underRoot;
};

} // namespace kv::pages
