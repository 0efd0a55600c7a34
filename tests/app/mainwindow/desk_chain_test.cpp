// The desk height page end to end: the window's APPLY and move requests go
// through the program's lighting page to the motorised desk's command object
// on its own thread, whose reports land on the recording USB transport; the
// desk's height answer comes back to the page.
#include "quelmar_fixture.h"

#include "app/lighting_page_adapter.h"
#include "lighting/commands/light_control_cmd_CalderDesk.h"
#include "lighting/pages/models/light_cmd_family_port.h"
#include "settings/desk_control_view.h"
#include "tests/lighting/commands/desks/desk_fixture.h"

#include <QLabel>
#include <QLineEdit>

using namespace mainwindow_test;

namespace {

constexpr int kDeskType = 19;
constexpr uint16_t kDeskPid = 0x8025;
constexpr unsigned char kDeskOut = 0x02;
constexpr unsigned char kDeskIn = 0x81;

QByteArray report(std::initializer_list<int> head)
{
    return kv::commands::test::reportOf(600, head);
}

const QByteArray kLimits = report({0x32, 0x56, 0x05, 0x69, 0x4B});
const QByteArray kGoTo = report({0x32, 0x56, 0x03, 0x5A});
const QByteArray kStop = report({0x32, 0x56, 0x04});

class DeskChainTest : public QuelmarTest
{
protected:
    // The program's lighting page with the desk as its only command object.
    quelmar_services chain_services()
    {
        quelmar_services s = services();
        s.lighting_page = [](QWidget *parent, const kv::Session &session) -> lighting_page_port * {
            kv::pages::light_control_view_deps deps(session);
            deps.commands = [session](int type) -> std::unique_ptr<kv::pages::light_cmd_port> {
                if (type != kDeskType)
                    return nullptr;
                return kv::pages::make_family_port<light_control_cmd_CalderDesk>(session);
            };
            deps.pages = [](int, QWidget *) -> kv::pages::light_effect_page * { return nullptr; };
            return new lighting_page_adapter(new kv::pages::light_control_view(parent, std::move(deps)), parent);
        };
        return s;
    }

    // The height commands the desk was sent (frames and read-back requests left out).
    QVector<QByteArray> height_commands() const
    {
        QVector<QByteArray> out;
        for (const QByteArray &r : transport.writes(kDeskOut))
            if (r.startsWith(QByteArray::fromHex("3256")))
                out << r;
        return out;
    }

    // Opens the desk, which answers height 110 with limits 110 and 70, and
    // waits for the page to show the answer.
    DeskControlView *start_with_desk()
    {
        Quelmar &w = start(chain_services());
        transport.addDevice(kDeskPid);
        transport.queueIn(kDeskIn, QByteArray::fromHex("335601006E016E46") + QByteArray(592, '\0'));
        w.devices()->return_usb_dev_handle_function(kDeskType, transport.openFor(kDeskPid));
        DeskControlView *page = w.device_settings()->desk_page();
        EXPECT_TRUE(wait_until([&] { return page->lower_field()->text() == QLatin1String("70"); }));
        EXPECT_TRUE(page->height_label()->text().contains(QLatin1String("110")));
        EXPECT_EQ(page->upper_field()->text(), QStringLiteral("110"));
        return page;
    }

    kv::test::ScopedUsbTransport scoped{transport};
};

TEST_F(DeskChainTest, ApplyWithAChangedLimitSendsTheLimitsThenAfterThePauseTheTarget)
{
    DeskControlView *page = start_with_desk();
    page->target_field()->setText(QStringLiteral("90"));
    page->upper_field()->setText(QStringLiteral("105"));
    page->lower_field()->setText(QStringLiteral("75"));
    page->effect_apply_function();
    ASSERT_TRUE(window->session().shared().deskUpLimitChanged);

    ASSERT_TRUE(wait_until([&] { return height_commands().contains(kLimits); }));
    // The window's thread handles its events while the desk waits.
    bool handled = false;
    QTimer::singleShot(50, [&] { handled = true; });
    ASSERT_TRUE(wait_until([&] { return handled; }));
    EXPECT_EQ(height_commands(), QVector<QByteArray>{kLimits});
    ASSERT_TRUE(wait_until([&] { return height_commands().size() == 2; }, 5000));
    EXPECT_EQ(height_commands(), (QVector<QByteArray>{kLimits, kGoTo}));

    // The same fields again: the limits are as applied, only the target goes out.
    transport.clearCalls();
    page->effect_apply_function();
    EXPECT_FALSE(window->session().shared().deskUpLimitChanged);
    EXPECT_FALSE(window->session().shared().deskDownLimitChanged);
    ASSERT_TRUE(wait_until([&] { return !height_commands().isEmpty(); }));
    spin(100);
    EXPECT_EQ(height_commands(), QVector<QByteArray>{kGoTo});
}

TEST_F(DeskChainTest, HoldingMoveUpAtTheTopStopsTheDesk)
{
    DeskControlView *page = start_with_desk();
    transport.clearCalls();
    page->ControlMoveUP_function();
    page->updateUP();  // the repeat timer's first timeout
    ASSERT_TRUE(wait_until([&] { return !height_commands().isEmpty(); }));
    spin(50);
    EXPECT_EQ(height_commands(), QVector<QByteArray>{kStop});
    page->ControlMoveUpStop_function();
    ASSERT_TRUE(wait_until([&] { return height_commands().size() == 2; }));
    EXPECT_EQ(height_commands(), (QVector<QByteArray>{kStop, kStop}));
}

} // namespace
