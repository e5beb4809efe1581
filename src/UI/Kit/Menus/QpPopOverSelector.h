#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>
#include "QpPickerViewDataSource.h"
#include "QpPickerViewDelegate.h"

#include <QLabel>
#include "QpButton.h"
#include "QpPickerView.h"

// One picker over the whole window with a title: one wheel of texts; closing it reports the
// chosen row. There is one selector for the process, reused for every showing.
class QpPopOverSelector : public QObject, public QpPickerViewDataSource, public QpPickerViewDelegate {
    Q_OBJECT
public:
    // changed: the row differs from the one shown at first; identifier: null when there is none
    // for the row.
    using Complete = std::function<void(bool changed, int row, const QString& text, const QVariant& identifier)>;

    static QpPopOverSelector* instance();

    // showCloseButton is accepted and not used.
    void showTitle(const QString& title, bool showCloseButton, int indexs, const QStringList& contentVals,
                   const QVariantList& contentIds, Complete complete);
    // Closes the selector and reports the row (the close button's action).
    void actionClose();

    int indexs() const { return m_indexs; }
    int selectedIndexs() const { return m_selectedIndexs; }
    QStringList contentVals() const { return m_contentVals; }
    QVariantList contentIds() const { return m_contentIds; }
    bool isShown() const;

    // The parts of the view, for screens and tests.
    QWidget* ibSelector() const { return m_ibSelector; }
    QLabel* ibLabel() const { return m_ibLabel; }
    QpPickerView* ibPickerView() const { return m_ibPickerView; }
    QpButton* closeButton() const { return m_closeButton; }

    // Picker.
    int numberOfComponentsInPickerView(QpPickerView*) override { return 1; }
    int numberOfRowsInComponent(QpPickerView*, int component) override;
    QString titleForRow(QpPickerView*, int row, int component) override;
    void didSelectRow(QpPickerView*, int row, int component) override;

private:
    QpPopOverSelector();
    void loadView();
    int m_indexs = 0;
    int m_selectedIndexs = 0;
    QStringList m_contentVals;
    QVariantList m_contentIds;
    Complete m_actionSelect;
    QPointer<QWidget> m_ibSelector;
    QPointer<QLabel> m_ibLabel;
    QPointer<QpPickerView> m_ibPickerView;
    QPointer<QpButton> m_closeButton;
};
