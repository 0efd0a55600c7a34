/*
 * Turns a text into enciphered bytes and back with an XOR chain keyed by eight key bytes.
 * Encryption compresses if that helps, puts a random byte and a checksum in front, chains the
 * block and adds a plain two-byte header; decryption undoes these steps in reverse, led by the
 * header's flags. The text methods wrap the byte methods in UTF-8 and Base64. Each byte call that
 * returns leaves its outcome in last_error, so lastError() speaks only of the latest one.
 */
#include "core/simplecrypt.h"

#include <QDebug>
#include <QRandomGenerator>

namespace {

constexpr char kVersion = 0x03;

quint32 system_random()
{
    return QRandomGenerator::global()->generate();
}

} // namespace

SimpleCrypt::SimpleCrypt()
    : random(system_random)
{
}

SimpleCrypt::SimpleCrypt(quint64 key_)
    : key(key_), random(system_random)
{
    makeKeyBytes();
}

// Splits the key lowest byte first: 0x0102 gives 02 01 and six zero bytes. A filled key_bytes is
// what marks a key as set, so a key of 0 counts as one too.
void SimpleCrypt::makeKeyBytes()
{
    key_bytes.resize(8);
    for (int k = 0; k < 8; ++k)
        key_bytes[k] = static_cast<char>((key >> (8 * k)) & 0xFF);
}

QByteArray SimpleCrypt::encryptToByteArray(const QByteArray &plain)
{
    if (key_bytes.isEmpty()) {
        qWarning() << "No key set.";
        last_error = ErrorNoKeySet;
        return QByteArray();
    }

    QByteArray data = plain;
    char flags = FlagNone;
    if (compression_mode == 0) {
        const QByteArray compressed = qCompress(data, 9);
        // qCompress adds a length header of its own, so short texts grow and stay as they are,
        // without the flag.
        if (compressed.size() < data.size()) {
            data = compressed;
            flags |= FlagCompression;
        }
    }

    QByteArray block;
    block.reserve(data.size() + 3);
    // Every later byte depends on this one through the chain, so equal texts seldom give equal
    // results.
    block.append(static_cast<char>(random() & 0xFF));
    if (protection_mode == 1) {
        flags |= FlagChecksum;
        // Taken over the data as stored, after any compression, so decryption can check it before
        // it unpacks.
        const quint16 checksum = qChecksum(data.constData(), static_cast<uint>(data.size()));
        block.append(static_cast<char>(checksum >> 8));
        block.append(static_cast<char>(checksum & 0xFF));
    }
    block.append(data);

    char previous = 0;
    for (int i = 0; i < block.size(); ++i) {
        // Each byte is mixed with the enciphered byte before it. With key bytes 01 02, the block
        // 41 42 becomes 40 (41^01^00), then 00 (42^02^40).
        block[i] = static_cast<char>(block.at(i) ^ key_bytes.at(i % 8) ^ previous);
        previous = block.at(i);
    }

    QByteArray result;
    result.reserve(block.size() + 2);
    result.append(kVersion);
    result.append(flags);
    result.append(block);
    last_error = ErrorNoError;
    return result;
}

QString SimpleCrypt::encryptToText(const QString &plain)
{
    const QByteArray cipher = encryptToByteArray(plain.toUtf8());
    // Empty only when no key is set: even an empty text gives five bytes (header, random byte,
    // checksum).
    if (cipher.isEmpty())
        return QString();
    return QString::fromLatin1(cipher.toBase64());
}

QByteArray SimpleCrypt::decryptToByteArray(const QByteArray &cipher)
{
    if (key_bytes.isEmpty()) {
        qWarning() << "No key set.";
        last_error = ErrorNoKeySet;
        return QByteArray();
    }
    // The shortest input accepted is the two header bytes and the random byte.
    if (cipher.size() < 3 || cipher.at(0) != kVersion) {
        last_error = ErrorUnknownVersion;
        return QByteArray();
    }
    const char flags = cipher.at(1);
    QByteArray block = cipher.mid(2);
    char previous = 0;
    for (int i = 0; i < block.size(); ++i) {
        // Kept before it is overwritten, since the next byte needs the enciphered value, not the
        // plain one.
        const char current = block.at(i);
        block[i] = static_cast<char>(current ^ previous ^ key_bytes.at(i % 8));
        previous = current;
    }
    QByteArray data = block.mid(1);
    if (flags & FlagChecksum) {
        if (data.size() < 2) {
            last_error = ErrorIntegrityFailed;
            return QByteArray();
        }
        // The casts to quint8 stop a signed char of 0x80 or more from spreading its sign bits over
        // the other byte.
        const quint16 stored = static_cast<quint16>((static_cast<quint8>(data.at(0)) << 8) | static_cast<quint8>(data.at(1)));
        data = data.mid(2);
        if (qChecksum(data.constData(), static_cast<uint>(data.size())) != stored) {
            last_error = ErrorIntegrityFailed;
            return QByteArray();
        }
    }
    if (flags & FlagCompression)
        data = qUncompress(data);
    last_error = ErrorNoError;
    return data;
}

QString SimpleCrypt::decryptToText(const QString &cipherText)
{
    const QByteArray plain = decryptToByteArray(QByteArray::fromBase64(cipherText.toLatin1()));
    return QString::fromUtf8(plain);
}
