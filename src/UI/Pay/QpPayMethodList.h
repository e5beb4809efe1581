#pragma once
#include "QpModelList.h"
#include "QpModelPayTypeItem.h"

#include <QJsonObject>
#include <QWidget>

class QpLabel;
class QpPayMethordTableViewCell;
class QVBoxLayout;

// The payment types the server offers, as the payment screens list them: a header row, one row per
// type with its check mark, a footer row. The first list that holds a type is kept for the life of
// the screen, and so is the row chosen on it.
class QpPayMethodList : public QWidget {
    Q_OBJECT
public:
    static const QString kProviderName;   // "支付宝": the one type that can take an order over

    explicit QpPayMethodList(QWidget* parent = nullptr);

    // Takes the types of an answer unless a list is already held; false when nothing changed.
    bool adopt(const QpModelList<QpModelPayTypeItem>& types);
    void select(qsizetype index);
    void reload();

    // Shows the list at 42 for each type plus 84 for the header and footer, or folds it to nothing.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }

    const QpModelList<QpModelPayTypeItem>& payArray() const { return m_payArray; }
    qint64 selectMethordIndex() const { return m_selectMethordIndex; }
    // The chosen type; nullptr when none is chosen (no list, or an index past it).
    const QpModelPayTypeItem* selected() const;
    // Whether the chosen type hands the order to the payment provider.
    bool selectedHandsOff() const;
    // The chosen type as a payment names it: {paymentTypeDicId, paymentOnline: its payCode}; both 0 without one.
    QJsonObject paymentOnline() const;

    QpLabel* header() const { return m_header; }
    QList<QpPayMethordTableViewCell*> cells() const { return m_cells; }

Q_SIGNALS:
    void selectionChanged();

private:
    QpModelList<QpModelPayTypeItem> m_payArray;
    qint64 m_selectMethordIndex = -1;
    bool m_expanded = true;
    QpLabel* m_header = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_footer = nullptr;
    QList<QpPayMethordTableViewCell*> m_cells;
};
