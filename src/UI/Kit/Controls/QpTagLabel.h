#pragma once
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

// A row of small coloured tags, 2 points apart, each as wide as its text plus 2 and as high as
// the view. The tags are the view's subviews.
class QpTagLabel : public QWidget {
    Q_OBJECT
public:
    explicit QpTagLabel(QWidget* parent = nullptr);

    // Shows tags[i] where shows[i] is true (a missing flag hides the tag), coloured by
    // colors[i mod count] with i counting every tag; no colours: green and red in turn.
    void setTags(const QStringList& tags, const QList<bool>& shows, const QList<QColor>& colors = {});

    static QList<QColor> defaultColors();
};
