/*
 * Builds the preferences window around one tab widget of fixed size. The General page is the only
 * one kept in a field, because the hot key and session state that arrive later are passed on to
 * it.
 */
#include "ui/windows/settingswindow.h"

#include "core/platform/symbols.h"
#include "ui/windows/actionsprefs.h"
#include "ui/windows/clipboardprefs.h"
#include "ui/windows/generalprefs.h"
#include "ui/windows/windowstyle.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 470;

} // namespace

// m_tabs is declared before m_general, so it is already set when the General page takes it as
// parent; the order of the fields must stay.
SettingsWindow::SettingsWindow(SettingsStore& settings, LoginItem& login, Dialogs& dialogs,
                               ClipboardHistory& history, CustomActionStore* actions, QWidget* parent)
    : QWidget(parent), m_tabs(new QTabWidget(this)),
      m_general(new GeneralPrefs(settings, login, dialogs, m_tabs))
{
    setObjectName(QStringLiteral("settingsWindow"));
    WindowStyle::makeWindow(*this, tr("Lumbrel Preferences"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    m_tabs->setObjectName(QStringLiteral("settingsTabs"));
    m_tabs->setFixedSize(kWidth, kHeight);
    m_tabs->addTab(m_general, Symbols::outline(QStringLiteral("gearshape")), tr("General"));
    m_tabs->addTab(new ClipboardPrefs(settings, history, m_tabs),
                   Symbols::outline(QStringLiteral("doc.on.clipboard")), tr("Clipboard"));
    if (actions)
        m_tabs->addTab(new ActionsPrefs(*actions, m_tabs), Symbols::outline(QStringLiteral("bolt")),
                       tr("Actions"));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SettingsWindow::showHotKeyState(HotKeyState state)
{
    m_general->showHotKeyState(state);
}

void SettingsWindow::showSession(const SessionNote& session)
{
    m_general->showSession(session);
}

void SettingsWindow::open()
{
    WindowStyle::present(*this);
    // A control that had the focus inside the current page keeps it when the window is opened
    // again. With no such control, or one outside the page, the page itself takes the focus.
    if (!m_tabs->currentWidget()->isAncestorOf(focusWidget()))
        m_tabs->currentWidget()->setFocus();
}
