#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "QpAttributedString.h"

class QLabel;

// Coloured, struck-through and spaced label texts. Each call builds an attributed string from
// plain text and makes it the label's attributed text (texts from the server are never read as
// markup).

// Characters 0 .. preTextCount-1 in the first colour and font, the rest in the second.
void setLableString(QLabel* label, const QString& text, const QColor& preTextColor, int preTextCount,
                    const QFont& preTextFont, const QColor& textColor, const QFont& textFont);
// As above, and the first five characters struck through in black.
void setTailStrikeString(QLabel* label, const QString& text, const QColor& preTextColor, int preTextCount,
                         const QFont& preTextFont, const QColor& textColor, const QFont& textFont);
// The whole text in the colour and font, struck through in the same colour.
void setTailStrikeString(QLabel* label, const QString& text, const QColor& textColor, const QFont& textFont);
// The whole text with that line spacing.
void setParagraph(QLabel* label, const QString& text, int setLineSpacing);
// The whole text in the first colour and font; the first occurrence of keyString (case-sensitive)
// in the key colour and font.
void setLableString(QLabel* label, const QString& text, const QColor& textColor, const QFont& textFont,
                    const QString& keyString, const QColor& keyColor, const QFont& keyFont);
// The strings joined; each non-empty string, found in order, gets the colour, font and
// strike-through style of its position where that is present (a missing or empty entry keeps the
// label's own). Only empty strings leave the label unchanged.
void setAttributedStrings(QLabel* label, const QStringList& strings, const QList<std::optional<QColor>>& colors,
                          const QList<std::optional<QFont>>& fonts, const QList<std::optional<int>>& styles);

// Makes `text` the label's attributed text, and reads it back (empty when none is shown). A later
// plain setText on the label turns it back into a plain-text label before it is drawn.
void setAttributedText(QLabel* label, const QpAttributedString& text);
QpAttributedString attributedText(const QLabel* label);
