/*
 * Shows the general settings as a form and passes each change by the user on at once, to the
 * settings store or to the login item. The store's changed signal and each showing of the tab lead
 * to refresh, which reads the values back into the controls without writing any. What is known
 * about the global shortcut comes from outside, through showHotKeyState and showSession. The
 * controls that matter only while shaking is on are gathered in one list as the form is built, and
 * refresh enables or disables them together.
 */
#include "ui/windows/generalprefs.h"

#include "core/base/prefs.h"
#include "core/platform/dialogs.h"
#include "core/platform/loginitem.h"
#include "core/platform/settingsstore.h"
#include "ui/windows/menustyle.h"
#include "ui/windows/viewstyle.h"
#include "ui/windows/windowstyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The slider's three stops stand for 0, 0.5 and 1.
constexpr int kSensitivitySteps = 2;

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The last part of the path: "/home/me/Sync/" is cleaned to "/home/me/Sync" and gives "Sync",
// where the slash at the end would otherwise leave an empty name. The root has no last part, so
// "/" is shown as it is.
QString folderName(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const QString name = QFileInfo(clean).fileName();
    return name.isEmpty() ? clean : name;
}

} // namespace

GeneralPrefs::GeneralPrefs(SettingsStore& settings, LoginItem& login, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_login(login), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("generalPrefs"));
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_launch = new QCheckBox(tr("Launch at login"), this);
    m_launch->setObjectName(QStringLiteral("launchAtLogin"));
    m_launch->setAccessibleName(m_launch->text());
    // This box stands for the autostart entry and not for a stored setting, so it goes to
    // changeLogin and not to the store.
    connect(m_launch, &QCheckBox::toggled, this, &GeneralPrefs::changeLogin);
    form->addRow(m_launch);
    // The tab gives the keyboard to its first control.
    setFocusProxy(m_launch);

    m_loginError = new QLabel(this);
    m_loginError->setObjectName(QStringLiteral("loginError"));
    // The reason and the folder's name are the system's and the user's words, never markup.
    m_loginError->setTextFormat(Qt::PlainText);
    m_loginError->setWordWrap(true);
    m_loginError->setFont(MenuStyle::caption(font()));
    m_loginError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ViewStyle::setTextColor(*m_loginError, QColor(Qt::red));
    m_loginError->hide();
    form->addRow(m_loginError);
    form->addRow(divider(this));

    m_shake = new QCheckBox(tr("Open a shelf when I shake the cursor while dragging"), this);
    m_shake->setObjectName(QStringLiteral("shakeEnabled"));
    m_shake->setAccessibleName(m_shake->text());
    connect(m_shake, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.setValue(Prefs::Key::shakeEnabled, on); });
    form->addRow(m_shake);

    auto* sliderRow = new QHBoxLayout;
    auto* low = new QLabel(tr("Low"), this);
    auto* high = new QLabel(tr("High"), this);
    m_sensitivity = new QSlider(Qt::Horizontal, this);
    m_sensitivity->setObjectName(QStringLiteral("shakeSensitivity"));
    m_sensitivity->setAccessibleName(tr("Shake sensitivity"));
    m_sensitivity->setRange(0, kSensitivitySteps);
    m_sensitivity->setPageStep(1);
    m_sensitivity->setTickPosition(QSlider::TicksBelow);
    connect(m_sensitivity, &QSlider::valueChanged, this, [this](int step) {
        // The conversion to double comes before the division: step 1 is stored as 0.5, where whole
        // numbers would give 0.
        m_settings.setValue(Prefs::Key::shakeSensitivity, double(step) / kSensitivitySteps);
    });
    sliderRow->addWidget(low);
    sliderRow->addWidget(m_sensitivity, 1);
    sliderRow->addWidget(high);
    auto* sensitivityLabel = new QLabel(tr("Shake sensitivity"), this);
    sensitivityLabel->setBuddy(m_sensitivity);
    form->addRow(sensitivityLabel, sliderRow);
    // The row for the delay of an unused shelf joins this list further down, once it is made.
    m_shakeDependents = {sensitivityLabel, low, m_sensitivity, high};

    m_sentence = WindowStyle::note(QString(), this);
    m_sentence->setObjectName(QStringLiteral("sensitivitySentence"));
    form->addRow(m_sentence);

    m_side = new QComboBox(this);
    m_side->setObjectName(QStringLiteral("shelfSide"));
    m_side->setAccessibleName(tr("Open the shelf"));
    // Each entry carries its raw value as data. That value, not the translated label, is stored
    // and is what refresh looks for.
    for (const ShelfSide side : ShelfSides::all())
        m_side->addItem(ShelfSides::label(side), ShelfSides::rawValue(side));
    // activated comes only from a choice by the user, not from setCurrentIndex, so refresh needs
    // no blocker for this box or for the delay below.
    connect(m_side, &QComboBox::activated, this, [this](int index) {
        m_settings.setValue(Prefs::Key::shelfSide, m_side->itemData(index).toString());
    });
    form->addRow(tr("Open the shelf"), m_side);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(0);
    // A button group is exclusive by default: checking one size unchecks the one before.
    m_size = new QButtonGroup(this);
    for (const ShelfSize size : ShelfSizes::all()) {
        auto* segment = new QPushButton(ShelfSizes::label(size), this);
        // refresh finds the segment to check by this very name, so the prefix must stay the same
        // in both places.
        segment->setObjectName(QStringLiteral("shelfSize_") + ShelfSizes::rawValue(size));
        segment->setCheckable(true);
        segment->setAccessibleName(tr("Shelf size: %1").arg(segment->text()));
        m_size->addButton(segment);
        sizeRow->addWidget(segment);
        // clicked is not emitted by setChecked, so refresh can check a segment without storing a
        // size.
        connect(segment, &QPushButton::clicked, this,
                [this, size] { m_settings.setValue(Prefs::Key::shelfSize, ShelfSizes::rawValue(size)); });
    }
    sizeRow->addStretch(1);
    form->addRow(tr("Shelf size"), sizeRow);

    m_delay = new QComboBox(this);
    m_delay->setObjectName(QStringLiteral("emptyShelfDelay"));
    m_delay->setAccessibleName(tr("Close an unused shelf"));
    for (const auto& [label, seconds] : delayChoices())
        m_delay->addItem(label, seconds);
    connect(m_delay, &QComboBox::activated, this, [this](int index) {
        m_settings.setValue(Prefs::Key::emptyShelfDelay, m_delay->itemData(index).toDouble());
    });
    auto* delayLabel = new QLabel(tr("Close an unused shelf"), this);
    delayLabel->setBuddy(m_delay);
    form->addRow(delayLabel, m_delay);
    m_shakeDependents.append({delayLabel, m_delay});

    m_hotkey = new QCheckBox(tr("Global shortcut Ctrl+Alt+Space shows/hides shelves"), this);
    m_hotkey->setObjectName(QStringLiteral("hotkeyEnabled"));
    m_hotkey->setAccessibleName(m_hotkey->text());
    connect(m_hotkey, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.setValue(Prefs::Key::hotkeyEnabled, on); });
    m_hotkeyTaken = new QLabel(tr("Taken by another program"), this);
    m_hotkeyTaken->setObjectName(QStringLiteral("hotkeyTaken"));
    m_hotkeyTaken->setTextFormat(Qt::PlainText);
    ViewStyle::setTextColor(*m_hotkeyTaken, MenuStyle::secondary(palette()));
    // Hidden until showHotKeyState reports that the shortcut is taken.
    m_hotkeyTaken->hide();
    auto* hotkeyRow = new QHBoxLayout;
    hotkeyRow->addWidget(m_hotkey);
    hotkeyRow->addWidget(m_hotkeyTaken);
    hotkeyRow->addStretch(1);
    form->addRow(hotkeyRow);
    m_hotkeyLimit = new QLabel(this);
    m_hotkeyLimit->setObjectName(QStringLiteral("hotkeyLimit"));
    m_hotkeyLimit->setTextFormat(Qt::PlainText);
    m_hotkeyLimit->setWordWrap(true);
    m_hotkeyLimit->setFont(MenuStyle::callout(m_hotkeyLimit->font()));
    ViewStyle::setTextColor(*m_hotkeyLimit, MenuStyle::secondary(palette()));
    m_copyCommand = new QPushButton(tr("Copy the Command “%1”").arg(SessionNote::toggleCommand()), this);
    m_copyCommand->setObjectName(QStringLiteral("copyToggleCommand"));
    m_copyCommand->setAccessibleName(m_copyCommand->text());
    connect(m_copyCommand, &QPushButton::clicked, this,
            [] { QGuiApplication::clipboard()->setText(SessionNote::toggleCommand()); });
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(m_hotkeyLimit, 1);
    limitRow->addWidget(m_copyCommand, 0, Qt::AlignTop);
    form->addRow(limitRow);
    // A default note gives the label and the button a defined state until the caller passes the
    // real one.
    showSession({});
    form->addRow(divider(this));

    auto* folderRow = new QHBoxLayout;
    m_folder = new QLabel(this);
    m_folder->setObjectName(QStringLiteral("destinationName"));
    m_folder->setTextFormat(Qt::PlainText);
    auto* choose = new QPushButton(tr("Choose…"), this);
    choose->setObjectName(QStringLiteral("chooseFolder"));
    choose->setAccessibleName(tr("Choose the quick destination folder"));
    connect(choose, &QPushButton::clicked, this, &GeneralPrefs::chooseFolder);
    m_clearFolder = new QPushButton(tr("Clear"), this);
    m_clearFolder->setObjectName(QStringLiteral("clearFolder"));
    m_clearFolder->setAccessibleName(tr("Clear the quick destination folder"));
    // An empty text is how "no folder" is stored; refresh shows it as "Not set" and hides this
    // button.
    connect(m_clearFolder, &QPushButton::clicked, this,
            [this] { m_settings.setValue(Prefs::Key::destinationFolder, QString()); });
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(choose);
    folderRow->addWidget(m_clearFolder);
    form->addRow(tr("Quick destination folder"), folderRow);
    form->addRow(WindowStyle::note(
        tr("When set, shelf items get a “Send to <folder>” action. Point it at a synced folder "
           "(Nextcloud, Dropbox, a network share) to “upload”."),
        this));

    // Connected last, because refresh touches nearly all the controls made above and they must
    // exist by then.
    connect(&m_settings, &SettingsStore::changed, this, &GeneralPrefs::refresh);
    refresh();
}

