/*
 * Shows modal message boxes: inform() and ask() set up the buttons, then run() fills in the texts,
 * brings the box to the front and blocks until it is closed.
 */
#include "platform/qt/qtalerts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

int run(QMessageBox& box, const QString& message, const QString& informative)
{
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(QCoreApplication::translate("QtAlerts", "Lumbrel"));
    box.setText(message);
    box.setInformativeText(informative);
    // What an alert says may come from elsewhere (a version from the update feed): never markup,
    // never a link.
    box.setTextFormat(Qt::PlainText);
    // The box's labels are set one by one as well, so this has to come after the texts are in
    // place.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
    // Changing a window flag hides a window that is already visible, so it is set before show().
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.raise();
    box.activateWindow();
    return box.exec();
}

} // namespace

void QtAlerts::inform(const QString& message, const QString& informative)
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok);
    run(box, message, informative);
}

bool QtAlerts::ask(const QString& message, const QString& informative, const QString& accept,
                   const QString& decline)
{
    QMessageBox box;
    QPushButton* first = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton* second = box.addButton(decline, QMessageBox::RejectRole);
    box.setDefaultButton(first);
    // Escape and closing the window count as this button, so anything but accepting returns false.
    box.setEscapeButton(second);
    run(box, message, informative);
    return box.clickedButton() == first;
}
