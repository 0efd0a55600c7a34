// The two builds of the updater share every class; this record holds what differs.
#pragma once

struct BuildProfile
{
    bool older;            // the older single-group build
    int hidSlots;          // monitor table size of the HID layer
    int readerPauseMs;     // older build: pause before every read attempt
    int bootDelayNoticeMs; // driver timer after an arrival
};

constexpr BuildProfile kFullBuild{false, 20, 0, 100};
constexpr BuildProfile kOlderBuild{true, 5, 10, 1000};
