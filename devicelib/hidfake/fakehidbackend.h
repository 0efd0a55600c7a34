// Simulated HID devices behind the HID backend seam, for tests of the device
// libraries. Every open, feature report and input read is recorded with its
// bytes; a device's answers come from handlers that a test (or a device
// simulator built on this) installs.
#pragma once

#include "devicelib/hid/hidbackend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kvhid {

struct FakeHidCall {
    enum Kind { Open, OpenFailed, Close, SetFeature, GetFeature, ReadInput };
    Kind kind;
    std::string osPath;
    std::vector<uint8_t> data;   // bytes sent, or bytes answered
};

// One simulated HID node.
class FakeHidInterface {
public:
    explicit FakeHidInterface(HidInterfaceInfo info) : info(std::move(info)) {}

    HidInterfaceInfo info;
    // The device's side of a feature report; return the byte count or -1.
    // Without a handler a set succeeds and a get answers the buffer unchanged.
    std::function<int(const uint8_t *data, size_t length)> onSetFeature;
    std::function<int(uint8_t *data, size_t length)> onGetFeature;
    bool openable = true;
    bool givesStrings = true;
};

class FakeHidBackend : public HidBackend {
public:
    FakeHidBackend();
    ~FakeHidBackend() override;

    // A collection description for HidInterfaceInfo::collections.
    static HidCollectionCaps collection(uint16_t usagePage, uint16_t usage, int inputButtonCaps = 0,
                                        uint16_t featureLength = 0, uint16_t inputLength = 0);

    // Adds a node (and tells hot-plug watchers). The pointer stays valid while the backend lives.
    std::shared_ptr<FakeHidInterface> addInterface(HidInterfaceInfo info);
    void removeInterface(const std::string &osPath);
    std::shared_ptr<FakeHidInterface> find(const std::string &osPath) const;

    // Queues an input report that the next read of the node returns.
    void pushInput(const std::string &osPath, std::vector<uint8_t> report);
    size_t pendingInput(const std::string &osPath) const;

    std::vector<FakeHidCall> calls() const;
    std::vector<std::vector<uint8_t>> featureReportsSent(const std::string &osPath = std::string()) const;
    void clearCalls();
    int openDevices() const;   // devices opened and not yet closed

    bool initResult = true;

    // HidBackend
    bool init() override;
    std::vector<HidInterfaceInfo> enumerate() override;
    std::unique_ptr<HidDevice> open(const std::string &osPath) override;
    std::unique_ptr<HidHotplugWatch> watchHotplug(std::function<void()> changed) override;

private:
    class Device;
    class Watch;
    friend class Device;
    friend class Watch;

    void record(FakeHidCall call);
    void notifyWatchers();

    mutable std::mutex m_mutex;
    std::condition_variable m_inputArrived;
    std::vector<std::shared_ptr<FakeHidInterface>> m_interfaces;
    std::map<std::string, std::deque<std::vector<uint8_t>>> m_input;
    std::vector<FakeHidCall> m_calls;
    int m_openDevices = 0;
    int m_nextWatch = 0;
    std::map<int, std::function<void()>> m_watchers;
};

} // namespace kvhid
