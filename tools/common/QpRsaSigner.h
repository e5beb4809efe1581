// An RSA private key that signs texts the way the payment provider signs its results: SHA-1 digest,
// PKCS#1 v1.5 padding, the signature in Base64. The key is read from a PEM file (the sandbox's
// provider key) or made afresh (a key for one test); the public half comes out in the form the
// application holds it (Base64 of the DER SubjectPublicKeyInfo, or the same in PEM).
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QpRsaSigner {
public:
    QpRsaSigner();
    ~QpRsaSigner();
    QpRsaSigner(QpRsaSigner&&) noexcept;
    QpRsaSigner& operator=(QpRsaSigner&&) noexcept;

    // A new key pair of the given size; invalid when the key could not be made.
    static QpRsaSigner generate(int bits = 1024);
    // Reads a PEM private key; false (with a reason) when the file is missing or holds no RSA key.
    bool load(const QString& pemFile, QString* error);

    bool isValid() const;
    // The Base64 signature of `data`; empty without a key or when signing failed.
    QByteArray sign(const QByteArray& data) const;
    // The Base64 signature of the text's UTF-8 bytes.
    QString sign(const QString& text) const;

    QString publicKeyBase64() const;
    QString publicKeyPem() const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};
