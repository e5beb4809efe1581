// Property kinds of the model-mapping facility and the conversions a property may carry.
#pragma once

enum class QpModelKind {
    // Object kinds: hold a JSON value as it comes, absent until set.
    Text,
    Number,
    Dictionary,
    List,
    // An amount of money (QpAmount): a number or text kept as it came, read as cents.
    Money,
    // A nested model (dictionary transformer) and a list of models (array transformer).
    Model,
    ModelList,
    // Scalar kinds: plain values, 0 / false until set; a JSON null fails the model that holds them.
    Integer,          // signed 64-bit
    Int,              // signed 32-bit
    UnsignedInteger,  // unsigned 64-bit
    Boolean,
    Double,
    Float,
};

// The system's own conversions, applied when JSON is read (never when a model is written).
enum class QpModelConversion {
    None,
    Base64Text,       // a text property: the JSON text decoded from Base64 as UTF-8
    IntegerAsNumber,  // an unsigned-integer property: the integer reading of a number or text
};

// How a class forms its key-path table.
enum class QpModelKeyPaths {
    Inherited,  // no table of its own: the nearest base's table applies
    Own,        // the table is the class's entries that name a key path
    Extended,   // the base table of the answer envelope ({head <- "head"}) plus the class's entries
};

inline constexpr bool qpModelKindIsScalar(QpModelKind kind) {
    return kind >= QpModelKind::Integer;
}

inline constexpr bool qpModelKindIsValue(QpModelKind kind) {
    return kind <= QpModelKind::Money;
}
