#pragma once
#include <QWidget>

class QpButton;
class QpImageView;
class QpLabel;

// The search box shown as a navigation bar's title: a white rounded box (8 points in from the top
// and bottom of the bar) with a magnifier and the placeholder text, all of it one tap target.
class QpNaviSearchBox : public QWidget {
    Q_OBJECT
public:
    // The placeholder is shown as given when it is not blank; else "输入关键字搜索".
    explicit QpNaviSearchBox(const QString& placeholder, QWidget* parent = nullptr);

    QString placeholderText() const;
    QWidget* box() const { return m_box; }
    QpButton* button() const { return m_button; }

    QSize sizeHint() const override { return QSize(220, 44); }

    // The look of every search box: white, small round corners, a grey frame.
    static void setBoxLook(QWidget* box);

Q_SIGNALS:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_box = nullptr;
    QpImageView* m_image = nullptr;
    QpLabel* m_label = nullptr;
    QpButton* m_button = nullptr;
};
