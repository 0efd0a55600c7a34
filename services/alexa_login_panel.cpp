/*
 * Shows the account fields and two buttons, and runs the login from click to stored account. The
 * login button acts on m_login_state: at 0 it checks the fields and the service address, then
 * posts the form; otherwise it logs out. The reply arrives later on the event loop, where the
 * account is stored first, and only then are the ids published, the fields locked and the state
 * set to 1. Other parts learn the result through sendConnectMQTT and sendLoginSuccess.
 */
#include "services/alexa_login_panel.h"

#include "services/alexa_login.h"
#include "services/installation_id.h"
#include "services/reply_limit.h"
#include "services/service_settings.h"
#include "services/voice_ids.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHttpMultiPart>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>

alexa_login_panel::alexa_login_panel(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session)
    , m_network(new kv_services::BoundedNetworkAccess(this))
{
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("BaseLineEdit"));
    m_account->setGeometry(0, 0, 240, 30);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("BaseLineEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setGeometry(0, 40, 240, 30);
    m_login = new QPushButton(this);
    m_login->setObjectName(QStringLiteral("style_basebtn"));
    m_login->setGeometry(0, 80, 115, 30);
    m_signup = new QPushButton(this);
    m_signup->setObjectName(QStringLiteral("style_basebtn"));
    // Starts 10 pixels after the login button and ends at 125 + 115 = 240, flush with the fields
    // above.
    m_signup->setGeometry(125, 80, 115, 30);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelWhite"));
    m_status->setGeometry(0, 120, 240, 20);
    // Sets the captions, so both buttons must exist by now.
    retranslate();
    connect(m_login, &QPushButton::released, this, &alexa_login_panel::alexa_login_btn_function);
    connect(m_signup, &QPushButton::released, this, &alexa_login_panel::alexa_setup_function);
    init_alexa_view();
}

void alexa_login_panel::retranslate()
{
    m_login->setText(m_login_state == 1 ? tr("Logout") : tr("Login"));
    m_signup->setText(tr("Signup Account ?"));
}

void alexa_login_panel::init_alexa_view()
{
    // Read once and kept: the login form and the settings file then carry the same id.
    m_uuid = getUUID();
}

QString alexa_login_panel::getUUID() const
{
    return kv_services::read_installation_id(m_session.data_root(), m_session.app_dir());
}

void alexa_login_panel::alexa_login_btn_function()
{
    if (m_login_state == 0)
        main_setting_alexa_login_function();
    else
        alexa_logout_function();
}

void alexa_login_panel::showStatus(int status)
{
    const auto which = static_cast<kv_alexa::LoginStatus>(status);
    // None leaves the earlier text standing. The English text serves as the key that tr() looks up
    // at the time of the call.
    if (which != kv_alexa::LoginStatus::None)
        m_status->setText(tr(kv_alexa::status_text(which)));
}

void alexa_login_panel::main_setting_alexa_login_function()
{
    // Text is not trimmed, so a single space counts as filled in.
    if (m_account->text().isEmpty() || m_password->text().isEmpty()) {
        showStatus(static_cast<int>(kv_alexa::LoginStatus::Empty));
        return;
    }
    const QUrl url = kv_services::secure_service_url(kv_services::read_service_settings().alexa_login_url,
                                                     "alexa_login_url");
    if (!url.isValid())
        return;
    webApiPost(url, {}, 0);
}

// Sends two independent requests: a connectivity probe whose result is only logged, and the login
// itself, which does not wait for the probe. The last two parameters are unused.
void alexa_login_panel::webApiPost(const QUrl &url, const QVariantMap &, int)
{
    // The probe follows the rule of every service address: https, plain http
    // only to this computer.
    const QUrl probeUrl = kv_services::secure_service_url(kv_services::read_service_settings().connectivity_probe_url,
                                                          "connectivity_probe_url");
    if (probeUrl.isValid()) {
        QNetworkReply *check = m_network->get(QNetworkRequest(probeUrl));
        kv_services::limit_reply(check, "alexa login: connectivity probe");
        connect(check, &QNetworkReply::errorOccurred, this, &alexa_login_panel::slotError);
        connect(check, &QNetworkReply::finished, this, &alexa_login_panel::slotFinished);
        // The probe's reply has no other owner to free it; the login's reply is released in
        // loginFinishedSlot.
        connect(check, &QNetworkReply::finished, check, &QObject::deleteLater);
    }

    QNetworkRequest request(url);
    // A redirect is not followed, so the credentials go only to the address the caller has
    // checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    auto *form = kv_alexa::login_multipart({m_account->text(), m_password->text(), m_uuid}, nullptr);
    QNetworkReply *reply = m_network->post(request, form);
    // The network manager reads the form while sending, so it must live as long as the reply. It
    // is created without a parent because the reply does not exist until post() returns.
    form->setParent(reply);
    kv_services::limit_reply(reply, "alexa login:");
    connect(reply, &QNetworkReply::finished, this, [this, reply] { loginFinishedSlot(reply); });
}

