#pragma once

class QWidget;
class QpButton;
class QpLabel;
class QString;

// The block of a result page: a white card at the top of a grey page with a check mark, a headline,
// a line of text under it and one red button. The page fills the texts and wires the button.
struct QpResultCard {
    QpLabel* headline = nullptr;   // 17 points, bold, centred
    QpLabel* text = nullptr;       // 14 points, centred
    QpButton* button = nullptr;

    // Lays the card out as the page's whole content (the page gets the grey ground).
    static QpResultCard build(QWidget* page, const QString& buttonTitle);
};
