<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ActionMenu</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Umbenennen …</translation>
    </message>
    <message>
        <source>Copy to Folder…</source>
        <translation>In Ordner kopieren …</translation>
    </message>
    <message>
        <source>Move to Folder…</source>
        <translation>In Ordner verschieben …</translation>
    </message>
    <message>
        <source>Send to “%1”</source>
        <translation>An „%1“ senden</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Convert to PNG</source>
        <translation>In PNG umwandeln</translation>
    </message>
    <message>
        <source>Convert to JPEG</source>
        <translation>In JPEG umwandeln</translation>
    </message>
    <message>
        <source>Convert to HEIC</source>
        <translation>In HEIC umwandeln</translation>
    </message>
    <message>
        <source>Resize to %1 px</source>
        <translation>Auf %1 px verkleinern</translation>
    </message>
    <message>
        <source>Custom Actions</source>
        <translation>Eigene Aktionen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>ActionsPrefs</name>
    <message>
        <source>Custom actions appear under “Custom Actions” in a shelf&apos;s menu. The command runs in zsh: selected files are $@ (or $1, $2…), and any file written to $LUMBRIN_OUT is added back to the shelf.</source>
        <translation>Eigene Aktionen erscheinen im Menü einer Ablage unter „Eigene Aktionen“. Der Befehl läuft in zsh: Die ausgewählten Dateien sind $@ (oder $1, $2 …), und jede Datei, die nach $LUMBRIN_OUT geschrieben wird, kommt zurück auf die Ablage.</translation>
    </message>
    <message>
        <source>Add Action</source>
        <translation>Aktion hinzufügen</translation>
    </message>
    <message>
        <source>New Action</source>
        <translation>Neue Aktion</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name of action %1</source>
        <translation>Name der Aktion %1</translation>
    </message>
    <message>
        <source>zsh command</source>
        <translation>zsh-Befehl</translation>
    </message>
    <message>
        <source>Command of action %1</source>
        <translation>Befehl der Aktion %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected actions</source>
        <translation>Die ausgewählten Aktionen entfernen</translation>
    </message>
    <message>
        <source>Select action %1</source>
        <translation>Aktion %1 auswählen</translation>
    </message>
</context>
<context>
    <name>ClipEntry</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Image %1×%2</source>
        <translation>Bild %1×%2</translation>
    </message>
</context>
<context>
    <name>ClipRow</name>
    <message>
        <source>Click to copy again</source>
        <translation>Klicken, um erneut zu kopieren</translation>
    </message>
    <message>
        <source>Put on a new shelf</source>
        <translation>Auf eine neue Ablage legen</translation>
    </message>
</context>
<context>
    <name>ClipboardPrefs</name>
    <message>
        <source>Keep clipboard history</source>
        <translation>Verlauf der Zwischenablage führen</translation>
    </message>
    <message>
        <source>Number of items to remember</source>
        <translation>Anzahl der gemerkten Einträge</translation>
    </message>
    <message>
        <source>Remember last </source>
        <translation>Die letzten </translation>
    </message>
    <message>
        <source> items</source>
        <translation> Einträge merken</translation>
    </message>
    <message>
        <source>History lives in memory only (copied images are cached in your data folder). Items flagged as concealed by password managers are skipped.</source>
        <translation>Der Verlauf liegt nur im Arbeitsspeicher (kopierte Bilder werden in Ihrem Datenordner zwischengespeichert). Einträge, die Passwortmanager als vertraulich kennzeichnen, werden übersprungen.</translation>
    </message>
    <message>
        <source>Clear history (%1)</source>
        <translation>Verlauf leeren (%1)</translation>
    </message>
</context>
<context>
    <name>CustomActionRun</name>
    <message>
        <source>Running “%1”…</source>
        <translation>„%1“ läuft …</translation>
    </message>
    <message>
        <source>“%1” failed (exit %2)</source>
        <translation>„%1“ fehlgeschlagen (Status %2)</translation>
    </message>
    <message>
        <source>“%1” finished</source>
        <translation>„%1“ fertig</translation>
    </message>
    <message numerus="yes">
        <source>“%1” finished (%n new)</source>
        <translation>
            <numerusform>„%1“ fertig (%n neue)</numerusform>
            <numerusform>„%1“ fertig (%n neue)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” stopped</source>
        <translation>„%1“ abgebrochen</translation>
    </message>
</context>
<context>
    <name>DragAllHandle</name>
    <message>
        <source>Drag all</source>
        <translation>Alle ziehen</translation>
    </message>
    <message>
        <source>Drag all (or selected) items out at once</source>
        <translation>Alle (oder die ausgewählten) Einträge auf einmal herausziehen</translation>
    </message>
</context>
<context>
    <name>DrawerDropTarget</name>
    <message>
        <source>Couldn’t add that</source>
        <translation>Das ließ sich nicht hinzufügen</translation>
    </message>
