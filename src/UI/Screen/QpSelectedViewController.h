#pragma once
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "QpBaseViewController.h"
#include "QpSelectedViewControllerDelegate.h"
#include "QpTableLayoutDelegate.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpWeakDelegate.h"

class QpTableView;
class QpSelectedViewControllerCell;

// The single-choice screen (storyboard "Pop"): a list of texts, optionally in titled sections with
// an index at the right edge; the current entry carries a check mark. A pick tells the delegate,
// then the closure, and pops the screen. The opener sets everything before the screen is shown.
class QpSelectedViewController : public QpBaseViewController,
                                 public QpTableViewDataSource,
                                 public QpTableViewDelegate {
    Q_OBJECT
public:
    using Block = std::function<void(int section, int index, const QString& title, const QVariant& value)>;

    explicit QpSelectedViewController(QWidget* parent = nullptr);

    // Opens the chooser of a form's select row on the root frame's current stack; the pick goes to
    // `choice.chosen`. What a screen does from QpTableLayoutDelegate::chooseValue.
    static void openChoice(const QpFormChoice& choice);

    QpSelectedViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpSelectedViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    QString iTitle() const { return m_iTitle; }
    void setITitle(const QString& title) { m_iTitle = title; }          // null: "请选择"
    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList& titles) { m_titles = titles; }
    // One entry per section: a list of texts (an entry that is not a list gives no rows).
    QVariantList datas() const { return m_datas; }
    void setDatas(const QVariantList& datas) { m_datas = datas; }
    void setDatas(const QList<QStringList>& datas);
    // The rows' identifiers (numbers), parallel to datas.
    QVariantList values() const { return m_values; }
    void setValues(const QVariantList& values) { m_values = values; }
    QVariant iCurId() const { return m_iCurId; }
    void setICurId(const QVariant& value) { m_iCurId = value; }
    Block block() const { return m_block; }
    void setBlock(Block block) { m_block = std::move(block); }

    QpTableView* tableView() const { return m_tableView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Data source and delegate of the list.
    int numberOfSectionsInTableView(QpTableView* tableView) override;
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    QString titleForHeaderInSection(QpTableView* tableView, int section) override;
    QStringList sectionIndexTitlesForTableView(QpTableView* tableView) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView* tableView, int section) override { return 22; }
    qreal heightForFooterInSection(QpTableView* tableView, int section) override { return 1; }
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

    // Whether a row shows the check mark.
    bool isCurrent(const QpIndexPath& indexPath) const;

private:
    QStringList rowsOf(int section) const;
    QVariant valueAt(const QpIndexPath& indexPath) const;

    QpWeakDelegate<QpSelectedViewControllerDelegate> m_delegate;
    QString m_iTitle;
    QStringList m_titles;
    QVariantList m_datas;
    QVariantList m_values;
    QVariant m_iCurId;
    Block m_block;
    QpTableView* m_tableView = nullptr;
    QPointer<QpSelectedViewControllerCell> m_prototype;   // measures row heights
    bool m_picked = false;
};
