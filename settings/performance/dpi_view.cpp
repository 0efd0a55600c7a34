/*
 * Holds an X and a Y number for one DPI stage and reports edits and selection through signals.
 * Typing, Enter and setValue lead to changeDpi, while a click on the box, a field or the toggle
 * leads to select and gainFocus with both current values. The checked state of the background
 * button is the selection itself, so no separate flag has to agree with it. A box does not
 * unselect its neighbours; the owner answers gainFocus by calling unselect on the old one.
 */
#include "settings/performance/dpi_view.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

EditText::EditText(const QString &text, QWidget *parent) : QLineEdit(text, parent) {}

void EditText::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLineEdit::mousePressEvent(event);
}

void EditText::focusOutEvent(QFocusEvent *event)
{
    // Losing focus by Tab or clearFocus leaves the text alone. After a click elsewhere an empty
    // field fails toInt and becomes 100, as does 40, and that setText also fires textChanged.
    if (event->reason() == Qt::MouseFocusReason) {
        bool ok = false;
        const int v = text().toInt(&ok);
        if (!ok || v < DpiView::kMinDpi)
            setText(QString::number(DpiView::kMinDpi));
    }
    QLineEdit::focusOutEvent(event);
}

namespace {

QLabel *caption(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

EditText *value_field(QWidget *parent)
{
    auto *field = new EditText(QString(), parent);
    field->setObjectName(QStringLiteral("BaseLineEdit_2"));
    field->setAlignment(Qt::AlignCenter);
    field->setFixedSize(40, 18);
    // The validator holds back returnPressed until the number lies in 100..16000, but setText
    // bypasses it and partial input such as 5 still reaches textChanged.
    field->setValidator(new QIntValidator(DpiView::kMinDpi, DpiView::kMaxDpi, field));
    return field;
}

} // namespace

DpiView::DpiView(int index, int width, int height, QWidget *parent)
    : QWidget(parent), m_index(index), m_background(new QPushButton(this)), m_xCaption(nullptr),
      m_xField(value_field(this)), m_yRow(nullptr), m_yField(value_field(this)), m_toggle(new QPushButton(this)),
      m_toggleCaption(nullptr)
{
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::ClickFocus);
    resize(width, height);

    m_background->setObjectName(QStringLiteral("style_dpi"));
    m_background->setCheckable(true);
    m_background->setGeometry(0, 0, width, height / 5 * 4);
    m_background->setFocusPolicy(Qt::NoFocus);
    // Presses pass through to the box, whose click focus leads to focusInEvent and select;
    // otherwise the button would toggle its own checked state.
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *title = caption(tr("DPI ") + QString::number(index + 1), "style_text_white", this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto *area = new QWidget(this);
    area->setFixedHeight(60);
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    auto *xRow = new QWidget(area);
    auto *xLayout = new QHBoxLayout(xRow);
    xLayout->setContentsMargins(0, 0, 0, 0);
    m_xCaption = caption(tr("X :"), "style_text_white_9", xRow);
    m_xCaption->setFixedSize(18, 18);
    m_xField->setParent(xRow);
    auto *xUnit = caption(tr("DPI"), "style_text_white_9", xRow);
    xUnit->setFixedSize(18, 18);
    xLayout->addWidget(m_xCaption);
    xLayout->addWidget(m_xField);
    xLayout->addWidget(xUnit);
    m_yRow = new QWidget(area);
    auto *yLayout = new QHBoxLayout(m_yRow);
    yLayout->setContentsMargins(0, 0, 0, 0);
    auto *yCaption = caption(tr("Y :"), "style_text_white_9", m_yRow);
    yCaption->setFixedSize(18, 18);
    m_yField->setParent(m_yRow);
    auto *yUnit = caption(tr("DPI"), "style_text_white_9", m_yRow);
    yUnit->setFixedSize(20, 18);
    yLayout->addWidget(yCaption);
    yLayout->addWidget(m_yField);
    yLayout->addWidget(yUnit);
    areaLayout->addWidget(xRow);
    areaLayout->addWidget(m_yRow);
    layout->addWidget(area);

    auto *bottom = new QWidget(this);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_toggle->setParent(bottom);
    m_toggle->setObjectName(QStringLiteral("SelectButton"));
    m_toggle->setCheckable(true);
    m_toggle->setChecked(true);
    m_toggle->setFixedSize(20, 20);
    m_toggleCaption = caption(tr("X-Y SENSITIVITY"), "style_text_white", bottom);
    m_toggleCaption->setMaximumSize(width, 20);
    bottomLayout->addWidget(m_toggle);
    bottomLayout->addWidget(m_toggleCaption);
    layout->addWidget(bottom);
    m_background->lower();

    for (int axis = 0; axis < 2; ++axis) {
        EditText *f = field(axis);
        // An empty field is sent as 0, since toInt fails on it.
        connect(f, &QLineEdit::textChanged, this, [this, axis](const QString &text) { emit changeDpi(axis, text.toInt()); });
        connect(f, &QLineEdit::returnPressed, this, [this, axis] { confirm(axis); });
        connect(f, &EditText::clicked, this, &DpiView::select);
    }
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        // m_xy is the state that counts, and setXYEnabled makes the button match it. The select
        // that follows lets a box that was not yet selected report its values too.
        setXYEnabled(!m_xy);
        select();
    });
}

void DpiView::setValue(int axis, int value)
{
    // Setting the text the field already has emits no textChanged, and so no changeDpi.
    field(axis)->setText(QString::number(value));
}

int DpiView::value(int axis) const
{
    return field(axis)->text().toInt();
}

bool DpiView::isSelected() const
{
    return m_background->isChecked();
}

void DpiView::select()
{
    m_background->setChecked(true);
    emit gainFocus(value(0), value(1));
}

void DpiView::unselect()
{
    m_background->setChecked(false);
    m_xField->clearFocus();
    m_yField->clearFocus();
}

void DpiView::setXYEnabled(bool on)
{
    m_xy = on;
    m_toggle->setChecked(on);
    m_xCaption->setText(on ? tr("X :") : QString());
    // The Y field keeps its number while hidden, so value(1) still returns it and switching back
    // on restores it.
    m_yRow->setVisible(on);
    if (isSelected())
        emit changeEnable(on);
}

void DpiView::setXYToggleHidden(bool hidden)
{
    m_toggle->setHidden(hidden);
    m_toggleCaption->setHidden(hidden);
}

void DpiView::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::MouseFocusReason)
        select();
    QWidget::focusInEvent(event);
}

void DpiView::confirm(int axis)
{
    // 1250 gives 12.5 + 0.5 = 13 and so 1300; 1249 gives 12.99, cut to 12 and so 1200.
    const int rounded = int(field(axis)->text().toInt() / 100.0f + 0.5f) * 100;
    setValue(axis, rounded);
    field(axis)->clearFocus();
    // Needed when rounding leaves the text as it was, because setValue is then silent.
    emit changeDpi(axis, rounded);
}
