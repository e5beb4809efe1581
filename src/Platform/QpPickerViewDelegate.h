#pragma once
#include <QString>

class QpPickerView;

// The texts of a picker's rows and the user's choice.
class QpPickerViewDelegate {
public:
    virtual ~QpPickerViewDelegate() = default;
    virtual QString titleForRow(QpPickerView* pickerView, int row, int component) { return {}; }
    // Told when the user settles a wheel on a row (not when the code selects one).
    virtual void didSelectRow(QpPickerView* pickerView, int row, int component) {}
};
