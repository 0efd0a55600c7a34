// A mouse library of either build on a simulated mouse, with recorded pauses,
// supplied firmware data and a private busy folder.
#pragma once

#include "devicelib/mouse/mouselibrary.h"
#include "tests/devicelib/mousesim/simmouse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace kvtest {

// Notes each pause and returns at once, so the library's waits cost no test time. The lock is
// needed because the monitor thread may pause while a test reads the list.
class RecordingClock : public kvmouse::MouseClock {
public:
    void sleepMs(int milliseconds) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pauses.push_back(milliseconds);
    }
    std::vector<int> pauses() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pauses;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pauses.clear();
    }

private:
    // Mutable so that the const pauses() can lock it.
    mutable std::mutex m_mutex;
    std::vector<int> m_pauses;
};

// Supplied firmware and preamble (distinct byte patterns), generated factory profiles.
class TestResources : public kvmouse::MouseResources {
public:
    explicit TestResources(kvmouse::MouseVariant variant) : m_variant(variant) {}
    bool haveFirmware = true;
    bool havePreamble = true;
    std::optional<std::vector<uint8_t>> firmwareImage() override
    {
        if (!haveFirmware)
            return std::nullopt;
        std::vector<uint8_t> image(kvmouse::kFirmwareSize);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<uint8_t>(i * 7 + i / 2048);
        return image;
    }
    std::optional<std::vector<uint8_t>> preamble() override
    {
        if (!havePreamble)
            return std::nullopt;
        std::vector<uint8_t> bytes(kvmouse::kPreambleSize);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(0xA0 ^ i);
        return bytes;
    }
    std::optional<kvmouse::ProfileImage> factoryProfile(int profile) override
    {
        return kvmouse::builtInFactoryProfile(m_variant, profile);
    }

private:
    kvmouse::MouseVariant m_variant;
};

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // A writable array, since mkdtemp replaces the X characters in place. If it fails, the
        // path stays empty and the destructor removes nothing.
        char pattern[] = "/tmp/kv-mouse-test.XXXXXX";
        const char *made = mkdtemp(pattern);
        m_path = made ? made : "";
    }
    ~TemporaryFolder()
    {
        if (!m_path.empty())
            std::system(("rm -rf '" + m_path + "'").c_str());
    }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

struct MouseRig {
    explicit MouseRig(const kvmouse::MouseBuild &build, bool monitorThread = false)
        : build(build),
          backend(std::make_shared<kvhid::FakeHidBackend>()),
          mouse(std::make_unique<SimMouse>(*backend, build.productIds[0])),
          clock(std::make_shared<RecordingClock>()),
          resources(std::make_shared<TestResources>(build.variant))
    {
        // Starts with the version the build carries; tests that need another set it after
        // construction and before activate().
        mouse->firmwareVersion = build.firmwareVersion;
        kvmouse::MouseLibrary::Options options;
        options.backend = backend;
        options.clock = clock;
        options.resources = resources;
        // A folder of its own keeps busy marks of other tests or programs out of this rig.
        options.busyFolder = folder.path();
        options.monitorThread = monitorThread;
        options.firmwareTickMs = 20;
        library = std::make_unique<kvmouse::MouseLibrary>(build, options);
    }
    ~MouseRig()
    {
        // The library goes first, while the mouse it may still be using exists. Tests may have
        // reset the mouse already, which makes the second reset harmless.
        library.reset();
        mouse.reset();
    }

    bool activate()
    {
        // The scan must come first, as index 0 refers to its result.
        library->scaningConnectedDevices();
        return library->activatingDevice(0) == 1;
    }

    // The library takes tables of row pointers, which the constructor aims at the rows inside this
    // same object. A copy would still point into the original, so pass it by reference. Only
    // current has a starting value; read the rest after a successful load.
    struct Arrays {
        int current = -1;
        int buttons[6][30];
        int performance[6][18];
        int zones[4][6][64];
        int calibration[6][3];
        int *buttonPointers[6];
        int *performancePointers[6];
        int *zonePointers[4][6];
        int *calibrationPointers[6];
        Arrays()
        {
            for (int p = 0; p < 6; ++p) {
                buttonPointers[p] = buttons[p];
                performancePointers[p] = performance[p];
                calibrationPointers[p] = calibration[p];
                for (int z = 0; z < 4; ++z)
                    zonePointers[z][p] = zones[z][p];
            }
        }
    };

    int load(Arrays &a)
    {
        return library->LoadMouseProfileSetting(&a.current, a.buttonPointers, a.performancePointers,
                                                a.zonePointers[0], a.zonePointers[1], a.zonePointers[2],
                                                a.zonePointers[3], a.calibrationPointers);
    }
    // For tests that need only the result; the loaded values are dropped.
    int load()
    {
        Arrays a;
        return load(a);
    }

    // A reference, so the build must outlive the rig. The order of these members matters: they are
    // initialised from top to bottom, and mouse is built on the backend above it.
    const kvmouse::MouseBuild &build;
    TemporaryFolder folder;
    std::shared_ptr<kvhid::FakeHidBackend> backend;
    std::unique_ptr<SimMouse> mouse;
    std::shared_ptr<RecordingClock> clock;
    std::shared_ptr<TestResources> resources;
    std::unique_ptr<kvmouse::MouseLibrary> library;
};

// Takes ints so that values such as 0xC4 need no casts; anything above 255 keeps its low byte.
inline std::vector<uint8_t> bytes(std::initializer_list<int> list)
{
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(static_cast<uint8_t>(b));
    return v;
}

// The first n bytes of a report.
inline std::vector<uint8_t> head(const std::vector<uint8_t> &report, size_t n)
{
    // Limited to the report's size, so a shorter report comes back whole and is not read past its
    // end.
    return std::vector<uint8_t>(report.begin(), report.begin() + static_cast<long>(std::min(n, report.size())));
}

} // namespace kvtest
