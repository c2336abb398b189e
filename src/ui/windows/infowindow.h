#pragma once

#include "core/info/infopage.h"
#include "core/info/legaltext.h"

#include <QHash>
#include <QWidget>

class QPushButton;
class QTextBrowser;
class Workspace;

// "About Lumbrel": a sidebar of the pages and the selected page's text, selectable, its links
// opened by the desktop's default handler. Made once; closing hides it.
class InfoWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoWindow)

public:
    /// `selection` and `workspace` must outlive the window.
    InfoWindow(InfoSelection& selection, Workspace& workspace, const LegalText::Facts& facts,
               QWidget* parent = nullptr);

    /// Selects `page` and brings the window to the front, centred on the screen the first time.
    void open(InfoPage page);

private:
    void showPage();

    InfoSelection& m_selection;
    Workspace& m_workspace;
    /// Each page's rich text, built once.
    QHash<InfoPage, QString> m_pages;
    QHash<InfoPage, QPushButton*> m_rows;
    QTextBrowser* m_text;
};
