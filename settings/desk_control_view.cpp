/*
 * Turns held buttons into repeated step requests and typed heights into one apply request. A press
 * starts that direction's repeating timer, whose timeouts emit the step signal; the release stops
 * the timer and emits the stop signal. Reported limits fill the two limit fields and are
 * remembered in m_lastUpper and m_lastLower. Apply clamps what the fields hold, compares the
 * limits with the remembered ones, sets the session's change flags from that and then emits the
 * request.
 */
#include "settings/desk_control_view.h"

#include <QFocusEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

// The limit titles' width: "Target Height :" whole, its field after it.
constexpr int kTitleWidth = 100;

// The limits' validator: 70..110, where a number above the top cannot be
// typed at all (the plain integer validator lets a three-digit 120 stand
// while editing); numbers below the bottom may stand while editing.
class HeightLimitValidator : public QIntValidator {
public:
    using QIntValidator::QIntValidator;
    State validate(QString &input, int &pos) const override
    {
        const State state = QIntValidator::validate(input, pos);
        bool ok = false;
        const int value = input.toInt(&ok);
        // Text that does not parse, such as an empty field, keeps the base result, so a field can
        // be emptied and retyped. With 110 as the top, 120 becomes Invalid and the line edit
        // refuses the keystroke, while 7 stays Intermediate on the way to 75.
        return state == Intermediate && ok && value > top() ? Invalid : state;
    }
};

// A field's number; text that is not one reads as 0 (ok false).
int numberOf(const QLineEdit *field, bool *ok = nullptr)
{
    // Read into a local flag because callers may pass no ok pointer.
    bool read = false;
    const int value = field->text().toInt(&read);
    if (ok)
        *ok = read;
    return read ? value : 0;
}

// Writes only when the text differs, because setText moves the cursor to the end and drops the
// selection and undo history. The comparison is by text, so a typed 080 is still rewritten as 80.
void showNumber(QLineEdit *field, int value)
{
    const QString text = QString::number(value);
    if (field->text() != text)
        field->setText(text);
}

} // namespace

DeskControlView::DeskControlView(const kv::Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    // Lets a click on the bare page take the focus. focusOutEvent below runs when the page itself
    // loses the focus, not when one of its fields does, so the limit correction there depends on
    // this.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);

    auto *background = new QLabel(this);
    background->setObjectName(QStringLiteral("LabelBackgroundImge50"));
    background->setGeometry(0, 20, 920, 630);

    m_moveUp = new QPushButton(this);
    m_moveUp->setObjectName(QStringLiteral("style_Move_Up"));
    m_moveUp->setGeometry(350, 125, 45, 45);
    // Checkable so that the checked state can mark the button as held: the press slot sets it and
    // the release slot clears it.
    m_moveUp->setCheckable(true);
    m_moveDown = new QPushButton(this);
    m_moveDown->setObjectName(QStringLiteral("style_Move_Down"));
    m_moveDown->setGeometry(525, 125, 45, 45);
    m_moveDown->setCheckable(true);

    // Centred over the reading, as wide as its text needs.
    QLabel *now = make_title(tr("Now Height"), 0, 100, 0, Qt::AlignCenter);
    // Polishing applies the style sheet's font first; otherwise the size hint could be measured
    // with another font.
    now->ensurePolished();
    const int nowWidth = std::max(80, now->sizeHint().width());
    // 465 is the middle of the reading below (425 + 80 / 2). A title 100 wide therefore starts at
    // 415.
    now->setGeometry(465 - nowWidth / 2, 100, nowWidth, 30);
    m_height = new QLabel(this);
    m_height->setObjectName(QStringLiteral("style_NowHeight"));
    m_height->setGeometry(425, 130, 80, 30);
    m_height->setAlignment(Qt::AlignCenter);

    auto *line = new QLabel(this);
    line->setObjectName(QStringLiteral("Label_HorizontalLine"));
    line->setGeometry(200, 225, 600, 2);

    // One validator serves both limit fields.
    auto *limits = new HeightLimitValidator(kBottomHeight, kTopHeight, this);
    // The three titles share the width of the longest (at least kTitleWidth),
    // their fields stand after it.
    const std::array<QLabel *, 3> titles{{
        make_title(QStringLiteral("Target Height :"), 200, 300, kTitleWidth, Qt::AlignLeft | Qt::AlignVCenter),
        make_title(QStringLiteral("Max Height :"), 200, 350, kTitleWidth, Qt::AlignLeft | Qt::AlignVCenter),
        make_title(QStringLiteral("Low Height :"), 200, 400, kTitleWidth, Qt::AlignLeft | Qt::AlignVCenter),
    }};
    int titleWidth = kTitleWidth;
    for (QLabel *title : titles) {
        // As above, the size hint counts only once the style sheet's font is applied.
        title->ensurePolished();
        titleWidth = std::max(titleWidth, title->sizeHint().width());
    }
    for (QLabel *title : titles)
        title->resize(titleWidth, title->height());
    // With the minimum width of 100 the fields start at 305; a longest title of 120 moves all
    // three to 325.
    const int fieldX = 200 + titleWidth + 5;
    // The target has no validator, since its range depends on the two limits;
    // effect_apply_function has to cope with any text here.
    m_target = make_field(fieldX, 305, nullptr);
    m_upper = make_field(fieldX, 355, limits);
    m_lower = make_field(fieldX, 405, limits);

    m_apply = new QPushButton(tr("APPLY"), this);
    m_apply->setObjectName(QStringLiteral("style_basebtn"));
    m_apply->setGeometry(750, 530, 96, 22);

    m_upTimer = new QTimer(this);
    m_upTimer->setInterval(kMoveRepeatMs);
    m_downTimer = new QTimer(this);
    m_downTimer->setInterval(kMoveRepeatMs);

    // These connections are matched by name at run time, so renaming a slot still compiles and
    // only produces a warning when the page is built.
    connect(m_moveUp, SIGNAL(pressed()), this, SLOT(ControlMoveUP_function()));
    connect(m_moveUp, SIGNAL(released()), this, SLOT(ControlMoveUpStop_function()));
    connect(m_moveDown, SIGNAL(pressed()), this, SLOT(ControlMovedown_function()));
    connect(m_moveDown, SIGNAL(released()), this, SLOT(ControlMovedownStop_function()));
    connect(m_apply, SIGNAL(released()), this, SLOT(effect_apply_function()));
    connect(m_upTimer, SIGNAL(timeout()), this, SLOT(updateUP()));
    connect(m_downTimer, SIGNAL(timeout()), this, SLOT(updateDown()));

    emit emitgetNowHeight();
}

