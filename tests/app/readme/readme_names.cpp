/*
 * Pulls the backticked spans out of a text and looks up what they name in an index of the source
 * tree. One walk of the root builds the index, and the lookups only read it, so one index can
 * serve many texts. A span shaped like a path is held against the paths alone; any other is split
 * into words, which are held against the words of the code. On both routes a placeholder becomes
 * one control character, which turns into a wildcard after the rest of the pattern is escaped.
 */
#include "tests/app/readme/readme_names.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kv::readme_test {

namespace {

// A placeholder in a name, after the span is read.
constexpr QChar kAny = QChar(0x01);

// Markdown is not in the list, so a name that only a README writes does not count as a word of the
// tree.
bool is_code_file(const QString &name)
{
    static const QStringList suffixes = {"h", "cpp", "py", "sh", "cmake", "inc", "qrc", "in"};
    return name == QLatin1String("CMakeLists.txt") || suffixes.contains(QFileInfo(name).suffix());
}

// Words of a language, not names of the code.
bool is_keyword(const QString &word)
{
    static const QSet<QString> keywords = {"class", "struct", "public", "private", "const", "new", "return",
                                           "int",   "bool",   "void",   "auto",    "static", "template"};
    return keywords.contains(word);
}

// The pattern is not grouped, so a `|` at its top level would slip past one of the anchors; the
// caller passes an escaped word.
QRegularExpression anchored(const QString &pattern)
{
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
}

// `<lower-case words>`, `*` and `…` stand for any part of a name.
QString with_placeholders(QString span)
{
    static const QRegularExpression placeholder(QStringLiteral("<[a-z][a-z ]*>"));
    span.replace(placeholder, QString(kAny));
    static const QRegularExpression star(QStringLiteral("(?<=[\\w/.])\\*")); // not a pointer's
    span.replace(star, QString(kAny));
    span.replace(QChar(0x2026), kAny);
    return span;
}

// Sees the span before placeholders are replaced, so the shape must admit their characters. A
// space or a parenthesis rules a path out; `effect_table.h` passes by its extension, without a
// slash.
bool is_path(const QString &span)
{
    static const QRegularExpression pathShape(QStringLiteral("^[A-Za-z0-9_./<>*\\x{2026}{},-]+$"));
    static const QRegularExpression extension(
        QStringLiteral("\\.(h|cpp|py|sh|md|qss|qrc|inc|txt|ini|cmake|\\*|\\{[a-z,]+\\})$"));
    if (!pathShape.match(span).hasMatch())
        return false;
    return span.contains(QLatin1Char('/')) || extension.match(span).hasMatch();
}

// "x.h/.cpp" and "x.{h,cpp}" name two files.
QStringList alternatives(const QString &path)
{
    // Each name is looked up separately: for `a/x.{h,cpp}` with only `a/x.h` in the tree, just
    // `a/x.cpp` is reported.
    static const QRegularExpression slashed(QStringLiteral("^(.*)\\.(\\w+)/\\.(\\w+)$"));
    static const QRegularExpression braced(QStringLiteral("^(.*)\\.\\{([a-z,]+)\\}$"));
    if (const auto m = slashed.match(path); m.hasMatch())
        return {m.captured(1) + QLatin1Char('.') + m.captured(2), m.captured(1) + QLatin1Char('.') + m.captured(3)};
    if (const auto m = braced.match(path); m.hasMatch()) {
        QStringList out;
        for (const QString &ext : m.captured(2).split(QLatin1Char(',')))
            out << m.captured(1) + QLatin1Char('.') + ext;
        return out;
    }
    return {path};
}

bool path_exists(const QString &path, const TreeIndex &tree)
{
    QString pattern = QRegularExpression::escape(with_placeholders(path));
    // escape() also puts a backslash before the placeholder character, so the escaped form is the
    // one to replace. `[^/]*` keeps the wildcard within one folder level.
    pattern.replace(QRegularExpression::escape(QString(kAny)), QStringLiteral("[^/]*"));
    // Named from the root or from a folder below it; a folder with or without its slash.
    if (!pattern.endsWith(QLatin1Char('/')))
        pattern += QStringLiteral("/?");
    // A match starts at the root or after a slash, not inside a name: `pages/x.h` finds
    // `lighting/pages/x.h`, but `ages/x.h` does not.
    const QRegularExpression re(QStringLiteral("(^|/)") + pattern + QLatin1Char('$'));
    for (const QString &p : tree.paths) {
        if (re.match(p).hasMatch())
            return true;
    }
    return false;
}

bool word_exists(const QString &word, const TreeIndex &tree)
{
    if (!word.contains(kAny))
        return tree.words.contains(word);
    // `make_<effect>_controller` becomes `make_\w*_controller` and finds `make_wave_controller`;
    // the wildcard may also stand for nothing.
    QString pattern = QRegularExpression::escape(word);
    pattern.replace(QRegularExpression::escape(QString(kAny)), QStringLiteral("\\w*"));
    const QRegularExpression re = anchored(pattern);
    for (const QString &w : tree.words) {
        if (re.match(w).hasMatch())
            return true;
    }
    return false;
}

// The names of a code span: qualified parts, calls, types, constants. A
// lower-case word alone is prose (an argument's meaning, "fields read") unless
// it is the span's only word or the call it starts.
QStringList names_in(const QString &span)
{
    static const QRegularExpression literal(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression token(QStringLiteral("[A-Za-z_\\x{01}][A-Za-z0-9_\\x{01}]*"));
    static const QRegularExpression codeShaped(QStringLiteral("[A-Z_\\x{01}]"));
    static const QRegularExpression alone(QStringLiteral("^\\.?[A-Za-z_\\x{01}][A-Za-z0-9_\\x{01}]*(\\(\\))?$"));
    QString text = with_placeholders(span);
    text.remove(literal);
    QStringList names;
    auto it = token.globalMatch(text);
    bool first = true;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString word = m.captured();
        // In `make_wave_panel(QObject *owner)` the first word is the head because a parenthesis
        // follows it, `QObject` is kept for its capitals, and `owner` is dropped.
        const bool head = first && (alone.match(text).hasMatch() || text.mid(m.capturedEnd(), 1) == QLatin1String("("));
        // Cleared before the skip below, so a leading keyword uses up the head: in `new widget()`,
        // `widget` is not checked.
        first = false;
        if (QString(word).remove(kAny).size() < 2 || is_keyword(word))
            continue;
        if (head || codeShaped.match(word).hasMatch())
            names << word;
    }
    return names;
}

} // namespace

