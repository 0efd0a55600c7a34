#pragma once
// The program update check. At start it asks the update service whether a
// newer version exists; when one does, it records the running version and the
// download address for the program updater and, once both files read back as
// written, starts that updater. One check
// is at most two requests: the version request and, on "002", the download-
// address request, whose answer ends the check whatever it says. The next
// start after an update reports it to the service. The same class checks for
// a newer fan-controller driver on request. It never downloads or runs
// anything itself: the updaters are settings (services.ini), started by
// absolute path with one argument.
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "core/session.h"

class QNetworkAccessManager;
class QNetworkReply;
class update_note_window;

namespace kv {
class ProgramStarter;
}

class AutoUpdate : public QObject
{
    Q_OBJECT
public:
    // Without a starter the program's own (QProcess, detached) is used.
    explicit AutoUpdate(const kv::Session &session, kv::ProgramStarter *starter = nullptr, QObject *parent = nullptr);
    ~AutoUpdate() override;

    void setupVersion(const QString &version, int language);
    void getVersion();
    void getWirraProDrive();
    void getUpdateUrl();
    void getUpdateUrl_WirraPro();
    void getUpdateSuccess();

    QString checkOldVersion() const;
    // True when a ("V" + three numbers) is greater than b (three numbers).
    static bool compareVersion(const QString &a, const QString &b);
    // The language part of the updater's argument, ";en;" and so on.
    static QString updaterLanguageCode(int language);

    void showUpdateNote(const QString &note);
    // Each true when the file was written.
    bool writeVersion();
    bool writeFileUrl(const QString &url);
    void startUpdate();
    void startUpdate_WirraPro();

    // The latest update-note window, if one is open.
    update_note_window *noteWindow() const;

signals:
    // The driver check has its last reply (whatever it said): nothing more follows.
    void driverCheckFinished();

public slots:
    QString readUUID();
    void writeUUID(const QString &id);
    void deleteUUID();
    void finishedSlot(QNetworkReply *reply);
    void finishedSlot_WirraPro(QNetworkReply *reply);
    void closeNode();

private:
    kv::Session m_session;
    // `stage` tells the reply's handler which request of a check it answers.
    void post(QNetworkAccessManager *manager, const QJsonObject &request, int stage = 0);
    bool takeReply(QNetworkReply *reply, QByteArray &body) const;
    void startUpdater(const QString &path, const QString &argument);
    // Writes "Version.txt" and "fileUrl.txt" for the updater and reads both
    // back: true when each holds what this run meant; otherwise logs once.
    bool handOver(const QString &url);
    QString profilePath(const char *file) const;

    const QString m_product = QStringLiteral("Pellix");
    QString m_version;
    const QString m_command_type = QStringLiteral("Kv032");
    int m_language = 0;
    QNetworkAccessManager *m_manager = nullptr;
    QNetworkAccessManager *m_driver_manager = nullptr;
    std::unique_ptr<kv::ProgramStarter> m_own_starter;
    kv::ProgramStarter *m_starter = nullptr;
    QList<QPointer<update_note_window>> m_notes;
};
