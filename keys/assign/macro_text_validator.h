#pragma once
// The text macro field's validator: it keeps only the characters that the key
// table can type, so the field shows exactly what the macro will type. Typed
// characters outside the table do not appear; pasted or loaded text loses them.
#include <QValidator>

class macro_text_validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    // True for a character that has a key code in the text table.
    static bool typeable(QChar ch);
    // The printable characters that are kept, for the field's hint: runs of
    // three or more written as "a-z" ("a–z 0–9 - = [ …").
    static QString kept_characters();

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