TreeIndex TreeIndex::of(const QString &root)
{
    TreeIndex tree;
    const QDir base(root);
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = base.relativeFilePath(file);
        // Build trees and the repository's own files are not the tree.
        if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1Char('.')))
            continue;
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            // The closing slash marks a folder, so a name written with one cannot match a file.
            tree.paths << relative + QLatin1Char('/');
            continue;
        }
        tree.paths << relative;
        if (!is_code_file(info.fileName()))
            continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        auto words = word.globalMatch(text);
        while (words.hasNext())
            tree.words.insert(words.next().captured());
    }
    return tree;
}

QStringList missing_names(const QString &text, const TreeIndex &tree)
{
    static const QRegularExpression fence(QStringLiteral("```.*?```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    QString prose = text;
    // Fenced blocks go first, since their backticks could otherwise pair with those of the prose
    // and yield false spans.
    prose.remove(fence);
    QStringList missing;
    auto it = span.globalMatch(prose);
    while (it.hasNext()) {
        // A span may run over a line break; this folds the break into one space.
        const QString name = it.next().captured(1).simplified();
        // A compiler option or a command line is no name of the tree.
        if (name.startsWith(QLatin1Char('-')))
            continue;
        if (is_path(name)) {
            for (const QString &path : alternatives(name)) {
                if (!path_exists(path, tree))
                    missing << QStringLiteral("`%1`: no such file or folder").arg(path);
            }
            continue;
        }
        for (const QString &word : names_in(name)) {
            if (!word_exists(word, tree))
                missing << QStringLiteral("`%1`: no such name (`%2`)").arg(QString(word).replace(kAny, QLatin1Char('*')), name);
        }
    }
    // A path's message holds only the path, so repeats collapse into one; a word's message also
    // carries its span, so the same word in two different spans stays listed twice.
    missing.removeDuplicates();
    return missing;
}

} // namespace kv::readme_test
