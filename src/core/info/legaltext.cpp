/*
 * Builds the text of an information page on request: text() picks one function per page, and each
 * returns one string of paragraphs separated by blank lines. Three pages are fixed wording, while
 * the about and privacy pages also depend on the Facts passed in. Nothing is cached, so each call
 * looks the wording up in the translations installed at that moment. Emphasis and links use the
 * marks InlineMarkdown reads, so a translation has to close each marker it opens or that piece is
 * shown as plain text.
 */
#include "core/info/legaltext.h"

#include <QCoreApplication>

namespace {

// Joins three pieces: a title outside the translations, the version line, and a translated body.
// With version "2.3" the page begins "# Lumbrel", blank line, "Version 2.3", blank line, and then
// the body.
QString about(const LegalText::Facts& facts)
{
    // An empty version would leave the line reading "Version " with nothing after it, so a fixed
    // number takes its place.
    const QString version = facts.version.isEmpty() ? QStringLiteral("1.0") : facts.version;
    // The title is a plain literal, so it reads the same in every language. arg() is applied to
    // the short version string alone, before the joining, so a percent sign in the body could
    // never be taken for a placeholder. A translation of that string must keep %1, or the number
    // is lost.
    return QStringLiteral("# Lumbrel\n\n") +
           QCoreApplication::translate("LegalText", "Version %1").arg(version) + QStringLiteral("\n\n") +
           QCoreApplication::translate(
               "LegalText",
               "Lumbrel gives your files a place to wait while you move them. Start dragging a file, shake "
               "the pointer, and a shelf appears; drop the file there, go where it belongs, and drag it out "
               "again. Shelves also take text and links, remember what you copied, and hold a folder's "
               "contents in a drawer.\n\n"
               "## Where to find it\n\n"
               "Lumbrel lives in your panel's tray. Its menu opens new shelves, shows the clipboard history "
               "and leads to the preferences. **Ctrl+Alt+Space** shows or hides every shelf.\n\n"
               "## Free software\n\n"
               "Lumbrel is free software under the GNU General Public License, version 3 or any later "
               "version. You may use, study, share and change it; see *Copyright* and *Legal Notices*.");
}

QString terms()
{
    // The adjacent literals join into one string, and that whole string is the key of the
    // translation. Wrapping the source lines differently changes nothing, but altering a single
    // character of the English makes the lookup miss, and the English is shown until the catalogue
    // is updated. The full stop after the link stands outside the angle brackets so that it does
    // not become part of the address.
    return QCoreApplication::translate(
        "LegalText",
        "# Terms of Use\n\n"
        "Lumbrel is licensed to you under the **GNU General Public License, version 3 or (at your option) "
        "any later version** (GPL-3.0-or-later). Those terms are the only ones: there is no account, no "
        "sign-up and nothing to accept beyond them.\n\n"
        "## Using it\n\n"
        "You may run Lumbrel for any purpose, on as many computers as you like.\n\n"
        "## Sharing and changing it\n\n"
        "You may give copies to others and change the program. When you pass on Lumbrel or a changed "
        "version, the GPL asks you to pass on its source code under the same licence. The full text "
        "is in the file LICENSE that comes with the program, and at "
        "<https://www.gnu.org/licenses/gpl-3.0.html>.\n\n"
        "## No warranty\n\n"
        "Lumbrel is distributed in the hope that it will be useful, but **without any warranty**; without "
        "even the implied warranty of merchantability or fitness for a particular purpose. Shelves hold "
        "references to your files, and actions you start from a shelf (copy, move, zip, your own "
        "commands) change files on your disk: keep backups of what matters.");
}

// Puts the page together from a fixed opening, one of two network paragraphs and a fixed
// remainder. The claims are plain text, tied to no setting or path in the code, so a change to
// what is stored, where it is stored or what is sent has to be repeated here by hand.
QString privacy(const LegalText::Facts& facts)
{
    // The feed address decides which statement is true for this build: without one the page says
    // that nothing is fetched, with one it names the address. Both are complete translated
    // paragraphs, so no sentence is pieced together from fragments. toDisplayString() leaves out a
    // password contained in the URL, which keeps it off the page.
    QString network =
        facts.updateFeed.isEmpty()
            ? QCoreApplication::translate(
                  "LegalText",
                  "This copy of Lumbrel has no update feed configured, so it **never connects to the "
                  "network** on its own. New versions come from your system's package manager, with "
                  "its other updates.")
            : QCoreApplication::translate(
                  "LegalText",
                  "The only connection Lumbrel makes on its own is the **update check**: now and then "
                  "it downloads the small file at %1 to learn of a newer version. That request "
                  "carries no identifier and no data of yours; like any web request it shows the "
                  "server your network address.")
                  .arg(facts.updateFeed.toDisplayString());
    // The opening ends with a blank line after its heading and the remainder starts with one, so
    // the network paragraph needs no line feeds of its own. Both halves are separate translation
    // keys, and a translator has to keep those line feeds or the headings run into the text.
    return QCoreApplication::translate(
               "LegalText",
               "# Privacy (GDPR)\n\n"
               "Lumbrel runs entirely on your computer. It has no account, no analytics and no advertising, "
               "and "
               "it sends nothing about you or your files anywhere.\n\n"
               "## The network\n\n") +
           network +
           QCoreApplication::translate(
               "LegalText",
               "\n\n## What stays on your computer\n\n"
               "• The **clipboard history** lives in memory only and is gone when Lumbrel quits; copied "
               "images "
               "are cached as files in your data folder (~/.local/share/Lumbrel) until they leave the "
               "history. "
               "Items that password managers flag as concealed are never recorded.\n"
               "• **Shelves** are saved in your data folder so they come back after a restart.\n"
               "• **Preferences** are kept in ~/.config/Lumbrel/Lumbrel.conf, and launch at login is the "
               "file "
               "~/.config/autostart/lumbrel.desktop.\n\n"
               "## Sharing\n\n"
               "When you choose to send or share items, Lumbrel hands them to the program you picked (your "
               "mail "
               "program, KDE Connect) and nothing else. Your own custom actions run the commands you "
               "wrote.\n\n"
               "## Your rights\n\n"
               "As no personal data reaches us, there is nothing we hold that you would need to ask for, "
               "correct "
               "or delete. Everything Lumbrel keeps is in the folders above, under your control.");
}

// Fixed wording: the short notice the GPL suggests for programs, followed by a section on the
// symbols.
QString copyright()
{
    // translate() reads its source text as UTF-8, so this file has to stay saved in that encoding
    // for the © here and the bullets on other pages to come out right.
    return QCoreApplication::translate(
        "LegalText",
        "# Copyright\n\n"
        "Copyright © the Lumbrel authors.\n\n"
        "This program is free software: you can redistribute it and/or modify it under the terms of the GNU "
        "General Public License as published by the Free Software Foundation, either version 3 of the "
        "License, or (at your option) any later version.\n\n"
        "This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without "
        "even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU "
        "General Public License for more details.\n\n"
        "You should have received a copy of the GNU General Public License along with this program (the "
        "file LICENSE). If not, see <https://www.gnu.org/licenses/>.\n\n"
        "## Symbols\n\n"
        "The symbols in Lumbrel's menus and windows are drawn for Lumbrel and are part of it, under the same "
        "licence. File and folder icons come from your desktop's icon theme.");
}

// The library list is kept by hand and nothing derives it from the build, so adding, dropping or
// replacing a linked library means editing it here.
QString legal()
{
    // Entries start with a "•" character because InlineMarkdown gives "- " no meaning as a list. A
    // single line feed separates entries, keeping a list together as one paragraph with line
    // breaks, and a blank line ends it before the next heading.
    return QCoreApplication::translate(
        "LegalText",
        "# Legal Notices\n\n"
        "Lumbrel is built on free software. The libraries it links, and their licences:\n\n"
        "## Application framework\n\n"
        "• **Qt 6** (Core, Gui, Widgets, Network, D-Bus): GNU LGPL 3.0, or GPL 2.0 or 3.0 — "
        "<https://www.qt.io/licensing/>\n"
        "• **libxcb** and the X11 libraries (libX11, libXau, libXdmcp, xcb-util-keysyms): MIT/X11 licence\n"
        "• **D-Bus** (libdbus): Academic Free License 2.1 or GNU GPL 2.0 or later\n"
        "• **GLib**: GNU LGPL 2.1 or later\n"
        "• **FreeType**: FreeType License or GNU GPL 2.0; **HarfBuzz**: MIT (Old MIT); **Fontconfig**: MIT "
        "licence\n"
        "• **ICU**: Unicode License; **PCRE2**: BSD 3-Clause; **double-conversion**: BSD 3-Clause; **md4c**: "
        "MIT licence\n\n"
        "## Pictures and archives\n\n"
        "• **libvips**: GNU LGPL 2.1 or later\n"
        "• **libheif**: GNU LGPL 3.0 or later, with **libde265** (GNU LGPL 3.0 or later) and **x265** (GNU "
        "GPL 2.0 or later), **libaom** and **dav1d** (BSD 2-Clause)\n"
        "• **libjpeg-turbo**: IJG License and BSD 3-Clause; **libpng**: libpng License; **libwebp**: BSD "
        "3-Clause; **libtiff**: libtiff License; **OpenJPEG**: BSD 2-Clause\n"
        "• **Little CMS**: MIT licence; **libexif**: GNU LGPL 2.1 or later; **librsvg**: GNU LGPL 2.1 or "
        "later; **Poppler**: GNU GPL 2.0 or 3.0; **cgif**: MIT licence; **libimagequant**: GNU GPL 3.0 or "
        "later; **FFTW**: GNU GPL 2.0 or later; **ORC**: BSD 2-Clause\n"
        "• **libdeflate**: MIT licence\n"
        "• **zlib**: zlib License; **liblzma**: public domain (0BSD); **bzip2**: bzip2 License; **LZ4**: BSD "
        "2-Clause; **Brotli**: MIT licence\n\n"
        "## The whole\n\n"
        "Lumbrel itself is GPL-3.0-or-later, which is compatible with each licence above. The copyright "
        "notices and full licence texts of these libraries come with your system, in "
        "/usr/share/doc/<package>/copyright.");
}

} // namespace

namespace LegalText {

// The facts are handed only to the two pages that use them.
QString text(InfoPage page, const Facts& facts)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a page is added to InfoPage.
    switch (page) {
    case InfoPage::App:
        return about(facts);
    case InfoPage::Terms:
        return terms();
    case InfoPage::Privacy:
        return privacy(facts);
    case InfoPage::Copyright:
        return copyright();
    case InfoPage::Legal:
        return legal();
    }
    // Reached only by a value that matches no case, which yields an empty text.
    return {};
}

} // namespace LegalText