QLabel *DeskControlView::make_title(const QString &text, int x, int y, int w, Qt::Alignment align)
{
    auto *title = new QLabel(text, this);
    title->setObjectName(QStringLiteral("style_text_white_12"));
    title->setGeometry(x, y, w, 30);
    title->setAlignment(align);
    return title;
}

QLineEdit *DeskControlView::make_field(int x, int y, QIntValidator *validator)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("BaseLineEdit_2"));
    field->setGeometry(x, y, 42, 21);
    if (validator)
        field->setValidator(validator);
    return field;
}

// ---------------------------------------------------------------- reports

void DeskControlView::setNowHeight(int height) { m_height->setText(QString::number(height)); }

void DeskControlView::getUpLimit(int limit) { take_limit(limit, m_lastUpper, m_upper); }

void DeskControlView::getDownLimit(int limit) { take_limit(limit, m_lastLower, m_lower); }

// Shared by both limits; `last` is the caller's remembered value. effect_apply_function writes the
// same memory, so a report that merely echoes an applied limit does not touch the field.
void DeskControlView::take_limit(int limit, int &last, QLineEdit *field)
{
    // A repeated report leaves a field the user may be editing alone.
    if (limit == last)
        return;
    last = limit;
    field->clear();
    // setText is not checked by the validator, so a reported limit outside 70..110 is shown as it
    // came.
    field->setText(QString::number(limit));
}

// ---------------------------------------------------------------- moving

void DeskControlView::ControlMoveUP_function()
{
    m_moveUp->setChecked(true);
    // Nothing is emitted on the press itself: the first step request follows after one interval of
    // 400 ms, and a shorter press emits only the stop.
    m_upTimer->start(kMoveRepeatMs);
}

void DeskControlView::ControlMoveUpStop_function()
{
    m_moveUp->setChecked(false);
    // The timer stops before the signal goes out, so no step request from it can follow the stop.
    m_upTimer->stop();
    emit emitMoveStop();
}

void DeskControlView::ControlMovedown_function()
{
    m_moveDown->setChecked(true);
    m_downTimer->start(kMoveRepeatMs);
}

void DeskControlView::ControlMovedownStop_function()
{
    m_moveDown->setChecked(false);
    m_downTimer->stop();
    emit emitMoveStop();
}

void DeskControlView::updateUP() { emit emitMoveUp(); }

void DeskControlView::updateDown() { emit emitMoveDown(); }

// ---------------------------------------------------------------- apply

void DeskControlView::effect_apply_function()
{
    bool typedTarget = false;
    int target = numberOf(m_target, &typedTarget);
    // The limits within the desk's range; a lower limit above the upper one
    // falls back to the bottom, as the focus-out rule does.
    const int upper = std::clamp(numberOf(m_upper), kBottomHeight, kTopHeight);
    // An empty field reads as 0 and is clamped to 70. Limits typed as upper 90 and lower 95 become
    // 90 and 70.
    int lower = std::clamp(numberOf(m_lower), kBottomHeight, kTopHeight);
    // Besides ordering the limits, this keeps the later std::clamp valid, which requires its lower
    // bound not to exceed its upper one.
    if (lower > upper)
        lower = kBottomHeight;
    showNumber(m_upper, upper);
    showNumber(m_lower, lower);
    // The target within the limits: only its low byte would reach the desk.
    target = std::clamp(target, lower, upper);
    // A target that is not a number stays as typed, yet the request still carries one: 0 clamped
    // up to the lower limit. A typed 130 with limits 70..90 is shown and sent as 90.
    if (typedTarget)
        showNumber(m_target, target);

    const bool upperChanged = upper != m_lastUpper;
    const bool lowerChanged = lower != m_lastLower;
    // The flags are set before the emit, so a directly connected receiver that reads them sees the
    // values for this request.
    m_session.set_desk_limits_changed(upperChanged, lowerChanged);
    if (upperChanged)
        m_lastUpper = upper;
    if (lowerChanged)
        m_lastLower = lower;
    emit emitApply(target, upper, lower);
}

void DeskControlView::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::MouseFocusReason) {
        // The lower limit is corrected first, so lower 100 with upper 90 ends as 70 and 90. Upper
        // 60 with lower 80 first gives lower 70, and since 60 is still below that, the upper then
        // becomes 110.
        if (numberOf(m_lower) < kBottomHeight || numberOf(m_upper) < numberOf(m_lower))
            m_lower->setText(QString::number(kBottomHeight));
        if (numberOf(m_upper) > kTopHeight || numberOf(m_upper) < numberOf(m_lower))
            m_upper->setText(QString::number(kTopHeight));
    }
    QWidget::focusOutEvent(event);
}
