// Every file, folder, type and identifier a folder's README names in
// backticks exists in the tree, so that the written map cannot drift from the
// code; and the check itself reports a name the tree lacks.
#include "tests/app/readme/readme_names.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using kv::readme_test::missing_names;
using kv::readme_test::TreeIndex;

namespace {

const TreeIndex &tree()
{
    static const TreeIndex index = TreeIndex::of(QStringLiteral(KV_SOURCE_DIR));
    return index;
}

// README.md of every folder below the root (the root's own is held by the
// device table test).
QStringList folder_readmes()
{
    QStringList found;
    const QDir root(QStringLiteral(KV_SOURCE_DIR));
    QDirIterator it(root.path(), {QStringLiteral("README.md")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (relative != QLatin1String("README.md") && !relative.startsWith(QLatin1String("build")))
            found << relative;
    }
    found.sort();
    return found;
}

} // namespace

TEST(ReadmeNames, EveryNameAFolderReadmeWritesExists)
{
    const QStringList readmes = folder_readmes();
    ASSERT_TRUE(readmes.contains(QStringLiteral("lighting/README.md")));
    for (const QString &readme : readmes) {
        QFile file(QStringLiteral(KV_SOURCE_DIR "/") + readme);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << readme.toStdString();
        const QStringList missing = missing_names(QString::fromUtf8(file.readAll()), tree());
        EXPECT_TRUE(missing.isEmpty()) << readme.toStdString() << " names what the tree lacks:\n  "
                                       << missing.join(QStringLiteral("\n  ")).toStdString();
    }
}

// The check on a planted text over a small tree of its own (the planted names
// would be words of the real tree: this file holds them).
TEST(ReadmeNames, APlantedNameTheTreeLacksIsReported)
{
    TreeIndex small;
    small.paths = QStringList{"lighting/", "lighting/effects/", "lighting/effects/framework/",
                              "lighting/effects/framework/effect_table.h", "lighting/pages/", "lighting/pages/panels/",
                              "lighting/pages/panels/light_wave_view.h", "lighting/pages/panels/light_wave_view.cpp"};
    small.words = QSet<QString>{"kEffectRows", "EffectKind", "restores", "makes", "make_wave_controller", "QObject"};
    const QString planted = QStringLiteral(
        "The rows live in `lighting/effects/framework/effect_table.h` (`kEffectRows`), the panels in\n"
        "`pages/panels/light_<effect>_view.h/.cpp`, one per `EffectKind`; a row is written\n"
        "`restores(id, zone, fields read,\n  flag id)` and `makes(&make_<effect>_controller)`, and the\n"
        "`-Werror=missing-field-initializers` build refuses a short one. Planted: the file\n"
        "`pages/device_sets.h`, the row table `kPanelRows`, the slot `KV_EFFECT_SLOT`,\n"
        "`make_wave_panel(QObject *owner)` and the folder `effects/framework/rows/`.\n");
    EXPECT_EQ(missing_names(planted, small).join(QLatin1Char('\n')).toStdString(),
              QStringList({"`pages/device_sets.h`: no such file or folder",
                           "`kPanelRows`: no such name (`kPanelRows`)",
                           "`KV_EFFECT_SLOT`: no such name (`KV_EFFECT_SLOT`)",
                           "`make_wave_panel`: no such name (`make_wave_panel(QObject *owner)`)",
                           "`effects/framework/rows/`: no such file or folder"})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_TRUE(missing_names(planted.left(planted.indexOf(QStringLiteral("Planted"))), small).isEmpty());
}
