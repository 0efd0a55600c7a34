/*
 * Asks the update service over two network managers, one for the program and one for the driver,
 * and turns the answers into a started updater, a note window or nothing. getVersion() either
 * reports a finished update or posts a version request; post() tags requests with a stage, from
 * which the finished slots tell whether a second request may still follow. setupVersion() has to
 * come first, since answers are compared with m_version and the updater is told it. Version.txt
 * carries the running version over to the next start, where a larger program version means that
 * the update took place.
 */
#include "services/auto_update.h"

#include "core/regular_file.h"
#include "core/store_root.h"
#include "platform/program_start.h"
#include "services/installation_id.h"
#include "services/profile_text_file.h"
#include "services/reply_limit.h"
#include "services/service_settings.h"
#include "services/update_note_window.h"
#include "services/update_request.h"

#include <QDebug>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <array>

namespace {

// Holds the version that was running when the updater was about to be started. Its absence means
// that no update is waiting to be reported.
const char *const kVersionFile = "Version.txt";
const char *const kFileUrlFile = "fileUrl.txt";
const char *const kLeftOverInstaller = "KV_update.exe";
const char *const kDriverCommandType = "Kv041";

// Updater language codes by interface language: English, traditional Chinese,
// simplified Chinese, German, British, French, Italian, Japanese, Korean.
constexpr std::array<const char *, 9> kLanguageCodes = {";en;", ";tc;", ";CN;", ";DE;", ";en;",
                                                        ";FR;", ";EN;", ";JP;", ";EN;"};
const char *const kOtherLanguageCode = ";EN;";

// Which request of a check a reply answers: the first asks for the version,
// the second (after a "002") for the download address, and whatever answers
// the second ends the check.
constexpr QNetworkRequest::Attribute kStageAttribute = QNetworkRequest::User;
// Requests posted without a stage carry 0, which covers the version request and the success
// report.
constexpr int kAddressRequest = 1;

bool answers_address_request(QNetworkReply *reply)
{
    return reply->request().attribute(kStageAttribute).toInt() == kAddressRequest;
}

// A second answer that is no "001" ends the check, logged once.
bool ends_check_unanswered(QNetworkReply *reply, const QString &code, const char *what)
{
    // Only "001" may continue after the address request. Without this stop, a service that repeats
    // "002" would be asked for the address again and again.
    if (!answers_address_request(reply) || code == QLatin1String("001"))
        return false;
    // The code is text from the service, so at most 16 characters of it reach the log.
    qWarning().noquote() << what << "the download-address request was answered with"
                         << (code.isEmpty() ? QStringLiteral("no result code") : QStringLiteral("\"%1\"").arg(code.left(16)))
                         << "- the check ends, nothing more is asked";
    return true;
}

// The most of a note that the note window shows.
constexpr int kMaxNoteCharacters = 8 * 1024;

QString note_to_show(const QString &note)
{
    if (note.size() <= kMaxNoteCharacters)
        return note;
    int length = kMaxNoteCharacters;
    // The cut counts UTF-16 units. If unit 8191 is the first half of a surrogate pair, the length
    // drops from 8192 to 8191, so that the pair is not split into an invalid character.
    if (note.at(length - 1).isHighSurrogate())
        --length;
    qWarning() << "update: the note of" << note.size() << "characters is cut to" << length;
    return note.left(length);
}

// The three numbers of "a.b.c"; a missing or non-numeric part counts as 0.
std::array<int, 3> version_numbers(const QString &text)
{
    std::array<int, 3> numbers{0, 0, 0};
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        numbers[static_cast<size_t>(i)] = parts.at(i).toInt();
    return numbers;
}

} // namespace

