/*
 * Builds and fills the form cells of QpTableLayout. The constructor picks a cell's controls by its
 * layout name, setCellData fills them from one row description by type number, and layoutSubviews
 * places them by hand. What the user types, toggles or writes is stored back into the row's data
 * dictionary through writeBack. That dictionary is shared with the screen's description, and
 * m_filling is set while the code itself fills the controls so their change signals do not echo
 * back. A select row hands a QpFormChoice to the table's layout delegate, whose chosen callback
 * stores "vId" and "index" in the row. fittingHeight measures the rows whose height is fitted to
 * the content.
 */
#include "QpTableLayoutCell.h"
#include "QpTextField.h"
#include "QpButtonCountDown.h"
#include "QpAvatarView.h"
#include "QpButton.h"
#include "QpControlActions.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpSwitch.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpUtility.h"
#include "QpViewLayer.h"
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {
const QColor kText = QpPalette::kTextDark;
const QColor kDetail = QpPalette::kTextGrey;
const QColor kPlaceholder = QpPalette::kTextPlaceholder;
const QColor kAccent = QpPalette::kAccent;
const QColor kDisabled = QpPalette::kTextPlaceholder;
constexpr qreal kRowFont = QpPalette::kFontCaption;

// Pixel metrics for the hand layout: kMargin is the leading and trailing inset, kCheckHeight the
// height of the code button, and kCommentHeight the fixed height that fittingHeight gives the
// comment layout.
constexpr int kMargin = 15;
constexpr int kTextMargin = 9;         // above and below the labels of a text row
constexpr int kTitleGap = 8;           // between the title column and the value
constexpr int kCheckHeight = 30;
constexpr int kCompactHeight = 41;     // the content of one-line layouts
constexpr int kCommentHeight = 99;

// Layout names. The constructor, build, fittingHeight and layoutSubviews compare m_nib against
// these to decide which controls exist and where they go. kText1 is the text layout with a title
// and a detail.
const QString kBasic = u"QpTableLayoutCellBasic"_s;
const QString kText1 = u"QpTableLayoutCellText"_s;
const QString kInput = u"QpTableLayoutCellInput"_s;
const QString kCheck = u"QpTableLayoutCellCheck"_s;
const QString kImage = u"QpTableLayoutCellImage"_s;
const QString kSwitch = u"QpTableLayoutCellSwitch"_s;
const QString kSelect = u"QpTableLayoutCellSelect"_s;
const QString kRadio = u"QpTableLayoutCellRadio"_s;
const QString kSubmit = u"QpTableLayoutCellSubmit"_s;
const QString kComment = u"QpTableLayoutCellComment"_s;

// Takes the font by value, so the caller's font is left untouched and the adjusted copy is
// returned.
QFont pixelFont(QFont font, int pixels, bool bold = false) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

int lineHeight(const QpLabel* label) { return QFontMetrics(label->font()).height(); }

// The height a label needs at a width: one line, or as many as its text wraps onto.
int labelHeight(const QpLabel* label, int width) {
    if (!label || label->text().isEmpty()) return 0;
    // A label limited to one line, or a width of zero or less (an empty column), is measured as a
    // single line rather than asked for a wrapped height.
    if (label->numberOfLines() == 1 || width <= 0) return lineHeight(label);
    return qMax(lineHeight(label), label->heightForWidth(width));
}

// One pixel more than the text's advance: a title that measures 56 gets 57. Empty or missing
// labels take no width, so their column collapses.
int naturalWidth(const QpLabel* label) {
    if (!label || label->text().isEmpty()) return 0;
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) + 1;
}
}  // namespace

// The basic layout uses the Value1 style and its built-in labels; every other layout uses Default
// and adds its own controls. m_nib is set in the initializer because build branches on it.
QpTableLayoutCell::QpTableLayoutCell(const QString& nibName, QWidget* parent)
    : QpTableViewCell(nibName == kBasic ? Style::Value1 : Style::Default, QString(), parent), m_nib(nibName) {
    setObjectName(nibName);
    build();
}

QpTableLayoutCell::~QpTableLayoutCell() = default;

QpLabel* QpTableLayoutCell::makeLabel(qreal size, const QColor& color) {
    auto* label = new QpLabel(contentView());
    label->setFontSize(size);
    label->setTextColor(color);
    return label;
}

