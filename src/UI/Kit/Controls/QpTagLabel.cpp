/*
 * Each setTags rebuilds the row: old subviews and rules go, then one coloured holder with an inset
 * label is made per shown tag. A single-row rule set then sizes each holder from its label.
 */
#include "QpTagLabel.h"
#include "QpBorderIBnspectable.h"
#include "QpLabel.h"
#include "QpLayoutConstraint.h"
#include "QpPalette.h"
#include "QpViewLayout.h"

using namespace Qt::StringLiterals;

QpTagLabel::QpTagLabel(QWidget* parent) : QWidget(parent) {
    // As wide as its tags; a layout gives it its height.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QList<QColor> QpTagLabel::defaultColors() { return {QpPalette::kTagGreen, QpPalette::kBrandRed}; }

void QpTagLabel::setTags(const QStringList& tags, const QList<bool>& shows, const QList<QColor>& colors) {
    for (QWidget* old : QpSubviews(this)) {
        old->hide();
        // Taken out at once so that QpSubviews and the new rules no longer see it.
        old->setParent(nullptr);
        old->deleteLater();
    }
    // Layout calls only add rules, so the previous row's rules would stay otherwise.
    for (const auto& rule : QpLayoutConstraint::constraintsOf(this)) rule->deactivate();

    // An empty colour list is taken as none given, so the index below never divides by zero.
    const QList<QColor> palette = colors.isEmpty() ? defaultColors() : colors;
    for (int i = 0; i < tags.size(); ++i) {
        if (i >= shows.size() || !shows.at(i)) continue;
        auto* holder = new QWidget(this);
        holder->setObjectName(u"qpTag"_s);
        // i counts hidden tags too. With shows true, false, true and the default colours, the
        // first and third tags are both green.
        QpPalette::fillBackground(holder, palette.at(i % palette.size()));
        setCornerRadius(holder, qint64(QpPalette::kRadiusSmall));
        auto* label = new QpLabel(tags.at(i), holder);
        label->setTextColor(QpPalette::kTextOnAccent);
        label->setFontSize(QpPalette::kFontTag);
        label->setTextAlignment(Qt::AlignCenter);
        QpLayoutConstraint::edges(label, holder, QpEdgeInsets{1, 1, 1, 1});
        holder->show();
    }
    // Spacing 2 with no outer edge; 0 per line makes one row; type 2 sizes each holder to itself.
    layoutLinerDirection(this, 0, 0, 2, 0, 2, 0, 2, 0);
    updateGeometry();
    QpLayoutConstraint::layoutIfNeeded(this);
}