AutoUpdate::AutoUpdate(const kv::Session &session, kv::ProgramStarter *starter, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_manager(new kv_services::BoundedNetworkAccess(this))
    , m_driver_manager(new kv_services::BoundedNetworkAccess(this))
    , m_starter(starter)
{
    // A starter passed in is only borrowed and has to outlive this object; the default one belongs
    // to m_own_starter. Either way m_starter is what startUpdater() uses.
    if (!m_starter) {
        m_own_starter = std::make_unique<kv::QProcessProgramStarter>();
        m_starter = m_own_starter.get();
    }
    // Both kinds of check use the same result codes, so the manager a reply arrives on is what
    // tells a program answer from a driver answer.
    connect(m_manager, &QNetworkAccessManager::finished, this, &AutoUpdate::finishedSlot);
    connect(m_driver_manager, &QNetworkAccessManager::finished, this, &AutoUpdate::finishedSlot_WirraPro);
    kv_services::remove_file(profilePath(kLeftOverInstaller));
    if (!kv_files::make_folders_for(profilePath(kLeftOverInstaller), "AutoUpdate:"))
        qWarning() << "AutoUpdate cannot create the profile root" << m_session.data_root();
}

AutoUpdate::~AutoUpdate()
{
    // The note windows have no parent, so those still open are deleted here. A window that was
    // closed and deleted earlier has left a null QPointer, and deleting null does nothing.
    for (const QPointer<update_note_window> &note : qAsConst(m_notes))
        delete note.data();
}

QString AutoUpdate::profilePath(const char *file) const
{
    return kv_store::path_below(m_session.data_root(), QLatin1String(file));
}

// Call this before any check. With an empty m_version the comparisons would run against 0.0.0, and
// any answer with a positive version would count as newer.
void AutoUpdate::setupVersion(const QString &version, int language)
{
    qDebug() << "setupVersion:" << version << language;
    m_version = version;
    m_language = language;
}

QString AutoUpdate::readUUID()
{
    return kv_services::read_installation_id(m_session.data_root(), m_session.app_dir());
}

void AutoUpdate::writeUUID(const QString &id)
{
    kv_services::write_installation_id(m_session.data_root(), id);
}

void AutoUpdate::deleteUUID()
{
    kv_services::delete_installation_id(m_session.data_root());
}

// Without a readable Version.txt the running version itself is returned, so getVersion() sees two
// equal versions and goes on to ask the service.
QString AutoUpdate::checkOldVersion() const
{
    return kv_services::read_text_file(profilePath(kVersionFile)).value_or(m_version);
}

bool AutoUpdate::compareVersion(const QString &a, const QString &b)
{
    // Only what follows the first capital "V" is read, and without one the version counts as
    // 0.0.0. The arrays compare number by number from the left, so "V1.10.0" is greater than
    // "1.9.5", which a text comparison would get wrong.
    const int v = a.indexOf(QLatin1Char('V'));
    const auto first = version_numbers(v < 0 ? QString() : a.mid(v + 1));
    const auto second = version_numbers(b);
    return first > second;
}

QString AutoUpdate::updaterLanguageCode(int language)
{
    // The language is an index into the table: 3 gives ";DE;", while -1 or 9 lies outside it and
    // gives the fallback.
    if (language < 0 || language >= static_cast<int>(kLanguageCodes.size()))
        return QLatin1String(kOtherLanguageCode);
    return QLatin1String(kLanguageCodes[static_cast<size_t>(language)]);
}

void AutoUpdate::getVersion()
{
    readUUID();
    const QString old = checkOldVersion();
    // If Version.txt holds 1.4.0 and this run is 1.5.0, the update took place and is reported. If
    // the updater did not replace the program, both are 1.4.0 and the normal check runs again.
    if (compareVersion(QStringLiteral("V") + m_version, old)) {
        qDebug() << "Update Success";
        // This has to come before Version.txt is removed: the report reads its currentVersion from
        // that file and would otherwise give the new version twice.
        getUpdateSuccess();
        if (QFile::exists(profilePath(kLeftOverInstaller)) && kv_services::remove_file(profilePath(kLeftOverInstaller)))
            qDebug() << "Delete Update File";
        // While the file remains with the older version, each start would report the same update
        // again.
        if (QFile::exists(profilePath(kVersionFile)) && kv_services::remove_file(profilePath(kVersionFile)))
            qDebug() << "Delete Version.txt File";
        return;
    }
    post(m_manager, {{QStringLiteral("command_type"), m_command_type}, {QStringLiteral("getUrl"), 1}});
}

void AutoUpdate::getWirraProDrive()
{
    post(m_driver_manager, {{QStringLiteral("command_type"), QLatin1String(kDriverCommandType)}, {QStringLiteral("getUrl"), 1}});
}

void AutoUpdate::getUpdateUrl()
{
    // The stage marks this as the second request, so that its answer cannot lead to a third.
    post(m_manager, {{QStringLiteral("UUID"), readUUID()}, {QStringLiteral("command_type"), m_command_type}},
         kAddressRequest);
}

void AutoUpdate::getUpdateUrl_WirraPro()
{
    post(m_driver_manager,
         {{QStringLiteral("UUID"), readUUID()}, {QStringLiteral("command_type"), QLatin1String(kDriverCommandType)}},
         kAddressRequest);
}

// currentVersion is the version before the update, taken from Version.txt, and updateVersion is
// the one running now.
void AutoUpdate::getUpdateSuccess()
{
    post(m_manager, {{QStringLiteral("UUID"), readUUID()},
                     {QStringLiteral("command_type"), m_command_type},
                     {QStringLiteral("currentVersion"), checkOldVersion()},
                     {QStringLiteral("updateVersion"), m_version},
                     {QStringLiteral("status"), QStringLiteral("ok")}});
}

void AutoUpdate::post(QNetworkAccessManager *manager, const QJsonObject &request, int stage)
{
    const QString base = kv_services::read_service_settings().update_server_base_url;
    QUrl url = kv_services::secure_service_url(base, "update_server_base_url");
    // Without a valid service address nothing is posted, so no finished slot will run for this
    // request.
    if (!url.isValid())
        return;
    QString path = url.path();
    // Trailing slashes of the configured base are dropped before the fixed path is appended, so a
    // base path "/api/" joins the same way as "/api".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1String(kv_services::kUpdatePath));
    QNetworkRequest message(url);
    message.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // Redirects are not followed, so the request body goes to the configured address and nowhere
    // else.
    message.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    message.setAttribute(kStageAttribute, stage);
    kv_services::limit_reply(manager->post(message, kv_services::update_request_body(request)), "update:");
}

// Gives the body only for a reply that ended without error and whose body could be taken. On
// false, body is left as it was and the caller has to end its handling.
bool AutoUpdate::takeReply(QNetworkReply *reply, QByteArray &body) const
{
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "handle errors here" << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                 << reply->errorString();
        return false;
    }
    std::optional<QByteArray> taken = kv_services::reply_body(reply);
    if (!taken)
        return false;
    body = std::move(*taken);
    return true;
}

