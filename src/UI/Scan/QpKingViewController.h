#pragma once
#include <QPointer>
#include <memory>

#include "QpBaseViewController.h"

class QpZbarService;

// A host screen that starts a scan (hand-back mode) as soon as its view loads and passes the text
// to its delegate. Nothing in the application opens it.
class QpKingViewController : public QpBaseViewController {
    Q_OBJECT
public:
    // Receives the text the scan read.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void zbarReaded(const QString& text) = 0;
    };

    explicit QpKingViewController(QWidget* parent = nullptr);
    ~QpKingViewController() override;

    void setDelegate(Delegate* delegate) { m_delegate = delegate; }
    Delegate* delegate() const { return m_delegate; }
    QpZbarService* zbar() const { return m_zbar.get(); }

    void viewDidLoad() override;

private:
    std::unique_ptr<QpZbarService> m_zbar;
    Delegate* m_delegate = nullptr;   // not owned
};
