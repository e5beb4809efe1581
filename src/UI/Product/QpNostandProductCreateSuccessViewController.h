#pragma once
#include "QpBaseViewController.h"
#include "QpGestureRecognizerDelegate.h"
#include "QpModelProduct.h"
#include "QpModelRef.h"
#include "QpWeakDelegate.h"

#include <QPointer>

class QpButton;
class QpLabel;
class QpNavigationController;

// The end of an application for a non-standard product ("申购成功"). There is no way back into the
// application: no back item and no back swipe while the page is shown; "首页" in the more menu or the
// button that leads back to the product.
class QpNostandProductCreateSuccessViewController : public QpBaseViewController, public QpGestureRecognizerDelegate {
    Q_OBJECT
    // The applied product, when the opener knows it (the deposit payment does, the buyer form not).
    Q_PROPERTY(QpModelRef<QpModelProduct> product READ product WRITE setProduct)
public:
    explicit QpNostandProductCreateSuccessViewController(QWidget* parent = nullptr);

    const QpModelRef<QpModelProduct>& product() const { return m_product; }
    void setProduct(const QpModelRef<QpModelProduct>& product) { m_product = product; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer* recognizer) override;

    // Back to the product page on the stack; without one, a new page of `product`; else nothing.
    void backToProduct();

    QpButton* backButton() const { return m_back; }

private:

    QpModelRef<QpModelProduct> m_product;
    QpButton* m_back = nullptr;
};
