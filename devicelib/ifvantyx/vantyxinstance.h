#pragma once
// The one application object of the loaded library.

#include <memory>

namespace ifvantyx {

class CIfVantyxApp;

// Created on the first call that needs a device (on the real HID backend) and
// scanned at once; destroyed when the library is unloaded.
CIfVantyxApp &theApp();

// Replaces the application object (tests: one on simulated devices) and scans.
void installApp(std::unique_ptr<CIfVantyxApp> app);

} // namespace ifvantyx