</context>
<context>
    <name>DrawerEntries</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>DrawerModel</name>
    <message>
        <source>Moving…</source>
        <translation>Wird verschoben …</translation>
    </message>
    <message>
        <source>Copying…</source>
        <translation>Wird kopiert …</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Pick a folder to open under your shelf</source>
        <translation>Wählen Sie einen Ordner, der unter Ihrer Ablage geöffnet wird</translation>
    </message>
    <message>
        <source>Choose a Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Moving 1 item…</source>
        <translation>1 Eintrag wird verschoben …</translation>
    </message>
    <message numerus="yes">
        <source>Moving %n items…</source>
        <translation>
            <numerusform>%n Eintrag wird verschoben …</numerusform>
            <numerusform>%n Einträge werden verschoben …</numerusform>
        </translation>
    </message>
    <message>
        <source>Copying 1 item…</source>
        <translation>1 Eintrag wird kopiert …</translation>
    </message>
    <message numerus="yes">
        <source>Copying %n items…</source>
        <translation>
            <numerusform>%n Eintrag wird kopiert …</numerusform>
            <numerusform>%n Einträge werden kopiert …</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DrawerView</name>
    <message>
        <source>Lumbrel Drawer</source>
        <translation>Lumbrel-Schublade</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Im Dateimanager öffnen</translation>
    </message>
    <message>
        <source>Close the folder</source>
        <translation>Ordner schließen</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>Anderen Ordner auswählen …</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>This folder isn’t answering</source>
        <translation>Dieser Ordner antwortet nicht</translation>
    </message>
    <message>
        <source>Its disk or network share doesn’t respond. Pick another one from the menu above.</source>
        <translation>Sein Datenträger oder seine Netzwerkfreigabe antwortet nicht. Wählen Sie im Menü oben einen anderen.</translation>
    </message>
    <message>
        <source>This folder isn’t available</source>
        <translation>Dieser Ordner ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Pick another one from the menu above.</source>
        <translation>Wählen Sie im Menü oben einen anderen.</translation>
    </message>
    <message>
        <source>This folder is empty</source>
        <translation>Dieser Ordner ist leer</translation>
    </message>
    <message>
        <source>Drop files here to put them in it.</source>
        <translation>Legen Sie Dateien hier ab, um sie hineinzulegen.</translation>
    </message>
    <message>
        <source>Let go to move here</source>
        <translation>Loslassen zum Verschieben</translation>
    </message>
    <message>
        <source>Let go to copy here  ·  hold Shift to move</source>
        <translation>Loslassen zum Kopieren  ·  mit Umschalt verschieben</translation>
    </message>
    <message>
        <source>Drop to copy here  ·  hold Shift to move</source>
        <translation>Ablegen zum Kopieren  ·  mit Umschalt verschieben</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>FileTransfer</name>
    <message numerus="yes">
        <source>Moved %n to %1</source>
        <translation>
            <numerusform>%n nach %1 verschoben</numerusform>
            <numerusform>%n nach %1 verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %n to %1</source>
        <translation>
            <numerusform>%n nach %1 kopiert</numerusform>
            <numerusform>%n nach %1 kopiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n schon vorhanden</numerusform>
            <numerusform>%n schon vorhanden</numerusform>
        </translation>
    </message>
    <message>
        <source>Already in %1</source>
        <translation>Schon in %1</translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t move %n</source>
        <translation>
            <numerusform>%n konnte nicht verschoben werden</numerusform>
            <numerusform>%n konnten nicht verschoben werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t copy %n</source>
        <translation>
            <numerusform>%n konnte nicht kopiert werden</numerusform>
            <numerusform>%n konnten nicht kopiert werden</numerusform>
        </translation>
    </message>
    <message>
        <source>. </source>
        <comment>between the sentences of a summary</comment>
        <translation>. </translation>
    </message>
    <message numerus="yes">
        <source>%n left behind (changed meanwhile)</source>
        <translation>
            <numerusform>%n zurückgelassen (inzwischen geändert)</numerusform>
            <numerusform>%n zurückgelassen (inzwischen geändert)</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Abgebrochen</translation>
    </message>
</context>
<context>
    <name>FloatingPanel</name>
    <message>
        <source>Lumbrel Shelf</source>
        <translation>Lumbrel-Ablage</translation>
    </message>
</context>
<context>
    <name>GeneralPrefs</name>
    <message>
        <source>Launch at login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Open a shelf when I shake the cursor while dragging</source>
        <translation>Eine Ablage öffnen, wenn ich beim Ziehen den Zeiger schüttle</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Shake sensitivity</source>
        <translation>Empfindlichkeit beim Schütteln</translation>
    </message>
    <message>
        <source>Open the shelf</source>
        <translation>Ablage öffnen</translation>
    </message>
    <message>
        <source>Shelf size: %1</source>
        <translation>Größe der Ablage: %1</translation>
    </message>
    <message>
        <source>Shelf size</source>
        <translation>Größe der Ablage</translation>
    </message>
    <message>
        <source>Close an unused shelf</source>
        <translation>Unbenutzte Ablage schließen</translation>
    </message>
    <message>
        <source>Global shortcut Ctrl+Alt+Space shows/hides shelves</source>
        <translation>Das Tastenkürzel Strg+Alt+Leertaste zeigt und verbirgt die Ablagen</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Choose the quick destination folder</source>
        <translation>Schnellziel-Ordner auswählen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear the quick destination folder</source>
        <translation>Schnellziel-Ordner zurücksetzen</translation>
    </message>
    <message>
        <source>Quick destination folder</source>
        <translation>Schnellziel-Ordner</translation>
    </message>
    <message>
        <source>When set, shelf items get a “Send to &lt;folder&gt;” action. Point it at a synced folder (Nextcloud, Dropbox, a network share) to “upload”.</source>
        <translation>Ist er gesetzt, erhalten die Einträge einer Ablage die Aktion „An &lt;Ordner&gt; senden“. Wählen Sie einen synchronisierten Ordner (Nextcloud, Dropbox, eine Netzwerkfreigabe), um „hochzuladen“.</translation>
    </message>
    <message>
        <source>Opens after about 3 shakes.</source>
        <translation>Öffnet sich nach etwa 3 Schüttelbewegungen.</translation>
    </message>
    <message>
        <source>Opens after 2 to 3 short shakes.</source>
        <translation>Öffnet sich nach 2 bis 3 kurzen Schüttelbewegungen.</translation>
    </message>
    <message>
        <source>Opens after about 2 short shakes.</source>
        <translation>Öffnet sich nach etwa 2 kurzen Schüttelbewegungen.</translation>
    </message>
    <message>
        <source>As soon as I let go</source>
        <translation>Sobald ich loslasse</translation>
    </message>
    <message>
        <source>After 3 seconds</source>
        <translation>Nach 3 Sekunden</translation>
    </message>
    <message>
        <source>After 10 seconds</source>
        <translation>Nach 10 Sekunden</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nicht gesetzt</translation>
    </message>
    <message>
        <source>Couldn’t change the autostart entry: </source>
        <translation>Der Autostart-Eintrag ließ sich nicht ändern: </translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Taken by another program</source>
        <translation>Von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>Copy the Command “%1”</source>
        <translation>Befehl „%1“ kopieren</translation>
    </message>
    <message>
        <source>Choose a Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>GlobalHotKey</name>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>key %1</source>
        <translation>Taste %1</translation>
    </message>
