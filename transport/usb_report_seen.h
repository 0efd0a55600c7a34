#pragma once
// Set by the keyboard-class readers and the desk reader after every successful
// read; the lighting page looks at it when it stops an effect.
#include <atomic>

extern std::atomic<bool> usb_report_seen;