QLineEdit* QpTableLayoutCell::makeInput() {
    auto* input = new QpTextField(contentView());
    input->setObjectName(u"cInput"_s);
    input->setFont(pixelFont(input->font(), int(kRowFont)));
    input->setTextMargins(0, 0, 0, 0);   // the row's own margins place it
    input->setGround(QpPalette::kClear);
    input->setTextColors(kText, kPlaceholder);
    // textChanged also fires when setCellData sets the text. actionCellEventInputChange returns
    // early while m_filling is set, so only the user's edits are written back.
    connect(input, &QLineEdit::textChanged, this, [this] { actionCellEventInputChange(m_cInput); });
    return input;
}

// The basic, submit and comment layouts return early and get no m_cTitle. Every other layout gets
// the title label, plus the controls of its branch.
void QpTableLayoutCell::build() {
    setSelectionStyle(SelectionStyle::None);
    if (m_nib == kBasic) {
        textLabel()->setFontSize(kRowFont);
        detailTextLabel()->setFontSize(QpPalette::kFontBody);
        detailTextLabel()->setTextColor(kDetail);
        // A picture that arrives later (web images) takes its place beside the title.
        connect(imageView(), &QpImageView::imageChanged, this, [this] { layoutSubviews(); });
        return;
    }
    if (m_nib == kSubmit) {
        setBackgroundColor(QpPalette::kClear);
        m_cConfirm = new QpButton(contentView());
        m_cConfirm->setObjectName(u"cConfirm"_s);
        m_cConfirm->setFontSize(QpPalette::kFontLargeTitle);
        m_cConfirm->setTitleColor(QpPalette::kTextOnAccent);
        return;
    }
    if (m_nib == kComment) {
        m_cTextView = new QPlainTextEdit(contentView());
        m_cTextView->setObjectName(u"cTextView"_s);
        m_cTextView->setFrameShape(QFrame::NoFrame);
        m_cTextView->setFont(pixelFont(m_cTextView->font(), int(kRowFont)));
        m_cTextView->document()->setDocumentMargin(4);
        m_cTextView->setTabChangesFocus(true);
        QPalette p = m_cTextView->palette();
        p.setColor(QPalette::Base, QpPalette::kClear);
        p.setColor(QPalette::Text, kText);
        m_cTextView->setPalette(p);
        m_cTextView->viewport()->setAutoFillBackground(false);
        // The filter lets eventFilter react to focus-in by scrolling the row to the top while the
        // user types.
        m_cTextView->installEventFilter(this);
        connect(m_cTextView, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_filling) textViewDidChange();
        });
        m_cDetail = makeLabel(kRowFont, kPlaceholder);
        m_cDetail->setObjectName(u"cDetail"_s);
        m_cDetail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The placeholder label lies over the text view; passing mouse events through lets clicks
        // reach the editor beneath it.
        m_cDetail->setAttribute(Qt::WA_TransparentForMouseEvents);
        return;
    }

    m_cTitle = makeLabel(kRowFont, kText);
    m_cTitle->setObjectName(u"cTitle"_s);
    if (m_nib == kText1) {
        m_cDetail = makeLabel(kRowFont, kDetail);
        m_cDetail->setObjectName(u"cDetail"_s);
    } else if (m_nib == kInput) {
        m_cInput = makeInput();
        m_cClick = new QpButton(contentView());
        m_cClick->setObjectName(u"cClick"_s);
    } else if (m_nib == kCheck) {
        m_cInput = makeInput();
        m_cCheck = new QpButton(u"获取验证码"_s, contentView());
        m_cCheck->setObjectName(u"cCheck"_s);
        m_cCheck->setFontSize(QpPalette::kFontSmallButton);
        m_cCheck->setTitleColor(kAccent);
        m_cCheck->setTitleColor(kDisabled, QpButton::Disabled);
        QpViewLayer* layer = QpViewLayer::of(m_cCheck);
        layer->setCornerRadius(QpPalette::kRadiusButton);
        layer->setBorderWidth(1);
        // Watching EnabledChange keeps the border colour in step with the button's enabled state
        // whenever it changes; applyCheckLook then sets the first colour.
        m_cCheck->installEventFilter(this);
        applyCheckLook();
        QpControlActions::setAction(m_cCheck, u"QpTableLayoutCell"_s, QpControlEvent::TouchUpInside,
                                    [this](QWidget* sender) { actionClickCheckButton(sender); });
    } else if (m_nib == kImage) {
        m_cImage = new QpAvatarView(contentView());
        m_cImage->setObjectName(u"cImage"_s);
        m_cImage->setBackgroundColor(QpPalette::kPageGrey);
    } else if (m_nib == kSwitch) {
        m_cSwitch = new QpSwitch(contentView());
        m_cSwitch->setObjectName(u"cSwitch"_s);
        m_cSwitch->setOnTintColor(kAccent);
        connect(m_cSwitch, &QpSwitch::toggled, this, [this] {
            if (!m_filling) actionCellEventSwitchChange(m_cSwitch);
        });
    } else if (m_nib == kSelect) {
        m_cDetail = makeLabel(kRowFont, kDetail);
        m_cDetail->setObjectName(u"cDetail"_s);
        m_cDetail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setAccessoryType(Accessory::DisclosureIndicator);
        // The select area is a child of the cell itself, not of contentView. layoutSubviews
        // stretches it over the whole cell and raises it, so a tap anywhere on the row opens the
        // choice.
        m_selectArea = new QpButton(this);
        m_selectArea->setObjectName(u"qpSelectArea"_s);
        m_selectArea->setFocusPolicy(Qt::NoFocus);
        connect(m_selectArea, &QpButton::clicked, this, [this] { actionCellEventSelectClick(m_selectArea); });
    } else if (m_nib == kRadio) {
        m_cImage = new QpImageView(QpImages::named(u"ic_selected_y"_s), contentView());
        m_cImage->setObjectName(u"cImage"_s);
        m_cImage->setContentMode(QpImageView::ContentMode::AspectFit);
    }
}

