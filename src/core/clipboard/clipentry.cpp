/*
 * Makes the one-line menu label of a recorded copy from its kind and content, worked out anew at
 * each call.
 */
#include "core/clipboard/clipentry.h"

#include "core/base/titles.h"

#include <QCoreApplication>

QString ClipEntry::title() const
{
    switch (content.kind) {
    case Content::Kind::Text: {
        QString prefix = Titles::firstCharacters(content.text, 80);
        prefix.replace(u'\n', u' ');
        return prefix;
    }
    case Content::Kind::Image:
        // ofImage() leaves the size at QSize's default of -1 by -1 when none is given; that counts
        // as empty and would otherwise print as "-1×-1".
        if (content.size.isEmpty())
            return QCoreApplication::translate("ClipEntry", "Image");
        return QCoreApplication::translate("ClipEntry", "Image %1×%2")
            .arg(content.size.width())
            .arg(content.size.height());
    case Content::Kind::Files:
        if (content.urls.size() == 1)
            return Titles::fileName(content.urls.first());
        // One file shows its name, so the English text needs no singular.
        return QCoreApplication::translate("ClipEntry", "%n files", nullptr, int(content.urls.size()));
    }
    return {};
}
