/*
 * Builds the welcome window from top to bottom: a title, the steps, and a row with the login
 * toggle and the button that starts a first try. The session note given to the constructor decides
 * the wording of the shortcut step and whether a copy button follows it; it is not kept, so a
 * later change of session does not show. Afterwards the window only reacts: the toggle goes to the
 * login item, and the try button hides the window and emits a signal.
 */
#include "ui/windows/welcomewindow.h"

#include "core/platform/loginitem.h"
#include "ui/windows/menustyle.h"
#include "ui/windows/viewstyle.h"
#include "ui/windows/windowstyle.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 470;
constexpr int kMargin = 24;
constexpr int kSpacing = 18;
constexpr int kSymbolPoints = 22;
constexpr int kSymbolColumn = 30;
constexpr int kStepSpacing = 12;

} // namespace

WelcomeWindow::WelcomeWindow(LoginItem& login, const SessionNote& session, QWidget* parent)
    : QWidget(parent), m_login(login)
{
    setObjectName(QStringLiteral("welcomeWindow"));
    WindowStyle::makeWindow(*this, tr("Welcome to Lumbrel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    auto* title = new QLabel(tr("A place to park files while you move them"), this);
    title->setObjectName(QStringLiteral("welcomeTitle"));
    title->setWordWrap(true);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setWeight(QFont::DemiBold);
    title->setFont(big);
    layout->addWidget(title);

    layout->addWidget(
        step(QStringLiteral("hand.draw"), tr("1. Drag a file and shake it"),
             tr("Start dragging any file, then wiggle the mouse left and right. A shelf appears.")));
    layout->addWidget(step(QStringLiteral("tray.and.arrow.down"), tr("2. Drop it on the shelf"),
                           tr("Add as many as you like, from different folders or apps.")));
    layout->addWidget(
        step(QStringLiteral("arrow.up.forward.app"), tr("3. Drag it out where you want it"),
             tr("Open the folder, email or chat and drag from the shelf. Use the stack button to drag "
                "everything at once.")));
    layout->addWidget(
        step(QStringLiteral("keyboard"), tr("Show or hide your shelves any time"), showAndHideText(session)));
    // This is the same test that shortcutLimit() makes, so the button appears exactly when the
    // step above tells the user to give the command a shortcut.
    if (session.offersCommand()) {
        auto* copy = new QPushButton(tr("Copy the Command “%1”").arg(SessionNote::toggleCommand()), this);
        copy->setObjectName(QStringLiteral("copyToggleCommand"));
        copy->setAccessibleName(copy->text());
        // The lambda needs no capture, as toggleCommand() is static; the clipboard gets the bare
        // command, without the quotes of the label.
        connect(copy, &QPushButton::clicked, this,
                [] { QGuiApplication::clipboard()->setText(SessionNote::toggleCommand()); });
        auto* copyRow = new QHBoxLayout;
        // The indent is the symbol column plus the gap, 30 + 12 = 42, so the button starts where
        // the text of the steps does.
        copyRow->setContentsMargins(kSymbolColumn + kStepSpacing, 0, 0, 0);
        copyRow->addWidget(copy);
        copyRow->addStretch(1);
        layout->addLayout(copyRow);
    }
    layout->addWidget(step(QStringLiteral("checkmark.shield"), tr("No permissions to set up"),
                           tr("Lumbrel needs no special permissions.")));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* row = new QHBoxLayout;
    m_launch = new QCheckBox(tr("Open Lumbrel when I log in"), this);
    m_launch->setObjectName(QStringLiteral("welcomeLaunchAtLogin"));
    m_launch->setAccessibleName(m_launch->text());
    // The state is set before toggled is connected; the other way round, showing an enabled login
    // item would call changeLogin() and write the setting again.
    m_launch->setChecked(m_login.isEnabled());
    connect(m_launch, &QCheckBox::toggled, this, &WelcomeWindow::changeLogin);
    m_try = new QPushButton(tr("Try it"), this);
    m_try->setObjectName(QStringLiteral("tryIt"));
    m_try->setAccessibleName(m_try->text());
    m_try->setDefault(true);
    // Default buttons are a dialog's; in this window Return and Enter are shortcuts to it.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Key_Return is the key of the main block and Key_Enter that of the keypad, so each needs
        // its own shortcut. They belong to the window and work wherever the focus is inside it.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, m_try, &QPushButton::click);
    }
    // The window hides before the signal goes out, so a directly connected slot that shows a shelf
    // does not find it still in the way.
    connect(m_try, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT tryRequested();
    });
    row->addWidget(m_launch);
    row->addStretch(1);
    row->addWidget(m_try);
    layout->addLayout(row);

    setFixedWidth(kWidth);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString WelcomeWindow::showAndHideText(const SessionNote& session)
{
    // There are one or two sentences. With a tray host and no limit on the shortcut it is the
    // first alone; under Wayland with neither a tray host nor a portal shortcut, the way back
    // without a tray comes first and the limit second, with a space between.
    QStringList sentences;
    sentences.append(session.trayHost ? tr("Press Ctrl + Alt + Space, or click the tray icon in your panel.")
                                      : session.withoutTray());
    if (const QString limit = session.shortcutLimit(); !limit.isEmpty())
        sentences.append(limit);
    return sentences.join(u' ');
}

void WelcomeWindow::open()
{
    WindowStyle::present(*this);
    // The focus goes to the button at each opening, even if the toggle had it when the window was
    // closed.
    m_try->setFocus();
}

// Makes one row, with the symbol at the left and a bold heading over dimmed text at the right. The
// row is a child of the window, but the caller still has to add it to the layout.
QWidget* WelcomeWindow::step(const QString& symbol, const QString& title, const QString& text)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kStepSpacing);
    auto* picture = new QLabel(box);
    picture->setPixmap(
        MenuStyle::symbol(symbol, kSymbolPoints, palette().color(QPalette::Highlight), devicePixelRatioF()));
    // The column is wider than the symbol, 30 against 22, and the same in each row, so the
    // headings line up whatever the shape of the symbol.
    picture->setFixedWidth(kSymbolColumn);
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* heading = new QLabel(title, box);
    QFont headline = heading->font();
    headline.setBold(true);
    heading->setFont(headline);
    auto* body = new QLabel(text, box);
    body->setWordWrap(true);
    body->setFont(MenuStyle::callout(body->font()));
    ViewStyle::setTextColor(*body, MenuStyle::secondary(body->palette()));
    column->addWidget(heading);
    column->addWidget(body);
    // The stretch gives the text the width the symbol column leaves, which is what its lines wrap
    // to.
    row->addLayout(column, 1);
    return box;
}

void WelcomeWindow::changeLogin(bool enabled)
{
    if (!m_login.setEnabled(enabled))
        return;
    // setChecked() emits toggled when the state changes, which would call changeLogin() again from
    // within itself; the blocker holds the signal back until the function returns.
    const QSignalBlocker blocker(m_launch);
    m_launch->setChecked(m_login.isEnabled());
}
