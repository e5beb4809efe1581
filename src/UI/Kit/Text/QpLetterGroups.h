#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Groups entries by their initial letter for alphabetical lists with an index: the entries whose
// letter is exactly one upper-case character "A" to "Z" go under that letter, letters in order and
// only letters that have entries; all other entries (no letter, lower case, longer, any other
// character) go last under "#". Entries keep their order within a group.
template <class T, class LetterOf>
void QpGroupByLetter(const QList<T>& entries, LetterOf letterOf, QStringList* sections, QList<QList<T>>* groups) {
    sections->clear();
    groups->clear();
    QList<T> rest = entries;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const QString key(QChar{letter});
        QList<T> group;
        for (auto it = rest.begin(); it != rest.end();) {
            if (letterOf(*it) == key) {
                group << *it;
                it = rest.erase(it);
            } else {
                ++it;
            }
        }
        if (group.isEmpty()) continue;
        *sections << key;
        *groups << group;
    }
    if (!rest.isEmpty()) {
        *sections << QStringLiteral("#");
        *groups << rest;
    }
}
