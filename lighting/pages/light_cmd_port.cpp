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
    for (const QVector<int> &l : lists)
        parts << QStringLiteral("[%1]").arg(l.size());
    switch (op) {
    case CmdOp::send_usb_cmd:
    case CmdOp::send_exit_report:
        parts << QStringLiteral("bytes[%1]").arg(bytes.size());
        break;
    case CmdOp::mouse_Macro_function:
        parts << QStringLiteral("events[%1]").arg(events.size());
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

void light_cmd_port::send_exit_report(const QByteArray &report)
{
    CmdCall c;
    c.op = CmdOp::send_exit_report;
    c.bytes = report;
    call(c);
}

void light_cmd_port::mouse_macro(int button, int mode, const MouseKeyEvents &events, int repeat)
{
    CmdCall c;
    c.op = CmdOp::mouse_Macro_function;
    c.args = {button, mode, repeat};
    c.events = events;
    call(c);
}

void light_cmd_port::ints(CmdOp op, std::initializer_list<int> args)
{
    CmdCall c;
    c.op = op;
    c.args = QVector<int>(args);
    call(c);
}

void light_cmd_port::lists(CmdOp op, std::initializer_list<int> args, std::initializer_list<QVector<int>> arrays)
{
    CmdCall c;
    c.op = op;
    c.args = QVector<int>(args);
    c.lists = QVector<QVector<int>>(arrays);
    call(c);
}

} // namespace kv::pages
