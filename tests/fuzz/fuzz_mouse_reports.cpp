// The mouse library on a simulated mouse whose 2110-byte feature reports come
// from the fuzzer: each read answers the next 2110 bytes of the input (the
// report id stays), and a read past the end fails. Byte 0 picks the build; the
// input also goes in whole as an event report.
#include "devicelib/hidfake/fakehidbackend.h"
#include "devicelib/mouse/mouselibrary.h"
#include "devicelib/mouse/mouseprotocol.h"
#include "tests/fuzz/scratch.h"

#include <algorithm>
#include <cstring>

namespace {

// Pauses return at once, so waits the library makes through its clock add no time to an input.
class NoPauses : public kvmouse::MouseClock
{
public:
    void sleepMs(int) override {}
};

// The feature callback keeps the data pointer and a reference to cursor, so both must outlive its
// last call. The harness declares cursor ahead of the backend for that reason.
void addMouse(kvhid::FakeHidBackend &backend, uint16_t pid, const uint8_t *data, size_t size, size_t &cursor)
{
    using kvhid::FakeHidBackend;
    kvhid::HidInterfaceInfo pointer;
    pointer.osPath = "/dev/hidraw-fuzz-0";
    pointer.vendorId = 0x264A;
    pointer.productId = pid;
    pointer.release = 0x2800;
    pointer.product = L"Gaming Mouse";
    pointer.manufacturer = L"Kv";
    pointer.interfaceNumber = 0;
    pointer.collections = {FakeHidBackend::collection(0x01, 0x02, 1)};
    kvhid::HidInterfaceInfo vendor = pointer;
    vendor.osPath = "/dev/hidraw-fuzz-1";
    vendor.interfaceNumber = 1;
    vendor.collections = {FakeHidBackend::collection(0x01, 0x06, 2), FakeHidBackend::collection(0x0C, 0x01, 1),
                          FakeHidBackend::collection(0x08, 0x4B, 0, 2110, 58)};
    backend.addInterface(pointer);
    auto v = backend.addInterface(vendor);
    v->onGetFeature = [data, size, &cursor](uint8_t *out, size_t length) -> int {
        // A read with no input left returns -1, which ends the run of replies.
        if (cursor >= size || length < 1)
            return -1;
        // out[0] is left alone, so the report id stays as the caller set it. With a 2110-byte
        // buffer and 3000 input bytes, the first read takes bytes 1 to 2109, the second gets the
        // last 890 followed by zeros, and the third fails.
        const size_t n = std::min(length - 1, size - cursor);
        std::memset(out + 1, 0, length - 1);
        std::memcpy(out + 1, data + cursor, n);
        // The cursor moves by the full payload even after a short copy, so a partial reply is also
        // the last one.
        cursor += length - 1;
        return int(length);
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // An odd first byte picks Moravel, an even one Tarsis; the simulated mouse then carries that
    // build's first product id.
    const kvmouse::MouseBuild &build = (data[0] & 1) ? kvmouse::kMoravelBuild : kvmouse::kTarsisBuild;
    size_t cursor = 1;
    auto backend = std::make_shared<kvhid::FakeHidBackend>();
    addMouse(*backend, build.productIds[0], data, size, cursor);
    kvmouse::MouseLibrary::Options options;
    options.backend = backend;
    options.clock = std::make_shared<NoPauses>();
    options.busyFolder = fuzzScratchFolder();
    options.monitorThread = false;
    options.firmwareTickMs = 1;
    kvmouse::MouseLibrary library(build, options);
    library.scaningConnectedDevices();
    if (library.activatingDevice(0) != 1)
        return 0;
    int current = 0;
    int buttons[6][30], performance[6][18], zones[4][6][64], calibration[6][3];
    // The library takes arrays of row pointers, not two-dimensional arrays: z[k][i] is row i of
    // zone table k, 64 ints long.
    int *b[6], *p[6], *z[4][6], *c[6];
    for (int i = 0; i < 6; ++i) {
        b[i] = buttons[i];
        p[i] = performance[i];
        c[i] = calibration[i];
        for (int k = 0; k < 4; ++k)
            z[k][i] = zones[k][i];
    }
    library.LoadMouseProfileSetting(&current, b, p, z[0], z[1], z[2], z[3], c);
    char version = 0;
    library.CheckMouseFirmwareUpdate(&version);
    library.Get_Mouse_Hand();
    // An input of one byte gives an event report of length 0.
    library.handleInputReport(data + 1, size - 1);
    library.STOPDLLFunction();
    return 0;
}
