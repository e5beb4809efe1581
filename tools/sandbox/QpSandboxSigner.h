// The payment provider's signing service of the sandbox: signs the result texts of the application's
// payment stand-in with the provider's private key (_sandbox/provider-key.pem), RSA with SHA-1 and
// PKCS#1 v1.5 padding, answered in Base64. The key stays on the server's side; the application holds
// only the matching public key (its settings file's "payment-provider-public-key").
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QpSandboxSigner {
public:
    QpSandboxSigner();
    ~QpSandboxSigner();

    // Reads the PEM private key; false (with a reason) when it is missing or not an RSA key.
    bool load(const QString& pemFile, QString* error);
    // The Base64 signature of `data`; empty when no key is loaded or signing failed.
    QByteArray sign(const QByteArray& data) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};
