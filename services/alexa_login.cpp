/*
 * Turns the typed credentials into a request body and the server's JSON answer into an outcome,
 * and writes the credentials to the settings file. Nothing here sends or shows anything: the
 * caller posts the form, hands the reply's body to evaluate_login_reply and acts on the outcome.
 * Two constant tables carry the mapping, one from server codes to statuses, the other from
 * statuses to English text. No state is kept between calls.
 */
#include "services/alexa_login.h"

#include "core/ini_file.h"
#include "core/password_cipher.h"
#include "services/peer_number.h"

#include <QDebug>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QVariantMap>

namespace kv_alexa {

namespace {

struct StatusRow {
    LoginStatus status;
    const char *text;
};

constexpr StatusRow kStatusTexts[] = {
    {LoginStatus::None, ""},
    {LoginStatus::Empty, "Account or Password is empty"},
    {LoginStatus::Success, "Login Success"},
    {LoginStatus::Activate, "Please activate account via your e-mail."},
    {LoginStatus::Incorrect, "Incorrect account or password"},
    {LoginStatus::NoAccount, "Account does not exist"},
    {LoginStatus::Failed, "Login failed"},
};

// Error codes sought in "error_code", in this order.
struct ErrorRow {
    const char *code;
    LoginStatus status;
};
// The order decides when a text holds more than one code: "029,009" gives Activate.
constexpr ErrorRow kErrorCodes[] = {
    {"029", LoginStatus::Activate},
    {"009", LoginStatus::Incorrect},
    {"008", LoginStatus::NoAccount},
};

void add_part(QHttpMultiPart *form, const char *name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(name)));
    // Base64 keeps the part plain ASCII whatever was typed: "ab" goes out as "YWI=".
    part.setBody(value.toUtf8().toBase64());
    form->append(part);
}

// An id of the reply: an integer of the int range, or none (logged).
std::optional<int> reply_id(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    const std::optional<int> id = kv_services::peer_integer(value);
    if (!id)
        qWarning() << "alexa login: the reply's" << key << "is no integer of the int range - not taken";
    return id;
}

} // namespace

QHttpMultiPart *login_multipart(const LoginForm &form, QObject *parent)
{
    // With a null parent the caller owns the form and must keep it alive until the request has
    // been sent.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    add_part(multipart, "account", form.account);
    add_part(multipart, "password", form.password);
    add_part(multipart, "uuid", form.uuid);
    return multipart;
}

const char *status_text(LoginStatus status)
{
    for (const StatusRow &row : kStatusTexts) {
        if (row.status == status)
            return row.text;
    }
    return "";
}

LoginOutcome evaluate_login_reply(const QByteArray &body)
{
    LoginOutcome outcome;
    // Text that is no JSON object gives an empty map, which takes the failure path below and ends
    // as Failed.
    const QVariantMap map = QJsonDocument::fromJson(body).toVariant().toMap();
    if (map.value(QStringLiteral("success")).toBool()) {
        outcome.success = true;
        if (map.contains(QStringLiteral("m_id"))) {
            // A success whose m_id is unusable keeps status None, so the caller can tell it from a
            // login that has an id.
            outcome.m_id = reply_id(map, "m_id");
            if (outcome.m_id)
                outcome.status = LoginStatus::Success;
        }
        if (map.contains(QStringLiteral("k_id")))
            outcome.k_id = reply_id(map, "k_id");
        return outcome;
    }
    outcome.status = LoginStatus::Failed;
    if (map.contains(QStringLiteral("error_code"))) {
        const QString code = map.value(QStringLiteral("error_code")).toString();
        for (const ErrorRow &row : kErrorCodes) {
            // A substring match: "E009" gives Incorrect, while a JSON number 9 becomes "9",
            // matches no row and stays Failed.
            if (code.contains(QLatin1String(row.code))) {
                outcome.status = row.status;
                break;
            }
        }
    }
    return outcome;
}

bool write_alexa_config(const QString &profileRoot, const LoginForm &form)
{
    const QString path = profileRoot + QLatin1Char('/') + QLatin1String(kConfigFile);
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, hence the separate isSymLink() test.
    // A missing file passes and is left to the write.
    if ((info.exists() || info.isSymLink()) && (!info.isFile() || info.isSymLink())) {
        qWarning() << "writeAlexaConfig() not a regular file, left alone:" << path;
        return false;
    }
    const QString password = password_cipher().encryptToText(form.password);
    // Empty cipher text counts as a failure only when there was a password to encipher.
    if (password.isEmpty() && !form.password.isEmpty()) {
        qWarning() << "writeAlexaConfig() no cipher key: account settings not written";
        return false;
    }
    // Readable by the user only, never written through a link.
    return kv_ini::write_secret_texts(path, {{QStringLiteral("/Setting/UUID"), form.uuid},
                                             {QStringLiteral("/Setting/account"), form.account},
                                             {QStringLiteral("/Setting/password"), password}});
}

} // namespace kv_alexa
