#pragma once
#include <QByteArray>
#include <QString>

// Checks RSA signatures (PKCS#1 v1.5 padding over a SHA-1 digest), as the payment provider signs its
// results. The public key is parsed from memory: one line of Base64 holding the DER form of a
// SubjectPublicKeyInfo (line breaks and spaces are ignored), or the same in PEM form.
class QpRsaVerifier {
public:
    // Whether `signatureBase64` (standard Base64) is a valid signature of the UTF-8 bytes of `text`
    // under `publicKey`. A key or signature that cannot be read gives false.
    static bool verify(const QString& text, const QString& signatureBase64, const QString& publicKey);
    static bool verify(const QByteArray& data, const QByteArray& signature, const QString& publicKey);

    // The DER bytes of a key given as Base64 or PEM; empty when it is neither.
    static QByteArray publicKeyDer(const QString& publicKey);
};
