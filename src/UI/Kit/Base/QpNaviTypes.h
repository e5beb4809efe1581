#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

// Values of the navigation-bar set-up of screens (QpBaseViewController::setNavigationTitle).

// Item codes: a number in a list of bar items stands for one of these items.
namespace QpNaviItemCode {
constexpr int Back = 2;           // "ic_back-vector_l", raises Back
constexpr int BackYellow = 3;     // "ic_yellow-vector", raises Back
constexpr int More = 4;           // "ic_more_b", raises More
constexpr int MoreYellow = 5;     // "ic_more_yel", raises More
constexpr int Edit = 6;           // "编辑" / "完成" toggle, raises Edit
constexpr int Confirm = 7;        // "确定", raises Confirm
constexpr int Cancel = 8;         // "取消", raises Cancel
constexpr int Map = 9;            // "ic_map_gray_gg", raises Map
}

// Event codes the navigation block receives (with an index, 0 except for MoreItem).
namespace QpNaviEvent {
constexpr unsigned TitleSearch = 0;
constexpr unsigned Back = 1;
constexpr unsigned Edit = 2;
constexpr unsigned More = 3;
constexpr unsigned MoreItem = 4;   // index: the item code of the chosen row
constexpr unsigned Confirm = 5;
constexpr unsigned Cancel = 6;
constexpr unsigned Map = 7;
}

// Title styles.
namespace QpNaviTitleStyle {
constexpr unsigned Hidden = 0;   // no bar
constexpr unsigned Text = 1;     // the title text
constexpr unsigned View = 2;     // a view of the screen's as title view
constexpr unsigned Search = 3;   // the search box, the title being its placeholder
}

// Codes of the rows of the "more" menu.
namespace QpNaviMoreCode {
constexpr int Home = 0;
constexpr int Share = 1;
constexpr int Detail = 3;
constexpr int Explain = 4;
}

// The navigation block: event code and index in, whether the screen handled the event out.
using QpNaviBlock = std::function<bool(unsigned event, int index)>;

// The title argument: nothing, a text, or a view. A null QString counts as nothing.
class QpNaviTitle {
public:
    QpNaviTitle() = default;
    QpNaviTitle(std::nullptr_t) {}
    QpNaviTitle(const QString& text) : m_hasText(!text.isNull()), m_text(text) {}
    QpNaviTitle(const char16_t* text) : QpNaviTitle(QString::fromUtf16(text)) {}
    QpNaviTitle(QWidget* view) : m_view(view), m_hasView(view != nullptr) {}

    bool isNil() const { return !m_hasText && !m_hasView; }
    bool isText() const { return m_hasText; }
    bool isView() const { return m_hasView && m_view; }
    QString text() const { return m_text; }
    QWidget* view() const { return m_view; }

private:
    bool m_hasText = false;
    QString m_text;
    QPointer<QWidget> m_view;
    bool m_hasView = false;
};

// A bar item in a list: a ready item (any widget) or an item code.
class QpNaviItem {
public:
    QpNaviItem(int code) : m_code(code) {}
    QpNaviItem(QWidget* item) : m_item(item), m_isItem(true) {}

    bool isItem() const { return m_isItem; }
    bool isCode() const { return !m_isItem; }
    int code() const { return m_code; }
    QWidget* item() const { return m_item; }

private:
    int m_code = 0;
    QPointer<QWidget> m_item;
    bool m_isItem = false;
};

// A list of bar items, or nothing (`{}`): nothing leaves the bar's items as they are, while an
// empty list (QpNaviItems::empty()) clears them.
class QpNaviItems {
public:
    QpNaviItems() = default;
    QpNaviItems(std::nullptr_t) {}
    QpNaviItems(std::initializer_list<QpNaviItem> items) : m_items(items), m_isNil(false) {}
    QpNaviItems(const QList<QpNaviItem>& items) : m_items(items), m_isNil(false) {}
    static QpNaviItems empty() { return QpNaviItems(QList<QpNaviItem>()); }

    bool isNil() const { return m_isNil; }
    const QList<QpNaviItem>& items() const { return m_items; }

private:
    QList<QpNaviItem> m_items;
    bool m_isNil = true;
};

// The back-item argument: nothing, a number (0: no back button at all), or a ready item.
class QpNaviBackItem {
public:
    QpNaviBackItem() = default;
    QpNaviBackItem(std::nullptr_t) {}
    QpNaviBackItem(int number) : m_number(number), m_kind(Kind::Number) {}
    QpNaviBackItem(QWidget* item) : m_item(item), m_kind(item ? Kind::Item : Kind::Nil) {}

    bool isNil() const { return m_kind == Kind::Nil; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isItem() const { return m_kind == Kind::Item && m_item; }
    int number() const { return m_number; }
    QWidget* item() const { return m_item; }

private:
    enum class Kind { Nil, Number, Item };
    int m_number = 0;
    QPointer<QWidget> m_item;
    Kind m_kind = Kind::Nil;
};