</context>
<context>
    <name>ImageProcessing</name>
    <message>
        <source>Processing 1 image…</source>
        <translation>1 Bild wird verarbeitet …</translation>
    </message>
    <message numerus="yes">
        <source>Processing %n images…</source>
        <translation>
            <numerusform>%n Bild wird verarbeitet …</numerusform>
            <numerusform>%n Bilder werden verarbeitet …</numerusform>
        </translation>
    </message>
    <message>
        <source>Image processing failed</source>
        <translation>Bildbearbeitung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Created 1 image</source>
        <translation>1 Bild erstellt</translation>
    </message>
    <message numerus="yes">
        <source>Created %n images</source>
        <translation>
            <numerusform>%n Bild erstellt</numerusform>
            <numerusform>%n Bilder erstellt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InfoPages</name>
    <message>
        <source>About the app</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Privacy (GDPR)</source>
        <translation>Datenschutz (DSGVO)</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Urheberrecht</translation>
    </message>
    <message>
        <source>Legal Notices</source>
        <translation>Rechtliche Hinweise</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>About Lumbrel</source>
        <translation>Über Lumbrel</translation>
    </message>
    <message>
        <source>Page text</source>
        <translation>Seitentext</translation>
    </message>
</context>
<context>
    <name>ItemGrid</name>
    <message>
        <source>Items on this shelf</source>
        <translation>Einträge dieser Ablage</translation>
    </message>
</context>
<context>
    <name>JobStrip</name>
    <message>
        <source>Stop</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks…</source>
        <translation>
            <numerusform>%n Aufgabe …</numerusform>
            <numerusform>%n Aufgaben …</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LegalText</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Lumbrel gives your files a place to wait while you move them. Start dragging a file, shake the pointer, and a shelf appears; drop the file there, go where it belongs, and drag it out again. Shelves also take text and links, remember what you copied, and hold a folder&apos;s contents in a drawer.

## Where to find it

Lumbrel lives in your panel&apos;s tray. Its menu opens new shelves, shows the clipboard history and leads to the preferences. **Ctrl+Alt+Space** shows or hides every shelf.

## Free software

Lumbrel is free software under the GNU General Public License, version 3 or any later version. You may use, study, share and change it; see *Copyright* and *Legal Notices*.</source>
        <translation>Lumbrel gibt Ihren Dateien einen Platz zum Warten, während Sie sie verschieben. Beginnen Sie, eine Datei zu ziehen, schütteln Sie den Zeiger, und eine Ablage erscheint; legen Sie die Datei dort ab, gehen Sie dorthin, wo sie hingehört, und ziehen Sie sie wieder heraus. Ablagen nehmen auch Text und Links auf, merken sich, was Sie kopiert haben, und zeigen den Inhalt eines Ordners in einer Schublade.

## Wo Sie es finden

Lumbrel wohnt im Systembereich Ihrer Leiste. Sein Menü öffnet neue Ablagen, zeigt den Verlauf der Zwischenablage und führt zu den Einstellungen. **Strg+Alt+Leertaste** zeigt oder verbirgt alle Ablagen.

## Freie Software

Lumbrel ist freie Software unter der GNU General Public License, Version 3 oder jeder späteren Version. Sie dürfen es nutzen, untersuchen, weitergeben und verändern; siehe *Urheberrecht* und *Rechtliche Hinweise*.</translation>
    </message>
    <message>
        <source># Terms of Use

Lumbrel is licensed to you under the **GNU General Public License, version 3 or (at your option) any later version** (GPL-3.0-or-later). Those terms are the only ones: there is no account, no sign-up and nothing to accept beyond them.

## Using it

You may run Lumbrel for any purpose, on as many computers as you like.

## Sharing and changing it

You may give copies to others and change the program. When you pass on Lumbrel or a changed version, the GPL asks you to pass on its source code under the same licence. The full text is in the file LICENSE that comes with the program, and at &lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.

## No warranty

Lumbrel is distributed in the hope that it will be useful, but **without any warranty**; without even the implied warranty of merchantability or fitness for a particular purpose. Shelves hold references to your files, and actions you start from a shelf (copy, move, zip, your own commands) change files on your disk: keep backups of what matters.</source>
        <translation># Nutzungsbedingungen

Lumbrel wird Ihnen unter der **GNU General Public License, Version 3 oder (nach Ihrer Wahl) jeder späteren Version** (GPL-3.0-or-later) lizenziert. Diese Bedingungen sind die einzigen: Es gibt kein Konto, keine Registrierung und nichts darüber hinaus zu akzeptieren.

## Nutzung

Sie dürfen Lumbrel für jeden Zweck ausführen, auf so vielen Computern, wie Sie möchten.

