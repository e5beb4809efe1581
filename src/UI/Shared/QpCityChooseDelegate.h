#pragma once

class QpModelCityItem;

// Told the city the user chose in the city selection; the selection is already stored when this
// is called. The chooser does not own its delegate.
class QpCityChooseDelegate {
public:
    virtual ~QpCityChooseDelegate() = default;
    virtual void chooseCity(const QpModelCityItem& city) = 0;
};
