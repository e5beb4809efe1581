// Whether what a screen shows can be read in the window.
//
// A widget counts as shown whole when it is visible, not empty, inside every widget that holds it (a
// parent clips its children, so a label laid below its parent's height is drawn nowhere although
// isVisible() says true), and, for a label, as high as its text needs at its width.
//
// A text counts as cut when a one-line label or a field cannot show all of its text at its width (the
// label ends it in "…", the field scrolls it) while its row has room for it: the whole text and what
// the other things drawn in the same band of its parent need (the other labels' and fields' texts,
// pictures and buttons at their widths) fit the parent's width. A wrapping label counts as cut when it
// is lower than its text needs, a button when its title leaves it no padding. Screen tests call
// QP_VERIFY_SHOWN_TEXTS(screen) where they have a screen up: it looks at 375 and at 320 points wide.
#pragma once
#include <QString>
#include <QStringList>
#include <QtTest/QTest>

class QWidget;

namespace QpShownCheck {

// Why `widget` is not shown whole; empty when it is.
QString whyNotWhole(const QWidget* widget);
inline bool shownWhole(const QWidget* widget) { return whyNotWhole(widget).isEmpty(); }

// The visible labels with a text under `root` that are not shown whole, each as "name: reason" (a page
// whose content fits the window has none).
QStringList cutLabels(const QWidget* root);

// The visible labels, fields and buttons under `root` whose text is cut while their row has room,
// each as "class name "text": reason", at the window's present size.
QStringList cutTexts(const QWidget* root);

// cutTexts at the phone widths 375 and 320 (the key window takes each size, then its old one back);
// each entry begins with the width it was seen at.
QStringList cutTextsAtPhoneWidths(QWidget* root);

}  // namespace QpShownCheck

// Fails the test when a text of `root` is cut at 375 or 320 points wide, naming every cut text.
#define QP_VERIFY_SHOWN_TEXTS(root)                                                              \
    do {                                                                                         \
        const QStringList qpCutTexts = QpShownCheck::cutTextsAtPhoneWidths(root);                \
        QVERIFY2(qpCutTexts.isEmpty(), qPrintable(qpCutTexts.join(QLatin1Char('\n'))));          \
    } while (false)
