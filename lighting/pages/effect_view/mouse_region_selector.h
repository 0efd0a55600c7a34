#pragma once
// The mouse pages' region row: one checkable button per lighting region, the
// sync-all toggle and its caption. It holds the widgets and the current
// region; the page keeps the sync-all flag and sends the region numbers the
// calls return.
#include <QString>
#include <QVector>

class QLabel;
class QPushButton;
class QWidget;

namespace kv::pages {

// A region button: its text (translated in the page's context), its object
// name and the region number it sends.
struct RegionButtonRow {
    const char *text;
    const char *objectName;
    int region;
};

struct RegionSelectorRows {
    const RegionButtonRow *buttons;
    int count;
    bool whiteLabelCaption; // the caption takes "LabelWhite", else the page's text style
};

class MouseRegionSelector {
public:
    static constexpr int kAllRegions = 4;

    // appDir: the program folder the toggle's pictures lie under.
    MouseRegionSelector(QWidget *page, const QString &appDir, const RegionSelectorRows &rows, const char *context);

    // Checks button k alone and returns its region; -1 while synced or for
    // no such button.
    int choose(int k, bool synced);
    // Restyles the row for the flag and returns the region to send.
    int refresh(bool synced, bool fromToggle);
    void set_toggle_on(bool on);
    // Object names with `suffix` appended ("" restores them), repolished.
    void set_name_suffix(const QString &suffix);
    void retranslate();

    int current() const { return m_current; }
    const QVector<QPushButton *> &buttons() const { return m_buttons; }
    QPushButton *toggle() const { return m_toggle; }
    QLabel *caption() const { return m_caption; }
    QString toggle_style(bool on) const;

private:
    void place_caption();

    const RegionSelectorRows m_rows;
    const char *m_context;
    const QString m_appDir;
    QVector<QPushButton *> m_buttons;
    QPushButton *m_toggle = nullptr;
    QLabel *m_caption = nullptr;
    int m_current = 0;
};

} // namespace kv::pages
