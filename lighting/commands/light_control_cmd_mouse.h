#pragma once
// The family members whose mouse is driven through a mouse library (the
// series, co-branded and wireless mice): no USB report, no handle. The whole frame
// goes to the library as one colour block per send (red, green, blue per LED),
// the LEDs are painted by mouse region, and the device settings pages' calls
// reach the library through the mouse's wrapper.
//
// Threads: the wrappers live on the object's thread and every library call
// runs there, queued from the caller's thread with its arguments copied into
// values (the library calls block for up to seconds). An answer a caller
// needs comes back as a signal. The wrapper's callback signals reach the
// object's slots queued, in the object's thread.
#include "lighting/commands/light_control_cmd_sync_device.h"

#include "core/mouse_key_event.h"

#include <QVector>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace kv::mice {
class WiredMouseLibrary;
class WirelessMouseLibrary;
enum class WiredLibraryId : int;
struct MouseWrapperDescriptor;
} // namespace kv::mice
class usb_drive_write_mouse;

namespace kv::commands {

// A wrapper a mouse drives, and the library it uses (the wireless one, or a
// wired one by id).
struct MouseWrapperChoice {
    const kv::mice::MouseWrapperDescriptor *wrapper = nullptr;
    kv::mice::WiredLibraryId library{};
    bool wireless = false;
};

struct MouseDescriptor {
    CommandDescriptor command;
    // By skin; null: the mouse drives nothing with that skin. A mouse of one
    // library has it at skin 0 and creates its wrapper in test_init; one with
    // two gets the wrapper of a skin from set_TrsMouseSkin.
    std::array<const MouseWrapperChoice *, 2> skins{};
    bool wrapperAtInit = false;
    // The library profile of a page profile number.
    int (*libraryProfile)(int pageProfile) = nullptr;
    // The firmware start's result is an answer the caller gets.
    bool firmwareStartAnswers = false;
    // Performance: the highest level is sent as s[15] + offset, and the
    // write goes before the level switch (or after it).
    int maxLevelOffset = 1;
    bool writeBeforeSwitch = true;
    // The whole-mouse effects a stop ends after the region effects (pulse,
    // flash, spectrum), in this order.
    EffectList otherStops{};
    // Page mode 6 stops every effect (other page modes of the table do on
    // every mouse).
    bool pageMode6StopsAll = false;
    // Music: every mode draws the level colours of mode 0.
    bool musicLevelsInEveryMode = false;
    MusicDisplay music;
};

// Where a mouse finds its library (the process's loaded ones by default).
struct MouseLibrarySource {
    std::function<std::shared_ptr<kv::mice::WiredMouseLibrary>(kv::mice::WiredLibraryId)> wired;
    std::function<std::shared_ptr<kv::mice::WirelessMouseLibrary>()> wireless;
};
MouseLibrarySource processMouseLibraries();

// The settings a performance page applies, in its order (17 ints).
constexpr int kPerformanceInts = 17;

} // namespace kv::commands

class light_control_cmd_mouse : public light_control_cmd_base {
    Q_OBJECT
public:
    ~light_control_cmd_mouse() override;

    const kv::commands::MouseDescriptor &mouse() const { return m_mouse; }
    int skin() const { return m_skin.load(); }
    int music_mode() const { return m_musicMode; }

    // --- hand-over: the library finds the mouse itself; no handle
    void set_usb_dev_handle();
    void release_usb_dev_handle();
    void remote_control();
    // Chooses the library of a skin (1: the character edition's, any other:
    // the plain one's); its wrapper is made at the first choice and kept.
    void set_TrsMouseSkin(int skin);

    // --- frame
    // Paints the LEDs of a region (4: all) and sends; a region the mouse does
    // not have paints nothing and still sends.
    virtual void set_full_mouse_static_color(int region, int r, int g, int b);
    void set_led_full(int r, int g, int b) override;
    void customized_apply() override;

    // --- stops (the frame timer keeps running)
    void all_timer_stop() override;
    void timer_stop_by_mode(int region);
    void mouse_timer_stop_by_mode(int pageMode, int region);

    // --- device settings, through the wrapper of the current skin
    // The library's event array is built from the list for the call only;
    // the macro has no name.
    void mouse_SetMacroFunction(int button, int mode, const MouseKeyEvents &events, int repeat);
    void mouse_set_Button(int button, int function);
    void mouse_WriteSetting();
    void mouse_change_profile_function(int pageProfile);
    void mouse_reset_profile_function(int pageProfile);
    // Refused, logged, with fewer than kPerformanceInts values.
    void mouse_performanceView_function(const QVector<int> &settings);
    void mouse_performanceView_function(const int *settings);
    // Answers with return_StartFirmwareUpdate_cmd where the model says so, and
    // always when the start failed (no library, or the library refused).
    void mouse_StartFirmwareUpdate();
    // Answers with return_CheckMouseFirmwareUpdate_cmd.
    void mouse_CheckMouseFirmwareUpdate();

public slots:
    // One colour on every LED; sends nothing.
    void receiveSyncSingleRGB(int r, int g, int b);
    // Eleven colour columns through the wave map; sends nothing.
    void receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b);
    void setMusicMode(int mode);
    // The level is element 3; sends nothing.
    void runMusicMode(QVector<int> levels);

    void return_ButtonClickReportCallBack_function(int value);
    void return_SetFirmwareUpdateCallBack_function(int progress);
    virtual void return_ProfileDPICallBack_function(int profile, int level);

signals:
    void return_ButtonClickReportCallBack_cmd(int value);
    void return_SetFirmwareUpdateCallBack_cmd(int progress);
    void return_ProfileDPICallBack_cmd(int profile, int level);
    void return_CheckMouseFirmwareUpdate_cmd(bool update);
    void return_StartFirmwareUpdate_cmd(int result);

protected:
    light_control_cmd_mouse(const kv::commands::MouseDescriptor &descriptor, kv::commands::MouseLibrarySource libraries,
                            QObject *parent = nullptr);

    int write_report(const unsigned char *report) override;
    bool device_ready() const override;
    void send_frame(const kv::commands::FrameSnapshot &frame) override;
    void init_extra() override;
    // False while a send only updates the picture (any thread).
    virtual bool sends_to_library() const { return true; }
    // The take-over with the current wrapper, on the object's thread.
    virtual void take_over(usb_drive_write_mouse &w);
    // Further connections of a freshly made wrapper, on the object's thread.
    virtual void wrapper_made(usb_drive_write_mouse &) {}

    // Runs f with the current wrapper on the object's thread; nothing
    // without one.
    void with_wrapper(std::function<void(usb_drive_write_mouse &)> f);
    void paint_region(int region, int r, int g, int b);

private:
    // Own thread only.
    usb_drive_write_mouse *current_wrapper() const;
    void make_wrapper(int index);

    const kv::commands::MouseDescriptor &m_mouse;
    kv::commands::MouseLibrarySource m_libraries;  // set once, by the constructor
    std::atomic<int> m_skin{0};
    std::atomic<bool> m_takenOver{false};
    int m_musicMode = 0;
    kv::commands::MusicColourTable m_musicColours{};
    // Own thread only.
    int m_ownSkin = 0;
    std::array<usb_drive_write_mouse *, 2> m_wrappers{};
    std::vector<int> m_block;
};
