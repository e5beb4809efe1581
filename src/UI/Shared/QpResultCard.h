#pragma once

class QWidget;
class QpButton;
class QpImageView;
class QpLabel;
class QString;

// The block of a result page: a white card at the top of a grey page with a check mark (or a picture the
// page fills), a headline, a line of text under it, one red button and, when asked for, a second outlined
// one under it. The form with a value adds a large red value under the headline and a second, outlined
// button. The page fills the texts and wires the buttons.
struct QpResultCard {
    QpLabel* headline = nullptr;   // 17 points, bold, centred
    QpLabel* value = nullptr;      // 26 points, bold, red, centred; only in the form with a value
    QpLabel* text = nullptr;       // 14 points, centred
    QpButton* button = nullptr;
    QpImageView* picture = nullptr;      // only when built with a picture
    QpButton* secondButton = nullptr;    // only when built with a second title

    // Lays the card out as the page's whole content (the page gets the grey ground).
    static QpResultCard build(QWidget* page, const QString& buttonTitle);
    static QpResultCard build(QWidget* page, const QString& buttonTitle, const QString& secondTitle, bool withPicture);
    static QpResultCard buildWithValue(QWidget* page, const QString& buttonTitle, const QString& secondButtonTitle);

private:
    static QpResultCard buildCard(QWidget* page, const QString& buttonTitle, const QString& secondTitle, bool withPicture,
                                  bool withValue);
};
