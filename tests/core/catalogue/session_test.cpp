#include "core/session.h"

#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <thread>
#include <vector>

TEST(Session, InitialValues)
{
    const kv::Session session;
    EXPECT_EQ(session.shown_type(), 1);
    for (int type = 0; type <= 20; ++type)
        EXPECT_TRUE(session.profile_name(type).isEmpty()) << type;
    EXPECT_EQ(session.layout(), 0);
    EXPECT_EQ(session.interface_language(), 0);
    EXPECT_TRUE(session.font_family().isEmpty());
    // No folder until the start sets them: nothing is written below a
    // relative one.
    EXPECT_TRUE(session.data_root().isEmpty());
    EXPECT_TRUE(session.app_dir().isEmpty());
}

TEST(Session, NamesPerTypeAndNoneForNonTypes)
{
    kv::Session session;
    session.set_profile_name(6, QStringLiteral("PROFILE 3"));
    EXPECT_EQ(session.profile_name(6), QStringLiteral("PROFILE 3"));
    EXPECT_TRUE(session.profile_name(1).isEmpty());

    // 99 marks a page switch: no entry, nothing stored, nothing out of bounds.
    session.set_shown_type(99);
    EXPECT_EQ(session.shown_type(), 99);
    for (int type : {-1, 21, 99}) {
        session.set_profile_name(type, QStringLiteral("x"));
        EXPECT_TRUE(session.profile_name(type).isEmpty()) << type;
    }
}