## Weitergeben und verändern

Sie dürfen Kopien an andere weitergeben und das Programm verändern. Wenn Sie Lumbrel oder eine veränderte Version weitergeben, verlangt die GPL, dass Sie den Quelltext unter derselben Lizenz mitgeben. Der vollständige Text steht in der Datei LICENSE, die dem Programm beiliegt, und unter &lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.

## Keine Gewährleistung

Lumbrel wird in der Hoffnung verbreitet, dass es nützlich ist, aber **ohne jede Gewährleistung**; sogar ohne die stillschweigende Gewährleistung der Marktgängigkeit oder der Eignung für einen bestimmten Zweck. Ablagen verweisen auf Ihre Dateien, und Aktionen, die Sie von einer Ablage aus starten (kopieren, verschieben, packen, Ihre eigenen Befehle), verändern Dateien auf Ihrem Datenträger: Sichern Sie, was Ihnen wichtig ist.</translation>
    </message>
    <message>
        <source>The only connection Lumbrel makes on its own is the **update check**: now and then it downloads the small file at %1 to learn of a newer version. That request carries no identifier and no data of yours; like any web request it shows the server your network address.</source>
        <translation>Die einzige Verbindung, die Lumbrel von selbst aufbaut, ist die **Suche nach Updates**: Ab und zu lädt es die kleine Datei unter %1, um von einer neueren Version zu erfahren. Diese Anfrage enthält keine Kennung und keine Ihrer Daten; wie jede Webanfrage zeigt sie dem Server Ihre Netzwerkadresse.</translation>
    </message>
    <message>
        <source># Privacy (GDPR)

Lumbrel runs entirely on your computer. It has no account, no analytics and no advertising, and it sends nothing about you or your files anywhere.

## The network

</source>
        <translation># Datenschutz (DSGVO)

Lumbrel läuft vollständig auf Ihrem Computer. Es gibt kein Konto, keine Analyse und keine Werbung, und es sendet nichts über Sie oder Ihre Dateien irgendwohin.

## Das Netz

</translation>
    </message>
    <message>
        <source>

## What stays on your computer

• The **clipboard history** lives in memory only and is gone when Lumbrel quits; copied images are cached as files in your data folder (~/.local/share/Lumbrel) until they leave the history. Items that password managers flag as concealed are never recorded.
• **Shelves** are saved in your data folder so they come back after a restart.
• **Preferences** are kept in ~/.config/Lumbrel/Lumbrel.conf, and launch at login is the file ~/.config/autostart/lumbrel.desktop.

## Sharing

When you choose to send or share items, Lumbrel hands them to the program you picked (your mail program, KDE Connect) and nothing else. Your own custom actions run the commands you wrote.

## Your rights

As no personal data reaches us, there is nothing we hold that you would need to ask for, correct or delete. Everything Lumbrel keeps is in the folders above, under your control.</source>
        <translation>

## Was auf Ihrem Computer bleibt

• Der **Verlauf der Zwischenablage** liegt nur im Arbeitsspeicher und ist weg, wenn Lumbrel beendet wird; kopierte Bilder werden als Dateien in Ihrem Datenordner (~/.local/share/Lumbrel) zwischengespeichert, bis sie aus dem Verlauf fallen. Einträge, die Passwortmanager als vertraulich kennzeichnen, werden nie aufgezeichnet.
• **Ablagen** werden in Ihrem Datenordner gespeichert, damit sie nach einem Neustart wiederkommen.
• **Einstellungen** liegen in ~/.config/Lumbrel/Lumbrel.conf, und der Start bei der Anmeldung ist die Datei ~/.config/autostart/lumbrel.desktop.

## Teilen

Wenn Sie Einträge senden oder teilen, übergibt Lumbrel sie dem Programm, das Sie gewählt haben (Ihrem E-Mail-Programm, KDE Connect), und sonst niemandem. Ihre eigenen Aktionen führen die Befehle aus, die Sie geschrieben haben.

## Ihre Rechte

Da keine personenbezogenen Daten zu uns gelangen, halten wir nichts, was Sie anfordern, berichtigen oder löschen lassen müssten. Alles, was Lumbrel aufbewahrt, liegt in den genannten Ordnern, unter Ihrer Kontrolle.</translation>
    </message>
    <message>
        <source># Copyright

Copyright © the Lumbrel authors.

This program is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version.

This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for more details.

You should have received a copy of the GNU General Public License along with this program (the file LICENSE). If not, see &lt;https://www.gnu.org/licenses/&gt;.

## Symbols

The symbols in Lumbrel&apos;s menus and windows are drawn for Lumbrel and are part of it, under the same licence. File and folder icons come from your desktop&apos;s icon theme.</source>
        <translation># Urheberrecht

Copyright © die Autorinnen und Autoren von Lumbrel.

Dieses Programm ist freie Software: Sie können es unter den Bedingungen der GNU General Public License, wie von der Free Software Foundation veröffentlicht, weitergeben und/oder verändern, entweder gemäß Version 3 der Lizenz oder (nach Ihrer Wahl) jeder späteren Version.

Dieses Programm wird in der Hoffnung verbreitet, dass es nützlich ist, aber OHNE JEDE GEWÄHRLEISTUNG; sogar ohne die stillschweigende Gewährleistung der MARKTGÄNGIGKEIT oder EIGNUNG FÜR EINEN BESTIMMTEN ZWECK. Einzelheiten finden Sie in der GNU General Public License.

Sie sollten eine Kopie der GNU General Public License zusammen mit diesem Programm erhalten haben (die Datei LICENSE). Falls nicht, siehe &lt;https://www.gnu.org/licenses/&gt;.

