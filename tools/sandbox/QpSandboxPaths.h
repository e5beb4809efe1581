// The table of remembered paths: each interface path with the handler that answers it from the
// caller's remembered state. Each domain adds its own paths.
#pragma once

#include "QpSandboxCall.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QpSandboxPaths {
public:
    using Handler = std::function<void(QpSandboxCall&)>;

    // `name` is the interface path without "app/interface/" ("userInfo/addToCart.do").
    void add(const QString& name, Handler handler);
    // A handler of one domain of the caller's state: paths.add(u"…"_s, &QpSandboxUserData::cart, &QpSandboxCart::add).
    template <class Domain, class Data>
    void add(const QString& name, Domain Data::*domain, void (Domain::*handler)(QpSandboxCall&)) {
        add(name, [domain, handler](QpSandboxCall& call) { ((call.data.*domain).*handler)(call); });
    }

    // The handler of a full path; empty when the path is answered from its fixture alone.
    Handler handler(const QString& path) const { return m_handlers.value(path); }
    QStringList paths() const { return m_handlers.keys(); }

private:
    QHash<QString, Handler> m_handlers;
};
