// The HID backend of the program: hidapi over hidraw for the collections and
// their reports, a libudev monitor for arrivals and removals.
#pragma once

#include "updater/hid/hid_backend.h"

class HidrawBackend : public HidBackend
{
public:
    HidrawBackend();
    ~HidrawBackend() override;

    QVector<HidCollectionInfo> enumerate() override;
    std::unique_ptr<HidConnection> open(const HidCollectionInfo &collection) override;
    std::unique_ptr<HidHotplugWatcher> createWatcher() override;

    // The report descriptor of a hidraw node, from sysfs (empty when unreadable).
    static QByteArray reportDescriptorOf(const QString &devNode);
    // The collections of one node, given its ids and report descriptor.
    static QVector<HidCollectionInfo> collectionsOf(const QString &path, uint16_t vendorId,
                                                    uint16_t productId, const QByteArray &descriptor);
};
