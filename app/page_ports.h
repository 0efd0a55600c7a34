#pragma once
// What the main window's switchboard asks of the pages it switches between:
// the six key-assignment pages, and the speaker, microphone, equaliser and
// firmware-update pages. The switchboard only talks to them through these
// ports; the window's own pages join through the adapters of
// app/page_adapters.h, tests hand in recording ones (quelmar_services). A call
// a page has no use for is only logged.
#include <QObject>

class QWidget;

class key_page_port : public QObject
{
    Q_OBJECT
public:
    key_page_port(int type, QObject *parent) : QObject(parent), m_type(type) {}
    ~key_page_port() override = default;

    // The device type whose key assignments the page holds.
    int type() const { return m_type; }
    // The page's widget, placed and shown by the window (null: no widget).
    virtual QWidget *widget() { return nullptr; }

    // The device switches to its on-board profile `slot` (0-based).
    virtual void change_fw_profile(int slot);
    // The active profile changed: the page re-sends its stored assignments.
    virtual void change_profile();
    // A keyboard is asked for its macro-slot array.
    virtual void read_fw_macro_and_set_array();
    // The page re-reads the macro library's list.
    virtual void re_set_macro_file();
    // Every key assignment of on-board profile `slot` goes back to its default.
    virtual void set_fw_all_reset(int slot);
    virtual void setSkinView(bool on);
    virtual void change_language();

signals:
    // A 64-byte command for the page's device; the window forwards it.
    void home_view_sand_cmd(unsigned char *command);

protected:
    void not_served(const char *call) const;

private:
    int m_type;
};

// The speaker, microphone, equaliser and firmware-update pages.
class side_page_port : public QObject
{
    Q_OBJECT
public:
    side_page_port(const char *name, QObject *parent) : QObject(parent), m_name(name) {}
    ~side_page_port() override = default;

    virtual QWidget *widget() { return nullptr; }
    // The speaker page: which headset (8 or 20) it shows the settings of.
    virtual void set_device(int type);
    virtual void change_language() {}

signals:
    // The firmware-update page's "later".
    void main_fw_update_later();

private:
    const char *m_name;
};
