#include "AppDelegate.h"
#include "QpBundle.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpViewController.h"
#include "QpWindow.h"
#include <plist/plist.h>
#include <cstdlib>
#include <limits>

namespace {
// The newest live delegate.
QPointer<AppDelegate>& current() {
    static QPointer<AppDelegate> delegate;
    return delegate;
}
}

const QString AppDelegate::kLanguageTypeKey = QStringLiteral("languageType");

AppDelegate::AppDelegate(QObject* parent) : QObject(parent), m_previous(current()) {
    current() = this;
    QpUtility::setSessionProvider(this);
}

AppDelegate::~AppDelegate() {
    if (QpApplication::delegate() == this) QpApplication::setDelegate(nullptr);
    if (current() == this) {
        current() = m_previous;
        QpUtility::setSessionProvider(current().data());
    }
}

AppDelegate* AppDelegate::sharedDelegate() {
    if (!current()) new AppDelegate;   // lives as long as the process, like the platform's delegate
    return current();
}

void AppDelegate::initLanguage() {
    const QVariant stored = QpUserDefaults::standard().objectForKey(kLanguageTypeKey);
    m_languageType = QpIntString(stored).toLongLong();
    m_chineselanguage = loadStringTable(QStringLiteral("chinese"));
    m_englishlanguage = loadStringTable(QStringLiteral("english"));
}

std::optional<QpStringTable> AppDelegate::loadStringTable(const QString& name) {
    const QByteArray data = QpBundle::dataForResource(name, QStringLiteral("strings"));
    if (data.isEmpty()) return std::nullopt;
    return stringTableFromData(data);
}

std::optional<QpStringTable> AppDelegate::stringTableFromData(const QByteArray& data) {
    if (data.isEmpty() || data.size() > std::numeric_limits<uint32_t>::max() / 2) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    if (!root) return std::nullopt;
    std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
    if (plist_get_node_type(root) != PLIST_DICT) return std::nullopt;

    QpStringTable table;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(root, &iter);
    if (!iter) return table;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(root, iter, &key, &value);
        if (!value) {
            free(key);
            break;
        }
        if (key && plist_get_node_type(value) == PLIST_STRING) {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(value, &length);
            table.insert(QString::fromUtf8(key), QString::fromUtf8(text, qsizetype(length)));
        }
        free(key);
    }
    free(iter);
    return table;
}

QpWindow* AppDelegate::window() const { return m_window; }
void AppDelegate::setWindow(QpWindow* window) { m_window = window; }

QpViewController* AppDelegate::launchController() const { return m_launchController; }
void AppDelegate::setLaunchController(QpViewController* controller) { m_launchController = controller; }

bool AppDelegate::mineIsLoginUser() const { return !QpUtility::getLoginToken().isEmpty(); }

bool AppDelegate::mineIsLoginGuest() const { return !QpUtility::getLoginTokenGuest().isEmpty(); }

bool AppDelegate::mineIsLogin() const { return mineIsLoginUser() || mineIsLoginGuest(); }

bool AppDelegate::mineIsGuest() const {
    return QpUtility::getUserName().isEmpty() || QpUtility::getPassword().isEmpty();
}
