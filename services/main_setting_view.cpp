/*
 * Builds the settings page at fixed positions and joins its controls to the stored settings and to
 * the rest of the program. Language and password go through m_store and are then announced by
 * signals; theme and switch changes are announced without being stored here. The constructor fills
 * the controls first and connects them afterwards, so building the page sends no change. Link
 * addresses are read again when the page is shown and when a link button is pressed, and the
 * voice-assistant panel's signals are passed on unchanged.
 */
#include "services/main_setting_view.h"

#include "core/readini.h"
#include "core/system_settings.h"
#include "platform/message_box.h"
#include "services/alexa_login_panel.h"
#include "services/installation_id.h"
#include "pictures/switch_btn.h"
#include "services/web_links.h"

#include <QComboBox>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The position is the theme number sent by main_setting_theme_change(), and numbers 1 and 2 also
// select the skin() that makes the theme available, so the order must stay.
const std::array<const char *, 3> kThemeNames{{"Default", "Sorra Keyboard", "Sorra Mouse"}};
// Stored in place of a code when the password is off.
const char *const kNoCode = "null";
// Four bullets for a code of four characters. They are not Latin-1, so they must be read with
// fromUtf8().
const char *const kMasked = "\u25CF\u25CF\u25CF\u25CF";
const char *const kSection = "LabelSettingBackgroundImge_25";

} // namespace

main_setting_view::main_setting_view(const kv::Session &session, QWidget *parent, kv::MessageBoxService *box)
    : QWidget(parent), m_box(box), m_store(std::make_unique<readini>()), m_session(session)
{
    // A caller's box service is borrowed and must outlive the page; without one the page makes and
    // owns its own.
    if (!m_box) {
        m_own_box = std::make_unique<kv::QtMessageBoxService>();
        m_box = m_own_box.get();
    }
    resize(1200, 620);
    // Made first so that it lies behind everything else, as later siblings stack above earlier
    // ones. The sections below come before their contents for the same reason.
    addLabel("", QRect(0, 0, 1200, 620));

    addSection(QRect(412, 12, 375, 71));
    m_language_label = addLabel("LabelWhite", QRect(427, 25, 184, 11));
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("BaseCombox"));
    m_language->setGeometry(427, 43, 175, 24);
    // Entries are added in the order of the language numbers, so the combo's index is the language
    // number that gets stored.
    for (int i = 0; i < kv_settings::kLanguageCount; ++i)
        m_language->addItem(kv_settings::language_list_entry(i));

    addSection(QRect(412, 84, 375, 71));
    m_theme_label = addLabel("LabelWhite", QRect(427, 100, 184, 11), tr("THEME"));
    m_theme = new QComboBox(this);
    m_theme->setObjectName(QStringLiteral("BaseCombox"));
    m_theme->setGeometry(427, 118, 175, 24);
    m_theme->addItem(QString::fromLatin1(kThemeNames[0]));

    addSection(QRect(412, 158, 375, 71));
    addLabel("LabelSettingRazer", QRect(427, 168, 160, 51));
    m_switch = new switch_btn(this);
    m_switch->setGeometry(612, 183, 53, 22);
    m_switch_state = addLabel("LabelWhite", QRect(672, 187, 39, 14), tr("OFF"));
    addLabel("LabelWhite", QRect(720, 187, 39, 14), tr("(beta)"));

    addSection(QRect(412, 232, 375, 111));
    m_alexa = new alexa_login_panel(m_session, this);
    placeAlexaPanel();

    addSection(QRect(412, 346, 375, 71));
    m_password_label = addLabel("LabelWhite", QRect(427, 361, 150, 22), tr("APP Password"));
    m_password_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("BaseLineEdit"));
    m_password->setGeometry(427, 379, 175, 24);
    m_password->setAlignment(Qt::AlignCenter);
    // Longer input is cut off here; shorter input is turned away in
    // main_setting_password_edit_function().
    m_password->setMaxLength(4);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setToolTip(tr("Enter four number"));

    addSection(QRect(412, 420, 375, 85));
    m_website_label = addLabel("LabelWhite", QRect(427, 432, 221, 12));
    auto *web = new QPushButton(this);
    web->setObjectName(QStringLiteral("LabelSettingKVLogo"));
    web->setGeometry(427, 451, 168, 44);
    auto *social = new QPushButton(this);
    social->setObjectName(QStringLiteral("LabelSettingFB"));
    social->setGeometry(607, 451, 168, 44);
    // Both members must be set before update_web_buttons(), which works on them.
    m_web = web;
    m_social = social;
    update_web_buttons();
    m_version_label = addLabel("LabelWhite", QRect(427, 516, 150, 11));
    addLabel("LabelWhite", QRect(581, 516, 100, 11), QStringLiteral("v1.5.3"));
    // Gives three labels made without text their captions, so it must come after all of them
    // exist.
    retranslate();

    // Selects the stored language before the combo is connected, so opening the page asks no
    // question.
    main_setting_language_combo_inster();
    connect(m_language, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &main_setting_view::main_setting_language_combo_function);
    connect(m_theme, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &main_setting_view::main_setting_theme_combo_function);
    connect(m_switch, &switch_btn::return_switch_btn, this, &main_setting_view::return_switch_btn_function);
    connect(m_password, &QLineEdit::returnPressed, this, &main_setting_view::main_setting_password_edit_function);
    connect(web, &QPushButton::released, this, &main_setting_view::main_setting_cannect_web_function);
    connect(social, &QPushButton::released, this, &main_setting_view::main_setting_fb_function);
    connect(m_alexa, &alexa_login_panel::sendConnectMQTT, this, &main_setting_view::sendConnectMQTT);
    connect(m_alexa, &alexa_login_panel::sendLoginSuccess, this, &main_setting_view::sendLoginSuccess);
}

