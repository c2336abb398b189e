#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The pages of the information window, in the order of its sidebar.
enum class InfoPage
{
    App,
    Terms,
    Privacy,
    Copyright,
    Legal
};

namespace InfoPages {

QList<InfoPage> all();
/// The page's title, as the sidebar shows it.
QString title(InfoPage page);
QString symbol(InfoPage page);

} // namespace InfoPages

// The page the information window shows; the window follows its changes.
class InfoSelection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoSelection)

public:
    explicit InfoSelection(QObject* parent = nullptr) : QObject(parent) {}

    InfoPage page() const { return m_page; }
    /// Emits pageChanged() when `page` is another page.
    void setPage(InfoPage page);

Q_SIGNALS:
    void pageChanged();

private:
    InfoPage m_page = InfoPage::App;
};
