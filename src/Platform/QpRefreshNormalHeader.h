#pragma once
#include <QDateTime>
#include "QpRefreshHeader.h"

class QpLabel;
class QpActivityIndicatorView;

// The standard header: an arrow that turns when armed, a spinner while refreshing, the state
// text and the time of the last refresh (screens usually hide that label).
class QpRefreshNormalHeader : public QpRefreshHeader {
    Q_OBJECT
public:
    explicit QpRefreshNormalHeader(QWidget* parent = nullptr);

    QpLabel* stateLabel() const { return m_stateLabel; }
    QpLabel* lastUpdatedTimeLabel() const { return m_timeLabel; }
    void setTitle(const QString& title, QpRefreshState state);
    QString title(QpRefreshState state) const;
    QDateTime lastUpdatedTime() const { return m_lastUpdated; }

    void setState(QpRefreshState state) override;

protected:
    void prepare() override;
    void placeSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTexts();
    QpLabel* m_stateLabel = nullptr;
    QpLabel* m_timeLabel = nullptr;
    QpActivityIndicatorView* m_spinner = nullptr;
    QHash<int, QString> m_titles;
    QDateTime m_lastUpdated;
};
