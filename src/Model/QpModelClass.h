// The model-mapping facility: how a model class is declared.
//
// A model is a class of plain members plus ONE table. It has no parsing code of its own: QpModelMapper
// reads JSON, database rows and archives into it, writes it as JSON, archives it, compares and hashes
// it, all from the table. The pattern (copy QpModelCheckCDN.h/.cpp for an answer, QpModelCheckCDNItem
// for an item):
//
//   // QpModelCheckCDNItem.h
//   class QpModelCheckCDNItem : public QpModelDerived<QpModelCheckCDNItem, QpModelBase> {
//   public:
//       static const QpModelClass& staticModelClass();
//       QpText name;            // text, number (QpNumber), dictionary, list (QpArray): absent until set
//       qint64 port = 0;        // integer / qint32 int / quint64 / bool / double / float: 0 until set
//   };
//   // QpModelCheckCDNItem.cpp
//   const QpModelClass& QpModelCheckCDNItem::staticModelClass() {
//       static const QpModelClass cls = QpModelClass::declare<QpModelCheckCDNItem>(
//           "QpModelCheckCDNItem", QpModelKeyPaths::Own, {
//               qpProperty<&QpModelCheckCDNItem::name>("name"),        // key path = the name
//               qpProperty<&QpModelCheckCDNItem::port>("port"),
//           });
//       return cls;
//   }
//
// - Answer models derive from QpModelPkgBase, use QpModelKeyPaths::Extended and give "body." paths:
//   qpProperty<&QpModelCheckCDN::verNo>("verNo", "body.verNo"). Their table is {head <- "head"} plus
//   the rows, as ExtendJSONKeyPathsByPropertyKey: gives.
// - Items use QpModelKeyPaths::Own. A class that gives no table of its own uses Inherited and lists its
//   new members with qpUnlisted<> (read under their own names); a key path there makes the class invalid.
// - A class that gives a table replaces its base's table: inherited properties it does not list are read
//   under their own names. To move a base property, list the base's member again with the new path:
//   qpProperty<&QpModelOrderGroupBase::order>("order", "body.orderInfo.order").
// - An amount of money the server sends is a QpAmount member: kept as it came, read as cents with
//   price.money().
// - Nested models are QpModelRef<C> members, lists of models QpModelList<C>; include C's header in the
//   model's header (a class may hold a list of itself). Conversions: .base64Text(), .integerAsNumber().
// - Add the class, one line, to the catalog in QpModelRegistry.cpp (made by name; kept linked in). The
//   registry test checks every catalog class (valid table, exact class, clone).
// - Property names, JSON keys and class names are spelled exactly as the server and the database do.
// - Reading: `answer->user->nickName.toString()` is safe when user is absent; `list.at(i)` too.
//   Writing: `answer.edit().head.edit().beginTime = 0;` (copy on write).
#pragma once

#include "QpModelDerived.h"
#include "QpModelKind.h"
#include "QpModelProperty.h"

#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QVarLengthArray>
#include <initializer_list>
#include <typeinfo>
#include <vector>

class QpModelClass {
public:
    // A property of the class as mapped: its row and its resolved key path.
    struct Property {
        QpModelProperty row;
        QLatin1StringView name;
        QLatin1StringView keyPath;
        QVarLengthArray<QLatin1StringView, 3> components;
        bool inTable = false;

        QpModelKind kind() const { return row.kind; }
        const QpModelClass& nestedClass() const { return row.nestedClass(); }
        QString propertyName() const { return QString(name); }
    };

    template <class D>
    static QpModelClass declare(const char* name, QpModelKeyPaths table,
                                std::initializer_list<QpModelProperty> rows,
                                std::initializer_list<QpModelKeyPath> envelopeTable = {}) {
        const QpModelClass* base = nullptr;
        if constexpr (requires { typename D::ModelBase; })
            base = &D::ModelBase::staticModelClass();
        return QpModelClass(name, base, table, rows, envelopeTable, &createInstance<D>, &emptyOf<D>, typeid(D));
    }

    QpModelClass(const QpModelClass&) = delete;
    QpModelClass& operator=(const QpModelClass&) = delete;
    QpModelClass(QpModelClass&&) = default;

    QString name() const { return QString(m_name); }
    QLatin1StringView latin1Name() const { return m_name; }
    const QpModelClass* base() const { return m_base; }
    // This class or one derived from it.
    bool inherits(const QpModelClass& other) const;
    const std::type_info& typeInfo() const { return *m_type; }

    // A new model of exactly this class, every property unset.
    std::shared_ptr<QpModelObject> create() const { return m_create(); }
    const QpModelObject& emptyInstance() const { return m_empty(); }

    // Every property key: the bases' first, then the class's own, in declaration order.
    const std::vector<Property>& properties() const { return m_properties; }
    const Property* property(QStringView name) const;
    const Property* property(QLatin1StringView name) const;

    // The class's key-path table: property key -> key path, in table order.
    const QList<QpModelKeyPath>& keyPathEntries() const { return m_table; }
    QHash<QString, QString> keyPathTable() const;
    // The base table that an Extended table adds its entries to ({head <- "head"} for answers).
    QHash<QString, QString> envelopeKeyPathTable() const;
    // The envelope's base table with the given entries added (an entry replaces one of the same key).
    QHash<QString, QString> extendKeyPathTable(const QHash<QString, QString>& entries) const;

    // False when the table names a property the class does not have, or a row is inconsistent: every
    // mapping of such a class fails.
    bool isValid() const { return m_valid; }

private:
    using Create = std::shared_ptr<QpModelObject> (*)();
    using Empty = const QpModelObject& (*)();

    template <class D>
    static std::shared_ptr<QpModelObject> createInstance() {
        return std::make_shared<D>();
    }
    template <class D>
    static const QpModelObject& emptyOf() {
        return D::emptyInstance();
    }

    QpModelClass(const char* name, const QpModelClass* base, QpModelKeyPaths table,
                 std::initializer_list<QpModelProperty> rows, std::initializer_list<QpModelKeyPath> envelopeTable,
                 Create create, Empty empty, const std::type_info& type);

    QLatin1StringView m_name;
    const QpModelClass* m_base = nullptr;
    std::vector<Property> m_properties;
    QList<QpModelKeyPath> m_table;
    QList<QpModelKeyPath> m_envelopeTable;
    Create m_create = nullptr;
    Empty m_empty = nullptr;
    const std::type_info* m_type = nullptr;
    bool m_valid = true;
};
