#include "app/appdelegate.h"

#include "core/actions/jobs.h"
#include "core/base/apppaths.h"
#include "core/base/desktopinput.h"
#include "core/base/globalhotkey.h"
#include "core/base/prefs.h"
#include "core/clipboard/clipboardhistory.h"
#include "core/interaction/shakedetector.h"
#include "core/platform/panel.h"
#include "core/platform/scheduler.h"
#include "core/platform/settingsstore.h"
#include "core/platform/systemlog.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfstore.h"
#include "core/updates/updater.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>

namespace {

// The folders of generated files that the shelves file on disk names, read as bytes: a save that
// failed leaves the previous file, whose items the clean-up must keep as well.
QStringList namedBySavedFile(const AppPaths& paths)
{
    QFile file(paths.shelvesFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression uuid(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
    QStringList folders;
    const QString text = QString::fromUtf8(file.read(ShelfStore::kMaxFileSize));
    for (QRegularExpressionMatchIterator it = uuid.globalMatch(text); it.hasNext();)
        folders.append(paths.generated() + u'/' + it.next().captured());
    return folders;
}

} // namespace

AppDelegate::AppDelegate(const Services& services, ShelfManager& shelves, ClipboardHistory& history,
                         QObject* parent)
    : QObject(parent), m_services(services), m_shelves(shelves), m_history(history)
{
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::launch()
{
    if (m_launched)
        return;
    m_launched = true;
    // Whatever opens a shelf before the restore (a suspended start) must not replace the saved ones.
    m_shelves.holdSavesUntilRestored();
    // Nothing may read a setting before the defaults are in place.
    Prefs::registerDefaults(m_services.settings);
    installDesktopInput();
    if (m_updater) {
        const QPointer<AppDelegate> self(this);
        m_updater->onChange = [self] {
            if (self)
                self->apply();
        };
        m_updater->start();
    }
    apply();
}

void AppDelegate::installDesktopInput()
{
    if (!m_input)
        return;
    if (!m_input->available) {
        m_services.log.write(QStringLiteral(
            "Lumbrel: no X11 display with XInput 2.1; shaking a drag and Ctrl+Alt+Space are off."));
        return;
    }
    m_shake = new ShakeDetector(m_input->mouse, m_input->drag, m_services.pointer, m_services.settings,
                                m_services.scheduler, this);
    const QPointer<ShelfManager> shelves(&m_shelves);
    m_shake->onShake = [shelves] {
        if (shelves)
            shelves->showForShake();
    };
    m_hotKeyState = HotKeyState::Off;
    connect(&m_input->hotKeys, &HotKeyTable::granted, this, [this](quint32 id, const QString& keys) {
        if (m_hotKey && m_hotKey->id() == id && m_hotKeyState == HotKeyState::Held)
            Q_EMIT hotKeyChanged(keys);
    });
    connect(&m_input->hotKeys, &HotKeyTable::refused, this, [this](quint32 id) {
        if (m_hotKey && m_hotKey->id() == id && m_hotKeyState == HotKeyState::Held) {
            m_hotKeyState = HotKeyState::TakenElsewhere;
            m_services.log.write(
                QStringLiteral(
                    "Lumbrel: the desktop did not give %1 to Lumbrel; it will not show or hide the shelves.")
                    .arg(hotKeyKeys()));
            Q_EMIT hotKeyChanged({});
        }
    });
    connect(&m_services.settings, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == Prefs::Key::hotkeyEnabled)
            applyHotKey();
    });
    applyHotKey();
}

QString AppDelegate::hotKeyKeys()
{
    return GlobalHotKey::describe(HotKeyCode::space, HotKeyCode::control | HotKeyCode::option);
}

void AppDelegate::applyHotKey()
{
    const bool wanted = m_services.settings.boolValue(Prefs::Key::hotkeyEnabled);
    if (wanted == (m_hotKey != nullptr))
        return;
    if (!wanted) {
        // Given back, so the other programs get the keys while the setting is off.
        m_hotKey.reset();
        m_hotKeyState = HotKeyState::Off;
        Q_EMIT hotKeyChanged({});
        return;
    }
    const QPointer<AppDelegate> self(this);
    m_hotKey = std::make_unique<GlobalHotKey>(m_input->hotKeys, HotKeyCode::space,
                                              HotKeyCode::control | HotKeyCode::option, [self] {
                                                  if (self)
                                                      self->hotKeyPressed();
                                              });
    if (m_hotKey->isRegistered()) {
        m_hotKeyState = HotKeyState::Held;
        Q_EMIT hotKeyChanged(hotKeyKeys());
        return;
    }
    m_hotKeyState = HotKeyState::TakenElsewhere;
    if (!m_toldHotKeyTaken) {
        m_toldHotKeyTaken = true;
        m_services.log.write(
            QStringLiteral("Lumbrel: %1 is taken by another program; it will not show or hide the shelves.")
                .arg(hotKeyKeys()));
    }
    Q_EMIT hotKeyChanged({});
}

void AppDelegate::hotKeyPressed()
{
    if (!m_services.settings.boolValue(Prefs::Key::hotkeyEnabled))
        return;
    m_services.scheduler.after(0, this, [this] {
        // While an update is required the shortcut asks for it instead of showing shelves.
        if (m_updater && m_updater->status().isRequired())
            m_updater->offer();
        else {
            m_shelves.toggleAll();
            m_shelves.takeKeyboard();
        }
    });
}

void AppDelegate::apply()
{
    if (m_updater && m_updater->status().isRequired()) {
        // Not restored while suspended: a launch in this state restores at the next apply().
        suspend();
        return;
    }
    if (m_shelvesRestored) {
        for (Panel* panel : m_shelves.panels())
            panel->orderFront();
        m_shelves.followMovedFiles();
    } else {
        m_shelvesRestored = true;
        // Restoring comes first, so the clean-up keeps every file a restored shelf shows; after a
        // damaged file nobody knows what its lost records showed, so nothing is cleaned up.
        // What running jobs write is no stray either.
        if (const std::optional<QStringList> keep = m_shelves.restore())
            m_services.paths.cleanUp(*keep + (m_jobs ? m_jobs->claimed() : QStringList()));
    }
    if (m_shake)
        m_shake->start();
    m_history.start();
    if (!m_services.settings.boolValue(Prefs::Key::welcomeShown)) {
        m_services.settings.setValue(Prefs::Key::welcomeShown, true);
        Q_EMIT welcomeRequested();
    }
}

void AppDelegate::suspend()
{
    m_history.stop();
    if (m_shake)
        m_shake->stop();
    for (Panel* panel : m_shelves.panels())
        panel->orderOut();
}

void AppDelegate::terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    if (m_jobs)
        m_jobs->stopAll(kJobsWait);
    // Shelves never restored (a run suspended throughout) must not overwrite the saved ones.
    if (!m_shelvesRestored)
        return;
    m_shelves.saveNow();
    m_services.paths.cleanUp(m_shelves.files() + namedBySavedFile(m_services.paths));
}
