/*
 * Makes a QpButton under the parent that shows one image normally and another while selected.
 */
#include "QpCartSelectButton.h"
#include "QpButton.h"
#include "QpImages.h"

using namespace Qt::StringLiterals;

QpButton* QpCartSelectButton::make(QWidget* parent) {
    auto* button = new QpButton(parent);
    button->setImage(QpImages::named(u"ic_selected_cg"_s));
    button->setImage(QpImages::named(u"ic_selected_cy"_s), QpButton::Selected);
    return button;
}
