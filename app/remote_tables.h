#pragma once
// The main window's tables for the remote parties: which ownership code goes to
// the other RGB program when this program takes a device type or a sync row,
// what this program lets go of when the other one takes a code, and the voice
// assistant's words.
#include <QString>

#include <atomic>

namespace remote_tables {

// This program now drives a device of the type.
struct TakeOver {
    int type;
    int code;                  // sent to the other program
    std::atomic<bool> *flag;   // sync flag cleared, or none
    bool rebuild;              // the sync page rebuilds its rows
};
const TakeOver *take_over_of(int type);

// The other program now drives the device of the code.
struct Release {
    int code;
    std::atomic<bool> *flag;   // sync flag cleared, or none
    bool close_on_hub;         // the lighting page stops driving the device
    bool clear_switches;       // the sync page's switches of the code go off
    bool rebuild;
};
const Release *release_of(int code);

// The user gave a sync row to this program.
struct SyncRow {
    int id;
    int codes[2];
    int count;                 // codes sent, in order
    bool restart_timer;        // the lighting page's sync timer of the code restarts
};
const SyncRow *sync_row_of(int id);

// A word of the voice assistant (compared with case).
struct VoiceWord {
    const char *word;
    bool colour;               // colour word: only the colour is set
    int mode;                  // effect word: the effect id
    int red, green, blue;
};
const VoiceWord *voice_word(const QString &word);

} // namespace remote_tables
