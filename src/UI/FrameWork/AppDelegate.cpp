/*
 * Keeps a chain of delegates. Each new one becomes current and remembers the one before it; on
 * destruction it restores that one if it is still current. It also loads the language setting and
 * both string tables from the bundle, and holds the window and the screen kept for launch.
 */
#include "AppDelegate.h"
#include "QpBundle.h"
#include "QpPropertyList.h"
#include "QpSession.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpViewController.h"
#include "QpWindow.h"

using namespace Qt::StringLiterals;

namespace {
// The newest live delegate.
QPointer<AppDelegate>& current() {
    // A function-local static; QPointer empties itself when the delegate is deleted anywhere.
    static QPointer<AppDelegate> delegate;
    return delegate;
}
}

const QString AppDelegate::kLanguageTypeKey = u"languageType"_s;

// m_previous captures the current delegate before this one replaces it; reversing the order would
// make it remember itself.
AppDelegate::AppDelegate(QObject* parent) : QObject(parent), m_previous(current()) {
    current() = this;
    QpUtility::setSessionProvider(this);
    m_session = new QpSession(this);
    m_session->setUi(this);
}

AppDelegate::~AppDelegate() {
    // A screen kept for the next login step and never shown goes with the delegate.
    if (m_launchController && !m_launchController->parentWidget()) delete m_launchController.data();
    if (QpApplication::delegate() == this) QpApplication::setDelegate(nullptr);
    delete m_session;   // before the delegate's screens go: the session asks no more of them
    // When a newer delegate is still current, it is left current and only this one goes.
    if (current() == this) {
        current() = m_previous;
        // The utility layer follows the restored delegate, or gets null when there is none.
        QpUtility::setSessionProvider(current().data());
    }
}

AppDelegate* AppDelegate::sharedDelegate() {
    // The constructor makes the new delegate current. It has no parent, so nothing deletes it.
    if (!current()) new AppDelegate;   // lives as long as the process, like the platform's delegate
    return current();
}

void AppDelegate::initLanguage() {
    const QVariant stored = QpUserDefaults::standard().objectForKey(kLanguageTypeKey);
    m_languageType = QpIntString(stored).toLongLong();
    m_chineselanguage = loadStringTable(u"chinese"_s);
    m_englishlanguage = loadStringTable(u"english"_s);
}

std::optional<QpStringTable> AppDelegate::loadStringTable(const QString& name) {
    const QByteArray data = QpBundle::dataForResource(name, u"strings"_s);
    // A missing or empty resource gives nullopt, the same as a dictionary that failed to load.
    if (data.isEmpty()) return std::nullopt;
    return stringTableFromData(data);
}

std::optional<QpStringTable> AppDelegate::stringTableFromData(const QByteArray& data) {
    const QVariant root = QpPropertyList::fromData(data);
    // Only a dictionary root is accepted; an array or a single value gives nullopt.
    if (root.typeId() != QMetaType::QVariantMap) return std::nullopt;
    QpStringTable table;
    const QVariantMap entries = root.toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        // Entries whose value is not text, such as a number, are dropped; the table may end up
        // empty.
        if (it.value().typeId() == QMetaType::QString) table.insert(it.key(), it.value().toString());
    }
    return table;
}

QpWindow* AppDelegate::window() const { return m_window; }
void AppDelegate::setWindow(QpWindow* window) { m_window = window; }
// Because m_window is a QPointer, a deleted window falls back to the key window.
QpWindow* AppDelegate::shownWindow() const { return m_window ? m_window.data() : QpWindow::keyWindow(); }

QpViewController* AppDelegate::launchController() const { return m_launchController; }
void AppDelegate::setLaunchController(QpViewController* controller) { m_launchController = controller; }
