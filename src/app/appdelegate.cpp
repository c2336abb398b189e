#include "app/appdelegate.h"

#include "app/apppaths.h"
#include "app/prefs.h"
#include "platform/panel.h"
#include "shelves/shelfmanager.h"

AppDelegate::AppDelegate(const Services& services, ShelfManager& shelves, QObject* parent)
    : QObject(parent), m_services(services), m_shelves(shelves)
{
}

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
    if (m_shelvesRestored) {
        for (Panel* panel : m_shelves.panels())
            panel->orderFront();
    } else {
        m_shelvesRestored = true;
        // Restoring comes first, so the clean-up keeps every file a restored shelf shows.
        m_services.paths.cleanUp(m_shelves.restore());
    }
}

void AppDelegate::terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    // Shelves never restored (a run suspended throughout) must not overwrite the saved ones.
    if (m_shelvesRestored)
        m_shelves.saveNow();
}
