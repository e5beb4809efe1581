/*
 * Base of the login forms. viewDidLoad fills the grey ground, makes the form table, then calls the
 * subclass's buildForm(), which uses setSections(), makeCodeRequester() and rowValue(). The
 * subclass's footer hooks use connectSubmit(). A press on the screen's ground clears the focus.
 */
#include "QpLoginFormViewController.h"
#include "QpFormTable.h"
#include "QpButton.h"
#include "QpLoginFormRows.h"
#include "QpPalette.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpVerifyCodeRequester.h"
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QpLoginFormViewController::QpLoginFormViewController(const QString& objectName, const QString& title, QWidget* parent)
    : QpBaseViewController(parent), m_title(title) {
    setObjectName(objectName);
}

void QpLoginFormViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_tableView = QpFormTable::make(this, this);
    // Called last, since buildForm() fills the table made on the line above.
    buildForm();
}

void QpLoginFormViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // A null title leaves the navigation title empty; any other title is looked up in the string
    // tables.
    setNavigationTitle(m_title.isNull() ? QpNaviTitle() : QpNaviTitle(QpLoginFormRows::text(m_title)));
}

void QpLoginFormViewController::setSections(const QList<QpFormValue>& sections) {
    QpTableLayout::setContents(m_tableView, QpFormValue::dictionary({{"section", QpFormValue::list(sections)}}));
    m_tableView->reloadData();
}

QpFormValue QpLoginFormViewController::rowValue(const QString& title) const {
    // The title goes through the same lookup that input() applies to row titles, so the Chinese
    // key finds its row.
    return QpTableLayout::getCellValueWithTitle(m_tableView, QpLoginFormRows::text(title));
}

QpVerifyCodeRequester* QpLoginFormViewController::makeCodeRequester(QpVerifyCodeKind kind, std::function<QString()> number) {
    // The requester is parented to the screen. Calling this again replaces the pointer kept here.
    m_code = new QpVerifyCodeRequester(kind, this, std::move(number));
    return m_code;
}

void QpLoginFormViewController::connectSubmit(QpTableLayoutCell* footer, int type, std::function<void()> action) {
    if (type != 11 || !footer || !footer->cConfirm()) return;
    // Drops this screen's earlier connections from the button first, so laying the footer out
    // again does not make one tap run the action twice.
    footer->cConfirm()->disconnect(this);
    connect(footer->cConfirm(), &QpButton::clicked, this, std::move(action));
}

void QpLoginFormViewController::endEditing() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void QpLoginFormViewController::mousePressEvent(QMouseEvent* event) {
    // A press on the ground outside any field ends editing.
    endEditing();
    QpBaseViewController::mousePressEvent(event);
}
