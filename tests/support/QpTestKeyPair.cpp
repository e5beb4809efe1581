/*
 * Generates a throwaway RSA key pair for tests and exposes its public half, as base64 DER or as
 * PEM, together with SHA-1 signatures over UTF-8 text. The OpenSSL key lives in the private Key
 * holder and is freed with it; signing and the base64 key give empty strings when generation
 * failed.
 */
#include "QpTestKeyPair.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

struct QpTestKeyPair::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

QpTestKeyPair::QpTestKeyPair(int bits) : m_key(std::make_unique<Key>()) {
    m_key->pkey = EVP_RSA_gen(static_cast<unsigned int>(bits));
    // Clearing the OpenSSL error queue keeps a failed generation from leaving errors that
    // unrelated OpenSSL calls on this thread could report later.
    ERR_clear_error();
}

QpTestKeyPair::~QpTestKeyPair() = default;

bool QpTestKeyPair::isValid() const { return m_key->pkey != nullptr; }

QString QpTestKeyPair::publicKeyBase64() const {
    if (!isValid()) return {};
    unsigned char* der = nullptr;
    // With `der` null, i2d_PUBKEY allocates the buffer itself; it is copied into Qt bytes and then
    // released.
    const int length = i2d_PUBKEY(m_key->pkey, &der);
    if (length <= 0) return {};
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
}

QString QpTestKeyPair::publicKeyPem() const {
    const QString base64 = publicKeyBase64();
    QString pem = QStringLiteral("-----BEGIN PUBLIC KEY-----\n");
    // PEM bodies break every 64 characters, e.g. 392 base64 characters give six full lines and one
    // of 8; for an invalid key only the header and footer remain.
    for (qsizetype i = 0; i < base64.size(); i += 64) pem += base64.mid(i, 64) + QLatin1Char('\n');
    return pem + QStringLiteral("-----END PUBLIC KEY-----\n");
}

QString QpTestKeyPair::sign(const QString& text) const {
    if (!isValid()) return {};
    const QByteArray data = text.toUtf8();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    QByteArray signature;
    size_t length = 0;
    // Two passes: the first call with a null buffer reports the largest signature size, and the
    // second writes the signature and sets its real length, which the second resize applies. Any
    // failure leaves `signature` empty, so the result is an empty string.
    if (EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, m_key->pkey) == 1 &&
        EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) == 1) {
        signature.resize(qsizetype(length));
        if (EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                           reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) == 1)
            signature.resize(qsizetype(length));
        else
            signature.clear();
    }
    EVP_MD_CTX_free(context);
    ERR_clear_error();
    return QString::fromLatin1(signature.toBase64());
}
