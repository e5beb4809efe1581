/*
 * Builds a row with a picture and texts. The constructor makes the optional white panel first,
 * then puts the picture and the bold title on canvas(). Each resize reads the content width,
 * places the panel, the picture and the title from the Look, and only then calls the subclass's
 * layoutTexts().
 */
#include "QpPictureCell.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpPalette.h"

QpPictureCell::QpPictureCell(const QString& identifier, const Look& look)
    : QpTableViewCell(Style::Default, identifier), m_look(look) {
    // Only rows whose Look asks for it keep the tap highlight.
    if (!look.selectable) setSelectionStyle(SelectionStyle::None);
    if (look.onPanel) {
        // Made before the picture and the title, so canvas() already returns it when they are
        // created on it.
        m_panel = new QWidget(contentView());
        QpPalette::fillBackground(m_panel, QpPalette::kWhite);
    }
    m_picture = new QpImageView(canvas());
    m_picture->setObjectName(look.pictureName);
    m_picture->setContentMode(QpImageView::ContentMode::AspectFill);
    m_title = QpLabel::styled(canvas(), look.titleName, QpPalette::kFontCaption, QpPalette::kTextDark, true);
}

QpLabel* QpPictureCell::textLabel(const QString& name, qreal points, const QColor& color, bool bold) {
    return QpLabel::styled(canvas(), name, points, color, bold);
}

int QpPictureCell::margin() { return QpPalette::kHudMargin; }
// Example: with a 60-wide picture the texts start at twice the margin plus 60. Their width runs to
// the margin at the right and is clamped at 0 on a narrow row.
int QpPictureCell::textLeft() const { return margin() * 2 + m_look.picture.width(); }
int QpPictureCell::textWidth() const { return qMax(0, m_width - textLeft() - margin()); }
// Centres the picture vertically: an 80-high row and a 60-high picture give a top of 10. The title
// shares this top.
int QpPictureCell::pictureTop() const { return (m_look.height - m_look.picture.height()) / 2; }

void QpPictureCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    // Stored before any geometry is set, since textWidth() and rowWidth() read it.
    m_width = contentView()->width();
    if (m_panel) m_panel->setGeometry(0, 0, m_width, m_look.height);
    m_picture->setGeometry(margin(), pictureTop(), m_look.picture.width(), m_look.picture.height());
    m_title->setGeometry(textLeft(), pictureTop(), textWidth(), m_look.titleHeight);
    layoutTexts();
}
