/*
 * Checks the password cipher from its byte layout up to the stored key that feeds it. The
 * SimpleCrypt cases work on one cipher object under a fixed key: they rebuild its output by hand,
 * send texts through both directions, then damage the input or leave the key out. The
 * InstallationKeys cases ask for keys by name in temporary folders, and reach password_cipher()
 * through the store root they set. Where log output matters, Qt's process-wide message handler is
 * swapped for a collector and put back before the results are judged.
 */
#include "core/installation_keys.h"
#include "core/password_cipher.h"
#include "tests/core/common/store_root_scope.h"
#include "core/simplecrypt.h"
#include "tests/core/common/temp_root.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Shared by the cases that watch the log; each clears it before installing capture().
QStringList g_messages;
void capture(QtMsgType, const QMessageLogContext &, const QString &text) { g_messages << text; }

constexpr quint64 kKey = 0x0c2ad4a4acb9f023ULL;

// Base64 writes four characters for each started group of three bytes, and the cipher adds five
// bytes to the text. "1234" makes 9 bytes, three groups, 12 characters. It holds only while the
// text is not compressed.
int uncompressedTextLength(int plainBytes) { return 4 * static_cast<int>(std::ceil((plainBytes + 5) / 3.0)); }

} // namespace

TEST(SimpleCrypt, EmptyPasswordIsFiveBytesEightCharacters)
{
    SimpleCrypt crypt(kKey);
    const QByteArray cipher = crypt.encryptToByteArray(QByteArray());
    // Two header bytes, one random byte and two checksum bytes remain when there is no data.
    ASSERT_EQ(cipher.size(), 5);
    EXPECT_EQ(cipher.at(0), 0x03);
    EXPECT_EQ(cipher.at(1), 0x02);
    EXPECT_EQ(crypt.encryptToText(QString()).size(), 8);
    EXPECT_EQ(crypt.lastError(), SimpleCrypt::ErrorNoError);
}

TEST(SimpleCrypt, BlockIsTheXorChainOverRandomChecksumAndData)
{
    SimpleCrypt crypt(kKey);
    // A fixed source makes the output predictable; only its low byte, 0x34, enters the block.
    crypt.setRandomSource([] { return 0x1234u; });
    const QByteArray plain("ab");
    const QByteArray cipher = crypt.encryptToByteArray(plain);
    const quint16 sum = qChecksum(plain.constData(), 2);
    const QByteArray block = QByteArray(1, char(0x34)) + char(sum >> 8) + char(sum & 0xFF) + plain;
    QByteArray expected("\x03\x02", 2);
    char previous = 0;
    // Each byte is XORed with a key byte, lowest first and starting over after eight, and with the
    // cipher byte before it. The first gives 0x34 ^ 0x23 = 0x17, which then feeds the second. The
    // two header bytes stay outside the chain.
    for (int i = 0; i < block.size(); ++i) {
        const char c = char(block.at(i) ^ char((kKey >> (8 * (i % 8))) & 0xFF) ^ previous);
        expected.append(c);
        previous = c;
    }
    EXPECT_EQ(cipher.toHex(), expected.toHex());
}

TEST(SimpleCrypt, LengthsRoundTripAndFreshRandomByte)
{
    SimpleCrypt crypt(kKey);
    for (const char *text : {"a", "1234", "hunter22", "a somewhat longer pass phrase"}) {
        const QString plain = QString::fromLatin1(text);
        const QString first = crypt.encryptToText(plain);
        EXPECT_EQ(first.size(), uncompressedTextLength(plain.size())) << text;
        EXPECT_EQ(crypt.decryptToText(first), plain);
    }
    // Successive results differ (a new random byte) yet both decrypt.
    int differing = 0;
    // One random byte can repeat by chance, so a single differing pair out of eight is enough.
    for (int i = 0; i < 8; ++i)
        differing += crypt.encryptToText("same") != crypt.encryptToText("same") ? 1 : 0;
    EXPECT_GT(differing, 0);

    const QString repetitive(400, QLatin1Char('x'));
    const QByteArray compressed = crypt.encryptToByteArray(repetitive.toUtf8());
    // The second header byte tells the decrypting side whether to unpack: 0x02 for the short
    // texts, 0x03 here.
    EXPECT_EQ(compressed.at(1), 0x03);
    EXPECT_LT(compressed.size(), 400);
    EXPECT_EQ(crypt.decryptToText(QString::fromLatin1(compressed.toBase64())), repetitive);
    EXPECT_EQ(crypt.decryptToText(crypt.encryptToText(QStringLiteral("\u00e9t\u00e9"))), QStringLiteral("\u00e9t\u00e9"));
}

