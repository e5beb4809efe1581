#pragma once
#include "QpResponse.h"
#include <QList>
#include <QString>
#include <functional>

class QpModelClass;

// The answer class a caller reads from one path. Each path is declared once, in the header of its domain
// under Api/ (QpApiUser.h: `extern const QpAnswerPath<QpModelSignin> kSignin;`), and handed to the typed
// QpNetworking::POST:
//
//     QpNetworking::instance()->POST(QpApiUser::kSignin, body, guarded([this](const QpModelRef<QpModelSignin>& signin,
//                                                                            const QpError& error, const QpResponse& response) {...}));
//
// Every declaration that exists is listed by QpAnswerPaths, so one test holds all of the application's
// declarations against the path table and checks that no path is declared twice. Declarations are
// neither copied nor moved.
template <class T>
class QpAnswerPath;

// Whether a path's call moves money or value (a payment, a recharge, a transfer). When such a call went
// out and got no answer, its outcome is unknown: the screen that sent it tells the user so, and the
// common status hook says nothing of its own.
enum class QpPathMoves { Nothing, Money };

// The completion of a typed request: the answer as T (absent exactly when `error` is set), the error,
// and the whole response (its head status and whether the status hook handled it).
template <class T>
using QpTypedCompletion = std::function<void(const QpModelRef<T>& answer, const QpError& error, const QpResponse& response)>;

class QpAnswerPaths {
public:
    using ClassOf = const QpModelClass& (*)();
    struct Declaration {
        QString path;
        ClassOf answerClass;
        QpPathMoves moves = QpPathMoves::Nothing;
    };
    // Every declaration alive, in the order they were made.
    static QList<Declaration> declarations();
    // The class the client maps an answer of `path` onto: the path table's, or the common package's for
    // a path without a row; nullptr when the table names a class that does not exist.
    static const QpModelClass* mappedClass(const QString& path);
    // A caller reading `wanted` from `path` gets it: the mapped class is `wanted` or derives from it.
    static bool agrees(const QString& path, const QpModelClass& wanted);
    // The error for an answer of another class than the caller reads. It is logged as an error.
    static QpError mismatch(const QpResponse& response, const QpModelClass& wanted);
    // Whether `path` is declared as moving money.
    static bool movesMoney(const QString& path);

private:
    template <class T>
    friend class QpAnswerPath;
    static void add(const void* owner, const QString& path, ClassOf answerClass, QpPathMoves moves);
    static void remove(const void* owner);
};

template <class T>
class QpAnswerPath {
public:
    using Answer = T;
    explicit QpAnswerPath(const char* path, QpPathMoves moves = QpPathMoves::Nothing) : m_path(QString::fromUtf8(path)) {
        QpAnswerPaths::add(this, m_path, &T::staticModelClass, moves);
    }
    ~QpAnswerPath() { QpAnswerPaths::remove(this); }
    QpAnswerPath(const QpAnswerPath&) = delete;
    QpAnswerPath& operator=(const QpAnswerPath&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};
