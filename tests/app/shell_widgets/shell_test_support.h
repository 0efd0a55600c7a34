#pragma once
// A temporary profile root and program folder for one test, restored after it.
#include "core/process_globals.h"
#include "core/session.h"
#include "core/singleton_profiledata.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        saved_root = data_root;
        saved_app_dir = app_dir;
        saved_type = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
        data_root = root.path();
        app_dir = QStringLiteral(KV_BIN_DIR "/");
    }
    void TearDown() override
    {
        data_root = saved_root;
        app_dir = saved_app_dir;
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(saved_type);
    }

    QTemporaryDir root;
    // The window's session the widgets are handed.
    kv::Session session;

private:
    QString saved_root;
    QString saved_app_dir;
    int saved_type = 1;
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
