// The data the mouse library carries besides code: the factory profiles
// (generated at build time), and the firmware image and settings preamble,
// which come only from files the user supplies.
#pragma once

#include "devicelib/mouse/mousebuild.h"
#include "devicelib/mouse/mouseimage.h"

#include <optional>
#include <string>
#include <vector>

namespace kvmouse {

constexpr size_t kFirmwareSize = 24 * 2048;
constexpr size_t kPreambleSize = 256;

class MouseResources {
public:
    virtual ~MouseResources() = default;
    virtual std::optional<std::vector<uint8_t>> firmwareImage() = 0;   // 49152 bytes
    virtual std::optional<std::vector<uint8_t>> preamble() = 0;        // 256 bytes
    virtual std::optional<ProfileImage> factoryProfile(int profile) = 0;
};

// Factory profiles of the build; the firmware image and the preamble are read
// from the files named by the environment settings <NAME>_FIRMWARE_IMAGE and
// <NAME>_SETTINGS_PREAMBLE (NAME being "TARSISSRE" or "MORAVEL_WIRED"). Without
// such a file, or with a file of the wrong size, there is none.
class BuiltInMouseResources : public MouseResources {
public:
    explicit BuiltInMouseResources(const MouseBuild &build) : m_build(build) {}
    std::optional<std::vector<uint8_t>> firmwareImage() override;
    std::optional<std::vector<uint8_t>> preamble() override;
    std::optional<ProfileImage> factoryProfile(int profile) override;

    static std::string settingName(const MouseBuild &build, const char *suffix);

private:
    const MouseBuild &m_build;
};

// The generated factory images.
ProfileImage builtInFactoryProfile(MouseVariant variant, int profile);

} // namespace kvmouse