// Records the type, the row and its group data, clears what a reused cell showed, fills the
// controls by type, then lays them out. It returns the row's title. Types 10 and any unknown
// number take the default branch, which only clears a basic cell.
QString QpTableLayoutCell::setCellData(const QpFormValue& datas, qint64 type, const QpFormValue& groupData) {
    m_layoutType = type;
    m_datas = datas;
    m_groupDatas = groupData;
    const QpFormValue data = rowData();
    const QString title = data.value(u"title"_s).toString();
    const QString detail = data.value(u"detail"_s).toString();
    const QString image = data.value(u"image"_s).toString();
    const QString imageDefault = data.value(u"imageDefault"_s).toString();
    const bool indicator = data.value(u"indicator"_s).toBool();
    const QString vString = data.value(u"vString"_s).toString();

    // Every control set below emits change signals; the guard keeps those programmatic changes out
    // of the row's data.
    m_filling = true;
    // A reused cell first loses what the row before it showed.
    if (m_cTitle) m_cTitle->setText(QString());
    if (m_cDetail) m_cDetail->setText(QString());
    m_titleFixed = false;
    m_clickWidth = 0;
    // "keypad" "phone": the input takes a phone number's digits only; "amount": an amount of money.
    if (auto* field = qobject_cast<QpTextField*>(m_cInput)) {
        const QString keypad = data.value(u"keypad"_s).toString();
        field->setKeypad(keypad == u"phone"   ? QpTextField::Keypad::Phone
                         : keypad == u"amount" ? QpTextField::Keypad::Amount
                                               : QpTextField::Keypad::Text);
    }

    switch (type) {
    case 0:
        if (m_nib == kBasic) {
            textLabel()->setText(title + vString);
            detailTextLabel()->setText(detail);
            setImagePath(imageView(), image, imageDefault);
            setAccessoryType(indicator ? Accessory::DisclosureIndicator : Accessory::None);
        }
        break;
    case 1:
        if (m_cTitle) m_cTitle->setText(title);
        if (m_cDetail) m_cDetail->setText(detail);
        // With a detail, the title takes the column width shared with the section's other rows.
        // Without one, it takes only its own natural width.
        m_titleFixed = !detail.isEmpty();
        if (m_cTitle) {
            const QColor c = data.value(u"cTitle"_s).toColor();
            m_cTitle->setTextColor(c.isValid() ? c : kText);
        }
        if (m_cDetail) {
            const QColor c = data.value(u"cDetail"_s).toColor();
            m_cDetail->setTextColor(c.isValid() ? c : kDetail);
        }
        // The height is read from the row itself, not from its "data" dictionary.
        applyTitleLines(datas.value(u"height"_s));
        break;
    case 2:
    case 3:
        if (m_cTitle) m_cTitle->setText(title);
        if (m_cInput) {
            m_cInput->setPlaceholderText(detail);
            m_cInput->setText(vString);
            m_cInput->setEchoMode(type == 3 ? QLineEdit::Password : QLineEdit::Normal);
            m_cInput->setReadOnly(false);
        }
        if (m_cClick) {
            m_cClick->setImage(image.isEmpty() ? QImage() : QpImages::named(image));
            m_cClick->setVisible(!image.isEmpty());
            // Any non-zero m_clickWidth makes layoutSubviews give the click button a square as
            // wide as the cell is high.
            m_clickWidth = image.isEmpty() ? 0 : -1;   // -1: as wide as the cell is high
        }
        break;
    case 4:
    case 5:
        if (m_cTitle) m_cTitle->setText(title);
        if (m_cInput) {
            m_cInput->setPlaceholderText(detail);
            m_cInput->setText(vString);
            m_cInput->setEchoMode(QLineEdit::Normal);
            m_cInput->setReadOnly(data.value(u"cDisable"_s).toBool());
        }
        // A button counting down stays disabled until its countdown ends.
        if (m_cCheck && !isCountingDown(m_cCheck)) m_cCheck->setEnabled(type == 4 || !vString.isEmpty());
        break;
    case 6:
        if (m_cTitle) m_cTitle->setText(title);
        if (m_cImage) setImagePath(m_cImage, image, imageDefault);
        break;
    case 7:
        if (m_cTitle) m_cTitle->setText(title);
        if (m_cSwitch) m_cSwitch->setOn(data.value(u"vBool"_s).toBool());
        break;
    case 8: {
        if (m_cTitle) m_cTitle->setText(title);
        // The shown text is chosen in order. An existing "vString" wins. Otherwise it is the text
        // at the position where "vArrayIds" matches "vId", then the text at "index" when there is
        // no "vId", and finally "detail". For example, ids [3, 7], texts ["A", "B"] and vId 7 show
        // "B".
        QString shown = detail;
        if (data.contains(u"vString"_s)) {
            shown = vString;
        } else {
            const QpFormValue texts = data.value(u"vArrayValues"_s);
            const QpFormValue ids = data.value(u"vArrayIds"_s);
            const QpFormValue vId = data.value(u"vId"_s);
            bool found = false;
            for (qsizetype i = 0; i < ids.size() && !found; ++i) {
                // sameNumber is used to compare the identifiers, not a general equality.
                if (!ids.at(i).sameNumber(vId)) continue;
                found = true;
                if (i < texts.size()) shown = texts.at(i).toString();
            }
            // A choice without an identifier (no identifiers, or fewer than texts) is kept by its
            // position, so the chosen text stays when the row is shown again.
            const QpFormValue index = data.value(u"index"_s);
            if (!found && vId.isNull() && index.isNumber()) {
                const qint64 at = index.toInteger();
                if (at >= 0 && at < texts.size()) shown = texts.at(at).toString();
            }
        }
        if (m_cDetail) m_cDetail->setText(shown);
        break;
    }
    case 9:
        if (m_cTitle) m_cTitle->setText(title);
        if (m_cImage) m_cImage->setVisible(indicator);
        break;
    case 11:
        if (m_cConfirm) {
            m_cConfirm->setTitle(title);
            m_cConfirm->setBackgroundImage(image.isEmpty() ? QImage() : QpImages::named(image));
            const QColor c = data.value(u"cTitle"_s).toColor();
            m_cConfirm->setTitleColor(c.isValid() ? c : QpPalette::kTextOnAccent);
        }
        break;
    case 12:
        if (m_cDetail) {
            m_cDetail->setText(detail);
            // The placeholder shows only while the comment is empty.
            m_cDetail->setHidden(!vString.isEmpty());
        }
        // The text is only replaced when it differs, so refilling the row with the text already in
        // the editor leaves the user's document and cursor as they are.
        if (m_cTextView && m_cTextView->toPlainText() != vString) m_cTextView->setPlainText(vString);
        if (m_cCheck) m_cCheck->setEnabled(!vString.isEmpty());
        break;
    default:
        if (m_nib == kBasic) {
            textLabel()->setText(QString());
            detailTextLabel()->setText(QString());
            setImagePath(imageView(), QString(), QString());
            setAccessoryType(Accessory::None);
        }
        break;
    }
    m_filling = false;
    // Laid out after filling because the column widths and the click button depend on the new
    // texts and image.
    layoutSubviews();
    update();
    return title;
}

