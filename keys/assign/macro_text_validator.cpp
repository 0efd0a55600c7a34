#include "keys/assign/macro_text_validator.h"

#include "keys/tables/key_table.h"

namespace {
constexpr quint8 kNoCode = 0xFF;
}

bool macro_text_validator::typeable(QChar ch)
{
    return static_cast<quint8>(key_table::key_string_to_char(QString(ch))) != kNoCode;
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
