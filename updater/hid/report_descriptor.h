// Reads a HID report descriptor into its top-level collections, with the
// report ids and report byte lengths of each, so that one hidraw node can be
// presented as one entry per collection.
#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>

struct HidTopLevelCollection
{
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    bool usesReportIds = false;
    QVector<uint8_t> inputReportIds;
    QVector<uint8_t> outputReportIds; // in order of appearance
    int inputReportLength = 0;  // largest input report + 1 (report-id byte)
    int outputReportLength = 0; // largest output report + 1; 0 when none
    int featureReportLength = 0;
};

// Malformed or truncated descriptors yield the collections read so far.
QVector<HidTopLevelCollection> parseReportDescriptor(const QByteArray &descriptor);

// One report as hidapi read it from a hidraw node, in the layer's form for one
// collection: the report id in byte 0 (0 when the collection uses none).
// Returns the byte count written to `out`, or 0 when the report belongs to
// another collection of the same node.
int restoreCollectionReport(const HidTopLevelCollection &collection, const uint8_t *raw, int got, uint8_t *out,
                            int capacity);