// Lines of a text row: one for a row of fixed or default height, as many as needed for a fitted one.
void QpTableLayoutCell::applyTitleLines(const QpFormValue& height) {
    // Zero lines means the labels may wrap. A "height" of -1 gives wrapped labels; a "height" of
    // 60, or none at all, keeps one line.
    const int lines = height.isNumber() && height.toDouble() < 0 ? 0 : 1;
    if (m_cTitle) m_cTitle->setNumberOfLines(lines);
    if (m_cDetail) m_cDetail->setNumberOfLines(lines);
}

// Null when the row has no "data" dictionary, so lookups on the result give null values.
QpFormValue QpTableLayoutCell::rowData() const {
    const QpFormValue data = m_datas.value(u"data"_s);
    return data.isDictionary() ? data : QpFormValue();
}

void QpTableLayoutCell::applyCheckLook() {
    if (!m_cCheck) return;
    QpViewLayer::of(m_cCheck)->setBorderColor(m_cCheck->isEnabled() ? kAccent : kDisabled);
}

// Shows a value without writing it back: the guard suppresses the textChanged handler. On a type 5
// row it still updates the code button unless the button is counting down.
void QpTableLayoutCell::showInputText(const QString& text) {
    if (!m_cInput) return;
    m_filling = true;
    m_cInput->setText(text);
    m_filling = false;
    if (m_cCheck && m_layoutType == 5 && !isCountingDown(m_cCheck)) m_cCheck->setEnabled(!text.isEmpty());
}

