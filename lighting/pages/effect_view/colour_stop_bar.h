#pragma once
// The stop bar of an effect page's colour panel: a slider painted with the
// gradient of the pattern shown, one 11 x 11 marker per stop in use, and
// "ADD STOP" and "DEL STOP". The user adds, deletes, drags and selects the
// inner stops of their own patterns; a selected stop takes the page's colour.
//
// The widgets are children of the page and sit at page coordinates. The bar
// paints the PATTERN selector's current entry and closed face with the same
// gradient. It saves nothing and sends nothing itself: it asks through
// save_requested() and stops_changed().
#include "lighting/effects/gradient/colour_gradient.h"
#include "lighting/pages/effect_view/colour_panel_rules.h"

#include <QObject>
#include <QPoint>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace kv::pages {

class ColourStopBar : public QObject {
    Q_OBJECT
public:
    static constexpr int kStops = kv::effects::kColourStopCount;
    static constexpr std::array<int, kStops> kStopX{{524, 566, 604, 642, 680, 718, 756, 794, 832, 870, 912}};
    static constexpr int kMarkerY = 405;

    // The bar's first handle picture and the top of its drag rows come from
    // `rules`; appDir: the program folder its pictures lie under; dy: the bar
    // this much lower than its usual place.
    ColourStopBar(QWidget *page, const QString &appDir, QComboBox *selector, const char *context,
                  const ColourPanelRules &rules = kKeyboardColourRules, int dy = 0);
    // The older template's look: no object names, the given styles.
    void apply_older_look(const QString &textStyle, const QString &buttonStyle);

    QLabel *caption() const { return m_caption; }
    QSlider *slider() const { return m_slider; }
    QPushButton *add_button() const { return m_add; }
    QPushButton *del_button() const { return m_del; }
    QLabel *marker(int slot) const { return slot >= 0 && slot < kStops ? m_marker[slot] : nullptr; }

    const kv::effects::ColourStops &stops() const { return m_stops; }
    // A loaded pattern's stops; the markers follow with re_clier_color.
    void set_stops(const kv::effects::ColourStops &stops) { m_stops = stops; }
    bool stop_selected() const { return m_stopSelected; }
    int selected_stop() const { return m_selectedStop; }

    void color_add_btn_function();
    void color_del_btn_function();
    void color_select_btn_point(int stop);
    void color_select_btn_move(int position);
    void color_ctrl_select_all_background_false_fanction();
    QString color_ctrl_select_change_slider_color();
    void color_btn_select_color_set(int r, int g, int b);
    void re_clier_color(int patternIndex);
    void relse_clier_btn();
    // Ends any selection: nothing highlighted, colours, releases and DEL STOP
    // reach no stop until the next press on the bar.
    void end_selection();

    // A press on the bar (page coordinates, already inside the bar), a move
    // while the button is held, the release.
    void press(const QPoint &pos);
    void move(const QPoint &pos);
    void release();

    void retranslate();

signals:
    void save_requested();
    void stops_changed();

private:
    void paint_current_entry();
    QLabel *new_marker(int stop, const QString &style);
    void plain(int slot);
    void highlight(int slot, int r, int g, int b);
    static int position_at(int x); // inner position 1..9 whose range holds x, else -1

    QWidget *m_page;
    QComboBox *m_selector;
    const char *m_context;
    const QString m_appDir;
    int m_dragTop;
    const int m_dy;
    QLabel *m_caption = nullptr;
    QSlider *m_slider = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_del = nullptr;

    kv::effects::ColourStops m_stops{};
    int m_usedCount = 2;
    std::array<QLabel *, kStops> m_marker{};
    std::array<bool, kStops> m_highlight{};
    std::array<int, kStops> m_slotStop{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}};
    int m_selectedSlot = 0;
    int m_selectedStop = 0;
    bool m_stopSelected = false;
    bool m_commitOnRelease = false;
    bool m_deletable = false;
    bool m_dragAllowed = false;
    int m_lower = 0;
    int m_upper = 0;
};

} // namespace kv::pages
