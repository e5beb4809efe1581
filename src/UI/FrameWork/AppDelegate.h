#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "QpApplication.h"
#include "QpSessionProvider.h"

class QpViewController;
class QpWindow;

// The one object that lives for the whole process and holds the session: the login flags, the
// push device token, the language and its string tables, the screen a push opened early and the
// share sheet. Stored session values (tokens, user name, password) live in QpUtility; the flags
// derived from them are computed on every call.
//
// The newest live instance is the shared one (the launcher also makes it the application's
// delegate); when it goes, the one made before it is shared again. The shared one serves the
// utility layer's text lookup and device-token reads.
class AppDelegate : public QObject, public QpApplicationDelegate, public QpSessionProvider {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The shared delegate; made on first use when none exists yet, so it is never null.
    static AppDelegate* sharedDelegate();

    // The user-defaults key of the language: "1" Chinese, "0" English.
    static const QString kLanguageTypeKey;

    // Reads the language setting and loads both string tables from the bundle.
    void initLanguage();
    // A bundled string table "<name>.strings" (a property-list dictionary); nullopt when the
    // resource is missing or is not a dictionary. Entries that are not text are skipped.
    static std::optional<QpStringTable> loadStringTable(const QString& name);
    static std::optional<QpStringTable> stringTableFromData(const QByteArray& data);

    // --- Fields ---
    QpWindow* window() const;
    void setWindow(QpWindow* window);

    QString deviceToken() const override { return m_deviceToken; }
    void setDeviceToken(const QString& token) { m_deviceToken = token; }

    qint64 languageType() const override { return m_languageType; }
    void setLanguageType(qint64 type) { m_languageType = type; }
    const std::optional<QpStringTable>& englishlanguage() const override { return m_englishlanguage; }
    void setEnglishlanguage(std::optional<QpStringTable> table) { m_englishlanguage = std::move(table); }
    const std::optional<QpStringTable>& chineselanguage() const override { return m_chineselanguage; }
    void setChineselanguage(std::optional<QpStringTable> table) { m_chineselanguage = std::move(table); }

    bool mineIsLoginingUser() const { return m_mineIsLoginingUser; }
    void setMineIsLoginingUser(bool logining) { m_mineIsLoginingUser = logining; }
    bool mineIsLoginingGuest() const { return m_mineIsLoginingGuest; }
    void setMineIsLoginingGuest(bool logining) { m_mineIsLoginingGuest = logining; }

    QpViewController* launchController() const;
    void setLaunchController(QpViewController* controller);

    QWidget* shareView() const { return m_shareView; }
    void setShareView(QWidget* view) { m_shareView = view; }

    // --- Derived flags ---
    bool mineIsLoginUser() const;    // a registered user's session token is stored
    bool mineIsLoginGuest() const;   // a guest session token is stored
    bool mineIsLogin() const;        // either of the two
    bool mineIsGuest() const;        // the stored user name or password is missing or empty

private:
    QPointer<AppDelegate> m_previous;
    QPointer<QpWindow> m_window;
    QString m_deviceToken;
    qint64 m_languageType = 0;
    std::optional<QpStringTable> m_englishlanguage;
    std::optional<QpStringTable> m_chineselanguage;
    bool m_mineIsLoginingUser = false;
    bool m_mineIsLoginingGuest = false;
    QPointer<QpViewController> m_launchController;
    QPointer<QWidget> m_shareView;
};