// rowData returns the dictionary shared with the screen's description, so setting the key on it
// changes the screen's own row.
void QpTableLayoutCell::writeBack(const QString& key, const QpFormValue& value) {
    QpFormValue data = rowData();
    data.setValue(key, value);   // nothing when the row has no data dictionary
}

void QpTableLayoutCell::actionCellEventInputChange(QWidget*) {
    if (m_filling || !m_cInput) return;
    const QString text = m_cInput->text();
    writeBack(u"vString"_s, text);
    if (m_layoutType == 5 && m_cCheck && !isCountingDown(m_cCheck)) m_cCheck->setEnabled(!text.isEmpty());
}

void QpTableLayoutCell::actionCellEventSwitchChange(QWidget*) {
    if (m_filling || !m_cSwitch) return;
    writeBack(u"vBool"_s, m_cSwitch->isOn());
}

void QpTableLayoutCell::actionSwitchValueChange(QWidget* sender) { actionCellEventSwitchChange(sender); }

void QpTableLayoutCell::actionClickCheckButton(QWidget*) {}

// Brings the comment row to the top of the table, so the editor is in view when it gains focus.
void QpTableLayoutCell::textViewDidBeginEditing() {
    if (!m_tableView) return;
    if (const auto ip = m_tableView->indexPathForCell(this))
        m_tableView->scrollToRowAtIndexPath(*ip, QpTableView::ScrollPosition::Top, true);
}

void QpTableLayoutCell::textViewDidChange() {
    if (!m_cTextView) return;
    const QString text = m_cTextView->toPlainText();
    writeBack(u"vString"_s, text);
    if (m_cDetail) m_cDetail->setHidden(!text.isEmpty());
    if (m_layoutType == 12 && m_cCheck) m_cCheck->setEnabled(!text.isEmpty());
}