## Symbole

Die Symbole in den Menüs und Fenstern von Lumbrel sind für Lumbrel gezeichnet und Teil davon, unter derselben Lizenz. Datei- und Ordnersymbole stammen aus dem Symbolthema Ihrer Arbeitsumgebung.</translation>
    </message>
    <message>
        <source># Legal Notices

Lumbrel is built on free software. The libraries it links, and their licences:

## Application framework

• **Qt 6** (Core, Gui, Widgets, Network, D-Bus): GNU LGPL 3.0, or GPL 2.0 or 3.0 — &lt;https://www.qt.io/licensing/&gt;
• **libxcb** and the X11 libraries (libX11, libXau, libXdmcp, xcb-util-keysyms): MIT/X11 licence
• **D-Bus** (libdbus): Academic Free License 2.1 or GNU GPL 2.0 or later
• **GLib**: GNU LGPL 2.1 or later
• **FreeType**: FreeType License or GNU GPL 2.0; **HarfBuzz**: MIT (Old MIT); **Fontconfig**: MIT licence
• **ICU**: Unicode License; **PCRE2**: BSD 3-Clause; **double-conversion**: BSD 3-Clause; **md4c**: MIT licence

## Pictures and archives

• **libvips**: GNU LGPL 2.1 or later
• **libheif**: GNU LGPL 3.0 or later, with **libde265** (GNU LGPL 3.0 or later) and **x265** (GNU GPL 2.0 or later), **libaom** and **dav1d** (BSD 2-Clause)
• **libjpeg-turbo**: IJG License and BSD 3-Clause; **libpng**: libpng License; **libwebp**: BSD 3-Clause; **libtiff**: libtiff License; **OpenJPEG**: BSD 2-Clause
• **Little CMS**: MIT licence; **libexif**: GNU LGPL 2.1 or later; **librsvg**: GNU LGPL 2.1 or later; **Poppler**: GNU GPL 2.0 or 3.0; **cgif**: MIT licence; **libimagequant**: GNU GPL 3.0 or later; **FFTW**: GNU GPL 2.0 or later; **ORC**: BSD 2-Clause
• **libdeflate**: MIT licence
• **zlib**: zlib License; **liblzma**: public domain (0BSD); **bzip2**: bzip2 License; **LZ4**: BSD 2-Clause; **Brotli**: MIT licence

## The whole

Lumbrel itself is GPL-3.0-or-later, which is compatible with each licence above. The copyright notices and full licence texts of these libraries come with your system, in /usr/share/doc/&lt;package&gt;/copyright.</source>
        <translation># Rechtliche Hinweise

Lumbrel baut auf freier Software auf. Die Bibliotheken, die es einbindet, und ihre Lizenzen:

## Anwendungsgerüst

• **Qt 6** (Core, Gui, Widgets, Network, D-Bus): GNU LGPL 3.0, oder GPL 2.0 oder 3.0 — &lt;https://www.qt.io/licensing/&gt;
• **libxcb** und Die X11-Bibliotheken (libX11, libXau, libXdmcp, xcb-util-keysyms): MIT/X11 Lizenz
• **D-Bus** (libdbus): Academic Free License 2.1 oder GNU GPL 2.0 oder später
• **GLib**: GNU LGPL 2.1 oder später
• **FreeType**: FreeType License oder GNU GPL 2.0; **HarfBuzz**: MIT (Old MIT); **Fontconfig**: MIT Lizenz
• **ICU**: Unicode License; **PCRE2**: BSD 3-Clause; **double-conversion**: BSD 3-Clause; **md4c**: MIT Lizenz

## Bilder und Archive

• **libvips**: GNU LGPL 2.1 oder später
• **libheif**: GNU LGPL 3.0 oder später, mit **libde265** (GNU LGPL 3.0 oder später) und **x265** (GNU GPL 2.0 oder später), **libaom** und **dav1d** (BSD 2-Clause)
• **libjpeg-turbo**: IJG License und BSD 3-Clause; **libpng**: libpng License; **libwebp**: BSD 3-Clause; **libtiff**: libtiff License; **OpenJPEG**: BSD 2-Clause
• **Little CMS**: MIT Lizenz; **libexif**: GNU LGPL 2.1 oder später; **librsvg**: GNU LGPL 2.1 oder später; **Poppler**: GNU GPL 2.0 oder 3.0; **cgif**: MIT Lizenz; **libimagequant**: GNU GPL 3.0 oder später; **FFTW**: GNU GPL 2.0 oder später; **ORC**: BSD 2-Clause
• **libdeflate**: MIT Lizenz
• **zlib**: zlib License; **liblzma**: gemeinfrei (0BSD); **bzip2**: bzip2 License; **LZ4**: BSD 2-Clause; **Brotli**: MIT Lizenz

## Das Ganze

