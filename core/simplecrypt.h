#pragma once
// The small cipher of stored account texts: a 64-bit key, an XOR chain over the
// bytes, optional compression and a 16-bit checksum, the result as Base64.
//
// Encrypted bytes: 0x03 (version), flags (0x01 compressed, 0x02 checksum), then
// the enciphered block: one random byte, two checksum bytes (most significant
// first), the data.
#include <QByteArray>
#include <QString>
#include <functional>

class SimpleCrypt
{
public:
    enum Error { ErrorNoError = 0, ErrorNoKeySet = 1, ErrorUnknownVersion = 2, ErrorIntegrityFailed = 3 };
    enum Flag : char { FlagNone = 0x00, FlagCompression = 0x01, FlagChecksum = 0x02 };

    // Source of the random byte put in front of every block.
    using RandomSource = std::function<quint32()>;

    // An instance without a key: every encryption fails with "No key set.".
    SimpleCrypt();
    explicit SimpleCrypt(quint64 key);

    QByteArray encryptToByteArray(const QByteArray &plain);
    QString encryptToText(const QString &plain);

    // The reverse, for texts this program stores and must read back.
    QByteArray decryptToByteArray(const QByteArray &cipher);
    QString decryptToText(const QString &cipherText);

    bool hasKey() const { return !key_bytes.isEmpty(); }
    int lastError() const { return last_error; }
    void setRandomSource(RandomSource source) { random = std::move(source); }

private:
    void makeKeyBytes();

    quint64 key = 0;
    QByteArray key_bytes;
    int compression_mode = 0;   // automatic: compress only when it makes the data shorter
    int protection_mode = 1;    // checksum
    int last_error = ErrorNoError;
    RandomSource random;
};
