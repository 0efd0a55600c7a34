/*
 * Runs openssl step by step in a temporary folder, then loads the results into memory, so nothing
 * on disk is needed afterwards. The outcome is in the error text: check ok() before using a
 * certificate or key. A test gives a server either the signed pair or the impostor pair, and calls
 * trustCa() so that clients in this process accept the first and still have no reason to accept
 * the second.
 */
#pragma once
// Throwaway certificates made by openssl at test time: a CA, a server
// certificate for 127.0.0.1 signed by it, and a self-signed impostor for the
// same address that the CA never signed.
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct TestCertificates {
    // Only the certificate is kept; the CA's key goes with the folder, so nothing more can be
    // signed later.
    QSslCertificate ca;
    QSslCertificate server;
    QSslKey server_key;
    QSslCertificate impostor;
    QSslKey impostor_key;
    QString error;

    bool ok() const { return error.isEmpty(); }

    // Loading starts only after every step has succeeded, so when a step fails all certificates
    // and keys are still null.
    static TestCertificates make()
    {
        TestCertificates made;
        // Deleted with its contents on every return, so the files must be read before that.
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        // Clients compare the address they connect to with these entries; for an IP address the
        // common name alone isn't enough.
        const QString san = QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost");
        // Shared by the three steps that make a key. -nodes leaves the key unencrypted, so openssl
        // doesn't stop to ask for a passphrase.
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // Signing a request doesn't take over its extensions by default, so the names are passed
        // to that step in a file; the impostor gets them on the command line.
        QFile ext(d + QStringLiteral("ext.cnf"));
        if (ext.open(QIODevice::WriteOnly))
            ext.write(san.toLatin1() + '\n');
        // Flushes the text to disk before openssl reads it.
        ext.close();
        // The order matters: the third step signs the second's request with the first's
        // certificate and key. The fourth stands alone and signs itself.
        const QList<QStringList> steps = {
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                + QStringList{QStringLiteral("-keyout"), d + QStringLiteral("ca.key"), QStringLiteral("-out"),
                              d + QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("1"),
                              QStringLiteral("-subj"), QStringLiteral("/CN=kv test CA")},
            QStringList{QStringLiteral("req")} + ec
                + QStringList{QStringLiteral("-keyout"), d + QStringLiteral("server.key"), QStringLiteral("-out"),
                              d + QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
            QStringList{QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), d + QStringLiteral("server.csr"),
                        QStringLiteral("-CA"), d + QStringLiteral("ca.pem"), QStringLiteral("-CAkey"),
                        d + QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                        d + QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("1"),
                        QStringLiteral("-extfile"), d + QStringLiteral("ext.cnf")},
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                + QStringList{QStringLiteral("-keyout"), d + QStringLiteral("impostor.key"), QStringLiteral("-out"),
                              d + QStringLiteral("impostor.pem"), QStringLiteral("-days"), QStringLiteral("1"),
                              QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), san},
        };
        for (const QStringList &arguments : steps) {
            QProcess openssl;
            // openssl writes its complaints to stderr; merging puts them into the error text.
            openssl.setProcessChannelMode(QProcess::MergedChannels);
            openssl.start(QStringLiteral("/usr/bin/openssl"), arguments);
            // A program that can't be started also ends here, as the wait then returns false. The
            // exit status is checked because the exit code means nothing after a crash.
            if (!openssl.waitForFinished(10000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
                // Matters after a timeout: the process is ended and waited for before its object
                // is destroyed.
                openssl.kill();
                openssl.waitForFinished(1000);
                made.error = QStringLiteral("openssl %1: %2").arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(openssl.readAll()));
                return made;
            }
        }
        // A file that can't be opened gives empty bytes, hence a null certificate or key, which
        // the check below reports.
        const auto read = [&](const char *name) {
            QFile file(d + QLatin1String(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        made.ca = QSslCertificate(read("ca.pem"));
        made.server = QSslCertificate(read("server.pem"));
        // The key type must match the curve keys made above; read as another type the key would be
        // null.
        made.server_key = QSslKey(read("server.key"), QSsl::Ec);
        made.impostor = QSslCertificate(read("impostor.pem"));
        made.impostor_key = QSslKey(read("impostor.key"), QSsl::Ec);
        if (made.ca.isNull() || made.server.isNull() || made.server_key.isNull() || made.impostor.isNull()
            || made.impostor_key.isNull())
            made.error = QStringLiteral("openssl output not readable");
        return made;
    }

    // Qt's checks now trust the CA (for this process).
    void trustCa() const
    {
        // Works on a copy that has to be set back. The CA is added to the existing list, so the
        // authorities trusted before stay trusted; connections already set up keep their old
        // configuration.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> cas = configuration.caCertificates();
        cas.append(ca);
        configuration.setCaCertificates(cas);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
};