Lumbrel selbst steht unter GPL-3.0-or-later, die mit jeder der genannten Lizenzen vereinbar ist. Die Urheberrechtsvermerke und vollständigen Lizenztexte dieser Bibliotheken liegen Ihrem System bei, in /usr/share/doc/&lt;Paket&gt;/copyright.</translation>
    </message>
    <message>
        <source>This copy of Lumbrel has no update feed configured, so it **never connects to the network** on its own. New versions come from your system&apos;s package manager, with its other updates.</source>
        <translation>Für diese Kopie von Lumbrel ist keine Update-Quelle eingerichtet; sie **verbindet sich daher nie von selbst mit dem Netz**. Neue Versionen kommen über die Paketverwaltung Ihres Systems, mit seinen anderen Updates.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Some settings could not be read</source>
        <translation>Einige Einstellungen konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>The settings that could be read are kept. The settings file as it was is kept as “%1”.</source>
        <translation>Die lesbaren Einstellungen bleiben erhalten. Die Einstellungsdatei wird unverändert als „%1“ aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>New Shelf</source>
        <translation>Neue Ablage</translation>
    </message>
    <message>
        <source>New Shelf from Clipboard</source>
        <translation>Neue Ablage aus der Zwischenablage</translation>
    </message>
    <message>
        <source>Reopen Closed Shelf</source>
        <translation>Geschlossene Ablage wieder öffnen</translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation>Verlauf der Zwischenablage</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Nothing copied yet</source>
        <translation>Noch nichts kopiert</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message>
        <source>About, Terms &amp; Privacy</source>
        <translation>Über, Bedingungen &amp; Datenschutz</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>So funktioniert’s</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Update available: version %1</source>
        <translation>Update verfügbar: Version %1</translation>
    </message>
    <message>
        <source>Show / Hide Shelves</source>
        <translation>Ablagen zeigen / verbergen</translation>
    </message>
    <message>
        <source>%1  (%2)</source>
        <comment>a command and the keys that give it</comment>
        <translation>%1  (%2)</translation>
    </message>
</context>
<context>
    <name>MenuPopup</name>
    <message>
        <source>Lumbrel</source>
        <translation>Lumbrel</translation>
    </message>
</context>
<context>
    <name>PortalHotKeys</name>
    <message>
        <source>Show or hide Lumbrel’s shelves</source>
        <translation>Lumbrels Ablagen ein- oder ausblenden</translation>
    </message>
</context>
<context>
    <name>Prefs</name>
    <message>
        <source>Right of the pointer</source>
        <translation>Rechts vom Zeiger</translation>
    </message>
    <message>
        <source>Left of the pointer</source>
        <translation>Links vom Zeiger</translation>
    </message>
    <message>
        <source>Above the pointer</source>
        <translation>Über dem Zeiger</translation>
    </message>
    <message>
        <source>Below the pointer</source>
        <translation>Unter dem Zeiger</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
</context>
<context>
    <name>QtAlerts</name>
    <message>
        <source>Lumbrel</source>
        <translation>Lumbrel</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SessionNote</name>
    <message>
        <source>Under Wayland, Ctrl+Alt+Space works only while a Lumbrel or X11 window is focused; to use it everywhere, give the command “%1” a shortcut in your desktop’s keyboard settings.</source>
        <translation>Unter Wayland wirkt Strg+Alt+Leertaste nur, solange ein Fenster von Lumbrel oder ein X11-Fenster den Fokus hat; damit es überall wirkt, legen Sie in den Tastatureinstellungen Ihrer Arbeitsumgebung ein Kürzel für den Befehl „%1“ an.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icon: bring your shelves back with Ctrl+Alt+Space or the command “%1”.</source>
        <translation>Diese Arbeitsumgebung zeigt kein Symbol im Systembereich: Holen Sie Ihre Ablagen mit Strg+Alt+Leertaste oder dem Befehl „%1“ zurück.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Lumbrel Preferences</source>
        <translation>Lumbrel-Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message>
        <source>Couldn’t add that: %1</source>
        <translation>Das ließ sich nicht hinzufügen: %1</translation>
    </message>
    <message>
        <source>That image is no longer available</source>
        <translation>Dieses Bild ist nicht mehr verfügbar</translation>
    </message>
    <message>
        <source>Couldn’t add a file: its name is not valid UTF-8</source>
        <translation>Eine Datei ließ sich nicht hinzufügen: Ihr Name ist kein gültiges UTF-8</translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t add %n files: their names are not valid UTF-8</source>
        <translation>
            <numerusform>%n Datei ließ sich nicht hinzufügen: Ihr Name ist kein gültiges UTF-8</numerusform>
            <numerusform>%n Dateien ließen sich nicht hinzufügen: Ihre Namen sind kein gültiges UTF-8</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShelfActions</name>
    <message>
        <source>Copied 1 item to %1</source>
        <translation>1 Eintrag nach %1 kopiert</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items to %1</source>
        <translation>
            <numerusform>%n Eintrag nach %1 kopiert</numerusform>
            <numerusform>%n Einträge nach %1 kopiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>Wird verschoben …</translation>
    </message>
    <message>
        <source>Copy Here</source>
        <translation>Hierher kopieren</translation>
    </message>
    <message>
        <source>Move Here</source>
        <translation>Hierher verschieben</translation>
    </message>
    <message>
        <source>Zipping…</source>
        <translation>Wird gepackt …</translation>
    </message>
    <message>
        <source>Zip failed</source>
        <translation>Packen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Created %1</source>
        <translation>%1 erstellt</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>the question</comment>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>A renamed copy replaces this item on the shelf. The original file is untouched.</source>
        <translation>Eine umbenannte Kopie ersetzt diesen Eintrag auf der Ablage. Die ursprüngliche Datei bleibt unberührt.</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>the button</comment>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Rename failed: %1</source>
        <translation>Umbenennen fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Copied 1 item</source>
        <translation>1 Eintrag kopiert</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items</source>
        <translation>
            <numerusform>%n Eintrag kopiert</numerusform>
            <numerusform>%n Einträge kopiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Sharing failed</source>
        <translation>Teilen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Sending is unavailable for these items</source>
        <translation>Diese Einträge lassen sich nicht senden</translation>
    </message>
    <message>
        <source>Copy to Folder</source>
        <translation>In Ordner kopieren</translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <translation>In Ordner verschieben</translation>
    </message>
    <message>
        <source>Not renamed: the name is empty</source>
        <translation>Nicht umbenannt: Der Name ist leer</translation>
    </message>
    <message>
        <source>Not renamed: a name can’t contain “/”</source>
        <translation>Nicht umbenannt: Ein Name darf kein „/“ enthalten</translation>
    </message>
    <message>
        <source>Not renamed: a name can’t contain a null character</source>
        <translation>Nicht umbenannt: Ein Name darf kein Nullzeichen enthalten</translation>
    </message>
    <message>
        <source>Not renamed: “%1” is not a file name</source>
        <translation>Nicht umbenannt: „%1“ ist kein Dateiname</translation>
    </message>
    <message>
        <source>. </source>
        <comment>between two sentences</comment>
        <translation>. </translation>
    </message>
    <message>
        <source>Install KDE Connect and pair a phone to send files</source>
        <translation>Installieren Sie KDE Connect und koppeln Sie ein Telefon, um Dateien zu senden</translation>
    </message>
    <message>
        <source>Copying 1 item…</source>
        <translation>1 Eintrag wird kopiert …</translation>
    </message>
    <message numerus="yes">
        <source>Copying %n items…</source>
        <translation>
            <numerusform>%n Eintrag wird kopiert …</numerusform>
            <numerusform>%n Einträge werden kopiert …</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Moving 1 item…</source>
        <translation>1 Eintrag wird verschoben …</translation>
    </message>
    <message numerus="yes">
        <source>Moving %n items…</source>
        <translation>
            <numerusform>%n Eintrag wird verschoben …</numerusform>
            <numerusform>%n Einträge werden verschoben …</numerusform>
        </translation>
    </message>
    <message>
        <source>Zip stopped</source>
        <translation>Packen abgebrochen</translation>
    </message>
    <message>
        <source>Zipping 1 item…</source>
        <translation>1 Eintrag wird gepackt …</translation>
    </message>
    <message numerus="yes">
        <source>Zipping %n items…</source>
        <translation>
            <numerusform>%n Eintrag wird gepackt …</numerusform>
            <numerusform>%n Einträge werden gepackt …</numerusform>
        </translation>
    </message>
    <message>
        <source>Rename stopped</source>
        <translation>Umbenennen abgebrochen</translation>
    </message>
    <message>
        <source>Renaming “%1”…</source>
        <translation>„%1“ wird umbenannt …</translation>
    </message>
    <message>
        <source>Image processing stopped</source>
        <translation>Bildbearbeitung abgebrochen</translation>
    </message>
    <message>
        <source>Rename failed: the name is too long (at most %1 bytes)</source>
        <translation>Umbenennen fehlgeschlagen: Der Name ist zu lang (höchstens %1 Bytes)</translation>
    </message>
