#pragma once

class QpButton;
class QWidget;

// The round select button of the cart's lines, groups and select-all: grey ring, red tick when selected.
namespace QpCartSelectButton {
QpButton* make(QWidget* parent);
}
