#pragma once
#include <QString>
#include <QWidget>

class QpButton;
class QpLabel;

// The card a page pops up to show a longer text: its title, the text wrapping from the top, and the
// accent close button under it, laid out at whatever size the pop-up gives the card.
class QpTextPopup : public QWidget {
public:
    struct Look {
        int titleHeight;
        int titleGap;      // between the title and the text
        bool boldTitle;
    };
    // `name` names the card; its title and text are named `titleName` and `textName`, the button "introClose".
    QpTextPopup(QWidget* parent, const QString& name, const QString& titleName, const QString& textName, const Look& look);

    QpLabel* title() const { return m_title; }
    QpLabel* text() const { return m_text; }
    QpButton* closeButton() const { return m_close; }

private:
    QpLabel* m_title = nullptr;
    QpLabel* m_text = nullptr;
    QpButton* m_close = nullptr;
};
