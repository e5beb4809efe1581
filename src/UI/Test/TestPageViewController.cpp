/*
 * A page that fills itself with a centred label naming its storyboard scene. The same class is
 * registered for the TestPage1 and TestPage2 scene ids, so each instance shows the identifier it
 * was created under.
 */
#include "TestPageViewController.h"
#include "QpPalette.h"
#include "QpLabel.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include <QVBoxLayout>

namespace {
bool registerPage(const QpScreenId& page) {
    return QpScreenRegistry::registerScreen(page.storyboardString(), page.nameString(),
                                            []() -> QpViewController* { return new TestPageViewController; });
}
// These constants exist only so that the registrations run during static initialisation.
[[maybe_unused]] const bool registeredTest1 = registerPage(QpScreens::TestPage1);
[[maybe_unused]] const bool registeredTest2 = registerPage(QpScreens::TestPage2);
}  // namespace

void TestPageViewController::viewDidLoad() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QpPalette::kPaleGrey);
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    // storyboardIdentifier tells the two registered scenes apart, since the class itself is the
    // same for both.
    auto* label = new QpLabel(storyboardIdentifier(), this);
    label->setAlignment(Qt::AlignCenter);
    label->setFontSize(17);
    label->setTextColor(QpPalette::kTextDark);
    layout->addWidget(label);
}