TEST(SimpleCrypt, TamperedOrForeignTextIsRefused)
{
    SimpleCrypt crypt(kKey);
    QByteArray cipher = crypt.encryptToByteArray("1234");
    // Index 5 is the first data byte. Through the chain the flipped bit also reaches the next one,
    // so "12" would decrypt as "qr" and no longer fit the checksum.
    cipher[5] = char(cipher.at(5) ^ 0x40);
    EXPECT_TRUE(crypt.decryptToByteArray(cipher).isEmpty());
    EXPECT_EQ(crypt.lastError(), SimpleCrypt::ErrorIntegrityFailed);
    EXPECT_TRUE(SimpleCrypt(~kKey).decryptToByteArray(crypt.encryptToByteArray("1234")).isEmpty());
    // Nothing at all, half a header, a different first byte, and a header with too little behind
    // it.
    for (const QByteArray &junk : {QByteArray(), QByteArray("\x03"), QByteArray("\x04\x02zzzz"), QByteArray("\x03\x02z")})
        EXPECT_TRUE(crypt.decryptToByteArray(junk).isEmpty());
}

TEST(SimpleCrypt, NoKeySet)
{
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    SimpleCrypt crypt;
    EXPECT_TRUE(crypt.encryptToByteArray("secret").isEmpty());
    EXPECT_TRUE(crypt.encryptToText("secret").isEmpty());
    qInstallMessageHandler(previous);
    EXPECT_EQ(crypt.lastError(), SimpleCrypt::ErrorNoKeySet);
    EXPECT_TRUE(g_messages.contains(QStringLiteral("No key set.")));
}

TEST(InstallationKeys, MadeOnceKeptPrivateAndNeverLogged)
{
    QTemporaryDir dir;
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    const auto first = kv_keys::installation_key(dir.path(), "password_cipher");
    const auto again = kv_keys::installation_key(dir.path(), "password_cipher");
    const auto other = kv_keys::installation_key(dir.path(), "access_code");
    qInstallMessageHandler(previous);
    // The keys are dereferenced below, so an absent one has to end the test here.
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(*first, *again);
    EXPECT_NE(*first, *other);
    EXPECT_TRUE(ownerOnly(kv_keys::key_file_path(dir.path())));
    const QString hex = QString::number(*first, 16);
    for (const QString &line : g_messages)
        EXPECT_FALSE(line.contains(hex, Qt::CaseInsensitive));
}

TEST(InstallationKeys, PasswordCipherUsesTheInstallationKey)
{
    QTemporaryDir dir;
    const StoreRootScope scope(dir.path());
    SimpleCrypt &cipher = password_cipher();
    EXPECT_EQ(&cipher, &password_cipher());
    const auto key = kv_keys::installation_key(dir.path(), "password_cipher");
    ASSERT_TRUE(key);
    // A second cipher made from the stored key must read what the shared one wrote, which shows
    // that both hold the same key.
    SimpleCrypt same(*key);
    EXPECT_EQ(same.decryptToText(cipher.encryptToText("account pw")), QStringLiteral("account pw"));
}

TEST(InstallationKeys, NoKeyBeforeTheProfileRootIsKnownOrWhenTheFileIsUnreadable)
{
    // A relative root would put the key file below the working directory, so no key is given and
    // no file appears.
    EXPECT_FALSE(kv_keys::installation_key("KV_PREMIUM_Z7", "password_cipher"));
    EXPECT_FALSE(QFile::exists("KV_PREMIUM_Z7/system/installation_keys"));

    // The process's cipher is built at its first use and kept: that first use
    // is watched in a process of its own (the test binary started again for
    // this statement), whichever test of this one used it before.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The exit code keeps the two findings apart: 1 for a key before the root was set, 2 for none
    // afterwards, 3 for both. The inner block ends before std::_Exit, which runs no destructors,
    // so the temporary folder is still removed.
    EXPECT_EXIT(
        {
            kv_store::set_root(QString());
            const bool keyBeforeTheRoot = password_cipher().hasKey();
            bool keyOnceTheRootIsSet = false;
            {
                QTemporaryDir dir;
                kv_store::set_root(dir.path());
                keyOnceTheRootIsSet = password_cipher().hasKey(); // built once the root is set
            }
            std::_Exit((keyBeforeTheRoot ? 1 : 0) | (keyOnceTheRootIsSet ? 0 : 2)); // 0: both as they should be
        },
        ::testing::ExitedWithCode(0), "");

    // A key file that is a folder cannot be read: no new key replaces it.
    QTemporaryDir other;
    QDir().mkpath(kv_keys::key_file_path(other.path()));
    EXPECT_FALSE(kv_keys::installation_key(other.path(), "access_code"));
}
