#pragma once

#include <QWidget>

class ClipboardHistory;
class QCheckBox;
class QPushButton;
class QSpinBox;
class SettingsStore;

// The Clipboard tab: the history on or off, its length, and clearing it.
class ClipboardPrefs final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClipboardPrefs)

public:
    ClipboardPrefs(SettingsStore& settings, ClipboardHistory& history, QWidget* parent = nullptr);

    /// Shows the stored values and the history's length again.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SettingsStore& m_settings;
    ClipboardHistory& m_history;
    QCheckBox* m_enabled;
    QSpinBox* m_limit;
    QPushButton* m_clear;
};
