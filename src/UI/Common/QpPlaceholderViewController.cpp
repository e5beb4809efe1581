#include "QpPlaceholderViewController.h"
#include "QpNavigationController.h"
#include "QpScreenRegistry.h"
#include <QLabel>
#include <QVBoxLayout>

QpPlaceholderViewController::QpPlaceholderViewController(const QString& name, QWidget* parent)
    : QpViewController(parent), m_name(name) {
    setObjectName(name);
    setTitle(name);
}

void QpPlaceholderViewController::viewDidLoad() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(245, 245, 245));
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(m_name, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#959595;font-size:14px;"));
    layout->addWidget(label);
}

bool QpPlaceholderViewController::registerScreen(const QString& storyboard, const QString& identifier) {
    return QpScreenRegistry::registerScreen(storyboard, identifier,
                                            [identifier]() -> QpViewController* { return new QpPlaceholderViewController(identifier); });
}

bool QpPlaceholderViewController::registerNavigation(const QString& storyboard, const QString& navigationIdentifier,
                                                     const QString& rootName) {
    return QpScreenRegistry::registerScreen(storyboard, navigationIdentifier, [rootName]() -> QpViewController* {
        return new QpNavigationController(new QpPlaceholderViewController(rootName));
    });
}