</context>
<context>
    <name>ShelfItemModel</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
</context>
<context>
    <name>ShelfPaste</name>
    <message>
        <source>Couldn’t add that: it is larger than %1 MB</source>
        <translation>Das ließ sich nicht hinzufügen: Es ist größer als %1 MB</translation>
    </message>
</context>
<context>
    <name>ShelfView</name>
    <message>
        <source>Files, photos, text or links.</source>
        <translation>Dateien, Fotos, Text oder Links.</translation>
    </message>
    <message>
        <source>Files, photos, text or links. They wait here until you drag them where you want.</source>
        <translation>Dateien, Fotos, Text oder Links. Sie warten hier, bis Sie sie dorthin ziehen, wo Sie sie brauchen.</translation>
    </message>
    <message>
        <source>Close this shelf (your files are not deleted)</source>
        <translation>Diese Ablage schließen (Ihre Dateien werden nicht gelöscht)</translation>
    </message>
    <message>
        <source>Add what you last copied</source>
        <translation>Zuletzt Kopiertes hinzufügen</translation>
    </message>
    <message>
        <source>New shelf</source>
        <translation>Neue Ablage</translation>
    </message>
    <message>
        <source>Changed your mind? Just let go, or press Esc.</source>
        <translation>Doch nicht? Einfach loslassen oder Esc drücken.</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Teilen …</translation>
    </message>
    <message>
        <source>Send everything (or just the selected items) to your phone or another device</source>
        <translation>Alles (oder nur die ausgewählten Einträge) an Ihr Telefon oder ein anderes Gerät senden</translation>
    </message>
    <message>
        <source>Compress into a zip file</source>
        <translation>In eine ZIP-Datei packen</translation>
    </message>
    <message>
        <source>More actions</source>
        <translation>Weitere Aktionen</translation>
    </message>
    <message>
        <source>Take the selected items off the shelf (files are not deleted)</source>
        <translation>Ausgewählte Einträge von der Ablage nehmen (Dateien werden nicht gelöscht)</translation>
    </message>
    <message>
        <source>Empty this shelf (files are not deleted)</source>
        <translation>Diese Ablage leeren (Dateien werden nicht gelöscht)</translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation>Ablage</translation>
    </message>
    <message>
        <source>Shelf · %1</source>
        <translation>Ablage · %1</translation>
    </message>
    <message>
        <source>Shelf, empty</source>
        <translation>Ablage, leer</translation>
    </message>
    <message numerus="yes">
        <source>Shelf · %n items</source>
        <translation>
            <numerusform>Ablage · %n Eintrag</numerusform>
            <numerusform>Ablage · %n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>Close the folder</source>
        <translation>Ordner schließen</translation>
    </message>
    <message>
        <source>Open a folder under this shelf</source>
        <translation>Einen Ordner unter dieser Ablage öffnen</translation>
    </message>
    <message>
        <source>Let go to add</source>
        <translation>Loslassen zum Hinzufügen</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>Dateien hier ablegen</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>Alle senden</translation>
    </message>
    <message>
        <source>Send %1</source>
        <translation>%1 senden</translation>
    </message>
    <message>
        <source>Nothing to share with on this computer</source>
        <translation>Auf diesem Computer gibt es nichts zum Teilen</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Lumbrel</source>
        <translation>Lumbrel</translation>
    </message>