void AutoUpdate::finishedSlot(QNetworkReply *reply)
{
    // Deletion is deferred to the event loop, so the reply stays usable in this slot and is
    // released on each early return.
    reply->deleteLater();
    QByteArray body;
    if (!takeReply(reply, body))
        return;
    const kv_services::UpdateReply answer = kv_services::parse_update_reply(body);
    // This comes before the "002" branch, which would otherwise post another address request.
    if (ends_check_unanswered(reply, answer.result_code, "update:"))
        return;
    const bool newer = compareVersion(answer.version, m_version);
    if (answer.result_code == QLatin1String("002")) {
        if (newer) {
            qDebug() << "compareVersion Start Update";
            getUpdateUrl();
        }
    } else if (answer.result_code == QLatin1String("001")) {
        // With "001" but no newer version there is nothing to install, and the service's note is
        // shown instead.
        if (!newer) {
            showUpdateNote(answer.note);
            return;
        }
        const kv_services::ServiceSettings settings = kv_services::read_service_settings();
        // The address comes from the reply, so it is checked against the allowed hosts before it
        // is written to the file the updater reads.
        if (!kv_services::download_url_allowed(answer.url, settings.update_download_hosts)) {
            qWarning() << "update: the download address is not an https address of an allowed host; nothing started";
            return;
        }
        // Checked before handOver(), so that no files are left for an updater that cannot be
        // started. startUpdater() checks again because startUpdate() can also be called directly.
        if (settings.program_updater.isEmpty() || !QDir::isAbsolutePath(settings.program_updater)) {
            qDebug() << "update: program updater not available";
            return;
        }
        // The updater reads what this run wrote, or it is not started.
        if (!handOver(answer.url))
            return;
        startUpdate();
    }
}

