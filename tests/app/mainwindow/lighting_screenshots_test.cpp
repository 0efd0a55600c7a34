// Pictures of every device's lighting page for a person to look at: the main
// window with the program's own lighting page, its style sheet and pictures,
// every device handed over on the recording transport, each device's
// LIGHTING page grabbed to $KV_SCREENSHOT_DIR/lighting_<type>.png; then the
// Tarsis keyboard shown again after the other keyboards, and the motorised
// desk under a running effect. Without that variable it is skipped.
#include "quelmar_fixture.h"

#include "app/main_menu.h"
#include "platform/usb_transport.h"

#include <QPixmap>
#include <QPushButton>

using namespace mainwindow_test;

namespace {

struct ShownDevice {
    int type;
    uint16_t productId;  // 0: driven through its library, no handle
};
const ShownDevice kDevices[] = {
    {1, 0x3017},  {5, 0x3023},  {12, 0x3033}, {2, 0x07D1}, {19, 0x8025}, {3, 0x8002},
    {16, 0x8022}, {4, 0x9005},  {7, 0x9007},  {9, 0x9009}, {18, 0x9011}, {17, 0x8020},
    {6, 0},       {13, 0},      {14, 0},      {8, 0x5007}, {20, 0x5008},
};

// The program's folder as the build lays it out: style sheet, picture file, pictures.
void lay_out_program_folder(const QString &appDir)
{
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QFile::copy(bin + "quel_qss.qss", appDir + "quel_qss.qss");
    QFile::copy(bin + "quelmar.rcc", appDir + "quelmar.rcc");
    QFile::link(bin + "Image", appDir + "Image");
}

TEST_F(QuelmarTest, ScreenshotsOfEveryLightingPage)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("KV_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    lay_out_program_folder(appDir);
    kv::setUsbTransport(&transport);
    quelmar_services s = services();
    s.lighting_page = nullptr;
    s.firmware_report_wait_ms = 50;
    Quelmar &w = start(std::move(s));
    w.show();
    for (const ShownDevice &d : kDevices) {
        libusb_device_handle *handle = nullptr;
        if (d.productId) {
            transport.addDevice(d.productId);
            handle = transport.openFor(d.productId);
        }
        w.return_usb_dev_handle_function(d.type, handle);
    }
    spin(1500);
    const auto shoot = [&](int type, const QString &name) {
        w.top_menu()->show_device_type(type);
        spin(200);
        w.top_menu()->page_button(main_menu::kLighting)->click();
        spin(800);
        w.grab().save(QStringLiteral("%1/%2.png").arg(dir, name));
    };
    for (const ShownDevice &d : kDevices)
        shoot(d.type, QStringLiteral("lighting_%1").arg(d.type));
    // A keyboard shown again after the others.
    shoot(1, QStringLiteral("lighting_1_again"));
    window.reset();
    kv::setUsbTransport(nullptr);
}

} // namespace
