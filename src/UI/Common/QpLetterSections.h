#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Entries grouped by their first letter for an index list: one section per capital letter "A" to "Z"
// that has entries (an entry counts when its letter is exactly that one character), in letter order,
// each keeping the entries' order; the entries left over (no letter, a lower-case letter, two letters,
// anything else) form a last section "#", which is left out when nothing is left.
template <class T, class LetterOf>
void QpLetterSections(const QList<T>& entries, LetterOf letterOf, QStringList* titles, QList<QList<T>>* sections) {
    titles->clear();
    sections->clear();
    QList<T> rest = entries;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const QString title(QChar{letter});
        QList<T> group;
        for (auto it = rest.begin(); it != rest.end();) {
            if (letterOf(*it) == title) {
                group << *it;
                it = rest.erase(it);
            } else {
                ++it;
            }
        }
        if (group.isEmpty()) continue;
        *titles << title;
        *sections << group;
    }
    if (!rest.isEmpty()) {
        *titles << QStringLiteral("#");
        *sections << rest;
    }
}