TEST(Session, NamesFromSeveralThreads)
{
    kv::Session session;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([session, t]() mutable {
            for (int i = 0; i < 2000; ++i) {
                session.set_profile_name(14, QStringLiteral("PROFILE %1").arg(t + 1));
                const QString name = session.profile_name(14);
                EXPECT_TRUE(name.startsWith(QStringLiteral("PROFILE "))) << name.toStdString();
                (void)session.shown_type();
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
}

namespace {

// One value of the session's own, written and read by its name.
struct OwnValue {
    const char *name;
    std::function<void(kv::Session &)> write;
    std::function<bool(const kv::Session &)> written;
};

const std::vector<OwnValue> &own_values()
{
    static const std::vector<OwnValue> values = {
        {"shown type", [](kv::Session &s) { s.set_shown_type(13); }, [](const kv::Session &s) { return s.shown_type() == 13; }},
        {"profile name", [](kv::Session &s) { s.set_profile_name(5, QStringLiteral("PROFILE 4")); },
         [](const kv::Session &s) { return s.profile_name(5) == QStringLiteral("PROFILE 4"); }},
        {"layout", [](kv::Session &s) { s.set_layout(2); }, [](const kv::Session &s) { return s.layout() == 2; }},
        {"language", [](kv::Session &s) { s.set_interface_language(7); },
         [](const kv::Session &s) { return s.interface_language() == 7; }},
        {"font", [](kv::Session &s) { s.set_font_family(QStringLiteral("Noto Sans")); },
         [](const kv::Session &s) { return s.font_family() == QStringLiteral("Noto Sans"); }},
        {"folders", [](kv::Session &s) { s.set_folders(QStringLiteral("/opt/kv/"), QStringLiteral("/home/a/KV")); },
         [](const kv::Session &s) {
             return s.app_dir() == QStringLiteral("/opt/kv/") && s.data_root() == QStringLiteral("/home/a/KV");
         }},
    };
    return values;
}

} // namespace

// The window's session and one made apart (a second window, another test):
// a copy handed down reads what the window wrote, the other session none of it.
TEST(Session, OwnValuesAreTheSessionsOwn)
{
    for (const OwnValue &value : own_values()) {
        kv::Session window;
        const kv::Session handedDown = window;
        const kv::Session other;
        EXPECT_FALSE(value.written(window)) << value.name;
        value.write(window);
        EXPECT_TRUE(value.written(window)) << value.name;
        EXPECT_TRUE(value.written(handedDown)) << value.name;
        EXPECT_FALSE(value.written(other)) << value.name;
    }
}

// A port watches its own session: a change of another session's shown type
// or picture reaches none of its watchers.
TEST(Session, WatchersHearTheirOwnSessionOnly)
{
    kv::Session window;
    const kv::Session handedDown = window;
    kv::Session other;
    int told = 0;
    int otherTold = 0;
    const int id = handedDown.shown_watch().watch([&told] { ++told; });
    other.shown_watch().watch([&otherTold] { ++otherTold; });
    EXPECT_NE(id, 0);

    other.set_shown_type(5);
    other.set_picture_seen(false);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(otherTold, 2);

    window.set_shown_type(5);
    EXPECT_EQ(told, 1);
    window.set_shown_type(5); // no change: nothing to tell
    EXPECT_EQ(told, 1);
    window.set_picture_seen(false);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(otherTold, 2);

    window.shown_watch().unwatch(id);
    window.set_shown_type(6);
    EXPECT_EQ(told, 2);
}

// A watcher may end its own watch, or another's, while it runs.
TEST(Session, WatcherUnwatchesWhileItRuns)
{
    kv::Session session;
    int first = 0;
    int second = 0;
    int secondId = 0;
    int firstId = 0;
    firstId = session.shown_watch().watch([&] {
        ++first;
        session.shown_watch().unwatch(firstId);
        session.shown_watch().unwatch(secondId);
    });
    secondId = session.shown_watch().watch([&] { ++second; });
    session.set_shown_type(2);
    session.set_shown_type(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// A change made on another thread is told on that thread.
TEST(Session, WatcherRunsOnTheWritersThread)
{
    kv::Session session;
    std::thread::id heard;
    session.shown_watch().watch([&heard] { heard = std::this_thread::get_id(); });
    std::thread writer([session]() mutable { session.set_shown_type(12); });
    const std::thread::id writerId = writer.get_id();
    writer.join();
    EXPECT_EQ(heard, writerId);
}

// A session's shared state is its own: a copy handed down reaches the same
// values, a session made apart does not; the numbers and skins take device
// types and skins only.
TEST(Session, SharedStateIsTheSessionsOwn)
{
    kv::Session window;
    const kv::Session handedDown = window;
    kv::Session other;
    for (const kv::Session &fresh : {window, other}) {
        for (int type = 0; type <= 20; ++type)
            EXPECT_EQ(fresh.profile_number(type), 0) << type;
        for (int skin = 0; skin < 3; ++skin)
            EXPECT_FALSE(fresh.skin(skin)) << skin;
        EXPECT_TRUE(fresh.picture_seen());
        EXPECT_FALSE(fresh.broadcast_link());
        EXPECT_EQ(fresh.last_key_value(), 0);
    }

    window.set_profile_number(6, 3);
    window.set_skin(2, true);
    window.set_picture_seen(false);
    window.set_broadcast_link(true);
    window.set_last_key_value(35);
    window.set_desk_limits_changed(true, false);
    EXPECT_EQ(handedDown.profile_number(6), 3);
    EXPECT_TRUE(handedDown.skin(2));
    EXPECT_FALSE(handedDown.picture_seen());
    EXPECT_TRUE(handedDown.broadcast_link());
    EXPECT_EQ(handedDown.last_key_value(), 35);
    EXPECT_TRUE(handedDown.shared().deskUpLimitChanged);
    EXPECT_FALSE(handedDown.shared().deskDownLimitChanged);
    EXPECT_EQ(&handedDown.shared(), &window.shared());

    EXPECT_NE(&other.shared(), &window.shared());
    EXPECT_EQ(other.profile_number(6), 0);
    EXPECT_FALSE(other.skin(2));
    EXPECT_TRUE(other.picture_seen());
    EXPECT_FALSE(other.broadcast_link());
    EXPECT_EQ(other.last_key_value(), 0);
    EXPECT_FALSE(other.shared().deskUpLimitChanged);

    // No entry for what is no type or skin, and nothing out of bounds.
    for (int type : {-1, 21, 99}) {
        window.set_profile_number(type, 4);
        EXPECT_EQ(window.profile_number(type), 0) << type;
    }
    for (int skin : {-1, 3}) {
        window.set_skin(skin, true);
        EXPECT_FALSE(window.skin(skin)) << skin;
    }
}

// The numbers are written on the wireless mouse's thread and read on others.
TEST(Session, ProfileNumbersFromSeveralThreads)
{
    kv::Session session;
    const std::shared_ptr<kv::SharedState> shared = session.shared_handle();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([shared, t] {
            for (int i = 0; i < 2000; ++i) {
                shared->set_profile_number(14, t + 1);
                const int n = shared->profile_number(14);
                EXPECT_TRUE(n >= 1 && n <= 4) << n;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_GE(session.profile_number(14), 1);
    EXPECT_LE(session.profile_number(14), 4);
}

// What a command object's port keeps of the shared state outlives the session
// it came from.
TEST(Session, SharedHandleOutlivesTheSession)
{
    std::shared_ptr<kv::SharedState> kept;
    {
        kv::Session session;
        session.set_profile_number(14, 5);
        kept = session.shared_handle();
    }
    EXPECT_EQ(kept->profile_number(14), 5);
}
