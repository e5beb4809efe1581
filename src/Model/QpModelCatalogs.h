// Further lists of model classes for the registry, one function per group of models. Each list also
// keeps its classes linked into every program that uses the registry.
#pragma once

#include <vector>

class QpModelClass;

using QpModelClassOf = const QpModelClass& (*)();

// Messages, regions, home and city, merchants, stores, addresses, wallet and vouchers, charity.
const std::vector<QpModelClassOf>& qpModelCatalogPlaces();

// Products, pick-up places and product vouchers, orders and their parts, order request parameters,
// quick pay and scanned codes, gift cards and recharges.
const std::vector<QpModelClassOf>& qpModelCatalogOrders();