// Defined here, where readini is a complete type, as the unique_ptr needs to delete it.
main_setting_view::~main_setting_view() = default;

QString main_setting_view::labelStyle() const
{
    // Ends with a semicolon so that callers can append more properties, as the panel's status
    // label does with its font size.
    return QStringLiteral("color:white;  font-family:") + m_session.font_family() + QStringLiteral(";");
}

// The page owns the label. An empty name leaves the object name unset; a null one is not allowed,
// as the first character is read.
QLabel *main_setting_view::addLabel(const char *objectName, const QRect &geometry, const QString &text)
{
    auto *label = new QLabel(text, this);
    if (*objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    label->setGeometry(geometry);
    return label;
}

void main_setting_view::addSection(const QRect &geometry)
{
    addLabel(kSection, geometry);
}

// The voice-assistant panel's widgets where the page shows them, with the
// panel's captions around them.
void main_setting_view::placeAlexaPanel()
{
    const QPoint at(412, 232);
    m_alexa->setGeometry(QRect(at, QSize(375, 111)));
    // Turns page coordinates into the panel's own by taking off its corner: (427, 240) becomes
    // (15, 8). The numbers can so be compared with the rest of the page.
    auto local = [&](int x, int y, int w, int h) { return QRect(x - at.x(), y - at.y(), w, h); };
    auto caption = [&](const char *name, const QRect &r, const QString &text) {
        auto *label = new QLabel(text, m_alexa);
        if (*name)
            label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(r);
        // Captions are made after the panel's own widgets and would cover them where they overlap,
        // so they go to the back.
        label->lower();
    };
    caption("LabelSettingAlexa", local(427, 240, 162, 28), QString());
    caption("LabelWhite", local(595, 248, 50, 25), tr("(beta)"));
    caption("LabelWhite", local(427, 282, 74, 14), tr("Account"));
    caption("LabelWhite", local(427, 313, 74, 14), tr("Password"));
    m_alexa->accountEdit()->setGeometry(local(510, 277, 152, 23));
    m_alexa->passwordEdit()->setGeometry(local(510, 308, 152, 23));
    m_alexa->loginButton()->setGeometry(local(677, 292, 95, 22));
    // The status text in the title row, right of "(beta)": clear of the
    // fields and the buttons, two lines at most.
    QLabel *status = m_alexa->statusLabel();
    status->setGeometry(local(650, 238, 130, 34));
    status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->setWordWrap(true);
    status->setStyleSheet(labelStyle() + QStringLiteral(" font-size: 10px;"));
    m_alexa->signupButton()->setObjectName(QStringLiteral("LabelSettingAccoiunt"));
    m_alexa->signupButton()->setGeometry(local(677, 318, 100, 14));
}

void main_setting_view::retranslate()
{
    m_language_label->setText(tr("LANGUAGE"));
    m_website_label->setText(tr("OFFICIAL WEBSITE / SOCIAL MEDIA"));
    m_version_label->setText(tr("SOFTWARE VERSION : "));
    for (QLabel *label : {m_language_label, m_website_label, m_version_label})
        label->setStyleSheet(labelStyle());
}

// Brings the combo back to the stored language, both at the start and after a refused change. Text
// that is no number reads as 0, and a number that is no language falls back to 0 as well.
void main_setting_view::main_setting_language_combo_inster()
{
    const int stored = m_store->read_language().toInt();
    m_current_language = kv_settings::is_language(stored) ? stored : 0;
    // Without the blocker, selecting the entry would run main_setting_language_combo_function()
    // and could ask the user to confirm a change nobody made.
    const QSignalBlocker quiet(m_language);
    m_language->setCurrentIndex(m_current_language);
}

void main_setting_view::main_setting_language_combo_function(int index)
{
    qDebug() << "main_setting_language_combo_function()" << index;
    if (m_session.broadcast_link()) {
        m_box->information(this, tr("Pellix"),
                           tr("RAZER CHROMA is connecting Pellix currently, you need to turn off it before you select "
                              "the product."));
        return;
    }
    if (index == m_current_language)
        return;
    const bool ok = m_box->question(
        this, tr("Z7 RGB"),
        tr("The program closes now. When it is started again, the key-map pictures use this language's keyboard "
           "layout and the interface its font; every text stays in English, as no translation ships.\n\n"
           "Please select correct keyboard layout language before using software as incorrect selection may lead to "
           "unexpected results."));
    if (!ok) {
        main_setting_language_combo_inster();
        return;
    }
    // Language and the keyboard layout derived from it are written together and before the
    // signals, so a listener that reads the store finds the new pair.
    m_store->write_language(index);
    m_store->write_layout(kv_settings::layout_for_language(index));
    emit main_setting_layout_change();
    main_setting_language_combo_inster();
    emit main_setting_language_change(index);
    m_current_language = index;
}

// Both arguments are just logged; what the list offers depends on the session's skins. A theme
// once found available stays so, even if its skin is missing at a later call.
void main_setting_view::setSettingThermeCombo(int value, bool flag)
{
    qDebug() << "setSettingThermeCombo()" << value << flag;
    if (m_session.skin(1))
        m_theme_available[1] = true;
    if (m_session.skin(2))
        m_theme_available[2] = true;
    // Emptying the list reports index -1, which the theme slot drops. The first entry added then
    // becomes the current one, so the earlier selection is not kept; setSettingTherme() selects by
    // name.
    m_theme->clear();
    for (size_t i = 0; i < kThemeNames.size(); ++i)
        if (m_theme_available[i])
            m_theme->addItem(QString::fromLatin1(kThemeNames[i]));
}

void main_setting_view::setSettingTherme(const QString &name)
{
    // A name not in the list leaves the selection alone. A new selection runs the theme slot and
    // is announced like a user's choice.
    const int index = m_theme->findText(name);
    if (index >= 0)
        m_theme->setCurrentIndex(index);
}

void main_setting_view::main_setting_theme_combo_function(int index)
{
    if (index == m_last_theme_index || m_theme->currentIndex() < 0)
        return;
    // The index cannot serve as the theme number, as unavailable themes are left out: with skin 2
    // but not skin 1, "Sorra Mouse" is entry 1 yet theme 2. The text is looked up in kThemeNames
    // instead.
    const QString text = m_theme->currentText();
    for (size_t i = 0; i < kThemeNames.size(); ++i) {
        if (text == QLatin1String(kThemeNames[i])) {
            m_theme_value = int(i);
            emit main_setting_theme_change(m_theme_value);
            break;
        }
    }
    m_last_theme_index = index;
}

void main_setting_view::return_switch_btn_function(bool on)
{
    m_switch_state->setText(on ? tr("ON") : tr("OFF"));
    emit main_setting_razer_flag(on);
}

void main_setting_view::main_setting_password_edit_read_password()
{
    // The code itself is not put in the field; the placeholder just tells whether one is set. An
    // empty stored text leaves the placeholder as it was.
    const QString stored = m_store->read_password();
    if (stored == QLatin1String(kNoCode))
        m_password->setPlaceholderText(tr("OFF"));
    else if (!stored.isEmpty())
        m_password->setPlaceholderText(QString::fromUtf8(kMasked));
    emit main_setting_password_change(stored);
}

// Return on an empty field turns the password off, and four characters set a new one. One to three
// characters store nothing and announce nothing.
void main_setting_view::main_setting_password_edit_function()
{
    const QString entered = m_password->text();
    if (entered.isEmpty()) {
        m_password->setPlaceholderText(tr("OFF"));
        m_store->write_password(QString::fromLatin1(kNoCode));
        emit main_setting_password_change(QString());
    } else if (entered.size() == 4) {
        m_store->write_password(entered);
        m_password->setPlaceholderText(QString::fromUtf8(kMasked));
        emit main_setting_password_change(entered);
    }
    // The placeholder shows in an empty field only, so clearing also brings up the new "OFF" or
    // the bullets.
    m_password->clear();
    m_password->clearFocus();
}

// A button without an address to open is off, dimmed, and says why.
void main_setting_view::update_web_buttons()
{
    const kv_links::WebLinks links = kv_links::read_web_links();
    const struct { QPushButton *button; bool set; const char *key; } rows[] = {
        {m_web, kv_links::web_site_url(links).isValid(), "web_site"},
        {m_social, kv_links::social_page_url(links).isValid(), "social_page"},
    };
    for (const auto &row : rows) {
        row.button->setEnabled(row.set);
        // The button's picture alone does not change when it is off.
        auto *dim = qobject_cast<QGraphicsOpacityEffect *>(row.button->graphicsEffect());
        // The effect is made at the first call and used again later; the button owns it.
        if (!dim) {
            dim = new QGraphicsOpacityEffect(row.button);
            row.button->setGraphicsEffect(dim);
        }
        dim->setOpacity(row.set ? 1.0 : 0.4);
        row.button->setToolTip(row.set ? QString()
                                       : tr("No address set (%1= in system/%2)")
                                             .arg(QLatin1String(row.key), QLatin1String(kv_links::kLinksFile)));
    }
}

void main_setting_view::showEvent(QShowEvent *event)
{
    update_web_buttons();  // the addresses may have been set since
    QWidget::showEvent(event);
}

void main_setting_view::main_setting_cannect_web_function()
{
    // Read at the press and not kept from the last update, so an address changed while the page is
    // open is the one used.
    kv_links::open_link(kv_links::web_site_url(kv_links::read_web_links()), "main_setting_cannect_web_function()");
}

void main_setting_view::main_setting_fb_function()
{
    kv_links::open_link(kv_links::social_page_url(kv_links::read_web_links()), "main_setting_fb_function()");
}

void main_setting_view::writeUUID(const QString &text)
{
    // The id is also remembered for this run under the data root, so reading with the same root
    // gives it back when the file could not be written and none can be read. The result is not
    // passed on.
    kv_services::write_installation_id(m_session.data_root(), text);
}
