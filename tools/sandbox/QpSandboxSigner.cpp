/*
 * Loads an RSA private key from a PEM file into an OpenSSL key kept behind the opaque Key, then
 * signs byte strings with SHA-1 and returns the signature in Base64. sign gives nothing until a
 * load has succeeded, and a failed load leaves any earlier key in place, because m_key is replaced
 * only at the end.
 */
#include "QpSandboxSigner.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

// Owns the OpenSSL key so that m_key's unique_ptr frees it; EVP_PKEY_free does nothing on null, so
// a Key whose parse failed is fine to destroy.
struct QpSandboxSigner::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

// Defined here, where Key is complete, because the unique_ptr in the header cannot destroy an
// incomplete type.
QpSandboxSigner::QpSandboxSigner() = default;
QpSandboxSigner::~QpSandboxSigner() = default;

bool QpSandboxSigner::load(const QString& pemFile, QString* error) {
    QFile file(pemFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read ") + pemFile;
        return false;
    }
    const QByteArray pem = file.readAll();
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    auto key = std::make_unique<Key>();
    key->pkey = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    // Drops whatever a failed parse queued, so the errors do not linger for later OpenSSL calls on
    // this thread.
    ERR_clear_error();
    if (!key->pkey || EVP_PKEY_base_id(key->pkey) != EVP_PKEY_RSA) {
        if (error) *error = pemFile + QStringLiteral(" holds no RSA private key");
        return false;
    }
    m_key = std::move(key);
    return true;
}

QByteArray QpSandboxSigner::sign(const QByteArray& data) const {
    if (!m_key) return {};
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    QByteArray signature;
    size_t length = 0;
    // The first EVP_DigestSign, with a null output buffer, only reports the largest signature
    // size; the second writes it and sets length to the real size.
    if (context && EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, m_key->pkey) == 1 &&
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
    return signature.isEmpty() ? QByteArray() : signature.toBase64();
}
