/*
 * Cleans text by rewriting it in place instead of rejecting it. The validator and the hint both
 * ask typeable(), so they agree on what is kept.
 */
#include "keys/assign/macro_text_validator.h"

#include "keys/tables/key_table.h"

namespace {
constexpr quint8 kNoCode = 0xFF;
}

bool macro_text_validator::typeable(QChar ch)
{
    return static_cast<quint8>(key_table::key_string_to_char(QString(ch))) != kNoCode;
}

QString macro_text_validator::kept_characters()
{
    const auto alnum = [](ushort c) { return c <= 0x7E && typeable(QChar(c)) && QChar(c).isLetterOrNumber(); };
    QStringList parts;
    for (ushort ch = 0x21; ch <= 0x7E; ++ch) {
        if (!typeable(QChar(ch)))
            continue;
        ushort last = ch;
        while (alnum(ch) && alnum(ushort(last + 1)))
            ++last;
        // A difference of 2 means three characters: a, b, c become one range, while a and b alone
        // are listed singly. Moving ch to last lets the loop go on after the run.
        if (last - ch >= 2) {
            parts << QString(QChar(ch)) + QChar(0x2013) + QChar(last);
            ch = last;
        } else {
            parts << QString(QChar(ch));
        }
    }
    return parts.join(QLatin1Char(' '));
}

QValidator::State macro_text_validator::validate(QString &input, int &pos) const
{
    // The cursor keeps its place among the characters that stay.
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (!typeable(input.at(i)))
            continue;
        kept.append(input.at(i));
        // If the second of three characters is dropped and pos was 3, the new pos is 2.
        if (i < pos)
            ++keptBeforeCursor;
    }
    input = kept;
    pos = keptBeforeCursor;
    return Acceptable;
}

void macro_text_validator::fixup(QString &input) const
{
    int pos = input.size();
    validate(input, pos);
}
