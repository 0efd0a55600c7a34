#pragma once
// The main window's remote control: the phone app's commands and answers, the
// real-time key and macro reports they become, the ownership notices exchanged
// with the other RGB program, the sync page and the voice assistant's words.
#include "app/remote_effect_changes.h"
#include "app/remote_reports.h"
#include "app/lighting_page_port.h"
#include "app/window_parts.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class lighting_controller;
class mqttHelper;
class SocketHelper;
class sync_page_port;

class remote_controller : public QObject
{
    Q_OBJECT
public:
    // Whether a device of the type is connected now.
    using IsConnected = std::function<bool(int type)>;

    // Makes the phone-app server.
    remote_controller(const window_parts &parts, IsConnected connected, QObject *parent);
    // After the lighting page: the sync page and the voice assistant's link, all wired.
    void finish(lighting_controller *lighting);

    SocketHelper *socket_helper() const { return m_socket; }
    sync_page_port *sync_page() const { return m_sync; }
    // The id the phone app's commands 2, 3, 7, 8 and 9 pass as the effect.
    int remote_selection() const { return m_remote_selection; }
    const QVector<unsigned char> &remote_held_keys() const { return m_held_keys.held(); }

    // A device came or went that the sync page lists.
    void refresh_sync();

signals:
    // An ownership notice for the other RGB program (JSON text).
    void Halvion_close_device(const QString &text);
    // The phone app chose a device's pages.
    void device_chosen(int type);

public slots:
    void socketHelperReceiveData(const QVariantMap &command);
    void socketHelperCloseDevice_function(const QVariantMap &message);
    void return_SYNC_device_type_function(int id);
    void retuen_SYNC_Close_device_function(int type);
    void send_to_Halvion_close_device(int code);
    void mqttHelperToMain_function(const QString &word);
    void main_setting_password_set(const QString &password);
    // Voice assistant: the settings page's login asks for the MQTT connection.
    void main_setting_sendConnectMQTT_function(bool connect);
    // Every key the phone app still holds is released (the program ends).
    void release_remote_keys();
    // The keys that connection of the phone app still holds are released.
    void release_connection_keys(int connection);

private:
    void return_device_list();
    void return_app_macro_list();
    void return_app_pattern_count();
    // False when the key is held by another connection (nothing is sent).
    bool real_time_macro_key_by_ones(int key);
    void real_time_macro_key_down(int key);
    void real_time_macro_key_up(int key);
    void real_time_macro_name(const QString &name);
    void real_time_macro_macro(const QString &name);
    void real_time_macro_text(const QString &name);
    void send_reports(const remote_reports::Reports &reports);
    void reapply_remote_selection();
    // The number of the phone-app connection whose command is handled (0: none).
    int remote_connection() const;
    void answer(const QVariantMap &data);
    // The effect changes of the phone app and the voice words, made at the first.
    remote_effect_changes &effect_changes();

    window_parts m_parts;
    lighting_controller *m_lighting = nullptr;
    // Null once the window has deleted the page.
    QPointer<lighting_page_port> m_light;
    IsConnected m_connected;
    SocketHelper *m_socket = nullptr;
    sync_page_port *m_sync = nullptr;
    mqttHelper *m_mqtt = nullptr;
    int m_remote_selection = 0;
    remote_reports::HeldKeys m_held_keys;
    std::unique_ptr<remote_effect_changes> m_effect_changes;
};
