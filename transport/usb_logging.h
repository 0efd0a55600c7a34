#pragma once
// Lines written on every report of a device (reads, frames) go here; the
// category is off by default ("kv.usb.io.debug=true" turns it on).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUsbIo)
