#pragma once
// A temporary profile root and the program's folder for one test, in the
// window's session the widgets are handed.
#include "core/session.h"
#include "tests/core/common/store_root_scope.h"

#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        rootScope = std::make_unique<StoreRootScope>(root.path());
        session.set_folders(QStringLiteral(KV_BIN_DIR "/"), root.path());
    }
    void TearDown() override { rootScope.reset(); }

    QTemporaryDir root;
    // The window's session the widgets are handed.
    kv::Session session;

private:
    std::unique_ptr<StoreRootScope> rootScope;
};

// Pixels of an image that are not (almost) transparent.
inline int drawn_pixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 32)
                ++count;
        }
    }
    return count;
}

// Pixels in which two images of one size differ.
inline int differing_pixels(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    if (left.size() != right.size())
        return left.width() * left.height();
    int count = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            count += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
    return count;
}