// Builds a QpFormChoice from the row's title, texts, identifiers and current "vId" and gives it to
// the layout delegate. Nothing happens when the cell has no table or the table has no delegate.
void QpTableLayoutCell::actionCellEventSelectClick(QWidget*) {
    const QpFormValue data = rowData();
    const QpFormValue ids = data.value(u"vArrayIds"_s);
    if (!m_tableView) return;
    QpTableLayoutDelegate* delegate = QpTableLayout::layoutDelegate(m_tableView);
    if (!delegate) return;

    QpFormChoice choice;
    choice.title = data.value(u"title"_s).toString();
    choice.texts = data.value(u"vArrayValues"_s).toStringList();
    if (ids.isList()) choice.ids = ids.toVariant().toList();
    choice.currentId = data.value(u"vId"_s).toVariant();

    // The choice goes into the row's own data, which outlives this cell's showing of it.
    QPointer<QpTableLayoutCell> cell(this);
    QPointer<QpTableView> table(m_tableView);
    // The row's reuse type is read now and captured, so the callback reports the type the row had
    // when the choice was opened.
    const int type = int(m_datas.value(u"reuse"_s).toInteger());
    choice.chosen = [cell, table, data, type](int index, const QString& text, const QVariant& identifier) {
        QpFormValue row = data;
        // The cell may have been reused for another row by the time the choice returns. Its detail
        // only changes when it still shows this same row; the row's data is updated either way.
        if (cell && cell->rowData().sameObject(row) && cell->m_cDetail) cell->m_cDetail->setText(text);
        row.setValue(u"vId"_s, QpFormValue::fromVariant(identifier));
        row.setValue(u"index"_s, index);
        if (!table) return;
        if (QpTableLayoutDelegate* d = QpTableLayout::layoutDelegate(table)) {
            const QString rowTitle = row.isDictionary() ? row.value(u"title"_s).toString() : QString();
            // A row without a title passes an empty string rather than a null one.
            d->changeCell(table, cell, type, rowTitle.isNull() ? u""_s : rowTitle, row, text);
        }
    };
    // The screen opens its single-choice screen; the form knows no screens.
    delegate->chooseValue(m_tableView, this, choice);
}

// A fixed title uses the shared column width. Otherwise it uses its natural width, capped at the
// content width less both margins: a 300-pixel title in a 320 row gets 290.
int QpTableLayoutCell::textTitleWidth(int contentWidth) const {
    if (!m_cTitle) return 0;
    if (m_titleFixed) return titleColumnWidth(contentWidth);
    return qMin(naturalWidth(m_cTitle), qMax(0, contentWidth - 2 * kMargin));
}

// As wide as the widest title of the column, but never more than half the row, so the value keeps
// the other half.
int QpTableLayoutCell::titleColumnWidth(int contentWidth) const {
    if (!m_cTitle) return 0;
    const QFontMetrics metrics(m_cTitle->font());
    int widest = naturalWidth(m_cTitle);
    for (const QString& title : m_columnTitles)
        if (!title.isEmpty()) widest = qMax(widest, metrics.horizontalAdvance(title) + 1);
    return qMin(widest, qMax(0, contentWidth - 2 * kMargin) / 2);
}

// Only the text layout is measured. The comment layout is always 99 and the other layouts 41. For
// a text row, the taller of the title and the detail, each at its own width, gets 9 pixels above
// and below: a detail needing 51 pixels gives 69.
int QpTableLayoutCell::fittingHeight(int cellWidth) {
    if (m_nib == kComment) return kCommentHeight;
    if (m_nib != kText1) return kCompactHeight;
    const int titleWidth = textTitleWidth(cellWidth);
    const int detailX = kMargin + titleWidth + (titleWidth > 0 ? kTitleGap : 0);
    const int detailWidth = qMax(0, cellWidth - kMargin - detailX);
    const int content = qMax(labelHeight(m_cTitle, titleWidth), labelHeight(m_cDetail, detailWidth));
    return content + 2 * kTextMargin;
}

