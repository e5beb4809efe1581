#include "QpKingViewController.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpScreenRegistry.h"
#include "QpZbarService.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpKingViewController, QpStoryboards::Scanner);

QpKingViewController::QpKingViewController(QWidget* parent) : QpBaseViewController(parent) {}

QpKingViewController::~QpKingViewController() = default;

// The scan's closure closes the scanner itself, without animation, before the delegate hears the text;
// the scanner then finds itself gone and this screen stays on top.
void QpKingViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_zbar.reset(QpZbarService::initZbarService(this));
    QPointer<QpKingViewController> self(this);
    m_zbar->callBack = [self](const QString& text) {
        if (!self) return;
        QpLog::debug(u"host received a scanned text of %1 characters"_s.arg(text.size()));
        if (QpNavigationController* nav = self->navigationController()) nav->popViewController(false);
        if (self && self->m_delegate) self->m_delegate->zbarReaded(text);
    };
    m_zbar->startScan();
}
