/*
 * Builds a hand-laid navigation bar widget: a content view fills it, with the back and more
 * buttons at its sides and the title view between them, all placed again on each resize. Back pops
 * the root frame's current navigation controller. More opens a popover whose Home goes to the home
 * tab and whose Share calls the stored callback while the view still exists.
 */
#include "QpNavigationView.h"
#include "QpButton.h"
#include "QpImages.h"
#include "QpNaviTypes.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpPopOverMenu.h"
#include "QpRootFrame.h"
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr int kStatus = 20;
constexpr int kButton = 44;
}

QpNavigationView::QpNavigationView(QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpNavigationView"_s);
    setMinimumHeight(kHeight);
    m_contentView = new QWidget(this);
    m_titleView = new QWidget(m_contentView);
    m_leftBarItem = new QpButton(m_contentView);
    m_leftBarItem->setObjectName(u"qpNavigationViewLeft"_s);
    m_leftBarItem->setImage(QpImages::named(u"ic_back-vector_l"_s));
    m_leftBarItem->setEnlargeEdge(40);
    m_rightBarItem = new QpButton(m_contentView);
    m_rightBarItem->setObjectName(u"qpNavigationViewRight"_s);
    m_rightBarItem->setImage(QpImages::named(u"ic_more_b"_s));
    m_rightBarItem->setEnlargeEdge(40);

    connect(m_leftBarItem, &QAbstractButton::clicked, this, [] {
        if (QpRootFrame* frame = QpRootFrame::current())
            if (QpNavigationController* nav = frame->getNavigationController()) nav->popViewController(true);
    });
    connect(m_rightBarItem, &QAbstractButton::clicked, this, [this] {
        // The menu callback may run after this view is gone, so it holds a QPointer and checks it
        // before reading m_shareClick.
        QPointer<QpNavigationView> self(this);
        QpPopOverMenu::showMenuOn(m_rightBarItem, {QpNaviMoreCode::Home, QpNaviMoreCode::Share}, [self](int code) {
            if (code == QpNaviMoreCode::Home) QpRootFrame::toHomeTab();
            else if (code == QpNaviMoreCode::Share && self && self->m_shareClick) self->m_shareClick();
        });
    });
}

void QpNavigationView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
    // The buttons sit in the bottom 44 pixels but never above the 20-pixel status strip. At height
    // 64, top is 20. At height 30, barTop is max(0,-14)=0, so top is 20 and the buttons overflow
    // the bottom.
    const int barTop = qMax(0, height() - kButton);
    const int top = qMax(barTop, kStatus);
    m_leftBarItem->setGeometry(0, top, kButton, kButton);
    m_rightBarItem->setGeometry(width() - kButton, top, kButton, kButton);
    m_titleView->setGeometry(kButton, top, qMax(0, width() - 2 * kButton), kButton);
}

void QpNavigationView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QpPalette::kWhite);
    p.fillRect(0, height() - 1, width(), 1, QpPalette::kHairline);
}
