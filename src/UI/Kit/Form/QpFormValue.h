#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>

// A value of a form description: null, a boolean, a number, a text, a colour, a list or a
// dictionary. Lists and dictionaries are shared objects, not copies: every QpFormValue copied from
// one refers to the same list or dictionary, so what one holder writes (the form engine removing
// hidden rows, a cell storing the user's input) the other holders (the screen that built the
// description) read. copy() makes a new outer list or dictionary holding the same entries;
// deepCopy() a whole new tree.
//
// Writes on a value of another kind do nothing, reads give null: a missing or mistyped entry is
// never a crash.
class QpFormValue {
public:
    enum class Type { Null, Bool, Number, String, Color, List, Dictionary };
    using Entry = std::pair<QString, QpFormValue>;

    QpFormValue() = default;
    QpFormValue(std::nullptr_t) {}
    QpFormValue(bool value);
    QpFormValue(int value);
    QpFormValue(qint64 value);
    QpFormValue(double value);
    QpFormValue(const QString& text);
    QpFormValue(const char* utf8);
    QpFormValue(const char16_t* text);
    QpFormValue(const QColor& color);

    static QpFormValue dictionary(std::initializer_list<Entry> entries = {});
    static QpFormValue list(std::initializer_list<QpFormValue> items = {});
    static QpFormValue list(const QList<QpFormValue>& items);
    static QpFormValue list(const QStringList& texts);
    // Maps and lists become new dictionaries and lists, the rest scalars (an invalid variant null).
    static QpFormValue fromVariant(const QVariant& value);
    QVariant toVariant() const;

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isColor() const { return m_type == Type::Color; }
    bool isList() const { return m_type == Type::List; }
    bool isDictionary() const { return m_type == Type::Dictionary; }

    // Booleans and numbers (not 0) as themselves; a text is true when it reads as a number that is
    // not 0 or starts with "Y", "y", "T" or "t"; everything else is false.
    bool toBool() const;
    // Numbers and booleans; a text that reads wholly as a number. Else 0 and *ok false.
    double toDouble(bool* ok = nullptr) const;
    qint64 toInteger(bool* ok = nullptr) const;
    // Texts as they are; numbers as their shortest text ("2", "2.5"); booleans "1" or "0"; other
    // kinds give a null text.
    QString toString() const;
    QColor toColor() const;   // invalid unless a colour
    QStringList toStringList() const;   // the entries of a list as texts

    // Whether both refer to the same shared list or dictionary.
    bool sameObject(const QpFormValue& other) const;
    // Whether both read as numbers (toDouble) of equal value: the id 3 matches the text "3".
    bool sameNumber(const QpFormValue& other) const;
    // Deep equality; numbers and booleans compare by value.
    friend bool operator==(const QpFormValue& a, const QpFormValue& b);
    friend bool operator!=(const QpFormValue& a, const QpFormValue& b) { return !(a == b); }

    // --- Dictionary ---
    QpFormValue value(const QString& key) const;
    QpFormValue operator[](const QString& key) const { return value(key); }
    bool contains(const QString& key) const;
    // Stores the value under the key; a null value removes the key.
    void setValue(const QString& key, const QpFormValue& value);
    void remove(const QString& key);
    QStringList keys() const;

    // --- List ---
    // The number of entries of a list or dictionary, 0 for the other kinds.
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    QpFormValue at(qsizetype index) const;   // null outside the list
    void append(const QpFormValue& item);
    void insert(qsizetype index, const QpFormValue& item);
    void replace(qsizetype index, const QpFormValue& item);
    void removeAt(qsizetype index);
    // Replaces every entry of the list (the list object stays the same).
    void setItems(const QList<QpFormValue>& items);
    QList<QpFormValue> items() const;

    QpFormValue copy() const;
    QpFormValue deepCopy() const;

private:
    struct Container;
    Container* container() const { return m_container.get(); }

    Type m_type = Type::Null;
    QVariant m_scalar;
    std::shared_ptr<Container> m_container;
};

Q_DECLARE_METATYPE(QpFormValue)
