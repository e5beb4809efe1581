#pragma once
#include "QpGestureLockStorage.h"

#include <QString>

// The gesture pattern of the signed-in user: the first drawing while a new pattern is set
// ("gestureOneSaveKey") and the confirmed pattern ("gestureFinalSaveKey"). Neither is kept in the
// clear: each is a salted, deliberately slow digest (PBKDF2-HMAC-SHA256, a new random salt per
// drawing) in a keychain item of its own, and a drawing is checked by digesting it with the stored
// salt. A stored pattern is present while its digest is.
class QpGesturePatternStore : public QpGestureLockStorage {
public:
    static QpGesturePatternStore& instance();

    static const QString kGestureOneSaveKey;     // "gestureOneSaveKey"
    static const QString kGestureFinalSaveKey;   // "gestureFinalSaveKey"

    // --- The confirmed pattern ---
    void set(const QString& drawing);
    bool matches(const QString& drawing) const;
    bool present() const;
    void remove();

    // --- The item as a whole ---
    // Whether the item is there but cannot be trusted: it does not read, or it holds anything but the
    // stored forms of the two drawings. Whether a pattern was set is then unknown.
    bool unreadable() const;
    // Removes the item with whatever it holds.
    void reset();
    // The file of the item.
    QString filePath() const;

    // --- The first drawing of a pattern being set ---
    bool hasFirst() const override;
    void setFirst(const QString& drawing) override;
    bool matchesFirst(const QString& drawing) const override;
    void removeFirst();

    void setFinal(const QString& drawing) override { set(drawing); }
    bool matchesFinal(const QString& drawing) const override { return matches(drawing); }

    // The stored form of a drawing: "pbkdf2-sha256$<iterations>$<salt>$<digest>" (Base64 parts);
    // empty when the digest cannot be made.
    static QString digest(const QString& drawing);
    // Whether the drawing gives the stored form's digest with its salt and iteration count.
    static bool verify(const QString& drawing, const QString& stored);

private:
    QpGesturePatternStore() = default;
    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
};
