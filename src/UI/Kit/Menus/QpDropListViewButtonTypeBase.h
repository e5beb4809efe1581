#pragma once
#include <QColor>
#include "QpControl.h"

class QpImageView;
class QpLabel;

// A button of the drop-down filter bar: a title (14 points, centred) and an image beside it,
// centred together in the control. Subclasses give each kind of entry its look per state.
class QpDropListViewButtonTypeBase : public QpControl {
    Q_OBJECT
public:
    static const QColor kRed;    // chosen
    static const QColor kDark;   // not chosen

    explicit QpDropListViewButtonTypeBase(quint64 type, QWidget* parent = nullptr);

    quint64 type() const { return m_type; }
    QpLabel* ibTitle() const { return m_title; }
    QpImageView* ibImage() const { return m_image; }

    // The title and image centred in the control (the title gives way when space is short).
    QWidget* group() const { return m_group; }

private:
    quint64 m_type;
    QWidget* m_group = nullptr;
    QpLabel* m_title = nullptr;
    QpImageView* m_image = nullptr;
};
