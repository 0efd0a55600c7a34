#pragma once
// The pop-up list of the top menu: one device tile per connected type of a
// group. It closes on a pick and as soon as the keyboard focus leaves it.
#include <QList>
#include <QWidget>
#include <array>

#include "core/device_catalogue.h"
#include "core/session.h"

class device_view;

class main_device_select_list_view : public QWidget
{
    Q_OBJECT
public:
    explicit main_device_select_list_view(const kv::Session &session, QWidget *parent = nullptr);

    // Marks the listed types (0..20; others are ignored) and, for more than
    // one type, rebuilds the tiles.
    void set_device_list(const QList<int> &types);
    void init_view();

    const QList<device_view *> &tiles() const { return device_views; }

signals:
    void main_device_select_device_view_check(int type);

public slots:
    void device_view_check_fanction(int type);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    kv::Session m_session;
    std::array<bool, kv_catalogue::kTypeCount> device_flags{};
    QList<device_view *> device_views;
};
