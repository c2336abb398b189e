/*
 * Asks for a folder or a line of text in modal dialogs built on the stack. Both methods set up the
 * dialog, raise it above other windows, block in exec() and return nullopt when the user does not
 * accept. The last accepted folder is remembered in m_lastFolder as the next starting point.
 */
#include "platform/qt/qtdialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFieldWidth = 260;
constexpr int kFieldHeight = 24;

// Must be called before show(): changing a window flag hides a visible window. Clearing the
// attribute lets the window take the keyboard focus when shown.
void bringForward(QWidget& window)
{
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

} // namespace

std::optional<QString> QtDialogs::chooseFolder(const FolderQuestion& question)
{
    QFileDialog dialog;
    dialog.setObjectName(QStringLiteral("folderChooser"));
    dialog.setFileMode(QFileDialog::Directory);
    // The message row below also depends on Qt's own dialog, since a native one has no grid layout
    // to add to.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, question.confirm);
    dialog.setWindowTitle(question.title);
    // Not the folder the program was started from, which means nothing to the user.
    const QString start =
        !m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir() ? m_lastFolder : QDir::homePath();
    // The remembered folder may have been deleted or unmounted since, in which case the home
    // folder is used.
    dialog.setDirectory(start);
    if (!question.message.isEmpty()) {
        // Qt's own dialog lays itself out in a grid; the message goes in a row of its own under it.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* line = new QLabel(question.message, &dialog);
            line->setObjectName(QStringLiteral("folderChooserMessage"));
            // Rows count from 0, so rowCount() is the first free one: with 4 rows the label goes
            // in row 4, across all columns.
            grid->addWidget(line, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    bringForward(dialog);
    dialog.show();
    dialog.activateWindow();
    // Cancelling returns before m_lastFolder is touched, so the earlier choice stays the starting
    // point.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    m_lastFolder = dialog.selectedFiles().first();
    return m_lastFolder;
}

std::optional<QString> QtDialogs::askText(const TextQuestion& question)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("textQuestion"));
    dialog.setWindowTitle(question.message);
    // The dialog owns the layout and the widgets, which the analyzer cannot see through Qt's parents.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    auto* column = new QVBoxLayout(&dialog);
    auto* message = new QLabel(question.message, &dialog);
    // Starting from the label's own font keeps its family and size.
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto* informative = new QLabel(question.informative, &dialog);
    informative->setWordWrap(true);
    auto* field = new QLineEdit(question.text, &dialog);
    field->setObjectName(QStringLiteral("textField"));
    field->setFixedSize(kFieldWidth, kFieldHeight);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* accept = buttons->addButton(question.accept, QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("QtDialogs", "Cancel"), QDialogButtonBox::RejectRole);
    // Return in the text field then accepts the dialog.
    accept->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The order of this list is the order from top to bottom. The casts give the elements one
    // common type, which the braced list needs.
    for (QWidget* widget : {static_cast<QWidget*>(message), static_cast<QWidget*>(informative),
                            static_cast<QWidget*>(field), static_cast<QWidget*>(buttons)})
        column->addWidget(widget);
    bringForward(dialog);
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    dialog.show();
    dialog.activateWindow();
    field->setFocus();
    // With the proposed text selected, typing replaces it at once.
    field->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is returned as typed, possibly empty; only nullopt means that the user declined.
    return field->text();
}