void alexa_login_panel::loginFinishedSlot(QNetworkReply *reply)
{
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    // Qt also reports HTTP statuses such as 404 as errors, so their bodies are not evaluated. Here
    // and on an empty body the status text stays and no signal is sent.
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "alexa login: network error" << reply->error();
        return;
    }
    const QByteArray body = kv_services::reply_body(reply).value_or(QByteArray());
    if (body.isEmpty())
        return;
    const kv_alexa::LoginOutcome outcome = kv_alexa::evaluate_login_reply(body);
    if (!outcome.success) {
        showStatus(static_cast<int>(outcome.status));
        emit sendLoginSuccess(false);
        return;
    }
    if (outcome.m_id) {
        // Storing comes before any change of state: when it fails, the ids in kv_voice, the button
        // and the fields stay as they were.
        if (!writeAlexaConfig()) {
            // Nothing was stored: the login is not taken as done.
            qWarning() << "alexa login: the account could not be stored in" << kv_alexa::kConfigFile
                       << "- reported as a failed login";
            showStatus(static_cast<int>(kv_alexa::LoginStatus::Failed));
            emit sendLoginSuccess(false);
            return;
        }
        kv_voice::m_id = *outcome.m_id;
        showStatus(static_cast<int>(outcome.status));
        m_login_state = 1;
        retranslate();
        m_account->setEnabled(false);
        m_password->setEnabled(false);
    }
    if (outcome.k_id)
        kv_voice::k_id = *outcome.k_id;
    // Being logged in and connecting are separate: with m_id 12 and no k_id the account is stored
    // and the fields are locked, yet both signals carry false.
    const bool connect = outcome.connect();
    qDebug() << "alexa login: success, MQTT" << connect;
    emit sendConnectMQTT(connect);
    emit sendLoginSuccess(connect);
}

void alexa_login_panel::alexa_logout_function()
{
    // Logging out is local: no request is sent, and the stored settings and the ids in kv_voice
    // are left as they are. The state must change before retranslate(), which picks the button's
    // caption from it.
    m_login_state = 0;
    m_account->setEnabled(true);
    m_password->setEnabled(true);
    m_account->clear();
    m_password->clear();
    retranslate();
    emit sendConnectMQTT(false);
}

bool alexa_login_panel::writeAlexaConfig()
{
    return kv_alexa::write_alexa_config(m_session.data_root(), {m_account->text(), m_password->text(), m_uuid});
}

void alexa_login_panel::slotFinished()
{
    // Runs after a failed probe too, since finished follows errorOccurred.
    qDebug() << "slotFinished";
}

void alexa_login_panel::slotError(QNetworkReply::NetworkError code)
{
    qDebug() << "slotError" << code;
}

void alexa_login_panel::openPage(const QString &setting, const char *what)
{
    // Stricter than the service addresses: a page opens only over https, with no exception for
    // this computer. The name in `what` serves the log line alone.
    const QUrl url = kv_services::https_url(setting);
    if (!url.isValid()) {
        qDebug() << what << "is not set to an https address: nothing opened";
        return;
    }
    QDesktopServices::openUrl(url);
}

void alexa_login_panel::alexa_setup_function()
{
    openPage(kv_services::read_service_settings().alexa_signup_url, "alexa_signup_url");
}

void alexa_login_panel::alexa_step_1_web_btn_function()
{
    openPage(kv_services::read_service_settings().alexa_vendor_url, "alexa_vendor_url");
}
