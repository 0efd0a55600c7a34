#pragma once
// The keyboard-class read objects: 64-byte reports from IN 0x83 turned into
// key, Fn, macro, version, game-mode, Windows-lock and function-set signals.
// The four dialects differ only in the codes of their descriptor.
#include "transport/usb_reader_base.h"

struct KeyboardReportDialect {
    unsigned char excludedKeyA;   // byte 4 values that are no key event
    unsigned char excludedKeyB;
    unsigned char gameKey;        // 43 01 <gameKey> C0
    int gameValue;
    unsigned char lockKey;        // 43 01 <lockKey> C0
    int lockValue;
    int versionHighByte;          // version = byte[versionHighByte] x 100 + byte 8
    bool setsReportSeen;
    const char *handleLog;        // logged by set_usb_handle; null for none
    bool logsGameLine;            // a line of 52 "s" before the game-mode code
};

class KeyboardReportReader : public UsbReaderBase {
    Q_OBJECT
public:
    void decode_report(const QByteArray &report) override;
    const KeyboardReportDialect &dialect() const { return m_dialect; }

public slots:
    void set_usb_handle(libusb_device_handle *handle);

signals:
    void read_keyboard_data(int key);
    void read_key_fn_type(bool pressed);
    void read_macro_data(QByteArray report);
    void read_fw_version(int version);
    void read_game_type(int code);
    void read_win_lock_type(int code);
    void read_function_set_type(QByteArray report);

protected:
    KeyboardReportReader(const KeyboardReportDialect &dialect, kv::UsbTransport *transport, QObject *parent);

private:
    void decodeKeys(const QByteArray &report);
    const KeyboardReportDialect &m_dialect;
};

// Tarsis keyboard (1) and premium headset stand (3).
class usb_drive_read : public KeyboardReportReader {
    Q_OBJECT
public:
    explicit usb_drive_read(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};

// Calder headset stand (16), bungee (17), Moravel mouse pad (18).
class usb_drive_read_Calderdrive : public KeyboardReportReader {
    Q_OBJECT
public:
    explicit usb_drive_read_Calderdrive(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};

// Calder keyboard (12).
class usb_drive_read_CalderKB : public KeyboardReportReader {
    Q_OBJECT
public:
    explicit usb_drive_read_CalderKB(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};

// Tarsis GT keyboard (5).
class usb_drive_read_trsgt : public KeyboardReportReader {
    Q_OBJECT
public:
    explicit usb_drive_read_trsgt(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};
