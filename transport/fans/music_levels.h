#pragma once
// The music levels that travel with every music update: `valueArr` of the
// music lighting, one level 0..100 per frequency band. The real analyser
// produces them; the sync targets only read single bands.
#include <QVector>

#include <algorithm>

namespace kv {

class MusicLevels {
public:
    static constexpr int kBands = 11;

    MusicLevels() = default;
    explicit MusicLevels(QVector<int> valueArr) : m_valueArr(std::move(valueArr)) {}

    const QVector<int> &valueArr() const { return m_valueArr; }

    // The level of one band, 0..100; a band the array does not carry reads 0.
    int level(int band) const
    {
        if (band < 0 || band >= m_valueArr.size())
            return 0;
        return std::clamp(m_valueArr.at(band), 0, 100);
    }

private:
    QVector<int> m_valueArr;
};

} // namespace kv
