/*
 * Lays out one row of the message list: picture, unread dot, tag, bold title, time, and a body
 * shown on one line or in full. setMessage fills the widgets from a push message and records the
 * icon name and expanded flag that place() reads for layout. place() runs after construction,
 * after each message and on every resize, so the geometry always follows the current text and
 * size. fittedHeight measures the body at the same width place() gives it, so a list can size an
 * expanded row before showing it.
 */
#include "QpMessageMainTableViewCell.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpModelScalar.h"
#include "QpPalette.h"
#include "QpTagLabel.h"

#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace {
constexpr int kImage = 40;
constexpr int kUnread = 8;
constexpr int kTagWidth = 40;
constexpr int kTimeWidth = 120;
constexpr int kTop = 10;
constexpr int kLine = 22;
}  // namespace

QpMessageMainTableViewCell::QpMessageMainTableViewCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    m_panel = new QWidget(contentView());
    m_panel->setObjectName(u"qpMessageRowPanel"_s);
    QpPalette::fillBackground(m_panel, QpPalette::kWhite);
    m_image = new QpImageView(m_panel);
    m_image->setObjectName(u"ibImage"_s);
    m_image->setContentMode(QpImageView::ContentMode::AspectFit);
    m_unread = new QWidget(m_panel);
    m_unread->setObjectName(u"ibUnRead"_s);
    m_unread->setFixedSize(kUnread, kUnread);
    // A radius of half the 8-pixel side makes the unread marker a round dot in brand red.
    m_unread->setStyleSheet(u"background:%1;border-radius:%2px;"_s.arg(QpPalette::kBrandRed.name()).arg(kUnread / 2));
    m_tag = new QpTagLabel(m_panel);
    m_tag->setObjectName(u"ibTag"_s);
    m_title = QpLabel::styled(m_panel, u"ibTitle"_s, QpPalette::kFontBody, QpPalette::kTextDark, true);
    m_time = QpLabel::styled(m_panel, u"ibTime"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_time->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_detail = QpLabel::styled(m_panel, u"ibDetail"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_detail->setNumberOfLines(1);
    // Lays out once with whatever size the cell has, so the widgets have geometry before any
    // message is set.
    place();
}

QString QpMessageMainTableViewCell::decoded(const QpText& base64) {
    // Text that fails to decode is shown as an empty string, never as the raw base64.
    return QpModelScalar::decodeBase64Text(base64.toString()).value_or(QString());
}

void QpMessageMainTableViewCell::setMessage(const QpModelPushMessage& message) {
    m_title->setText(decoded(message.messageTitleB64));
    m_detail->setText(decoded(message.messageContentB64));
    m_time->setText(message.ctime.toString());
    m_unread->setHidden(message.isRead);
    // With zero lines the label shows the whole body; otherwise it is cut to one line.
    m_expanded = message.isExpend;
    m_detail->setNumberOfLines(m_expanded ? 0 : 1);
    const qint64 type = message.messageType.toLongLong();
    // Types 2 (merchant) and 3 (store) load a remote picture, with the grey icon as fallback, and
    // show a tag. All other types get a local icon: 4 and 5 have their own, and every other value
    // uses the system icon.
    if (type == 2 || type == 3) {
        m_imageName = type == 2 ? u"ic_sh_gray"_s : u"ic_md_gray"_s;
        setImagePath(m_image, message.messagePic.toString(), m_imageName);
        m_tag->setTags({type == 2 ? u"商户"_s : u"门店"_s}, {true}, {QpPalette::kTextGrey});
    } else {
        m_imageName = type == 4 ? u"ic_notif_gg"_s : type == 5 ? u"ic_notif_refresh"_s : u"ic_notif_sys"_s;
        m_image->setImage(QpImages::named(m_imageName));
        // The notification types blank the tag; place() also gives it zero width, because their
        // icon names start with ic_notif.
        m_tag->setTags({QString()}, {false}, {QpPalette::kTextGrey});
    }
    // Relayout is needed because the time width and the tag's presence follow the new text.
    place();
}

// The text column of a row `width` wide: right of the picture, up to the trailing margin.
int QpMessageMainTableViewCell::textLeft() { return QpPalette::kMargin * 2 + 4 + kImage; }
int QpMessageMainTableViewCell::textRight(int width) { return width - QpPalette::kMargin * 2; }

qreal QpMessageMainTableViewCell::fittedHeight(int width) const {
    // The body wraps at the width place() gives it, as the label itself breaks its lines.
    const int textWidth = qMax(textRight(qMax(width, 200)) - textLeft(), 40);
    // heightForWidth gives -1 when the label has no height-for-width. In that case the text is
    // measured directly, in a box tall enough never to clip it.
    int body = m_detail->wordWrap() ? m_detail->heightForWidth(textWidth) : -1;
    if (body < 0) {
        const QFontMetrics metrics(m_detail->font());
        body = metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, m_detail->text()).height();
    }
    // Top margin, title line, gap, body and bottom margin, mirroring the layout place() builds,
    // but never below kMinExpandedHeight.
    const qreal height = kTop + kLine + QpPalette::kGapSmall + body + kTop;
    return qMax(height, kMinExpandedHeight);
}

void QpMessageMainTableViewCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    place();
}

void QpMessageMainTableViewCell::place() {
    const int w = qMax(contentView()->width() > 0 ? contentView()->width() : width(), 200);
    // Before the content view is sized, the cell's own size is used instead. Width is floored at
    // 200 and height at kHeight, so early layouts never collapse.
    const int h = qMax(contentView()->height() > 0 ? contentView()->height() : height(), int(kHeight));
    const int m = QpPalette::kMargin;
    m_panel->setGeometry(0, 0, w, h);
    // The picture is centred within the collapsed height kHeight, not h, so it stays at the top
    // when the row is expanded.
    m_image->setGeometry(m + 4, (int(kHeight) - kImage) / 2, kImage, kImage);
    // The dot straddles the picture's upper-right corner: its centre sits on the image's right
    // edge and about two pixels below its top.
    m_unread->move(m + 4 + kImage - kUnread / 2, (int(kHeight) - kImage) / 2 - kUnread / 2 + 2);
    const int x = textLeft();
    const int right = textRight(w);
    // The time takes the width its text needs (at most its column), the title the rest of the line.
    const int timeNeed = m_time->text().isEmpty() ? 0 : QFontMetrics(m_time->font()).horizontalAdvance(m_time->text()) + 1;
    const int timeWidth = qMin(timeNeed, kTimeWidth);
    m_time->setGeometry(right - timeWidth, kTop, timeWidth, kLine);
    const bool tagShown = !m_imageName.startsWith(u"ic_notif"_s);
    m_tag->setGeometry(x, kTop + 2, tagShown ? kTagWidth : 0, kLine - 4);
    const int titleX = tagShown ? x + kTagWidth + QpPalette::kGapSmall : x;
    // The title ends one margin before the time and is clamped at 0 on very narrow rows.
    m_title->setGeometry(titleX, kTop, qMax(0, right - timeWidth - m - titleX), kLine);
    const int bodyTop = kTop + kLine + QpPalette::kGapSmall;
    // Expanded, the body fills down to kTop above the row's bottom. Collapsed, it gets one line
    // slightly shorter than the title's.
    m_detail->setGeometry(x, bodyTop, right - x, m_expanded ? h - bodyTop - kTop : kLine - 4);
}
