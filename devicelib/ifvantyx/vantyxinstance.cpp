/*
 * Holds the library's one application object, built and scanned on first use or handed over
 * through installApp, with one mutex guarding both paths.
 */
#include "devicelib/ifvantyx/vantyxinstance.h"

#include <mutex>

#include "devicelib/ifvantyx/cifvantyxapp.h"

namespace ifvantyx {

namespace {

std::mutex g_appMutex;
std::unique_ptr<CIfVantyxApp> g_app;

} // namespace

CIfVantyxApp &theApp()
{
    std::lock_guard<std::mutex> lock(g_appMutex);
    if (!g_app) {
        g_app = std::make_unique<CIfVantyxApp>(kvhid::defaultHidBackend());
        g_app->InitInstance();
    }
    // The lock ends here, so a reference must not be kept across installApp, which destroys the
    // old object.
    return *g_app;
}

void installApp(std::unique_ptr<CIfVantyxApp> app)
{
    std::lock_guard<std::mutex> lock(g_appMutex);
    g_app = std::move(app);
    if (g_app)
        g_app->InitInstance();
}

} // namespace ifvantyx
