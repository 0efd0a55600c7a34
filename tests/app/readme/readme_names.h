#pragma once
// The names a README writes in backticks, held against the tree: a file or
// folder named must exist, and a type or identifier named must be a word of
// the code. A `<placeholder>` (lower-case words in angle brackets, as in
// `light_<effect>_cmd.h`) and `*` or `…` stand for any part of a name.
#include <QSet>
#include <QString>
#include <QStringList>

namespace kv::readme_test {

// What the tree holds: every file and folder, relative to the root, and
// every word of its code (sources, headers, scripts, CMake lists).
struct TreeIndex {
    QStringList paths;   // "lighting/effects/framework/effect_table.h", "lighting/effects/"
    QSet<QString> words; // "kEffectRows", "light_control_view", ...

    static TreeIndex of(const QString &root);
};

// The backticked names of a README's text that the tree lacks, each with its
// span ("`pages/x.h`: no such file", "`kNoSuchRow`: no such identifier").
QStringList missing_names(const QString &text, const TreeIndex &tree);

} // namespace kv::readme_test
