#pragma once
// The voice-assistant login panel that the settings page embeds: account and
// password fields, the login button, the status text and the sign-up button.
// A successful login stores the account (config.ini) and asks for the MQTT
// connection; logging out clears the fields and ends it. Account, password and
// form values are never logged.
#include "core/session.h"

#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;

class alexa_login_panel : public QWidget
{
    Q_OBJECT
public:
    alexa_login_panel(const kv::Session &session, QWidget *parent = nullptr);

    void init_alexa_view();
    QString getUUID() const;
    void main_setting_alexa_login_function();
    void alexa_logout_function();
    void webApiPost(const QUrl &url, const QVariantMap &form, int kind);
    // False (logged) when the account could not be stored.
    bool writeAlexaConfig();
    void retranslate();

    int loginState() const { return m_login_state; }
    QString accountUuid() const { return m_uuid; }
    QLineEdit *accountEdit() const { return m_account; }
    QLineEdit *passwordEdit() const { return m_password; }
    QPushButton *loginButton() const { return m_login; }
    QPushButton *signupButton() const { return m_signup; }
    QLabel *statusLabel() const { return m_status; }

signals:
    void sendConnectMQTT(bool connect);
    void sendLoginSuccess(bool success);

public slots:
    void alexa_login_btn_function();
    void loginFinishedSlot(QNetworkReply *reply);
    void slotFinished();
    void slotError(QNetworkReply::NetworkError code);
    void alexa_setup_function();
    void alexa_step_1_web_btn_function();

private:
    kv::Session m_session;
    void showStatus(int status);
    void openPage(const QString &setting, const char *what);

    QLineEdit *m_account = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_login = nullptr;
    QPushButton *m_signup = nullptr;
    QLabel *m_status = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    int m_login_state = 0;
    QString m_uuid;
};
