// The default data laid down after the start that reads it: until the files
// are in place every one reads as it will once there, a write there keeps the
// defaults it does not change and is not replaced, and in the end the tree is
// the one an immediate lay-down leaves, byte for byte. One that never ran
// leaves the rest to the next start.
#include "tests/core/common/store_root_scope.h"
#include "core/default_data.h"
#include "core/default_data_later.h"
#include "core/device_catalogue.h"
#include "core/ini_file.h"
#include "core/profile_layouts.h"
#include "profile_fixture.h"

#include <QMap>
#include <QVector>

namespace {

const QStringList kSlots{"PROFILE 1", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6", "DEF PROFILE"};

} // namespace

class DefaultDataLaterTest : public ProfileFilesTest
{
protected:
    // What every reader of the default files gives, for each type with a
    // profile folder and each of its profiles.
    QStringList read_everything()
    {
        QStringList out{store.read_language(), store.read_layout(), QString::number(store.read_skin_setting()),
                        QString::number(store.read_open_and_mini()), QString::number(store.read_EQ_count())};
        for (int n = 1; n <= kv_profile::kEqPresets; ++n)
            out << store.read_EQ_file(n);
        for (const kv_catalogue::DeviceEntry &entry : kv_catalogue::kDevices) {
            if (!*entry.folder)
                continue;
            const QString folder = QLatin1String(entry.folder);
            out << store.readini_profile_connect(folder) << QString::number(store.read_profile_slot(folder))
                << store.readini_music_file_by_device(entry.type);
            for (const QString &profile : kSlots.mid(0, 6)) {
                out << store.readini_profile_light_cmd(folder, profile)
                    << store.readini_profile_mouse_light_cmd(0, profile, entry.type)
                    << store.readini_light_customized_color(entry.type, profile)
                    << store.readini_light_pattern_file(0, profile, entry.type)
                    << store.readini_macro_system_file(entry.type, profile)
                    << store.read_Performance_file(profile, entry.type);
            }
        }
        return out;
    }

    // What `then` gives in a fresh root of its own after an immediate
    // lay-down there.
    template <typename Then>
    auto laid_down_now(Then then)
    {
        QTemporaryDir other;
        const StoreRootScope elsewhere(other.path() + "/KV_PREMIUM_Z7");
        EXPECT_TRUE(DefaultData::lay_down().failed.isEmpty());
        return then();
    }

    void expect_tree(const QMap<QString, QByteArray> &expected) const
    {
        const QMap<QString, QByteArray> tree = snapshot();
        EXPECT_EQ(tree.keys(), expected.keys());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(tree.value(it.key()), it.value()) << it.key().toStdString();
    }

    QString pattern_folder(const QString &profile) const
    {
        return readini::pattern_folder_path(QStringLiteral("KVR_Tarsis"), profile);
    }
};

TEST_F(DefaultDataLaterTest, BeforeItsFilesAreInPlaceEveryOneReadsAsItWillAfter)
{
    const QMap<QString, QByteArray> expected = laid_down_now([&] { return snapshot(); });
    const QStringList laidDownReads = laid_down_now([&] { return read_everything(); });

    DefaultDataLater later;
    EXPECT_TRUE(files().isEmpty()) << "planned, nothing written: " << files().join(", ").toStdString();
    EXPECT_EQ(read_everything(), laidDownReads);
    // The first pattern of each profile counts before it is there.
    EXPECT_EQ(kv_ini::pending_names_in(pattern_folder("PROFILE 3")), QStringList{"pattern1.ini"});
    EXPECT_TRUE(files().isEmpty()) << "reading wrote nothing";

    QVector<DefaultData::Result> done;
    QObject::connect(&later, &DefaultDataLater::laid_down, [&](const DefaultData::Result &r) { done << r; });
    later.wait();
    ASSERT_EQ(done.size(), 1);
    const DefaultData::Result &result = done.first();
    EXPECT_TRUE(result.failed.isEmpty());
    for (const QString &file : expected.keys())
        EXPECT_TRUE(result.created.contains(file)) << file.toStdString();
    expect_tree(expected);
    EXPECT_EQ(read_everything(), laidDownReads);
    EXPECT_TRUE(kv_ini::pending_names_in(pattern_folder("PROFILE 3")).isEmpty());
}

TEST_F(DefaultDataLaterTest, AWriteBeforeTheLayDownKeepsTheDefaultsItDoesNotChangeAndStays)
{
    // A static blue for the keys (red, green, blue are the fourth to sixth).
    const QStringList blue{"0", "0", "0", "0", "0", "255", "4", "4", "0", "0"};
    const auto write_blue = [&] {
        ini_group_map light;
        for (std::size_t i = 0; i < kv_profile::kLightKeys.size(); ++i)
            light[QStringLiteral("light")][QLatin1String(kv_profile::kLightKeys[i])] = blue.value(int(i));
        ASSERT_TRUE(store.write_profile_light_cmd(light, QStringLiteral("PROFILE 2"), 1));
        // The slot file, as a profile change writes it.
        const ini_group_map second{{QStringLiteral("profile_file"), {{QStringLiteral("number"), QStringLiteral("2")}}}};
        ASSERT_TRUE(store.write_profile_number(second, QStringLiteral("KVR_Tarsis")));
    };
    const QMap<QString, QByteArray> expected = laid_down_now([&] {
        write_blue();
        return snapshot();
    });
    const QStringList edge =
        laid_down_now([&] { return store.readini_profile_light_trs_cmd(QStringLiteral("PROFILE 2")).mid(10); });

    DefaultDataLater later;
    write_blue();
    const QString light = "KVR_Tarsis/PROFILE/PROFILE 2/lightfile/light_apply.ini";
    EXPECT_TRUE(QFileInfo(path(light)).isFile());
    EXPECT_EQ(store.readini_profile_light_trs_cmd(QStringLiteral("PROFILE 2")), blue + edge);
    EXPECT_EQ(store.readini_profile_connect(QStringLiteral("KVR_Tarsis")), kSlots.mid(0, 6));
    EXPECT_EQ(store.read_profile_slot(QStringLiteral("KVR_Tarsis")), 2);
    const QByteArray written = contents(light);

    later.wait();
    EXPECT_EQ(contents(light), written) << "the lay-down does not replace it";
    expect_tree(expected);
}

TEST_F(DefaultDataLaterTest, OneThatNeverRanLeavesTheFilesToTheNextStart)
{
    const QMap<QString, QByteArray> expected = laid_down_now([&] { return snapshot(); });
    {
        DefaultDataLater later;
        EXPECT_EQ(store.read_language(), "0");
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(store.readini_profile_light_cmd(QStringLiteral("KVR_Tarsis"), QStringLiteral("PROFILE 1")), empties(10))
        << "nothing pending any more";
    EXPECT_TRUE(kv_ini::pending_names_in(pattern_folder("PROFILE 1")).isEmpty());

    DefaultDataLater next;
    next.wait();
    expect_tree(expected);
}
