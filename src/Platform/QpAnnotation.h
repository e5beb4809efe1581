#pragma once
#include <QString>
#include "QpLocationCoordinate.h"

// Something shown on a map at a coordinate.
class QpAnnotation {
public:
    virtual ~QpAnnotation() = default;
    virtual QpLocationCoordinate coordinate() const = 0;
    virtual QString title() const { return {}; }
};

// The plain annotation: a coordinate and a title that the owner sets.
class QpPointAnnotation : public QpAnnotation {
public:
    QpLocationCoordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(const QpLocationCoordinate& coordinate) { m_coordinate = coordinate; }
    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

private:
    QpLocationCoordinate m_coordinate;
    QString m_title;
};
