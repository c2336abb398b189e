#pragma once

#include "core/info/infopage.h"

#include <QString>
#include <QUrl>

// The texts of the information window's pages, in the paragraph rules of InfoText.
namespace LegalText {

struct Facts
{
    /// The running program's version; "1.0" stands in when it is empty.
    QString version;
    /// Where this build looks for updates; empty when it never does.
    QUrl updateFeed;
};

/// The text of `page`; the about page opens with "# Lumbrel" and "Version " and the version.
QString text(InfoPage page, const Facts& facts);

} // namespace LegalText
