// Main window: the interface language and the theme the settings page
// chooses, and the stored theme applied after start-up.
#include "app/quelmar.h"

#include "app/keys_controller.h"
#include "app/lighting_controller.h"
#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/quelmar_language.h"
#include "core/readini.h"
#include "core/system_settings.h"
#include "services/main_setting_view.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

namespace {

// The languages a change on the settings page loads a file for: rows of the
// start-up table (the fourth loads the English file again). The others only
// re-translate with the translator as it is; the next start loads them.
constexpr std::array<int, 4> kChangeRows{{0, 1, 2, 0}};

} // namespace

void Quelmar::main_setting_language_change_function(int n)
{
    qDebug() << "change_language" << n;
    if (n >= 0 && n < static_cast<int>(kChangeRows.size())) {
        const quelmar_language::Language &language = quelmar_language::kLanguages[kChangeRows[n]];
        const bool loaded = translator->load(m_session.app_dir() + QLatin1String(language.file));
        qDebug() << "load language" << language.file << loaded;
        m_session.set_font_family(QString::fromUtf8(language.font));
    }
    // Installed once only: a second install would put it in the list twice.
    QCoreApplication::removeTranslator(translator);
    QCoreApplication::installTranslator(translator);
    m_menu->retranslate();
    m_control->change_language();
    m_profile->retranslate();
    m_setting->retranslate();
    if (m_lighting->port())
        m_lighting->port()->change_language();
    m_keys->retranslate();
}

void Quelmar::main_setting_theme_change_function(int n)
{
    qDebug() << "main_setting_theme_change_function()" << n;
    if (n < 0 || n >= static_cast<int>(kv_settings::kThemeStyleSheets.size())) {
        setStyleSheet(QString());
        return;
    }
    store->write__skin_setting(n);
    load_style_sheet(QLatin1String(kv_settings::kThemeStyleSheets[static_cast<size_t>(n)]));
}

void Quelmar::Load_Skin_Setting()
{
    // The settings page's theme combo answers a name it offers with its theme
    // change, which applies the style sheet.
    const int theme = store->read_skin_setting();
    qDebug() << "Load_Skin_Setting()" << theme;
    if (theme == 1)
        m_setting->setSettingTherme(m_session.skin(1) ? QStringLiteral("Sorra Keyboard") : QStringLiteral("Default"));
    else if (theme == 2)
        m_setting->setSettingTherme(m_session.skin(2) ? QStringLiteral("Sorra Mouse") : QStringLiteral("Default"));
}
