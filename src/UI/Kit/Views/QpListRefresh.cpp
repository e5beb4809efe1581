/*
 * The closure holds a QPointer to the owner, so once the owner is destroyed a pull calls nothing.
 * The header is attached only when a scroll view is given.
 */
#include "QpListRefresh.h"
#include "QpLabel.h"
#include "QpRefreshNormalHeader.h"

#include <QPointer>

QpRefreshNormalHeader* QpListRefresh::attach(QpScrollView* scrollView, QObject* owner, std::function<void()> refresh) {
    QPointer<QObject> alive(owner);
    auto* header = QpRefreshHeader::headerWithRefreshingBlock<QpRefreshNormalHeader>([alive, refresh = std::move(refresh)] {
        if (alive && refresh) refresh();
    });
    header->lastUpdatedTimeLabel()->hide();
    if (scrollView) header->attachTo(scrollView);
    return header;
}
