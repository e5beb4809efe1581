/*
 * Declares the charity detail answer with an Extended table. It reads the project, its option list
 * and its share link from three paths under body, one for each property.
 */
#include "QpModelCharityDetail.h"

const QpModelClass& QpModelCharityDetail::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCharityDetail>(
        "QpModelCharityDetail", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCharityDetail::publicWelfare>("publicWelfare", "body.publicWelfare"),
            qpProperty<&QpModelCharityDetail::optionList>("optionList", "body.optionList"),
            qpProperty<&QpModelCharityDetail::shareUrl>("shareUrl", "body.shareUrl"),
        });
    return cls;
}