void QpTableLayoutCell::layoutSubviews() {
    QpTableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int h = height();
    if (m_selectArea) {
        m_selectArea->setGeometry(rect());
        m_selectArea->raise();
    }
    if (m_nib == kText1) {
        const int titleWidth = textTitleWidth(w);
        // Inside the margins; a row too low for them (a slim header) centres one line instead.
        int y = kTextMargin;
        int labelH = h - 2 * kTextMargin;
        if (labelH < lineHeight(m_cTitle)) {
            labelH = qMin(h, lineHeight(m_cTitle));
            y = (h - labelH) / 2;
        }
        m_cTitle->setGeometry(kMargin, y, titleWidth, labelH);
        const int x = kMargin + titleWidth + (titleWidth > 0 ? kTitleGap : 0);
        m_cDetail->setGeometry(x, y, qMax(0, w - kMargin - x), labelH);
    } else if (m_nib == kInput) {
        // The click button is square at the row's height when the row has an image, and has no
        // width otherwise.
        const int click = m_clickWidth != 0 ? h : 0;
        const int titleWidth = titleColumnWidth(w);
        m_cTitle->setGeometry(kMargin, 0, titleWidth, h);
        const int x = kMargin + titleWidth + (titleWidth > 0 ? kTitleGap : 0);
        // The input ends where the click button starts, or at the trailing margin when there is
        // none.
        const int right = click > 0 ? w - click : w - kMargin;
        m_cInput->setGeometry(x, 0, qMax(0, right - x), h);
        m_cClick->setGeometry(w - click, 0, click, h);
    } else if (m_nib == kCheck) {
        const int titleWidth = titleColumnWidth(w);
        m_cTitle->setGeometry(kMargin, 0, titleWidth, h);
        // The code button's width comes from countDownButtonWidth. The input stops kTitleGap
        // before it.
        const int check = countDownButtonWidth(m_cCheck);
        const int checkX = w - kMargin - check;
        m_cCheck->setGeometry(checkX, (h - kCheckHeight) / 2, check, kCheckHeight);
        const int x = kMargin + titleWidth + (titleWidth > 0 ? kTitleGap : 0);
        m_cInput->setGeometry(x, 0, qMax(0, checkX - kTitleGap - x), h);
    } else if (m_nib == kImage) {
        // The round picture at the trailing edge.
        const int side = qMax(0, h - 16);
        m_cImage->setGeometry(w - kMargin - side, 8, side, side);
        m_cTitle->setGeometry(kMargin, 0, qMax(0, w - 3 * kMargin - side), h);
    } else if (m_nib == kSwitch) {
        const QSize s = m_cSwitch->sizeHint();
        m_cSwitch->setGeometry(w - kMargin - s.width(), (h - s.height()) / 2, s.width(), s.height());
        m_cTitle->setGeometry(kMargin, 0, qMax(0, w - 3 * kMargin - s.width()), h);
    } else if (m_nib == kSelect) {
        // A select title takes its natural width, but at most half the row less the leading
        // margin. The detail fills the rest, 10 pixels further on.
        const int titleWidth = qMin(naturalWidth(m_cTitle), qMax(0, (w - kMargin) / 2));
        m_cTitle->setGeometry(kMargin, 0, titleWidth, h);
        const int x = kMargin + titleWidth + 10;
        m_cDetail->setGeometry(x, 0, qMax(0, w - x), h);
    } else if (m_nib == kRadio) {
        const QSize s(14, 14);
        m_cImage->setGeometry(w - kMargin - s.width(), (h - s.height()) / 2, s.width(), s.height());
        m_cTitle->setGeometry(kMargin, 0, qMax(0, w - 3 * kMargin - s.width()), h);
    } else if (m_nib == kSubmit) {
        // The button is at most 44 high and keeps at least 6 pixels above and below: a 42-point
        // row gives a 30-pixel button.
        const int bh = qMax(0, qMin(44, h - 12));
        m_cConfirm->setGeometry(kMargin, (h - bh) / 2, qMax(0, w - 2 * kMargin), bh);
    } else if (m_nib == kComment) {
        m_cTextView->setGeometry(10, 6, qMax(0, w - 20), qMax(0, h - 12));
        const int line = lineHeight(m_cDetail);
        // The placeholder is at least one line high and at most three lines, inside the editor's
        // area.
        m_cDetail->setGeometry(15, 10, qMax(0, w - 30), qMin(qMax(line, h - 20), line * 3));
    }
}

// Both reactions only observe the event; it is always passed on to the base class.
bool QpTableLayoutCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_cCheck && event->type() == QEvent::EnabledChange) applyCheckLook();
    if (watched == m_cTextView && event->type() == QEvent::FocusIn) textViewDidBeginEditing();
    return QpTableViewCell::eventFilter(watched, event);
}
