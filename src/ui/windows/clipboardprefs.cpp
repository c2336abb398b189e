/*
 * Ties a check box, a number field and a button to the stored clipboard settings and to the
 * history. What the user changes goes to the store or the history at once; their change signals,
 * and each showing of the tab, lead to refresh, which alone reads the values into the controls.
 */
#include "ui/windows/clipboardprefs.h"

#include "core/base/prefs.h"
#include "core/clipboard/clipboardhistory.h"
#include "core/platform/settingsstore.h"
#include "ui/windows/windowstyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr int kLeast = 5;
constexpr int kMost = 200;
constexpr int kStep = 5;

} // namespace

ClipboardPrefs::ClipboardPrefs(SettingsStore& settings, ClipboardHistory& history, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_history(history)
{
    setObjectName(QStringLiteral("clipboardPrefs"));
    auto* form = new QFormLayout(this);

    m_enabled = new QCheckBox(tr("Keep clipboard history"), this);
    m_enabled->setObjectName(QStringLiteral("clipboardEnabled"));
    m_enabled->setAccessibleName(m_enabled->text());
    connect(m_enabled, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.setValue(Prefs::Key::clipboardEnabled, on); });
    form->addRow(m_enabled);
    setFocusProxy(m_enabled);

    m_limit = new QSpinBox(this);
    m_limit->setObjectName(QStringLiteral("clipboardLimit"));
    m_limit->setAccessibleName(tr("Number of items to remember"));
    // The field holds its value within this range. A stored 500 is shown as 200, and stays 500 in
    // the store until the user changes the number. The step binds only the arrows: a typed 7 is
    // accepted.
    m_limit->setRange(kLeast, kMost);
    m_limit->setSingleStep(kStep);
    m_limit->setPrefix(tr("Remember last "));
    m_limit->setSuffix(tr(" items"));
    // Typed digits are written once the number is complete, not digit by digit.
    m_limit->setKeyboardTracking(false);
    connect(m_limit, &QSpinBox::valueChanged, this,
            [this](int limit) { m_settings.setValue(Prefs::Key::clipboardLimit, limit); });
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(m_limit);
    limitRow->addStretch(1);
    form->addRow(limitRow);

    form->addRow(
        WindowStyle::note(tr("History lives in memory only (copied images are cached in your data folder). "
                             "Items flagged as concealed by password managers are skipped."),
                          this));

    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("clearHistory"));
    connect(m_clear, &QPushButton::clicked, this, [this] { m_history.clear(); });
    auto* clearRow = new QHBoxLayout;
    clearRow->addWidget(m_clear);
    clearRow->addStretch(1);
    form->addRow(clearRow);

    connect(&m_settings, &SettingsStore::changed, this, &ClipboardPrefs::refresh);
    connect(&m_history, &ClipboardHistory::entriesChanged, this, &ClipboardPrefs::refresh);
    refresh();
}

void ClipboardPrefs::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void ClipboardPrefs::refresh()
{
    // Both blockers last to the end of the function. Without them, showing a value would run the
    // handlers that write it, and a number cut to the range would replace the stored one.
    const QSignalBlocker enabled(m_enabled);
    const QSignalBlocker limit(m_limit);
    const bool on = m_settings.boolValue(Prefs::Key::clipboardEnabled);
    m_enabled->setChecked(on);
    m_limit->setValue(m_settings.intValue(Prefs::Key::clipboardLimit));
    m_limit->setEnabled(on);
    // Clearing depends on the number of entries alone, so what is left in the history can be
    // cleared while it is switched off.
    const qsizetype count = m_history.entries().size();
    m_clear->setText(tr("Clear history (%1)").arg(count));
    m_clear->setAccessibleName(m_clear->text());
    m_clear->setEnabled(count > 0);
}
