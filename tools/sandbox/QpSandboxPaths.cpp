/*
 * Files the handler under the full interface path built from `name`; adding the same name again
 * replaces the earlier handler.
 */
#include "QpSandboxPaths.h"

#include "QpSandboxJson.h"

void QpSandboxPaths::add(const QString& name, Handler handler) {
    m_handlers.insert(QpSandboxJson::interfacePath(name), std::move(handler));
}
