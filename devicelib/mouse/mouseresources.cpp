/*
 * Serves factory profiles from tables compiled in through the include below, and the firmware
 * image and preamble from files named by environment variables. Files are read anew on each
 * request, so a changed file takes effect at the next call.
 */
#include "devicelib/mouse/mouseresources.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kvmouse {
namespace {

#include "devicelib/mouse/mousefactory_data.inc"

// An unset or empty variable, an unreadable file and a wrong size all give the same empty result.
std::optional<std::vector<uint8_t>> readExactly(const std::string &setting, size_t size)
{
    const char *path = std::getenv(setting.c_str());
    if (!path || !*path)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

} // namespace

std::string BuiltInMouseResources::settingName(const MouseBuild &build, const char *suffix)
{
    std::string name;
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (const char *c = build.name; *c; ++c)
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return name + "_" + suffix;
}

std::optional<std::vector<uint8_t>> BuiltInMouseResources::firmwareImage()
{
    return readExactly(settingName(m_build, "FIRMWARE_IMAGE"), kFirmwareSize);
}

std::optional<std::vector<uint8_t>> BuiltInMouseResources::preamble()
{
    return readExactly(settingName(m_build, "SETTINGS_PREAMBLE"), kPreambleSize);
}

std::optional<ProfileImage> BuiltInMouseResources::factoryProfile(int profile)
{
    // Gives no value here, whereas builtInFactoryProfile answers a bad number with an all-zero
    // image.
    if (profile < 0 || profile >= kProfileCount)
        return std::nullopt;
    return builtInFactoryProfile(m_build.variant, profile);
}

ProfileImage builtInFactoryProfile(MouseVariant variant, int profile)
{
    ProfileImage image{};
    if (profile < 0 || profile >= kProfileCount)
        return image;
    const uint8_t *bytes = variant == MouseVariant::Tarsis ? kTarsisFactory[profile] : kMoravelFactory[profile];
    std::copy(bytes, bytes + kImageSize, image.begin());
    return image;
}

} // namespace kvmouse
