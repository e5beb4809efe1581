#pragma once
#include <QList>
#include <QObject>
#include <optional>
#include "QpGeoCodeSearchDelegate.h"
#include "QpReverseGeoCodeOption.h"
#include "QpWeakDelegate.h"

// The map package's reverse geocoding, answered from a small table of Chinese city centres: a
// point is named after the nearest centre within kRadiusMetres (error 0), otherwise the answer
// is ResultNotFound with an empty result. The answer arrives kAnswerDelayMs later on the main
// thread (QpClock); searches may overlap and each gets its own answer.
class QpGeoCodeSearch : public QObject {
    Q_OBJECT
public:
    enum Error { NoError = 0, ResultNotFound = 4 };
    static constexpr qint64 kAnswerDelayMs = 150;
    static constexpr double kRadiusMetres = 60000;

    struct Place {
        QpReverseGeoCodeResult::AddressComponent detail;
        QpLocationCoordinate centre;
    };

    explicit QpGeoCodeSearch(QObject* parent = nullptr);

    QpGeoCodeSearchDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpGeoCodeSearchDelegate* delegate) { m_delegate.set(delegate); }

    // Whether the search was sent; an invalid point is refused and reports nothing.
    bool reverseGeoCode(const QpReverseGeoCodeOption& option);
    int pendingSearches() const { return m_pending; }

    // The answer for a point, as the search reports it (error through `error`).
    static QpReverseGeoCodeResult lookUp(const QpLocationCoordinate& point, int* error);
    static const QList<Place>& places();

private:
    QpWeakDelegate<QpGeoCodeSearchDelegate> m_delegate;
    int m_pending = 0;
};
