#include "updater/package/program_end.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kIdentSize = 16;
constexpr uchar kMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr uchar kClass32 = 1;
constexpr uchar kClass64 = 2;
constexpr uchar kLittle = 1;
constexpr uchar kBig = 2;
constexpr quint32 kNoBits = 8; // a section that takes no file bytes
// Far more than any real program has: a header naming more is not believed.
constexpr quint32 kMaxEntries = 65535;
// Offsets and sizes are clamped to this before they are added, so no sum wraps.
constexpr quint64 kHuge = quint64(1) << 60;

quint64 span(quint64 offset, quint64 size)
{
    return std::min(offset, kHuge) + std::min(size, kHuge);
}

// The few fields of the header, its program headers and its section headers
// that say where bytes of the file lie, for either word size.
struct Layout
{
    int ehSize;
    int phOff, phEntSize, phNum;
    int shOff, shEntSize, shNum;
    int pOffset, pFileSize; // within a program header
    int sType, sOffset, sSize; // within a section header
    int word;               // 4 or 8
};

constexpr Layout kLayout32{52, 28, 42, 44, 32, 46, 48, 4, 16, 4, 16, 20, 4};
constexpr Layout kLayout64{64, 32, 54, 56, 40, 58, 60, 8, 32, 4, 24, 32, 8};

class Reader
{
public:
    Reader(QIODevice &file, bool big) : m_file(file), m_big(big) {}

    bool at(qint64 offset, int size, QByteArray &out)
    {
        if (offset < 0 || !m_file.seek(offset))
            return false;
        out = m_file.read(size);
        return out.size() == size;
    }
    quint64 number(const QByteArray &b, int at, int size) const
    {
        const auto *p = reinterpret_cast<const uchar *>(b.constData()) + at;
        switch (size) {
        case 2:
            return m_big ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
        case 4:
            return m_big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
        default:
            return m_big ? qFromBigEndian<quint64>(p) : qFromLittleEndian<quint64>(p);
        }
    }

private:
    QIODevice &m_file;
    bool m_big;
};

} // namespace

qint64 elfProgramEnd(QIODevice &file)
{
    if (!file.seek(0))
        return -1;
    const QByteArray ident = file.read(kIdentSize);
    if (ident.size() != kIdentSize || !std::equal(kMagic, kMagic + 4, reinterpret_cast<const uchar *>(ident.constData())))
        return -1;
    const uchar wordClass = uchar(ident.at(4));
    const uchar order = uchar(ident.at(5));
    if ((wordClass != kClass32 && wordClass != kClass64) || (order != kLittle && order != kBig))
        return -1;
    const Layout &l = wordClass == kClass64 ? kLayout64 : kLayout32;
    Reader r(file, order == kBig);
    QByteArray header;
    if (!r.at(0, l.ehSize, header))
        return -1;
    const quint64 phOff = r.number(header, l.phOff, l.word);
    const quint64 phEntSize = r.number(header, l.phEntSize, 2);
    const quint64 phNum = r.number(header, l.phNum, 2);
    const quint64 shOff = r.number(header, l.shOff, l.word);
    const quint64 shEntSize = r.number(header, l.shEntSize, 2);
    const quint64 shNum = r.number(header, l.shNum, 2);
    if (phNum > kMaxEntries || shNum > kMaxEntries || (phNum && phEntSize < quint64(l.pFileSize + l.word)) ||
        (shNum && shEntSize < quint64(l.sSize + l.word)))
        return -1;

    quint64 end = quint64(l.ehSize);
    if (phNum)
        end = std::max(end, span(phOff, phNum * phEntSize));
    if (shNum)
        end = std::max(end, span(shOff, shNum * shEntSize));
    // A table that cannot be read lies past the file's end, and so does the
    // end found so far: the program was cut short.
    QByteArray entry;
    for (quint64 i = 0; i < phNum; ++i) {
        if (!r.at(qint64(span(phOff, i * phEntSize)), int(phEntSize), entry))
            return qint64(end);
        end = std::max(end, span(r.number(entry, l.pOffset, l.word), r.number(entry, l.pFileSize, l.word)));
    }
    for (quint64 i = 0; i < shNum; ++i) {
        if (!r.at(qint64(span(shOff, i * shEntSize)), int(shEntSize), entry))
            return qint64(end);
        if (r.number(entry, l.sType, 4) != kNoBits)
            end = std::max(end, span(r.number(entry, l.sOffset, l.word), r.number(entry, l.sSize, l.word)));
    }
    return qint64(end);
}
