// The cart of one account: lines grouped by merchant, with the lines no longer valid apart.
#pragma once

#include <QJsonObject>
#include <QStringList>

class QpSandboxCall;
class QpSandboxFixtures;
class QpSandboxPaths;

class QpSandboxCart {
public:
    static void addPaths(QpSandboxPaths& paths);
    void seed(const QpSandboxFixtures& fixtures);

    // Every line, including the lines no longer valid.
    int lineCount() const;
    // Takes the lines of the cart identifiers out (ordered lines leave the cart); a merchant group
    // left empty goes too.
    void removeLines(const QStringList& cartIds);
    // Whether the cart still holds the line of this cart identifier (valid or not).
    bool hasLine(const QString& cartId) const;

    void list(QpSandboxCall& call);
    // A product already in the cart gets the new pieces added to its line; another gets a new line in
    // its merchant's group.
    void add(QpSandboxCall& call);
    void changeAmount(QpSandboxCall& call);
    void remove(QpSandboxCall& call);

private:
    QJsonObject m_cart;   // the body of the cart list
};
