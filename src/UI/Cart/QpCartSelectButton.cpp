#include "QpCartSelectButton.h"
#include "QpButton.h"
#include "QpImages.h"

QpButton* QpCartSelectButton::make(QWidget* parent) {
    auto* button = new QpButton(parent);
    button->setImage(QpImages::named(QStringLiteral("ic_selected_cg")));
    button->setImage(QpImages::named(QStringLiteral("ic_selected_cy")), QpButton::Selected);
    return button;
}
