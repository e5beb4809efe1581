#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "QpButton.h"
#include "QpDatePicker.h"

// A date pop-up: a dimmed area (bgView) over a toolbar with the Done item and a date picker. The
// Done item and a tap on the dimmed area report the picker's day as "yyyy-MM-dd"; the view does
// not hide itself (its screen does, in the callback).
class QpDatePickerView : public QWidget {
    Q_OBJECT
public:
    explicit QpDatePickerView(QWidget* parent = nullptr);

    QpDatePicker* datePicker() const { return m_datePicker; }
    QWidget* toolBar() const { return m_toolBar; }
    QWidget* bgView() const { return m_bgView; }
    QpButton* doneItem() const { return m_done; }

    std::function<void(const QString& date)> callBack;

    void dateSelector();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QpDatePicker> m_datePicker;
    QPointer<QWidget> m_toolBar;
    QPointer<QWidget> m_bgView;
    QPointer<QpButton> m_done;
    bool m_bgPressed = false;
};
