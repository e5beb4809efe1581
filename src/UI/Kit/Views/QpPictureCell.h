#pragma once
#include "QpTableViewCell.h"

#include <QColor>
#include <QSize>
#include <QString>

class QpImageView;
class QpLabel;

// A table row with a picture on the left and texts beside it (product, merchant and project rows): the
// picture at the small margin, centred in the row's height, the bold title at its top edge, and the
// texts from twice the margin after the picture to the margin at the right. A row that a swipe action
// slides carries its content on one white panel.
class QpPictureCell : public QpTableViewCell {
    Q_OBJECT
public:
    struct Look {
        int height = 0;                     // the row's height
        QSize picture;                      // the picture's size
        int titleHeight = 0;                // the title line's height
        QString pictureName = QStringLiteral("ibImage");
        QString titleName = QStringLiteral("ibTitle");
        bool onPanel = false;               // the content sits on one white panel
        bool selectable = false;            // a tap greys the row
    };

    QpPictureCell(const QString& identifier, const Look& look);

    QpImageView* picture() const { return m_picture; }
    QpLabel* title() const { return m_title; }

protected:
    // Where the texts go: the panel, or the content view.
    QWidget* canvas() const { return m_panel ? m_panel : contentView(); }
    // A label of the texts: small grey unless told otherwise.
    QpLabel* textLabel(const QString& name, qreal points, const QColor& color, bool bold = false);

    // The frame the texts are laid in, valid in layoutTexts().
    int rowWidth() const { return m_width; }
    int textLeft() const;
    int textWidth() const;
    int pictureTop() const;
    static int margin();
    const Look& look() const { return m_look; }

    // Lays out the picture, the title and the panel, then the screen's texts.
    void resizeEvent(QResizeEvent* event) override;
    virtual void layoutTexts() = 0;

private:
    Look m_look;
    int m_width = 0;
    QWidget* m_panel = nullptr;
    QpImageView* m_picture = nullptr;
    QpLabel* m_title = nullptr;
};
