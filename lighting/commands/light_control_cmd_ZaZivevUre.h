#pragma once
// The extended mouse pad (device type 7): three zones through its pad
// library; a sync target of the sync-master keyboard, music included, and the
// external colour frame from columns 0..2 through gyrate map 700.
#include "lighting/commands/light_control_cmd_pad_library.h"

#include <QVector>

namespace kv::commands {
const PadLibraryDescriptor &extendedPadDescriptor();
}

class light_control_cmd_ZaZivevUre : public light_control_cmd_pad_library {
    Q_OBJECT
public:
    // library null: the process-wide one.
    explicit light_control_cmd_ZaZivevUre(kv::PadLedLibrary *library = nullptr, QObject *parent = nullptr);

    int music_mode() const { return m_display.mode(); }

public slots:
    // The three zones in one colour; sends nothing.
    void receiveSyncSingleRGB(int r, int g, int b);
    // One frame of 11 colour columns; sends nothing.
    void receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b);
    void setMusicMode(int mode);
    // Draws one music step from level element 3; sends nothing.
    void runMusicMode(QVector<int> levels);

private:
    kv::commands::SyncTargetDisplay m_display;
};
