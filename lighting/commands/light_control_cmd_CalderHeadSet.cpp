/*
 * Turns one light frame into the byte stream the headset library takes and sends it as two blocks.
 * The descriptor gives the shared command code the frame size, timing and effect stops; send_frame
 * then builds both blocks from a frame snapshot and passes them in order to write_report, which
 * hands them to the back-end. init_extra has to load the library first, since device_ready reports
 * just that.
 */
#include "lighting/commands/light_control_cmd_CalderHeadSet.h"

#include "transport/usb_drive_write_CalderHeadSet.h"

#include <algorithm>
#include <iterator>

namespace kv::commands {

namespace {

constexpr EffectKind kCalderHeadSetStops[] = {EffectKind::Pulse,    EffectKind::Flash, EffectKind::Gyrate,
                                              EffectKind::Spectrum, EffectKind::Rain,  EffectKind::Marquee,
                                              EffectKind::Cpu};

constexpr unsigned char kStreamHeader[] = {0xF4, 0xA1, 0xC1, 0x01, 0x00, 0x14, 0x50};
// 7 header bytes + 16 LEDs of 4 bytes + 1 sum byte = 72; a change to the header or the LED count
// has to change this too.
constexpr int kStreamSize = 72;

CommandDescriptor makeCalderHeadSet()
{
    CommandDescriptor d{};
    d.deviceType = 20;
    d.pictureType = 20;
    d.frame.frameSlots = kCalderHeadSetLeds;
    d.frame.insideExtra = {0, kCalderHeadSetLeds - 1};
    d.reportPauseUs = 0;
    d.framePeriodMs = 40;
    d.allStops = {kCalderHeadSetStops, static_cast<int>(std::size(kCalderHeadSetStops))};
    return d;
}

} // namespace

const CommandDescriptor &calderHeadSetDescriptor()
{
    static const CommandDescriptor d = makeCalderHeadSet();
    return d;
}

std::array<CalderHeadSetBlock, 2> calderHeadSetBlocks(const FrameSnapshot &frame)
{
    std::array<unsigned char, kStreamSize> stream{};
    std::copy(std::begin(kStreamHeader), std::end(kStreamHeader), stream.begin());
    // Only the low byte of a colour value is kept, so 256 would go out as 0.
    const auto channel = [&frame](int led, int c) {
        return led < frame.size() ? static_cast<unsigned char>(frame.rgb[3 * led + c] & 0xFF) : 0;
    };
    for (int i = 0; i < kCalderHeadSetLeds; ++i) {
        // LED 14 starts at 7 + 4 * 14 = 63, so its id ends block 1 and its colours open block 2:
        // the blocks make sense only together and in order.
        unsigned char *entry = &stream[std::size(kStreamHeader) + 4 * i];
        entry[0] = static_cast<unsigned char>(i + 1);
        for (int c = 0; c < 3; ++c)
            entry[1 + c] = channel(i, c);
    }
    unsigned sum = 0;
    for (int k = 0; k < kStreamSize - 1; ++k)
        sum += stream[k];
    // The sum lands in stream byte 71, which is byte 7 of block 2.
    stream[kStreamSize - 1] = static_cast<unsigned char>(sum & 0xFF);

    // Block 1: stream bytes 0..63; block 2: bytes 64..71, then zeros.
    std::array<CalderHeadSetBlock, 2> blocks{};
    std::copy(stream.begin(), stream.begin() + 64, blocks[0].begin());
    std::copy(stream.begin() + 64, stream.end(), blocks[1].begin());
    return blocks;
}

} // namespace kv::commands

light_control_cmd_CalderHeadSet::light_control_cmd_CalderHeadSet() : light_control_cmd_CalderHeadSet(nullptr) {}

light_control_cmd_CalderHeadSet::light_control_cmd_CalderHeadSet(std::unique_ptr<kv::CalderHeadsetLibrary> library,
                                                                 QObject *parent)
    : light_control_cmd_base(kv::commands::calderHeadSetDescriptor(), parent),
      m_backEnd(std::make_unique<usb_drive_write_CalderHeadSet>(std::move(library)))
{
}

// Has to happen here: in the base destructor m_backEnd is already gone and the overrides of this
// class no longer apply.
light_control_cmd_CalderHeadSet::~light_control_cmd_CalderHeadSet() { shutdown(); }

void light_control_cmd_CalderHeadSet::init_extra() { m_backEnd->init_CalderHeadSetDLL(); }

bool light_control_cmd_CalderHeadSet::device_ready() const { return m_backEnd->loaded(); }

int light_control_cmd_CalderHeadSet::write_report(const unsigned char *report) { return m_backEnd->write_cmd(report); }

void light_control_cmd_CalderHeadSet::send_frame(const kv::commands::FrameSnapshot &frame)
{
    if (frames().picture_only())
        return;
    for (const auto &block : kv::commands::calderHeadSetBlocks(frame))
        write_report(block.data());
}
