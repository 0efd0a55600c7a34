/*
 * Replaces the pad's LED library with one that logs its calls and answers from two public fields.
 * The scan and activate calls log through note(), while ledCtrl() takes the lock itself to store
 * text and bytes together; readers get copies under the same mutex.
 */
#pragma once
// A recording pad library for tests: every call in order, the bytes of every
// colour block, and configurable answers.
#include "transport/pad_library.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <mutex>

namespace kv::test {

class FakePadLibrary : public kv::PadLedLibrary {
public:
    int scaningConnectedDevices() override
    {
        note(QStringLiteral("scan"));
        return pads;
    }
    int activatingDevice(int index) override
    {
        note(QStringLiteral("activate(%1)").arg(index));
        // Any index below pads succeeds: with pads at 1, index 0 gives 1 and index 1 gives 0. With
        // pads at 0, activating index 0 fails too.
        return index < pads ? 1 : 0;
    }
    int ledCtrl(const unsigned char *colours, int length) override
    {
        // One lock covers both lists, so no reader finds the text of a call without its block once
        // the lock is free.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls << QStringLiteral("ledCtrl(%1)").arg(length);
        // Makes a deep copy of length bytes, so the caller's buffer may change or go away after
        // the call.
        m_blocks.append(QByteArray(reinterpret_cast<const char *>(colours), length));
        return ledResult;
    }

    QStringList calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    QVector<QByteArray> blocks() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_blocks;
    }
    // Binds: one "scan" then "activate(0)".
    int binds() const { return calls().count(QStringLiteral("scan")); }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
        m_blocks.clear();
    }

    // Both the scan's answer and the limit for activate; clear() leaves it and ledResult alone.
    int pads = 1;
    int ledResult = 9;

private:
    void note(const QString &call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls << call;
    }

    mutable std::mutex m_mutex;
    QStringList m_calls;
    QVector<QByteArray> m_blocks;
};

} // namespace kv::test
