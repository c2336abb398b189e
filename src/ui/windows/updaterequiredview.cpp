/*
 * Lays out a narrow column with a symbol, the reason, the download button and, below a divider,
 * Quit. The view holds no state and takes no action itself: the two clicks go out as signals, and
 * whoever shows the view must connect them.
 */
#include "ui/windows/updaterequiredview.h"

#include "ui/windows/menustyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 280;
constexpr int kMargin = 12;
constexpr int kSpacing = 12;
constexpr int kSymbolPoints = 28;

} // namespace

UpdateRequiredView::UpdateRequiredView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateRequiredView"));
    // Only the width is fixed; the height follows from the wrapped text, which may take more lines
    // in another language.
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    // The colour and the pixel ratio are read once, here: the finished pixmap does not follow a
    // later change of palette or screen.
    const QColor accent = palette().color(QPalette::Highlight);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(MenuStyle::symbol(QStringLiteral("arrow.down.circle.fill"), kSymbolPoints, accent,
                                        devicePixelRatioF()));
    layout->addWidget(symbol, 0, Qt::AlignHCenter);

    auto* text = new QLabel(tr("Please update Lumbrel to keep using it"), this);
    text->setObjectName(QStringLiteral("updateRequiredText"));
    text->setFont(MenuStyle::callout(font()));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* get = new QPushButton(tr("Get the new version"), this);
    get->setObjectName(QStringLiteral("getNewVersionButton"));
    // Outside a dialog this makes Return press the button only while it has the focus.
    get->setDefault(true);
    connect(get, &QPushButton::clicked, this, &UpdateRequiredView::offerRequested);
    layout->addWidget(get, 0, Qt::AlignHCenter);

    layout->addWidget(MenuStyle::divider(this));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    QPushButton* quit = MenuStyle::plainButton(tr("Quit"), QStringLiteral("quitButton"), this);
    connect(quit, &QPushButton::clicked, this, &UpdateRequiredView::quitRequested);
    bottom->addWidget(quit);
    layout->addLayout(bottom);
}