// The limits lie halfway between the slider's stops, so the sentence fits the stop that is shown:
// a stored 0.3 gives the middle sentence, and refresh rounds 0.3 * 2 = 0.6 to the middle stop.
QString GeneralPrefs::sensitivitySentence(double s)
{
    if (s < 0.25)
        return tr("Opens after about 3 shakes.");
    if (s < 0.75)
        return tr("Opens after 2 to 3 short shakes.");
    return tr("Opens after about 2 short shakes.");
}

// The numbers are seconds, and are stored as they stand; -1 is the value for "Never".
QList<std::pair<QString, double>> GeneralPrefs::delayChoices()
{
    return {{tr("As soon as I let go"), 0.6},
            {tr("After 3 seconds"), 3},
            {tr("After 10 seconds"), 10},
            {tr("Never"), -1}};
}

// The notice beside the box is repeated as the box's description, so a screen reader tells it with
// the box. It is emptied again when the shortcut is not taken elsewhere.
void GeneralPrefs::showHotKeyState(HotKeyState state)
{
    const bool taken = state == HotKeyState::TakenElsewhere;
    m_hotkeyTaken->setVisible(taken);
    m_hotkey->setAccessibleDescription(taken ? m_hotkeyTaken->text() : QString());
}

void GeneralPrefs::showSession(const SessionNote& session)
{
    // An empty text means there is no limit to tell of, and the label then takes no room. Whether
    // the command is offered is asked separately.
    const QString limit = session.shortcutLimit();
    m_hotkeyLimit->setText(limit);
    m_hotkeyLimit->setVisible(!limit.isEmpty());
    m_copyCommand->setVisible(session.offersCommand());
}

