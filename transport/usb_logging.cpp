/*
 * Defines the shared category with a warning threshold, which hides debug and info lines.
 */
#include "transport/usb_logging.h"

Q_LOGGING_CATEGORY(lcUsbIo, "kv.usb.io", QtWarningMsg)
