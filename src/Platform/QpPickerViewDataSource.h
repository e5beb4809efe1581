#pragma once

class QpPickerView;

// How many wheels a picker has and how many rows each.
class QpPickerViewDataSource {
public:
    virtual ~QpPickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(QpPickerView* pickerView) = 0;
    virtual int numberOfRowsInComponent(QpPickerView* pickerView, int component) = 0;
};
