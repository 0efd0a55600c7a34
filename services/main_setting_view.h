/*
 * Declares a widget whose handlers are public slots fed by a combo index or a switch state, and
 * whose results leave as signals, so it needs no pointer to its receivers. Child widgets and
 * helper classes are only forward-declared, which keeps their headers out of those that include
 * this one. The choices in force are held as plain numbers beside the widgets that show them.
 */
#pragma once
// The settings page: interface language (which fixes the keyboard layout),
// theme, the lighting-broadcast switch, the voice-assistant panel, the phone
// app's access code, the maker's two web pages and the program's version.
// Language, layout and code are stored through the profile store; every
// change is announced to the main window, which applies it.
#include "core/session.h"
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class alexa_login_panel;
class readini;
class switch_btn;

namespace kv {
class MessageBoxService;
}

class main_setting_view : public QWidget
{
    Q_OBJECT
public:
    explicit main_setting_view(const kv::Session &session, QWidget *parent = nullptr,
                               kv::MessageBoxService *box = nullptr);
    // Must be defined where kv::MessageBoxService and readini are complete types: the unique_ptr
    // members delete them, which cannot compile with the forward declarations here.
    ~main_setting_view() override;

    void main_setting_password_edit_read_password();
    void setSettingThermeCombo(int value, bool flag);
    void setSettingTherme(const QString &name);
    void retranslate();
    void writeUUID(const QString &text);

    QComboBox *languageCombo() const { return m_language; }
    QComboBox *themeCombo() const { return m_theme; }
    QLineEdit *passwordEdit() const { return m_password; }
    switch_btn *broadcastSwitch() const { return m_switch; }
    QLabel *broadcastStateLabel() const { return m_switch_state; }
    alexa_login_panel *alexaPanel() const { return m_alexa; }
    QPushButton *webSiteButton() const { return m_web; }
    QPushButton *socialMediaButton() const { return m_social; }
    // Answers from the stored number, not from the combo box, so the two agree only once the
    // member has been assigned.
    int currentLanguage() const { return m_current_language; }

signals:
    void main_setting_language_change(int index);
    void main_setting_layout_change();
    void main_setting_theme_change(int theme);
    void main_setting_password_change(const QString &password);
    void main_setting_razer_flag(bool on);
    void sendConnectMQTT(bool connect);
    void sendLoginSuccess(bool success);

protected:
    // Qt calls this at each showing, also when a minimised window is restored, so its work must
    // bear repeating.
    void showEvent(QShowEvent *event) override;

public slots:
    void main_setting_language_combo_function(int index);
    void main_setting_theme_combo_function(int index);
    void return_switch_btn_function(bool on);
    void main_setting_password_edit_function();
    void main_setting_cannect_web_function();
    void main_setting_fb_function();

private:
    void main_setting_language_combo_inster();
    QLabel *addLabel(const char *objectName, const QRect &geometry, const QString &text = QString());
    void addSection(const QRect &geometry);
    void placeAlexaPanel();
    QString labelStyle() const;
    void update_web_buttons();

    std::unique_ptr<kv::MessageBoxService> m_own_box;
    kv::MessageBoxService *m_box = nullptr;
    std::unique_ptr<readini> m_store;

    // Valid indexes are 0 to 2, and operator[] does not check them. At the start only index 0 is
    // marked true.
    std::array<bool, 3> m_theme_available{{true, false, false}};
    int m_current_language = 0;
    int m_last_theme_index = 0;
    int m_theme_value = 0;

    QComboBox *m_language = nullptr;
    QComboBox *m_theme = nullptr;
    switch_btn *m_switch = nullptr;
    QLabel *m_switch_state = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_language_label = nullptr;
    QLabel *m_website_label = nullptr;
    QLabel *m_version_label = nullptr;
    QLabel *m_theme_label = nullptr;
    QLabel *m_password_label = nullptr;
    alexa_login_panel *m_alexa = nullptr;
    QPushButton *m_web = nullptr;
    QPushButton *m_social = nullptr;
    // A copy, so the constructor's argument need not outlive the page. As the last member it is
    // initialised last: an initialiser of a member above must not read it.
    kv::Session m_session;
};
