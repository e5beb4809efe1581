#pragma once
#include <QDate>
#include <QLocale>
#include "QpControl.h"
#include "QpPickerViewDataSource.h"
#include "QpPickerViewDelegate.h"

class QpPickerView;

// A date picker: wheels for year, month and day. A day outside the minimum and maximum dates
// turns back to the nearest allowed one; a day past the end of the month becomes its last day.
// Sends ValueChanged when the user changes the date.
class QpDatePicker : public QpControl, private QpPickerViewDataSource, private QpPickerViewDelegate {
    Q_OBJECT
public:
    enum class Mode { Date };

    explicit QpDatePicker(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate& date, bool animated = false);
    QDate minimumDate() const { return m_min; }   // invalid: open
    void setMinimumDate(const QDate& date);
    QDate maximumDate() const { return m_max; }
    void setMaximumDate(const QDate& date);
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale);
    Mode datePickerMode() const { return Mode::Date; }
    void setDatePickerMode(Mode mode) { Q_UNUSED(mode); }
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    QpPickerView* pickerView() const { return m_picker; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int numberOfComponentsInPickerView(QpPickerView*) override { return 3; }
    int numberOfRowsInComponent(QpPickerView*, int component) override;
    QString titleForRow(QpPickerView*, int row, int component) override;
    void didSelectRow(QpPickerView*, int row, int component) override;
    int firstYear() const;
    int lastYear() const;
    QDate bounded(const QDate& date) const;
    void showDate();
    QpPickerView* m_picker = nullptr;
    QDate m_date;
    QDate m_min, m_max;
    QLocale m_locale;
    QColor m_background;
};
