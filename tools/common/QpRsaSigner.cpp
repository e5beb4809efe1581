/*
 * Signs data with an RSA private key held in an OpenSSL EVP_PKEY, which a private Key struct frees
 * in its destructor. A unique_ptr holds that struct, so a signer can be moved but not copied. A
 * signer has a key only after generate() or load() succeeded; until then sign() and the public key
 * methods return empty values. Each OpenSSL step is followed by ERR_clear_error(), so errors from
 * one call do not stay on the thread's error queue for unrelated later calls.
 */
#include "QpRsaSigner.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using namespace Qt::StringLiterals;

struct QpRsaSigner::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

QpRsaSigner::QpRsaSigner() = default;
QpRsaSigner::~QpRsaSigner() = default;
QpRsaSigner::QpRsaSigner(QpRsaSigner&&) noexcept = default;
QpRsaSigner& QpRsaSigner::operator=(QpRsaSigner&&) noexcept = default;

QpRsaSigner QpRsaSigner::generate(int bits) {
    QpRsaSigner signer;
    auto key = std::make_unique<Key>();
    // A failed generation leaves the signer without a key, so isValid() is false.
    key->pkey = EVP_RSA_gen(static_cast<unsigned int>(bits));
    ERR_clear_error();
    if (key->pkey)
        signer.m_key = std::move(key);
    return signer;
}

bool QpRsaSigner::load(const QString& pemFile, QString* error) {
    QFile file(pemFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = u"cannot read "_s + pemFile;
        return false;
    }
    const QByteArray pem = file.readAll();
    // The PEM is parsed from memory. The check after it rejects keys that are not RSA, such as EC
    // keys, and the Key destructor frees them.
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    auto key = std::make_unique<Key>();
    key->pkey = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    ERR_clear_error();
    if (!key->pkey || EVP_PKEY_base_id(key->pkey) != EVP_PKEY_RSA) {
        if (error) *error = pemFile + u" holds no RSA private key"_s;
        return false;
    }
    // The old key is replaced only on success, so a failed load keeps whatever key the signer had
    // before.
    m_key = std::move(key);
    return true;
}

bool QpRsaSigner::isValid() const { return m_key && m_key->pkey; }

QByteArray QpRsaSigner::sign(const QByteArray& data) const {
    if (!isValid()) return {};
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    QByteArray signature;
    size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // The first EVP_DigestSign call, with no buffer, only reports the largest signature length.
    // The second writes the signature and can shorten the length.
    if (context && EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, m_key->pkey) == 1 &&
        EVP_DigestSign(context, nullptr, &length, bytes, size_t(data.size())) == 1) {
        signature.resize(qsizetype(length));
        if (EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length, bytes, size_t(data.size())) == 1)
            signature.resize(qsizetype(length));
        else
            signature.clear();
    }
    EVP_MD_CTX_free(context);
    ERR_clear_error();
    // A failed step leaves the signature empty, and the Base64 of empty bytes is empty too.
    return signature.toBase64();
}

// Base64 is plain ASCII, so Latin-1 decoding keeps it unchanged.
QString QpRsaSigner::sign(const QString& text) const { return QString::fromLatin1(sign(text.toUtf8())); }

QString QpRsaSigner::publicKeyBase64() const {
    if (!isValid()) return {};
    unsigned char* der = nullptr;
    // With a null pointer, i2d_PUBKEY allocates the DER buffer itself, so it is released with
    // OPENSSL_free.
    const int length = i2d_PUBKEY(m_key->pkey, &der);
    if (length <= 0) return {};
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
}

QString QpRsaSigner::publicKeyPem() const {
    const QString base64 = publicKeyBase64();
    QString pem = u"-----BEGIN PUBLIC KEY-----\n"_s;
    // Breaks the Base64 into lines of 64 characters. A 1024-bit key's 162 DER bytes give 216
    // characters, so three full lines and one of 24. Without a key, only the two marker lines
    // remain.
    for (qsizetype i = 0; i < base64.size(); i += 64) pem += base64.mid(i, 64) + QLatin1Char('\n');
    return pem + u"-----END PUBLIC KEY-----\n"_s;
}
