#include "app/unsaved_notice.h"

#include <QCoreApplication>
#include <QLabel>

#include <cerrno>
#include <cstring>

namespace unsaved_notice {

QLabel *show_if_needed(QWidget *window, const DefaultData::Result &laidDown, const QString &profileRoot)
{
    if (laidDown.failed.isEmpty())
        return nullptr;
    auto *label = new QLabel(window);
    label->setObjectName(QLatin1String(kObjectName));
    // Beside the address line, over the window's dark foot.
    label->setGeometry(400, 762, 780, 32);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #ff5a5a; font-size: 11px; background: transparent;"));
    label->setText(QCoreApplication::translate("Quelmar", "Settings cannot be saved until space is freed: %1 files "
                                                          "could not be written below %2 (%3). The next start "
                                                          "completes them.")
                       .arg(laidDown.failed.size())
                       .arg(profileRoot, QString::fromLocal8Bit(std::strerror(laidDown.error ? laidDown.error : EIO))));
    label->setToolTip(DefaultData::unsaved_summary(laidDown));
    label->raise();
    label->show();
    return label;
}

} // namespace unsaved_notice