void GeneralPrefs::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The login state does not come from the store, so the changed signal does not cover it;
    // reading it again here catches a change made while the tab was hidden.
    refresh();
}

void GeneralPrefs::refresh()
{
    // Showing a value is not changing it: nothing here may write a setting.
    const QSignalBlocker launch(m_launch);
    const QSignalBlocker shake(m_shake);
    const QSignalBlocker sensitivity(m_sensitivity);
    const QSignalBlocker hotkey(m_hotkey);

    m_launch->setChecked(m_login.isEnabled());
    const bool shaking = m_settings.boolValue(Prefs::Key::shakeEnabled);
    m_shake->setChecked(shaking);
    const double s = m_settings.doubleValue(Prefs::Key::shakeSensitivity);
    // Clamped first, then rounded to the nearest stop: 0.3 becomes 0.6 and then 1, while 7 is cut
    // to 1.0 and gives 2. The stored value itself stays as it was.
    m_sensitivity->setValue(int(std::lround(std::clamp(s, 0.0, 1.0) * kSensitivitySteps)));
    for (QWidget* dependent : std::as_const(m_shakeDependents))
        dependent->setEnabled(shaking);
    m_sentence->setText(sensitivitySentence(s));
    // A side or size that is no choice shows what the shelves use instead.
    m_side->setCurrentIndex(m_side->findData(ShelfSides::rawValue(Prefs::shelfSide(m_settings))));
    const QString size = ShelfSizes::rawValue(Prefs::shelfSize(m_settings));
    // The order does not matter: an exclusive group ignores the unchecking of its checked button,
    // which gives way once the right one is checked.
    for (QAbstractButton* segment : m_size->buttons())
        segment->setChecked(segment->objectName() == QStringLiteral("shelfSize_") + size);
    // A delay that is no choice (one written by hand) is used as it is: no choice is shown.
    const double delay = m_settings.doubleValue(Prefs::Key::emptyShelfDelay);
    int delayIndex = -1;
    // qFuzzyCompare works relative to the size of its values and is no use near zero. Adding 2 to
    // both sides keeps the choices clear of it: -1 becomes 1, and 0.6 becomes 2.6. A stored 5
    // becomes 7, matches none of 2.6, 5, 12 and 1, and leaves the index at -1, which empties the
    // box.
    for (int i = 0; i < m_delay->count(); ++i) {
        if (qFuzzyCompare(m_delay->itemData(i).toDouble() + 2, delay + 2))
            delayIndex = i;
    }
    m_delay->setCurrentIndex(delayIndex);
    m_hotkey->setChecked(m_settings.boolValue(Prefs::Key::hotkeyEnabled));

    const QString folder = m_settings.stringValue(Prefs::Key::destinationFolder);
    m_folder->setText(folder.isEmpty() ? tr("Not set") : folderName(folder));
    // The label has only the folder's name; the tooltip gives the whole path, which tells two
    // folders of the same name apart.
    m_folder->setToolTip(folder);
    ViewStyle::setTextColor(*m_folder, folder.isEmpty() ? MenuStyle::secondary(palette())
                                                        : MenuStyle::primary(palette()));
    m_clearFolder->setVisible(!folder.isEmpty());
}

// Asks for the change, then shows what the login item says afterwards and not what was clicked. If
// the change fails and the entry is still off, the box goes back to unchecked with the reason
// below it.
void GeneralPrefs::changeLogin(bool enabled)
{
    const std::optional<QString> failure = m_login.setEnabled(enabled);
    if (failure)
        m_loginError->setText(tr("Couldn’t change the autostart entry: ") + *failure);
    // A later success also hides the message of an earlier failure.
    m_loginError->setVisible(failure.has_value());
    // Without the blocker, setting the box back would emit toggled and call this method again with
    // the opposite value, which could hide the message just shown.
    const QSignalBlocker blocker(m_launch);
    m_launch->setChecked(m_login.isEnabled());
}

void GeneralPrefs::chooseFolder()
{
    // When no folder comes back, the stored one is kept. A chosen one is only stored here; the
    // label follows through the store's changed signal and refresh.
    if (const std::optional<QString> folder =
            m_dialogs.chooseFolder({tr("Choose a Folder"), tr("Choose"), {}}))
        m_settings.setValue(Prefs::Key::destinationFolder, *folder);
}
