#include "lighting/pages/light_cmd_port.h"

#include <QStringList>

namespace kv::pages {

namespace {
constexpr const char *kOpNames[] = {
#define KV_CMD_OP_NAME(name) #name,
    KV_CMD_OPS(KV_CMD_OP_NAME)
#undef KV_CMD_OP_NAME
};
static_assert(sizeof(kOpNames) / sizeof(kOpNames[0]) == static_cast<size_t>(CmdOp::Count));
} // namespace

const char *cmd_op_name(CmdOp op)
{
    const int i = static_cast<int>(op);
    return i >= 0 && i < static_cast<int>(CmdOp::Count) ? kOpNames[i] : "?";
}

QString CmdCall::text() const
{
    QStringList parts;
    for (int a : args)
        parts << QString::number(a);
    switch (op) {
    case CmdOp::set_customized_color:
    case CmdOp::set_mouse_customized_color:
    case CmdOp::set_customized_outside_color:
    case CmdOp::set_flash_customized_color:
    case CmdOp::set_mouse_flash_customized_color:
    case CmdOp::set_flash_outside_customized_color:
    case CmdOp::set_plus_customized_color:
    case CmdOp::set_mouse_plus_customized_color:
    case CmdOp::set_plus_outside_customized_color:
    case CmdOp::set_reactive_customized_color:
    case CmdOp::set_reactive_outside_customized_color:
        parts << QStringLiteral("colours[%1]").arg(colours.size());
        break;
    case CmdOp::mode_wave_set:
    case CmdOp::mode_wave_outside_set:
    case CmdOp::mode_gyrate_set:
    case CmdOp::mode_gyrate_outside_set:
    case CmdOp::set_ripple_color:
    case CmdOp::set_arrow_color_array:
    case CmdOp::set_arrow_outside_color_array:
    case CmdOp::set_hello_kv_color:
        parts << QStringLiteral("stops");
        break;
    case CmdOp::set_music_color:
        parts << QStringLiteral("music");
        break;
    case CmdOp::send_usb_cmd:
        parts << QStringLiteral("bytes[%1]").arg(bytes.size());
        break;
    case CmdOp::set_usb_dev_handle:
        parts << (handle ? QStringLiteral("handle") : QStringLiteral("null"));
        break;
    default:
        break;
    }
    return QStringLiteral("%1(%2)").arg(QLatin1String(cmd_op_name(op)), parts.join(QLatin1Char(',')));
}

light_cmd_port::light_cmd_port(int deviceType, QObject *parent) : QObject(parent), m_type(deviceType) {}

light_cmd_port::~light_cmd_port() = default;

void light_cmd_port::set_usb_dev_handle(libusb_device_handle *handle)
{
    CmdCall c;
    c.op = CmdOp::set_usb_dev_handle;
    c.handle = handle;
    call(c);
}

void light_cmd_port::send_usb_cmd(const QByteArray &report)
{
    CmdCall c;
    c.op = CmdOp::send_usb_cmd;
    c.bytes = report;
    call(c);
}

void light_cmd_port::set_music_color(int mode, const ColourSet &set)
{
    CmdCall c;
    c.op = CmdOp::set_music_color;
    c.args = {mode};
    c.music = set;
    call(c);
}

void light_cmd_port::ints(CmdOp op, std::initializer_list<int> args)
{
    CmdCall c;
    c.op = op;
    c.args = QVector<int>(args);
    call(c);
}

void light_cmd_port::colours(CmdOp op, const LedColours &col, std::initializer_list<int> args)
{
    CmdCall c;
    c.op = op;
    c.args = QVector<int>(args);
    c.colours = col;
    call(c);
}

void light_cmd_port::stops(CmdOp op, const ColourStops &s, std::initializer_list<int> args)
{
    CmdCall c;
    c.op = op;
    c.args = QVector<int>(args);
    c.stops = s;
    call(c);
}

} // namespace kv::pages
