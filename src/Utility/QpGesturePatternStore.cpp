/*
 * Turns each gesture drawing into a salted PBKDF2-HMAC-SHA256 record and keeps the records under
 * two keys of one keychain item named after the bundle identifier. digest() draws a fresh salt and
 * joins the scheme, iteration count, salt and hash with '$'. verify() parses such a record and
 * recomputes the hash with the record's own salt and count, so a record with any accepted count
 * still checks. The confirmed-pattern methods and the first-drawing methods all go through value()
 * and setValue(). unreadable() reads the whole item at once, so a damaged store can be told apart
 * from an absent pattern.
 */
#include "QpGesturePatternStore.h"
#include "QpBundle.h"
#include "QpKeychainItem.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

using namespace Qt::StringLiterals;

const QString QpGesturePatternStore::kGestureOneSaveKey = u"gestureOneSaveKey"_s;
const QString QpGesturePatternStore::kGestureFinalSaveKey = u"gestureFinalSaveKey"_s;

namespace {
const QString kScheme = u"pbkdf2-sha256"_s;
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
constexpr int kMaxIterations = 10000000;   // a stored count above this is not trusted

// Each call builds a new handle to the one item named by the bundle identifier plus ".gesture",
// and the store keeps no handle between calls.
QpKeychainItem item() { return QpKeychainItem(QpBundle::identifier() + u".gesture"_s); }

struct StoredForm {
    int iterations = 0;
    QByteArray salt;
    QByteArray expected;
};

// The parts of a stored form; nothing when it is not one this store writes.
std::optional<StoredForm> parse(const QString& stored) {
    // A record splits into exactly four parts, for example "pbkdf2-sha256$100000$<salt>$<digest>".
    // Base64 never contains '$', so any other part count means the text is not a record this store
    // wrote.
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts.at(0) != kScheme) return std::nullopt;
    bool ok = false;
    StoredForm form;
    form.iterations = parts.at(1).toInt(&ok);
    // toInt fails on text that is not a number or does not fit an int. A count of zero, a negative
    // count or one above kMaxIterations is also refused, so a stored record cannot demand an
    // unbounded derivation.
    if (!ok || form.iterations < 1 || form.iterations > kMaxIterations) return std::nullopt;
    form.salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    form.expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    // fromBase64 does not report bad input, so the decoded sizes are the check: an empty salt, or
    // a digest other than 32 bytes, rejects the record.
    if (form.salt.isEmpty() || form.expected.size() != kDigestBytes) return std::nullopt;
    return form;
}

QByteArray derive(const QByteArray& drawing, const QByteArray& salt, int iterations) {
    QByteArray out(kDigestBytes, Qt::Uninitialized);
    // OpenSSL takes int lengths and returns 1 on success. On any other result the empty array
    // tells the callers that the derivation failed.
    if (PKCS5_PBKDF2_HMAC(drawing.constData(), int(drawing.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), int(out.size()), reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}
}  // namespace

QpGesturePatternStore& QpGesturePatternStore::instance() {
    static QpGesturePatternStore store;
    return store;
}

QString QpGesturePatternStore::digest(const QString& drawing) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // If the random source fails, no salt is used and the record is a null string.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1) return {};
    const QByteArray hash = derive(drawing.toUtf8(), salt, kIterations);
    if (hash.isEmpty()) return {};
    // The count actually used is written into the record, and verify() reads it back from there
    // rather than from kIterations.
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(u'$');
}

bool QpGesturePatternStore::verify(const QString& drawing, const QString& stored) {
    const std::optional<StoredForm> form = parse(stored);
    if (!form) return false;
    const QByteArray hash = derive(drawing.toUtf8(), form->salt, form->iterations);
    // An empty hash from a failed derivation fails the size test. CRYPTO_memcmp then compares all
    // 32 bytes, and its run time does not depend on where the bytes first differ.
    return hash.size() == form->expected.size() &&
           CRYPTO_memcmp(hash.constData(), form->expected.constData(), size_t(hash.size())) == 0;
}

QString QpGesturePatternStore::value(const QString& key) const { return item().objectForKey(key); }

void QpGesturePatternStore::setValue(const QString& key, const QString& value) {
    QpKeychainItem keychain = item();
    keychain.setObject(value, key);   // a null value removes the attribute
}

// Each call draws a new salt, so setting the same drawing twice stores two different records. Both
// records still match that drawing.
void QpGesturePatternStore::set(const QString& drawing) { setValue(kGestureFinalSaveKey, digest(drawing)); }
bool QpGesturePatternStore::matches(const QString& drawing) const { return verify(drawing, value(kGestureFinalSaveKey)); }
// This only checks that something is stored under the key, not that it parses; unreadable() is the
// check that parses the stored records.
bool QpGesturePatternStore::present() const { return !value(kGestureFinalSaveKey).isEmpty(); }
void QpGesturePatternStore::remove() { setValue(kGestureFinalSaveKey, QString()); }

bool QpGesturePatternStore::unreadable() const {
    bool damaged = false;
    // An empty item has no keys and reads as trustworthy. Any extra key, or any value that parse()
    // rejects (an empty value included), makes the item untrustworthy.
    const QVariantMap values = item().values(&damaged);   // one read of the item
    if (damaged) return true;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() != kGestureOneSaveKey && it.key() != kGestureFinalSaveKey) return true;
        if (!parse(it.value().toString())) return true;
    }
    return false;
}

QString QpGesturePatternStore::filePath() const { return item().filePath(); }

// remove() and removeFirst() each clear one key; this call drops the whole item, including the
// first drawing of a pattern being set.
void QpGesturePatternStore::reset() { item().resetKeychainItem(); }

bool QpGesturePatternStore::hasFirst() const { return !value(kGestureOneSaveKey).isEmpty(); }
// The first drawing is stored in the same record form as the confirmed pattern, so matchesFirst()
// verifies it in the same way.
void QpGesturePatternStore::setFirst(const QString& drawing) { setValue(kGestureOneSaveKey, digest(drawing)); }
bool QpGesturePatternStore::matchesFirst(const QString& drawing) const {
    return verify(drawing, value(kGestureOneSaveKey));
}
void QpGesturePatternStore::removeFirst() { setValue(kGestureOneSaveKey, QString()); }
