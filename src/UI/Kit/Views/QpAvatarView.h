#pragma once
#include "QpImageView.h"

// The user's picture, the same wherever it shows: filling a circle as wide as the view is short, with a
// thin white ring, whatever the shape of the photo.
class QpAvatarView : public QpImageView {
    Q_OBJECT
public:
    explicit QpAvatarView(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