</context>
<context>
    <name>UpdateRequiredView</name>
    <message>
        <source>Please update Lumbrel to keep using it</source>
        <translation>Bitte aktualisieren Sie Lumbrel, um es weiter zu nutzen</translation>
    </message>
    <message>
        <source>Get the new version</source>
        <translation>Neue Version holen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>1. Click Download and save the package.
2. Quit Lumbrel.
3. Install the package with your software installer.
4. Open Lumbrel again from your applications menu.</source>
        <translation>1. Klicken Sie auf „Herunterladen“ und speichern Sie das Paket.
2. Beenden Sie Lumbrel.
3. Installieren Sie das Paket mit Ihrer Softwareverwaltung.
4. Öffnen Sie Lumbrel wieder über das Anwendungsmenü.</translation>
    </message>
    <message>
        <source>Couldn’t check for updates</source>
        <translation>Suche nach Updates nicht möglich</translation>
    </message>
    <message>
        <source>Check your internet connection and try again.</source>
        <translation>Prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>You’re up to date</source>
        <translation>Alles auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>Lumbrel %1 is the newest version.</source>
        <translation>Lumbrel %1 ist die neueste Version.</translation>
    </message>
    <message>
        <source>Please update Lumbrel</source>
        <translation>Bitte aktualisieren Sie Lumbrel</translation>
    </message>
    <message>
        <source>This version is too old to keep using. Version %1 is ready.

%2</source>
        <translation>Diese Version ist zu alt, um sie weiter zu nutzen. Version %1 steht bereit.

%2</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Lumbrel %1 is available</source>
        <translation>Lumbrel %1 ist verfügbar</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>this version is too old to keep using; please update Lumbrel to version %1 first</source>
        <translation>diese Version ist zu alt, um sie weiter zu verwenden; bitte aktualisieren Sie Lumbrel zuerst auf Version %1</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Welcome to Lumbrel</source>
        <translation>Willkommen bei Lumbrel</translation>
    </message>
    <message>
        <source>A place to park files while you move them</source>
        <translation>Ein Platz für Dateien, während Sie sie verschieben</translation>
    </message>
    <message>
        <source>1. Drag a file and shake it</source>
        <translation>1. Eine Datei ziehen und schütteln</translation>
    </message>
    <message>
        <source>Start dragging any file, then wiggle the mouse left and right. A shelf appears.</source>
        <translation>Beginnen Sie, eine beliebige Datei zu ziehen, und bewegen Sie die Maus dann hin und her. Eine Ablage erscheint.</translation>
    </message>
    <message>
        <source>2. Drop it on the shelf</source>
        <translation>2. Auf der Ablage ablegen</translation>
    </message>
    <message>
        <source>Add as many as you like, from different folders or apps.</source>
        <translation>Legen Sie so viele ab, wie Sie möchten, aus verschiedenen Ordnern oder Programmen.</translation>
    </message>
    <message>
        <source>3. Drag it out where you want it</source>
        <translation>3. Dorthin ziehen, wo Sie sie brauchen</translation>
    </message>
    <message>
        <source>Open the folder, email or chat and drag from the shelf. Use the stack button to drag everything at once.</source>
        <translation>Öffnen Sie den Ordner, die E-Mail oder den Chat und ziehen Sie von der Ablage. Mit dem Stapel-Knopf ziehen Sie alles auf einmal.</translation>
    </message>
    <message>
        <source>Show or hide your shelves any time</source>
        <translation>Ablagen jederzeit zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Press Ctrl + Alt + Space, or click the tray icon in your panel.</source>
        <translation>Drücken Sie Strg + Alt + Leertaste oder klicken Sie auf das Symbol im Systembereich Ihrer Leiste.</translation>
    </message>
    <message>
        <source>No permissions to set up</source>
        <translation>Keine Berechtigungen einzurichten</translation>
    </message>
    <message>
        <source>Open Lumbrel when I log in</source>
        <translation>Lumbrel bei der Anmeldung öffnen</translation>
    </message>
    <message>
        <source>Try it</source>
        <translation>Ausprobieren</translation>
    </message>
    <message>
        <source>Copy the Command “%1”</source>
        <translation>Befehl „%1“ kopieren</translation>
    </message>
    <message>
        <source>Lumbrel needs no special permissions.</source>
        <translation>Lumbrel braucht keine besonderen Berechtigungen.</translation>
    </message>
</context>
<context>
    <name>X11DropContents</name>
    <message>
        <source>the program it came from is gone</source>
        <translation>das Programm, aus dem es kam, ist nicht mehr da</translation>
    </message>
    <message>
        <source>the file name it offered is not usable</source>
        <translation>der angebotene Dateiname ist nicht verwendbar</translation>
    </message>
    <message>
        <source>the program it came from did not save it</source>
        <translation>das Programm, aus dem es kam, hat es nicht gespeichert</translation>
    </message>
    <message>
        <source>no data came with it</source>
        <translation>es kamen keine Daten mit</translation>
    </message>
    <message>
        <source>the program it came from could not save it</source>
        <translation>das Programm, aus dem es kam, konnte es nicht speichern</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>es ist größer als %1 MB</translation>
    </message>
</context>
<context>
    <name>XdgAutostart</name>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 ist ein Ordner.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Der Ordner %1 lässt sich nicht anlegen.</translation>
    </message>
</context>
</TS>
