#pragma once

class QWidget;
class QpButton;
class QpLabel;
class QString;

// The block of a result page: a white card at the top of a grey page with a check mark, a headline,
// a line of text under it and one red button. The page fills the texts and wires the button. The
// form with a value adds a large red value under the headline and a second, white button.
struct QpResultCard {
    QpLabel* headline = nullptr;   // 17 points, bold, centred
    QpLabel* value = nullptr;      // 26 points, bold, red, centred; only in the form with a value
    QpLabel* text = nullptr;       // 14 points, centred
    QpButton* button = nullptr;
    QpButton* secondButton = nullptr;   // only in the form with a value

    // Lays the card out as the page's whole content (the page gets the grey ground).
    static QpResultCard build(QWidget* page, const QString& buttonTitle);
    static QpResultCard buildWithValue(QWidget* page, const QString& buttonTitle, const QString& secondButtonTitle);

private:
    static QpResultCard buildCard(QWidget* page, const QString& buttonTitle, const QString* secondButtonTitle);
};
