/*
 * Shows one device kind with two exclusive radio buttons and reports the user's choice.
 * set_sync_device() gives the row its id, name and picture, and set_sync_state() shows a state
 * known elsewhere. A click runs radioBtnSlot(), which reads the checked button from the group and
 * emits it with the row's id, -1 until a device is set.
 */
#include "services/kv_sync_view.h"

#include "services/sync_device_table.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

namespace {

// The checked rule stands after the hover rule, so a checked button under the pointer keeps the
// checked colour and takes just the background from hover.
const char kRadioStyle[] =
    "QRadioButton{font-family: Arial; font-size:12px; color:white;}"
    "QRadioButton:hover{color:rgba(44,170,220,0.9);"
    "background:qlineargradient(x1:1, y1:0, x2:0, y2:0, stop:0 rgb(44,110,134), stop:0.9 rgb(0,0,0));}"
    "QRadioButton:checked{color:rgb(51,187,255); font-family: Arial; font-size:12px;}";

} // namespace

kv_sync_view::kv_sync_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session)
{
    resize(231, 191);
    setAttribute(Qt::WA_TranslucentBackground);

    m_name = new QLabel(QStringLiteral("Device Name"), this);
    m_name->setObjectName(QStringLiteral("label_deviceName"));
    m_name->setGeometry(0, 0, width(), 30);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral(
        "QLabel#label_deviceName{font-family: Arial; font-size:12px; color:rgba(255,255,255,0.9);}"));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("label_deviceBackground"));
    m_picture->setGeometry(0, 30, 231, 151);

    m_on = new QRadioButton(tr("Sync On"), m_picture);
    m_on->setObjectName(QStringLiteral("SyncOn"));
    m_on->setGeometry(13, 51, 70, 17);
    m_off = new QRadioButton(tr("Sync Off"), m_picture);
    m_off->setObjectName(QStringLiteral("SyncOff"));
    m_off->setGeometry(13, 76, 70, 17);
    for (QRadioButton *button : {m_on, m_off})
        button->setStyleSheet(QString::fromLatin1(kRadioStyle));

    // The ids carry the meaning: 1 is on and 0 is off, as radioBtnSlot() compares checkedId() with
    // 1.
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_on, 1);
    m_group->addButton(m_off, 0);
    m_off->setChecked(true);

    // setChecked() does not emit clicked(), so set_sync_state() causes no sendSyncEvent().
    connect(m_on, &QRadioButton::clicked, this, &kv_sync_view::radioBtnSlot);
    connect(m_off, &QRadioButton::clicked, this, &kv_sync_view::radioBtnSlot);
}

void kv_sync_view::set_sync_device(int id)
{
    m_id = id;
    const sync_devices::RowFacts facts = sync_devices::row_facts(id);
    m_name->setText(facts.name);
    const QString file = m_session.app_dir() + QStringLiteral("Image/base/General/Sync/") + facts.pictureName
                         + QStringLiteral(".png");
    // The selector by name keeps the border image off the radio buttons, which are children of
    // this label and would inherit a rule without one.
    m_picture->setStyleSheet(QStringLiteral("QLabel#label_deviceBackground{border-image:url(%1);}").arg(file));
}

void kv_sync_view::set_sync_state(bool on)
{
    (on ? m_on : m_off)->setChecked(true);
}

QString kv_sync_view::device_name() const
{
    return m_name->text();
}

void kv_sync_view::radioBtnSlot()
{
    emit sendSyncEvent(m_id, m_group->checkedId() == 1);
}
