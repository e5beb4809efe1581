#pragma once
// Fixtures of the form tests: a form screen that records what the engine tells it, the root frame
// it lives in, descriptions built the way screens build them, and taps that land where a finger
// would.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>

#include "QpButton.h"
#include "QpFormValue.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "../Screen/QpScreenTestKit.h"
#include "QpSelectedViewController.h"
#include "QpSwitch.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"

// QCOMPARE shows form values as JSON.
inline char* toString(const QpFormValue& value) {
    const QVariant v = value.toVariant();
    QByteArray text = QJsonDocument::fromVariant(QVariantList{v}).toJson(QJsonDocument::Compact);
    return qstrdup(QByteArray(QByteArrayView(value.isNull() ? "null" : "") + text).constData());
}

namespace form {

using V = QpFormValue;

inline V dict(std::initializer_list<V::Entry> entries) { return V::dictionary(entries); }
inline V list(std::initializer_list<V> items) { return V::list(items); }

// A row of the engine: reuse, data and the optional row keys.
inline V row(const V& reuse, const V& data, const V& height = {}, const V& hide = {}) {
    V r = dict({{"reuse", reuse}, {"data", data}});
    r.setValue(QStringLiteral("height"), height);
    r.setValue(QStringLiteral("hide"), hide);
    return r;
}
inline V section(const V& cells) { return dict({{"cell", cells}}); }
inline V contents(const V& sections) { return dict({{"section", sections}}); }

// The password-reset form as its screen builds it: texts through the string tables, editable data
// of its own.
inline V passwordResetForm() {
    auto text = [](const char16_t* key) { return QpUtility::NSlocalizedStingKey(QString::fromUtf16(key)); };
    const V rows = list({
        row(4, dict({{"title", text(u"验证码")}, {"detail", text(u"请输入验证码")}})),
        row(3, dict({{"title", text(u"密码")}, {"detail", text(u"请输入密码")}})),
        row(3, dict({{"title", text(u"确认密码")}, {"detail", text(u"请再次输入密码")}})),
    });
    V s = section(rows);
    s.setValue(QStringLiteral("footer"),
               dict({{"height", 53}, {"reuse", 11}, {"data", dict({{"title", text(u"确定")}, {"image", "ic_btm_yellow"}})}}));
    return contents(list({s}));
}

// A screen whose form is the given description; it logs every delegate call.
class FormScreen : public QpBaseViewController, public QpTableLayoutDelegate {
public:
    explicit FormScreen(const V& contents, const QString& title = QStringLiteral("表单")) : m_contents(contents), m_title(title) {}

    void viewDidLoad() override {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        table = new QpTableView(QpTableView::Style::Plain, this);
        table->setBackgroundColor(QColor(242, 242, 242));
        table->setObjectName(QStringLiteral("formTable"));
        layout->addWidget(table);
        if (beforeContents) beforeContents(this);
        QpTableLayout::setLayoutDelegate(table, this);
        QpTableLayout::setContents(table, m_contents);
    }
    void viewWillAppear(bool) override { setNavigationTitle(m_title); }

    void layoutedCell(QpTableView*, QpTableLayoutCell* cell, int type, const QString& title, const QpIndexPath& ip) override {
        log << QStringLiteral("cell %1 %2 %3,%4").arg(type).arg(title).arg(ip.section).arg(ip.row);
        if (onCell) onCell(cell, type, title, ip);
    }
    void footer(QpTableView*, QpTableLayoutCell* cell, int type, const QString& title, int s) override {
        log << QStringLiteral("footer %1 %2 %3").arg(type).arg(title).arg(s);
        if (onFooter) onFooter(cell, type, title, s);
    }
    void header(QpTableView*, QpTableLayoutCell*, int type, const QString& title, int s) override {
        log << QStringLiteral("header %1 %2 %3").arg(type).arg(title).arg(s);
    }
    void layoutedCellReuse(QpTableView*, QpTableViewCell*, const QString& reuse, const QString& title,
                           const QpIndexPath& ip) override {
        log << QStringLiteral("own cell %1 %2 %3,%4").arg(reuse, title.isNull() ? QStringLiteral("nil") : title).arg(ip.section).arg(ip.row);
    }
    void footerReuse(QpTableView*, QWidget*, const QString& reuse, const QString& title, int s) override {
        log << QStringLiteral("own footer %1 %2 %3").arg(reuse, title.isNull() ? QStringLiteral("nil") : title).arg(s);
    }
    void headerReuse(QpTableView*, QWidget*, const QString& reuse, const QString& title, int s) override {
        log << QStringLiteral("own header %1 %2 %3").arg(reuse, title.isNull() ? QStringLiteral("nil") : title).arg(s);
    }
    void changeCell(QpTableView*, QpTableLayoutCell* cell, int type, const QString& title, const V& datas,
                    const QString& value) override {
        log << QStringLiteral("change %1 %2 %3").arg(type).arg(title, value);
        changedData = datas;
        changedCell = cell;
    }
    void chooseValue(QpTableView*, QpTableLayoutCell*, const QpFormChoice& choice) override {
        QpSelectedViewController::openChoice(choice);
    }
    void didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& ip) override {
        log << QStringLiteral("tap %1,%2").arg(ip.section).arg(ip.row);
        if (onTap) onTap(ip);
    }

    QpTableView* table = nullptr;
    QStringList log;
    V changedData;
    QPointer<QpTableLayoutCell> changedCell;
    std::function<void(FormScreen*)> beforeContents;
    std::function<void(QpTableLayoutCell*, int, const QString&, const QpIndexPath&)> onCell;
    std::function<void(QpTableLayoutCell*, int, const QString&, int)> onFooter;
    std::function<void(const QpIndexPath&)> onTap;

private:
    V m_contents;
    QString m_title;
};

// The screen shown as the root of the second tab of a root frame, that tab selected.
struct Shown {
    TestRootFrame* frame = nullptr;
    QpNavigationController* home = nullptr;
    QpNavigationController* nav = nullptr;
    FormScreen* screen = nullptr;
    QpTableView* table() const { return screen->table; }
};

inline Shown show(QpTestEnvironment& env, FormScreen* screen) {
    Shown s;
    s.screen = screen;
    s.home = new QpNavigationController(new TestScreen(QStringLiteral("首页")));
    s.nav = new QpNavigationController(screen);
    s.frame = new TestRootFrame({s.home, s.nav});
    env.window()->setRootViewController(s.frame);
    s.frame->tapTabMenu(1);
    QCoreApplication::processEvents();
    return s;
}

inline QpTableLayoutCell* cellAt(QpTableView* table, int section, int row) {
    return qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath(QpIndexPath(section, row)));
}

// A tap at a point of `root`: it lands on the deepest widget there, as a finger's would.
inline void tapAt(QWidget* root, const QPoint& point) {
    QWidget* target = root->childAt(point);
    if (!target) target = root;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(root, point));
    QCoreApplication::processEvents();
}

// A tap in the middle of a part of a cell (through whatever lies on top of it there).
inline void tapOn(QWidget* cell, QWidget* part) {
    tapAt(cell, part->mapTo(cell, part->rect().center()));
}

inline void typeInto(QWidget* cell, QWidget* field, const QString& text) {
    tapOn(cell, field);
    QTest::keyClicks(field, text);
    QCoreApplication::processEvents();
}

}  // namespace form
