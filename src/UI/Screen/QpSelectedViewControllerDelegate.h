#pragma once
#include <QString>
#include <QVariant>

// Told of the pick on the single-choice screen: section, row, the row's text and its identifier
// (a null QVariant when the opener gave none).
class QpSelectedViewControllerDelegate {
public:
    virtual ~QpSelectedViewControllerDelegate() = default;
    virtual void selectedSection(int section, int index, const QString& title, const QVariant& value) {}
};
