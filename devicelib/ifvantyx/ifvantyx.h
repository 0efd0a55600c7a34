/* Exports of the older device library, libIfVantyx.so.
 *
 * On Linux the names are the plain C names (no leading underscore, no "@n"
 * suffix); monitorMouseReport is a second name of monitorInfoReport. Every
 * function is meant to be called from one host thread at a time. */
#pragma once

#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#define IFVANTYX_EXPORT __attribute__((visibility("default")))

/* One raw input report as the host hands it to processInfoReport: the host reads
 * the input reports of the devices' LED collection (and of mice) and describes
 * each one with this record. */
enum {
    IFVANTYX_RAW_MOUSE = 0,
    IFVANTYX_RAW_KEYBOARD = 1,
    IFVANTYX_RAW_HID = 2
};

typedef struct IfVantyxRawInput {
    uint32_t type;          /* IFVANTYX_RAW_HID for HID input */
    uint16_t vendorId;      /* of the sending device */
    uint16_t productId;
    uint16_t versionNumber; /* release number (bcdDevice) */
    uint32_t reportSize;    /* bytes per report, report id included */
    uint32_t reportCount;
    const uint8_t *reports; /* reportSize * reportCount bytes */
} IfVantyxRawInput;

/* The "window" of monitorDeviceConnectionStatus: the host's function that
 * receives the device-change events 0x8000 (arrival) and 0x8004 (removal
 * complete), which it then passes to processDeviceConnectionChanged from its own
 * thread. It is called on a thread of the library's hot-plug watch. */
typedef struct IfVantyxDeviceWindow {
    void (*deviceChanged)(void *context, uintptr_t event);
    void *context;
} IfVantyxDeviceWindow;

IFVANTYX_EXPORT int scaningConnectedDevices(void);
IFVANTYX_EXPORT int activatingDevice(int index);
IFVANTYX_EXPORT int getDeviceType(int index);
IFVANTYX_EXPORT int getNumberOfConnectedDevices(void);
IFVANTYX_EXPORT int readMemoryByte(int address, int *value);
IFVANTYX_EXPORT int writeMemoryByte(int address, int value);
IFVANTYX_EXPORT int readMemoryDoubleWord(int address, char *out);
IFVANTYX_EXPORT int writeMemoryDoubleWord(int address, const char *data);
IFVANTYX_EXPORT int activatingNewFeatures(void);
IFVANTYX_EXPORT int rebootingDevice(void);
IFVANTYX_EXPORT int getCurrentProfile(void);
IFVANTYX_EXPORT int setCurrentProfile(int profile, int persist);
IFVANTYX_EXPORT int getOSVersion(void);
IFVANTYX_EXPORT int ledEnterCtrlMode(int on);
IFVANTYX_EXPORT int ledCtrl(const char *data, int length);
IFVANTYX_EXPORT int ledTurnOn(int led, int red, int green, int blue);
IFVANTYX_EXPORT int ledMethod(int zone, int method, int persist);
IFVANTYX_EXPORT int ledBrightness(int zone, int level, int persist);
IFVANTYX_EXPORT int ledSpeed(int speed);
IFVANTYX_EXPORT int ledRainbowSpeed(int speed);
IFVANTYX_EXPORT int enablingEnhancedPointer(int on);
IFVANTYX_EXPORT int monitorInfoReport(void *window, int on);
IFVANTYX_EXPORT int monitorMouseReport(void *window, int on);
IFVANTYX_EXPORT int monitorDeviceConnectionStatus(const IfVantyxDeviceWindow *window, int on);
IFVANTYX_EXPORT int processDeviceConnectionChanged(uintptr_t event, intptr_t ignored);
/* The address of the library's copy of the last vendor report (valid until the
 * next report), or 0. */
IFVANTYX_EXPORT intptr_t processInfoReport(uintptr_t ignored, const IfVantyxRawInput *input);
IFVANTYX_EXPORT int stringToInteger(int *out, const wchar_t *text);

#ifdef __cplusplus
}
#endif
