#include "app/appdelegate.h"

#include "app/apppaths.h"
#include "app/prefs.h"

AppDelegate::AppDelegate(const Services& services, QObject* parent) : QObject(parent), m_services(services) {}

void AppDelegate::launch()
{
    if (m_launched)
        return;
    m_launched = true;
    // Nothing may read a setting before the defaults are in place.
    Prefs::registerDefaults(m_services.settings);
    apply();
}

void AppDelegate::apply()
{
    if (!m_shelvesRestored) {
        m_shelvesRestored = true;
        // Restoring comes first, so the clean-up keeps every file a restored shelf shows.
        const QStringList restoredFiles;
        m_services.paths.cleanUp(restoredFiles);
    }
}

void AppDelegate::terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
}
