#pragma once
// What the Calder headset's lighting needs of its outside headset library:
// find the headset, read one register of its signal processor, and write a
// burst of bytes into its I2C register space. No such library exists on
// Linux, so the program runs with the absent form, whose calls all fail;
// tests give the back-end a recording library.
namespace kv {

class CalderHeadsetLibrary {
public:
    virtual ~CalderHeadsetLibrary() = default;
    // False for the absent form: nothing is called then.
    virtual bool available() const { return true; }
    // Non-zero when the headset is found.
    virtual int openDevice(int vendor, int product) = 0;
    virtual int readDspRegister(int device, unsigned address, unsigned *value, int length) = 0;
    // Writes `length` bytes at `address` (an address `addressWidth` bytes wide).
    virtual int writeSuperRegister(int device, int addressWidth, unsigned address, int length,
                                   const unsigned char *data) = 0;
};

class AbsentCalderHeadsetLibrary final : public CalderHeadsetLibrary {
public:
    bool available() const override { return false; }
    int openDevice(int, int) override { return 0; }
    int readDspRegister(int, unsigned, unsigned *, int) override { return 0; }
    int writeSuperRegister(int, int, unsigned, int, const unsigned char *) override { return 0; }
};

} // namespace kv
