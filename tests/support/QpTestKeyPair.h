#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// An RSA key pair made for one test, standing in for the payment provider's: the public key in the
// form the application holds it (Base64 of the DER SubjectPublicKeyInfo) and SHA-1 signatures in Base64.
class QpTestKeyPair {
public:
    explicit QpTestKeyPair(int bits = 1024);
    ~QpTestKeyPair();

    bool isValid() const;
    QString publicKeyBase64() const;
    QString publicKeyPem() const;
    QString sign(const QString& text) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};
