// Loading the wired mouse libraries: what is not there, or not a library of
// the shape, gives the absent form.
#include "transport/mice/wired_mouse_library.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using kv::mice::WiredLibraryId;

// The tests ask for wired mouse libraries that cannot be loaded and expect an object that is never
// null, reports itself unavailable and answers 0 to its calls. A library can be requested by its
// shape and a file, by its id alone, or as the one instance kept for the process.
TEST(WiredMouseLibraryLoad, WhatCannotBeLoadedGivesTheAbsentForm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notALibrary = dir.filePath("libTARSISSRE.so");
    {
        // The inner scope closes the file, so its text is written out before the loader opens it.
        QFile f(notALibrary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    const auto &edition = kv::mice::wiredLibraryShape(WiredLibraryId::TarsisSre);
    // The last case is a directory, which exists but cannot be loaded.
    const QString cases[] = {dir.filePath("missing.so"), notALibrary, QStringLiteral("libTARSISSRE.so"), dir.path()};
    for (const QString &file : cases) {
        auto library = kv::mice::loadWiredMouseLibrary(edition, file);
        ASSERT_TRUE(library) << file.toStdString();
        EXPECT_FALSE(library->available()) << file.toStdString();
        EXPECT_EQ(library->activatingDevice(0), 0) << file.toStdString();
    }
}

TEST(WiredMouseLibraryLoad, ThePlainSeriesLibraryHasNoFileHere)
{
    EXPECT_EQ(kv::mice::wiredLibraryShape(WiredLibraryId::Tarsis).file, nullptr);
    auto library = kv::mice::loadWiredMouseLibrary(WiredLibraryId::Tarsis);
    EXPECT_FALSE(library->available());
    EXPECT_EQ(library->SetLEDSyncColors(nullptr), 0);
}

TEST(WiredMouseLibraryLoad, TheProcessKeepsOneInstanceOfEachLibrary)
{
    // Equal results show that the second request reuses the first instance.
    EXPECT_EQ(kv::mice::processWiredMouseLibrary(WiredLibraryId::Tarsis),
              kv::mice::processWiredMouseLibrary(WiredLibraryId::Tarsis));
}

} // namespace
