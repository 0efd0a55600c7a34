/*
 * Turns each keyboard report into at most one kind of event, chosen by its first two bytes and,
 * for 43 01 reports, by the key code in byte 4. The four reader classes add no logic: each passes
 * its own dialect to KeyboardReportReader, which compares against those codes. The only state kept
 * here is the reference to that dialect, so every report is decoded on its own.
 */
#include "transport/usb_drive_read.h"

#include <QDebug>

namespace {

constexpr unsigned char kInEndpoint = 0x83;
constexpr int kReportLength = 64;

// In all four dialects the excluded keys are the game and lock keys, and the emitted value is the
// same code in decimal (0x73 is 115). The readers keep a reference to these constants, which live
// as long as the program.
constexpr KeyboardReportDialect kTarsis{0x73, 0x74, 0x73, 115, 0x74, 116, 9, true, "set_usb_handle()", false};
constexpr KeyboardReportDialect kCalderDrive{0x73, 0x74, 0x73, 115, 0x74, 116, 10, true, "set_usb_handle()", false};
constexpr KeyboardReportDialect kCalderKB{0x78, 0x7A, 0x78, 120, 0x7A, 122, 9, false,
                                          "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww", true};
constexpr KeyboardReportDialect kTarsisGT{0x7E, 0x6E, 0x7E, 126, 0x6E, 110, 9, false, nullptr, false};

constexpr unsigned char kPressed = 0xC0;
constexpr unsigned char kFnKey = 0x5F;

} // namespace

// The base takes its flag from the parameter because m_dialect is not bound until the base has
// been constructed.
KeyboardReportReader::KeyboardReportReader(const KeyboardReportDialect &dialect,
                                           kv::UsbTransport *transport, QObject *parent)
    : UsbReaderBase(kInEndpoint, kReportLength, usb_io::kReadTimeoutMs, dialect.setsReportSeen,
                    transport, parent),
      m_dialect(dialect)
{
}

void KeyboardReportReader::set_usb_handle(libusb_device_handle *handle)
{
    if (m_dialect.handleLog)
        qDebug() << m_dialect.handleLog;
    store_handle(handle, true);
}

void KeyboardReportReader::decodeKeys(const QByteArray &report)
{
    // Pairs (key, state) from byte 4; the list ends at a pair whose state is 0.
    if (report.size() < 6 || usb_report_byte(report, 5) == 0)
        return;
    // For 5F C0 04 C0 00 00 from byte 4 on, this emits key 0x5F, Fn pressed, then key 4, and
    // stops. The i + 1 bound drops a last byte that has no partner.
    for (int i = 4; i + 1 < report.size(); i += 2) {
        const unsigned char key = usb_report_byte(report, i);
        const unsigned char state = usb_report_byte(report, i + 1);
        if (state == 0)
            break;
        if (state == kPressed) {
            qDebug() << "usb_read_key_log : " << key;
            emit read_keyboard_data(key);
            if (key == kFnKey)
                emit read_key_fn_type(true);
        } else if (key == kFnKey) {
            // Any state other than 0 and 0xC0 counts as Fn released. Other keys emit nothing when
            // released.
            emit read_key_fn_type(false);
        }
    }
}

void KeyboardReportReader::decode_report(const QByteArray &report)
{
    if (report.size() < 2)
        return;
    const unsigned char b0 = usb_report_byte(report, 0);
    const unsigned char b1 = usb_report_byte(report, 1);
    const bool keyClass = b0 == 0x43 && b1 == 0x01 && report.size() >= 5;
    // Missing bytes read as 0, so a short report cannot match the 0xC0 state tested below.
    const unsigned char b4 = report.size() > 4 ? usb_report_byte(report, 4) : 0;
    const unsigned char b5 = report.size() > 5 ? usb_report_byte(report, 5) : 0;

    // The game and lock keys must fail this test to reach their own branches further down. Only
    // byte 4 is checked, so such a code later in the list is decoded as an ordinary key.
    if (keyClass && b4 != m_dialect.excludedKeyA && b4 != m_dialect.excludedKeyB) {
        decodeKeys(report);
    } else if (b0 == 0x40 && b1 == 0x61) {
        qDebug() << "usb_drive_read_run by macro" << b0 << b1 << b4;
        emit read_macro_data(usb_full_report(report, kReportLength));
    } else if (b0 == 0x12 && b1 == 0x22) {
        // The high byte's index is 9 or 10 in the dialects, so this check also covers byte 8. With
        // a high byte of 1 and 5 in byte 8 the version is 105.
        if (report.size() <= m_dialect.versionHighByte)
            return;
        const int high = usb_report_byte(report, m_dialect.versionHighByte);
        const int low = usb_report_byte(report, 8);
        qDebug() << "usb_drive_read_version" << low << high;
        emit read_fw_version(high * 100 + low);
    } else if (keyClass && b4 == m_dialect.gameKey && b5 == kPressed) {
        if (m_dialect.logsGameLine)
            qDebug() << "ssssssssssssssssssssssssssssssssssssssssssssssssssss" << m_dialect.gameValue;
        emit read_game_type(m_dialect.gameValue);
    } else if (keyClass && b4 == m_dialect.lockKey && b5 == kPressed) {
        emit read_win_lock_type(m_dialect.lockValue);
    } else if (b0 == 0x52 && b1 == 0x10) {
        emit read_function_set_type(usb_full_report(report, kReportLength));
    }
}

usb_drive_read::usb_drive_read(kv::UsbTransport *transport, QObject *parent)
    : KeyboardReportReader(kTarsis, transport, parent)
{
}

usb_drive_read_Calderdrive::usb_drive_read_Calderdrive(kv::UsbTransport *transport, QObject *parent)
    : KeyboardReportReader(kCalderDrive, transport, parent)
{
}

usb_drive_read_CalderKB::usb_drive_read_CalderKB(kv::UsbTransport *transport, QObject *parent)
    : KeyboardReportReader(kCalderKB, transport, parent)
{
}

usb_drive_read_trsgt::usb_drive_read_trsgt(kv::UsbTransport *transport, QObject *parent)
    : KeyboardReportReader(kTarsisGT, transport, parent)
{
}
