#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "QpModelRechargeOption.h"
#include "QpButton.h"
#include "QpModelList.h"

class QGridLayout;
class QpButton;

// The recharge options as tiles, two to a 50-point row, each half the width: frame (tag 10000),
// background (10001), face value (10002), "实付" and the charge (10003) and the discount (10004).
// Whether an option is available is the page's rule; an available tile has the red frame, the red
// charge and "ic_zc_bgl", an unavailable one the grey frame, a dark charge and "ic_zc_bgl_gray", and
// a tap on it does nothing.
class QpRechargeOptionGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 50;
    enum Tag { kFrame = 10000, kBackground = 10001, kFaceValue = 10002, kCharge = 10003, kDiscount = 10004 };

    using Availability = std::function<bool(const QpModelRechargeOption& option)>;
    using Choice = std::function<void(int index)>;

    explicit QpRechargeOptionGrid(QWidget* parent = nullptr);

    // 50 points a row: 50 × ceil(n / 2).
    static int heightFor(qsizetype count) { return kTileHeight * int((count + 1) / 2); }

    void setRule(Availability rule) { m_rule = std::move(rule); }
    void setChoice(Choice choice) { m_choice = std::move(choice); }
    // Draws a tile per option, in order, with the rule as it answers now.
    void setOptions(const QpModelList<QpModelRechargeOption>& options);
    void refresh() { setOptions(m_options); }

    int count() const { return int(m_tiles.size()); }
    QpButton* tile(int index) const { return index >= 0 && index < m_tiles.size() ? m_tiles.at(index).data() : nullptr; }
    bool isAvailable(int index) const;
    // As a tap on the tile.
    void tap(int index);

private:
    QpModelList<QpModelRechargeOption> m_options;
    Availability m_rule;
    Choice m_choice;
    QGridLayout* m_grid = nullptr;
    QList<QPointer<QpButton>> m_tiles;
};