void AutoUpdate::finishedSlot_WirraPro(QNetworkReply *reply)
{
    reply->deleteLater();
    QByteArray body;
    if (!takeReply(reply, body)) {
        // Listeners wait for driverCheckFinished(), so a failed reply has to report the end as
        // well.
        emit driverCheckFinished();
        return;
    }
    const kv_services::UpdateReply answer = kv_services::parse_update_reply(body);
    if (ends_check_unanswered(reply, answer.result_code, "driver update:")) {
        emit driverCheckFinished();
        return;
    }
    if (answer.result_code == QLatin1String("002") && compareVersion(answer.version, m_version)) {
        // The download address follows in a second reply.
        getUpdateUrl_WirraPro();
        // No signal yet: the check is still open until the answer to the address request comes
        // back through this slot.
        return;
    }
    if (answer.result_code == QLatin1String("001"))
        startUpdate_WirraPro();
    emit driverCheckFinished();
}

bool AutoUpdate::writeVersion()
{
    return kv_services::write_latin1_file(profilePath(kVersionFile), m_version);
}

bool AutoUpdate::writeFileUrl(const QString &url)
{
    return kv_services::write_latin1_file(profilePath(kFileUrlFile), url);
}

bool AutoUpdate::handOver(const QString &url)
{
    // A file that cannot be read gives no value and so never equals the text, not even an empty
    // one. A text that the write changed or cut short fails here too.
    const auto holds = [this](const char *file, const QString &text) {
        return kv_services::read_text_file(profilePath(file)) == std::optional<QString>(text);
    };
    // Both files are tried even if the first fails, so that the single warning can name both.
    QStringList failed;
    if (!writeVersion() || !holds(kVersionFile, m_version))
        failed << QLatin1String(kVersionFile);
    if (!writeFileUrl(url) || !holds(kFileUrlFile, url))
        failed << QLatin1String(kFileUrlFile);
    if (failed.isEmpty())
        return true;
    qWarning().noquote() << "update:" << failed.join(QStringLiteral(" and "))
                         << "could not be written as meant in" << m_session.data_root()
                         << "- the updater is not started";
    return false;
}

void AutoUpdate::startUpdate()
{
    // The argument is one string: language 3 and version 1.5.0 give the product name followed by
    // ";DE;1.5.0".
    startUpdater(kv_services::read_service_settings().program_updater,
                 m_product + updaterLanguageCode(m_language) + m_version);
}

void AutoUpdate::startUpdate_WirraPro()
{
    startUpdater(kv_services::read_service_settings().driver_updater, QStringLiteral("WirraProDrive;en;") + m_version);
}

void AutoUpdate::startUpdater(const QString &path, const QString &argument)
{
    // A relative path would depend on the working directory or search path, so it is refused like
    // an empty one.
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        qDebug() << "update: updater not available" << path;
        return;
    }
    const kv::ProgramStart started = m_starter->start_detached_and_wait(path, {argument}, 0);
    qDebug() << "update: updater" << path << (started.started ? "started" : "not started");
}

void AutoUpdate::showUpdateNote(const QString &note)
{
    auto *window = new update_note_window(note_to_show(note));
    // Closing deletes the window, which turns its entry in m_notes to null. noteWindow() and
    // closeNode() rely on that to pass over closed windows.
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &update_note_window::closeRequested, this, &AutoUpdate::closeNode);
    m_notes.append(window);
    window->show();
}

update_note_window *AutoUpdate::noteWindow() const
{
    // Searches from the newest entry back, because windows may have been closed in any order and
    // left null entries between open ones.
    for (int i = m_notes.size() - 1; i >= 0; --i) {
        if (!m_notes.at(i).isNull())
            return m_notes.at(i).data();
    }
    return nullptr;
}

void AutoUpdate::closeNode()
{
    // Drops entries at the end whose windows are gone, so that the last one left is the newest
    // window still alive. It is taken off the list before it is closed, so noteWindow() no longer
    // returns it.
    while (!m_notes.isEmpty() && m_notes.last().isNull())
        m_notes.removeLast();
    if (!m_notes.isEmpty())
        m_notes.takeLast()->close();
}
