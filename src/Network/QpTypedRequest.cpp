/*
 * Keeps one process-wide list of answer-path declarations, keyed by the address of the
 * QpAnswerPath that made each one. A declaration adds itself when constructed and removes itself
 * when destroyed. The lookups compare a declared class with the class the client maps a path's
 * answer onto, found through the path table and the model registry.
 */
#include "QpTypedRequest.h"
#include "QpLog.h"
#include "QpModelClass.h"
#include "QpModelRegistry.h"
#include "QpNetworking.h"

using namespace Qt::StringLiterals;

namespace {
struct Entry {
    const void* owner;
    QpAnswerPaths::Declaration declaration;
};

QList<Entry>& entries() {
    static QList<Entry> list;
    return list;
}
}  // namespace

void QpAnswerPaths::add(const void* owner, const QString& path, ClassOf answerClass, QpPathMoves moves) {
    entries().append({owner, {path, answerClass, moves}});
}

// The first declaration of the path decides. An undeclared path counts as moving nothing.
bool QpAnswerPaths::movesMoney(const QString& path) {
    for (const Entry& entry : entries())
        if (entry.declaration.path == path) return entry.declaration.moves == QpPathMoves::Money;
    return false;
}

void QpAnswerPaths::remove(const void* owner) {
    // Removal goes by owner address, so another declaration of the same path stays listed.
    entries().removeIf([owner](const Entry& entry) { return entry.owner == owner; });
}

QList<QpAnswerPaths::Declaration> QpAnswerPaths::declarations() {
    QList<Declaration> list;
    for (const Entry& entry : entries()) list << entry.declaration;
    return list;
}

const QpModelClass* QpAnswerPaths::mappedClass(const QString& path) {
    return QpModelRegistry::classNamed(QpNetworking::answerClassName(path));
}

bool QpAnswerPaths::agrees(const QString& path, const QpModelClass& wanted) {
    const QpModelClass* mapped = mappedClass(path);
    return mapped && mapped->inherits(wanted);
}

QpError QpAnswerPaths::mismatch(const QpResponse& response, const QpModelClass& wanted) {
    // Names the class the answer actually arrived as. Without a result, it names the class the
    // path table maps the path to.
    const QString mapped = response.result ? response.result->modelClass().name() : QpNetworking::answerClassName(response.path);
    const QString message =
        u"the answer of %1 is a %2, not the %3 its caller reads"_s.arg(response.path, mapped, wanted.name());
    QpLog::error(message);
    // The server answered, so the request had gone out.
    return {QpError::Kind::Mapping, response.httpStatus, message, true};
}
