/*
 * Gives the macro editor tests an isolated library on disk and synchronous access to the widgets.
 * A test class derives from the root fixture, builds its page on that folder and hands it the fake
 * dialog. It then presses buttons or sends keys through the helpers and checks the outcome in the
 * widgets, the store or the files.
 */
#pragma once
// A temporary profile root with its macro library, a file dialog that answers
// from the test, and ways into the editor's widgets by their texts.
#include "tests/core/common/store_root_scope.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "core/readini.h"
#include "platform/file_dialog.h"

// An empty answer acts as a cancelled dialog.
struct FakeFileDialog : kv::FileDialog {
    QString openAnswer;
    QString saveAnswer;
    QString openDir;
    QString openFileName(QWidget *, const QString &, const QString &dir, const QString &) override
    {
        openDir = dir;
        return openAnswer;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return saveAnswer; }
};

class MacroLibraryRoot : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The scope needs the folder's path, so it follows dir and precedes the store; destruction
    // runs the other way round.
    StoreRootScope rootScope{dir.path()};
    readini store;
    void SetUp() override { QDir().mkpath(library_dir()); }

    QString library_dir() const { return dir.path() + QStringLiteral("/macrofile"); }
    QString macro_path(const QString &name) const { return library_dir() + "/" + name + ".ini"; }
    QStringList library_files() const { return QDir(library_dir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
    QByteArray contents(const QString &path) const
    {
        QFile file(path);
        // A missing file and an empty one both give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The text must match exactly; without a match the result is null.
template <typename T = QPushButton>
T *with_text(QWidget *root, const QString &text)
{
    for (T *widget : root->findChildren<T *>()) {
        if (widget->text() == text)
            return widget;
    }
    return nullptr;
}

inline void send_key(QWidget *target, QEvent::Type type, int key, const QString &text = QString(),
                     bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    // sendEvent returns after the target has handled the event, so a local event object is enough
    // and no focus is needed.
    QCoreApplication::sendEvent(target, &event);
}

inline void tap(QWidget *target, int key, const QString &text = QString())
{
    send_key(target, QEvent::KeyPress, key, text);
    send_key(target, QEvent::KeyRelease, key, text);
}

inline QStringList column(QTreeWidget *tree, int c)
{
    QStringList texts;
    for (int r = 0; r < tree->topLevelItemCount(); ++r)
        texts.append(tree->topLevelItem(r)->text(c));
    return texts;
}
