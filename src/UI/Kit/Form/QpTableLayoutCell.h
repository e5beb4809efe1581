#pragma once
#include <QPointer>
#include "QpFormValue.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"

class QLineEdit;
class QPlainTextEdit;
class QpButton;
class QpImageView;
class QpLabel;
class QpSwitch;

// The cell of the form engine (QpTableLayout): every row, header and footer of a form. Its layout
// ("view file", one per reuse identifier) holds only the parts its types use; setCellData fills
// them from a row's data by type, and what the user changes (text, switch, choice) is written
// straight back into that data, which the screen's description shares.
//
// Types: 0 basic (title + "vString", "detail", picture, disclosure), 1 title and detail, 2 input,
// 3 secure input, 4 input with a code button always enabled, 5 the same with the button enabled
// only while the input holds text, 6 round picture, 7 switch, 8 select (opens the single-choice
// screen), 9 radio row of a cell group, 11 submit button, 12 multi-line comment; 10 and any other
// number fill nothing. An input row whose data holds "keypad" "phone" takes digits only.
class QpTableLayoutCell : public QpTableViewCell {
    Q_OBJECT
public:
    explicit QpTableLayoutCell(const QString& nibName, QWidget* parent = nullptr);
    ~QpTableLayoutCell() override;

    QString nibName() const { return m_nib; }

    // Fills the cell from the row (or header or footer) dictionary, whose "data" it shows, for the
    // type; returns the data "title".
    QString setCellData(const QpFormValue& datas, qint64 type, const QpFormValue& groupData = {});

    qint64 layoutType() const { return m_layoutType; }
    QpFormValue datas() const { return m_datas; }     // the row dictionary
    QpFormValue rowData() const;                      // its "data" (null when not a dictionary)
    QpFormValue groupDatas() const { return m_groupDatas; }
    QpTableView* tableView() const { return m_tableView; }
    void setTableView(QpTableView* tableView) { m_tableView = tableView; }

    // The parts (null when the layout has none).
    QpLabel* cTitle() const { return m_cTitle; }
    QpLabel* cDetail() const { return m_cDetail; }
    QLineEdit* cInput() const { return m_cInput; }
    QpButton* cConfirm() const { return m_cConfirm; }
    QpSwitch* cSwitch() const { return m_cSwitch; }
    QpButton* cCheck() const { return m_cCheck; }
    QpImageView* cImage() const { return m_cImage; }
    QpButton* cClick() const { return m_cClick; }
    QPlainTextEdit* cTextView() const { return m_cTextView; }

    // Shows a text in the input field as the screen's own (the row data is the caller's business).
    void showInputText(const QString& text);

    // Actions of the parts.
    void actionCellEventInputChange(QWidget* sender = nullptr);
    void actionCellEventSwitchChange(QWidget* sender = nullptr);
    void actionSwitchValueChange(QWidget* sender = nullptr);
    void actionCellEventSelectClick(QWidget* sender = nullptr);
    void actionClickCheckButton(QWidget* sender = nullptr);   // screens add their own action
    void textViewDidBeginEditing();
    void textViewDidChange();

    // The height the content needs at this cell width, before the engine's 1 point and minimum.
    int fittingHeight(int cellWidth);

    // The titles of the rows of this row's section that share its title column (text rows with a
    // detail, input and code rows): the column is as wide as the widest of them and this row's own
    // title, so the values of a section start at one x. Set by the engine before it fills the cell.
    void setColumnTitles(const QStringList& titles) { m_columnTitles = titles; }

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QpLabel* makeLabel(qreal size, const QColor& color);
    QLineEdit* makeInput();
    void applyTitleLines(const QpFormValue& height);
    void applyCheckLook();
    int textTitleWidth(int contentWidth) const;
    int titleColumnWidth(int contentWidth) const;
    void writeBack(const QString& key, const QpFormValue& value);

    QString m_nib;
    qint64 m_layoutType = -1;
    QpFormValue m_datas;
    QpFormValue m_groupDatas;
    QPointer<QpTableView> m_tableView;
    bool m_filling = false;
    bool m_titleFixed = false;   // type 1 with a detail: the title takes the section's title column
    QStringList m_columnTitles;
    int m_clickWidth = 0;        // types 2 and 3: the trailing button's width follows the height

    QpLabel* m_cTitle = nullptr;
    QpLabel* m_cDetail = nullptr;
    QLineEdit* m_cInput = nullptr;
    QpButton* m_cConfirm = nullptr;
    QpSwitch* m_cSwitch = nullptr;
    QpButton* m_cCheck = nullptr;
    QpImageView* m_cImage = nullptr;
    QpButton* m_cClick = nullptr;
    QPlainTextEdit* m_cTextView = nullptr;
    QpButton* m_selectArea = nullptr;   // covers a select row: a tap anywhere opens the choice
};
