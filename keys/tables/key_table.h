// Keyboard tables shared by all keyboard models: host key codes and characters of
// the macro editor, the ripple and flow grids of the key-driven effects, the key
// events of the oldest keyboard (base key matrix) and two snake paths.
#pragma once

#include <QObject>
#include <QString>

class key_table : public QObject
{
    Q_OBJECT

public:
    explicit key_table(QObject* parent = nullptr);

    // Host keys and characters (no device, no layout).
    // Qt key code -> firmware key code, 0 for a key without one.
    static char key_map_change(int qtKey);
    static char key_map_change(int layout, int qtKey);
    // Qt key code -> name shown in the macro recorder, empty for digits, letters and
    // unknown keys.
    static QString key_press_to_string(int qtKey);
    static QString key_press_to_string(int layout, int qtKey);
    // One-character text -> firmware key code, 0xFF when it has none.
    static char key_string_to_char(const QString& text);
    // Firmware key code sent by the phone app -> US ripple position, 0 for none.
    static int key_socket_to_ripple(int fwCode);

    // Key number -> ripple position (999 for none).
    static int key_count_to_ripple(int key);
    static int key_count_to_ripple_uk(int key);
    static int key_count_to_ripple_jp(int key);
    static int key_count_to_ripple_kr(int key);

    // Ripple grid row, column -> key number (300 for none).
    static int key_ripple_to_table(int row, int column);
    static int key_ripple_to_table_uk(int row, int column);
    static int key_ripple_to_table_jp(int row, int column);
    static int key_ripple_to_table_kr(int row, int column);

    // Flow grid row, column -> key number (0 beyond a row's keys).
    static int key_arrow_to_table(int row, int column);
    static int key_arrow_to_table_uk(int row, int column);
    static int key_arrow_to_table_jp(int row, int column);
    static int key_arrow_to_table_kr(int row, int column);

    // Base key-matrix index -> key number (300 for none).
    static int key_table_to_count(int index);
    static int key_table_to_count_uk(int index);
    static int key_table_to_count_jp(int index);
    static int key_table_to_count_kr(int index);

    // Base key-matrix index -> ripple position (0 for none).
    static int key_table_to_ripple(int index);
    static int key_table_to_ripple_uk(int index);
    static int key_table_to_ripple_jp(int index);
    static int key_table_to_ripple_kr(int index);

    // Base key-matrix index -> arrow position (999 for none).
    static int key_table_to_arrow(int index);
    static int key_table_to_arrow_uk(int index);
    static int key_table_to_arrow_jp(int index);
    static int key_table_to_arrow_kr(int index);

    // Snake paths: marquee step -> key number; a step off the path comes back as is.
    static int key_marquee_to_table_jp(int step);
    static int key_marquee_to_table_uk(int step);
};
