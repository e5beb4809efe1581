#pragma once
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpDropListViewButtonTypeBase;
class QpDropListViewOption;

// The filter bar above a list: one button per entry of the content's "list", side by side in equal
// widths. Entry keys: "type" (0 or missing: a list of options; 2: on/off; 3: two directions; any
// other: a plain button), "title", "keys" and "vals" (option texts and values of a list, or the
// starting state of types 2 and 3), "index" (the chosen option of a list, written back by the
// bar) and "image" (of a plain button). A list button opens its options in a panel that drops
// down over the root view. After every change the block gets the button's index and its entry's
// title, and the screen reads the choices back with the getters.
class QpDropListView : public QWidget, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
public:
    using Block = std::function<void(quint64 buttonIndex, const QString& title)>;
    static constexpr qreal kRowHeight = 42;

    explicit QpDropListView(QWidget* parent = nullptr);
    ~QpDropListView() override;

    // Builds the buttons (once per bar; building again replaces the earlier buttons).
    void initDropList(const QVariantMap& content, QWidget* rootView, Block block);

    QpDropListViewOption* dropListOption() const { return m_option; }
    QVariantMap content() const { return m_content; }
    Block block() const { return m_block; }
    QWidget* rootView() const { return m_rootView; }
    // The button of that index (its position in the bar), or nullptr.
    QpDropListViewButtonTypeBase* button(quint64 buttonIndex) const;
    int buttonCount() const { return int(m_buttons.size()); }

    // The chosen option of a list entry; an entry without one gets 0 written and answers 0.
    qint64 getSelectedListIndexWithButtonIndex(quint64 buttonIndex);
    // The text and value of the chosen option; null / invalid when the choice is outside the options.
    QString getSelectedListKeyWithButtonIndex(quint64 buttonIndex);
    QVariant getSelectedListValWithButtonIndex(quint64 buttonIndex);
    bool getSelectedDobuleButtonStatusWithButtonIndex(quint64 buttonIndex) const;
    quint64 getSelectedTriButtonStatusWithButtonIndex(quint64 buttonIndex) const;

    void handleShowDropList(quint64 buttonIndex);
    void handleCloseDropList();
    void actionDropListButton(QpDropListViewButtonTypeBase* button);
    void actionOtherTap(QObject* sender);

    // Whether the option panel is open, and for which button.
    bool isDropListShown() const;
    qint64 shownButtonIndex() const;

    // Option list.
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView* tableView, int section) override;
    qreal heightForFooterInSection(QpTableView* tableView, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    QVariantList entries() const;
    QVariantMap entry(quint64 buttonIndex) const;
    void setEntryValue(quint64 buttonIndex, const QString& key, const QVariant& value);
    QString entryTitle(quint64 buttonIndex) const;
    void callBlock(quint64 buttonIndex);
    QpDropListViewButtonTypeBase* makeButton(quint64 index);

    QPointer<QpDropListViewOption> m_option;
    QVariantMap m_content;
    Block m_block;
    QPointer<QWidget> m_rootView;
    QList<QPointer<QpDropListViewButtonTypeBase>> m_buttons;
    bool m_everShown = false;
};
