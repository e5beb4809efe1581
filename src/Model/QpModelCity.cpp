/*
 * Maps the city list answer: two lists of QpModelCityItem, read from "body.hotCitys" and
 * "body.openCitys".
 */
#include "QpModelCity.h"

const QpModelClass& QpModelCity::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCity>(
        "QpModelCity", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCity::hotCitys>("hotCitys", "body.hotCitys"),
            qpProperty<&QpModelCity::openCitys>("openCitys", "body.openCitys"),
        });
    return cls;
}
