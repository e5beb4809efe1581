#pragma once
#include "QpModelPushMessage.h"
#include "QpModelRef.h"
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;
class QpTagLabel;

// A row of the message centre: the type's picture, the tag (merchant or store), the unread mark,
// title and time on the first line and the body under them (one line, or all of it when expanded).
// Everything lies on one panel, which the swipe action slides.
class QpMessageMainTableViewCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 65;
    static constexpr qreal kMinExpandedHeight = 42;
    static inline const QString kIdentifier = QStringLiteral("cell");

    QpMessageMainTableViewCell();

    void setMessage(const QpModelPushMessage& message);
    // The height the row needs with its body on every line it takes, at a content `width`.
    qreal fittedHeight(int width) const;

    QpImageView* ibImage() const { return m_image; }
    QpTagLabel* ibTag() const { return m_tag; }
    QWidget* ibUnRead() const { return m_unread; }
    QpLabel* ibTitle() const { return m_title; }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibTime() const { return m_time; }
    // The bundled picture (or placeholder) the image shows.
    QString imageName() const { return m_imageName; }

    // The three message texts, decoded (empty when they do not decode).
    static QString decoded(const QpText& base64);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    static int textLeft();
    static int textRight(int width);

    QWidget* m_panel = nullptr;
    QpImageView* m_image = nullptr;
    QpTagLabel* m_tag = nullptr;
    QWidget* m_unread = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_detail = nullptr;
    QpLabel* m_time = nullptr;
    QString m_imageName;
    bool m_expanded = false;
};
