#pragma once

#include "devicelib/hidfake/fakehidbackend.h"

namespace kvtest {

// The simulated devices that the exported hidapi functions of this program reach.
kvhid::FakeHidBackend &shimBackend();

} // namespace kvtest
