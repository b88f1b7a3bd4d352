#pragma once

#include <QString>

// Tool tips of device text. Qt guesses whether a tool tip is rich text, so a
// name holding markup would be rendered (and could load images); the text is
// handed over escaped instead, which shows it literally, line breaks kept.
class KVPlainToolTip
{
public:
    // Empty for an empty text, so that no empty tip appears.
    static QString Text(const QString& plain);
};
