#pragma once
// The voice-assistant login without its widgets: the request's form, the
// reading of the reply and the account settings file.
#include <QByteArray>
#include <QString>
#include <optional>

class QHttpMultiPart;
class QObject;

namespace kv_alexa {

inline const char *const kConfigFile = "config.ini";

struct LoginForm {
    QString account;
    QString password;
    QString uuid;
};

// The multipart form: "account", "password", "uuid", each the Base64 of its
// UTF-8 text with only a Content-Disposition header.
QHttpMultiPart *login_multipart(const LoginForm &form, QObject *parent);

// What the status text shows; None keeps the text it has.
enum class LoginStatus { None, Empty, Success, Activate, Incorrect, NoAccount, Failed };
// The English text of a status (translated by the panel).
const char *status_text(LoginStatus status);

struct LoginOutcome {
    bool success = false;        // "success" was true
    std::optional<int> m_id;     // present in the reply
    std::optional<int> k_id;
    LoginStatus status = LoginStatus::None;
    // Asks for the MQTT connection: this reply carried both ids, each at least 1.
    bool connect() const { return success && m_id.value_or(0) >= 1 && k_id.value_or(0) >= 1; }
};

LoginOutcome evaluate_login_reply(const QByteArray &body);

// Writes [Setting] UUID, account and the enciphered password to config.ini in
// the profile root, readable by its owner only. False (logged, nothing
// written) without a cipher key or when the file cannot be written.
bool write_alexa_config(const QString &profileRoot, const LoginForm &form);

} // namespace kv_alexa
