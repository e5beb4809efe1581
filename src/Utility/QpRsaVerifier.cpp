/*
 * Verifies SHA-1 RSA signatures through OpenSSL's EVP interface. The text overload decodes the
 * Base64 signature and passes the UTF-8 bytes to the byte overload. That overload turns the key
 * text into DER via publicKeyDer, parses it as a SubjectPublicKeyInfo, rejects non-RSA keys and
 * runs a one-shot EVP_DigestVerify. unique_ptr deleters release the key and the context. An
 * ErrorQueueClear guard empties the thread's error queue on every exit from the byte overload.
 */
#include "QpRsaVerifier.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
// A failed check leaves nothing on the thread's OpenSSL error queue.
struct ErrorQueueClear {
    ~ErrorQueueClear() { ERR_clear_error(); }
};

// Strict standard Base64 after dropping white space; empty on any other character.
QByteArray decodeBase64(const QByteArray& text) {
    QByteArray compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t') compact.append(c);
    }
    if (compact.isEmpty()) return {};
    // AbortOnBase64DecodingErrors makes any stray character or bad padding fail the whole decode
    // instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}
}  // namespace

QByteArray QpRsaVerifier::publicKeyDer(const QString& publicKey) {
    // toLatin1 turns characters outside Latin-1 into '?', which then fails the strict Base64
    // decode.
    QByteArray text = publicKey.toLatin1();
    static const QByteArray kBegin = "-----BEGIN PUBLIC KEY-----";
    static const QByteArray kEnd = "-----END PUBLIC KEY-----";
    const qsizetype begin = text.indexOf(kBegin);
    // Without a header the whole text is taken as bare Base64. A header with no footer after it
    // rejects the key.
    if (begin >= 0) {
        const qsizetype end = text.indexOf(kEnd, begin + kBegin.size());
        if (end < 0) return {};
        // Only the body between the markers is kept, so any text around the PEM block is ignored.
        text = text.mid(begin + kBegin.size(), end - begin - kBegin.size());
    }
    return decodeBase64(text);
}

bool QpRsaVerifier::verify(const QString& text, const QString& signatureBase64, const QString& publicKey) {
    const QByteArray signature = decodeBase64(signatureBase64.toLatin1());
    if (signature.isEmpty()) return false;
    return verify(text.toUtf8(), signature, publicKey);
}

bool QpRsaVerifier::verify(const QByteArray& data, const QByteArray& signature, const QString& publicKey) {
    if (signature.isEmpty()) return false;
    // Declared before any OpenSSL object, so its destructor runs after the key and the context are
    // freed, on every return path.
    const ErrorQueueClear clearErrors;
    const QByteArray der = publicKeyDer(publicKey);
    if (der.isEmpty()) return false;
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i_PUBKEY expects SubjectPublicKeyInfo DER. Bytes in any other structure do not parse,
    // which gives false.
    std::unique_ptr<EVP_PKEY, KeyFree> key(d2i_PUBKEY(nullptr, &cursor, long(der.size())));
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return false;
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context) return false;
    // RSA keys verify with PKCS#1 v1.5 padding unless told otherwise.
    if (EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) return false;
    const int result = EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                        size_t(signature.size()),
                                        reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
    // EVP_DigestVerify returns 1 for a good signature, 0 for a mismatch and a negative value on
    // error. Only 1 counts.
    return result == 1;
}
