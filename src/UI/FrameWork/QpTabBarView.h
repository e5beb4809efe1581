#pragma once
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;

// What the tab bar tells its owner: a tab was chosen (before selectedIndex changes) and the centre
// button was pressed. `sender` is the index as a number, or the tapped item for a tap.
class QpTabBarViewDelegate {
public:
    virtual ~QpTabBarViewDelegate() = default;
    virtual void tabAction(const QVariant& sender) {}
    virtual void kingClick() {}
};

// The custom tab bar: four items (image above a title) and a centre scan button.
class QpTabBarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 49;
    static const QColor kSelectedColor;     // the brand red
    static const QColor kUnselectedColor;   // the secondary text grey

    explicit QpTabBarView(QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    QpTabBarViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(QpTabBarViewDelegate* delegate) { m_delegate = delegate; }

    void tapTabMenu(int index);            // selection from code
    void handleTapGesture(QWidget* item);  // selection by a tap on an item
    void kingClick();                      // the centre button

    QList<QWidget*> viewArray() const;
    QStringList imageArray() const { return m_imageArray; }
    QStringList titleArray() const { return m_titleArray; }
    QPushButton* centerButton() const { return m_centerButton; }
    // The image name an item shows now ("ic_home" or "ic_home_sel").
    QString shownImageName(int index) const;
    QColor shownTitleColor(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(int index, const QVariant& sender, bool wobble);
    void layoutItems();
    QpTabBarViewDelegate* m_delegate = nullptr;
    int m_selectedIndex = 0;
    QList<QWidget*> m_items;
    QStringList m_imageArray;
    QStringList m_titleArray;
    QStringList m_shownImages;
    QPushButton* m_centerButton = nullptr;
};
