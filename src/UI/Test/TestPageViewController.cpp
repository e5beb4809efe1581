#include "TestPageViewController.h"
#include "QpPalette.h"
#include "QpLabel.h"
#include "QpScreenRegistry.h"
#include <QVBoxLayout>

namespace {
bool registerPage(const QString& identifier) {
    return QpScreenRegistry::registerScreen(QStringLiteral("Test"), identifier,
                                            []() -> QpViewController* { return new TestPageViewController; });
}
[[maybe_unused]] const bool registeredTest1 = registerPage(QStringLiteral("Test1"));
[[maybe_unused]] const bool registeredTest2 = registerPage(QStringLiteral("Test2"));
}  // namespace

void TestPageViewController::viewDidLoad() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QpPalette::kPaleGrey);
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QpLabel(storyboardIdentifier(), this);
    label->setAlignment(Qt::AlignCenter);
    label->setFontSize(17);
    label->setTextColor(QpPalette::kTextDark);
    layout->addWidget(label);
}
