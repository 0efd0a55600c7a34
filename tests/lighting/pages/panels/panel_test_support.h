// Shared by the panel suites: the texts of a panel's captions and the values
// its signal carried.
#pragma once

#include "tests/lighting/pages/common/panel_values.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

namespace kv::effects::test {

inline QStringList texts(const QWidget &w)
{
    QStringList out;
    for (const QLabel *l : w.findChildren<QLabel *>(QStringLiteral("LabelWhite")))
        out << l->text();
    return out;
}

using namespace kv_test;

inline QList<FieldValue> valuesOf(const QSignalSpy &spy) { return field_values(spy); }

// Renders a panel on the pages' dark ground and returns its size; the
// picture stays in KV_SCREENSHOT_DIR under `file` when that is set, for a
// person to look at.
inline QSize renderPanel(QWidget &panel, const QString &file)
{
    panel.setStyleSheet(QStringLiteral("QWidget{background:#202020;} QLabel{color:white;}"));
    panel.setAttribute(Qt::WA_StyledBackground);
    panel.show();
    const QImage image = panel.grab().toImage();
    const QString out = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        if (!image.save(out + QLatin1Char('/') + file))
            return {};
    }
    return image.size();
}

} // namespace kv::effects::test
