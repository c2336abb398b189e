<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ActionMenu</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Renommer…</translation>
    </message>
    <message>
        <source>Copy to Folder…</source>
        <translation>Copier dans un dossier…</translation>
    </message>
    <message>
        <source>Move to Folder…</source>
        <translation>Déplacer dans un dossier…</translation>
    </message>
    <message>
        <source>Send to “%1”</source>
        <translation>Envoyer vers « %1 »</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Convert to PNG</source>
        <translation>Convertir en PNG</translation>
    </message>
    <message>
        <source>Convert to JPEG</source>
        <translation>Convertir en JPEG</translation>
    </message>
    <message>
        <source>Convert to HEIC</source>
        <translation>Convertir en HEIC</translation>
    </message>
    <message>
        <source>Resize to %1 px</source>
        <translation>Redimensionner à %1 px</translation>
    </message>
    <message>
        <source>Custom Actions</source>
        <translation>Actions personnalisées</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>ActionsPrefs</name>
    <message>
        <source>Custom actions appear under “Custom Actions” in a shelf&apos;s menu. The command runs in zsh: selected files are $@ (or $1, $2…), and any file written to $LUMBRIN_OUT is added back to the shelf.</source>
        <translation>Les actions personnalisées apparaissent sous « Actions personnalisées » dans le menu d’une étagère. La commande s’exécute dans zsh : les fichiers sélectionnés sont $@ (ou $1, $2…), et tout fichier écrit dans $LUMBRIN_OUT est ajouté à l’étagère.</translation>
    </message>
    <message>
        <source>Add Action</source>
        <translation>Ajouter une action</translation>
    </message>
    <message>
        <source>New Action</source>
        <translation>Nouvelle action</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Name of action %1</source>
        <translation>Nom de l’action %1</translation>
    </message>
    <message>
        <source>zsh command</source>
        <translation>Commande zsh</translation>
    </message>
    <message>
        <source>Command of action %1</source>
        <translation>Commande de l’action %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Remove the selected actions</source>
        <translation>Supprimer les actions sélectionnées</translation>
    </message>
    <message>
        <source>Select action %1</source>
        <translation>Sélectionner l’action %1</translation>
    </message>
</context>
<context>
    <name>ClipEntry</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Image %1×%2</source>
        <translation>Image %1×%2</translation>
    </message>
</context>
<context>
    <name>ClipRow</name>
    <message>
        <source>Click to copy again</source>
        <translation>Cliquer pour copier à nouveau</translation>
    </message>
    <message>
        <source>Put on a new shelf</source>
        <translation>Poser sur une nouvelle étagère</translation>
    </message>
</context>
<context>
    <name>ClipboardPrefs</name>
    <message>
        <source>Keep clipboard history</source>
        <translation>Garder l’historique du presse-papiers</translation>
    </message>
    <message>
        <source>Number of items to remember</source>
        <translation>Nombre d’éléments à retenir</translation>
    </message>
    <message>
        <source>Remember last </source>
        <translation>Retenir les </translation>
    </message>
    <message>
        <source> items</source>
        <translation> derniers éléments</translation>
    </message>
    <message>
        <source>History lives in memory only (copied images are cached in your data folder). Items flagged as concealed by password managers are skipped.</source>
        <translation>L’historique reste en mémoire uniquement (les images copiées sont mises en cache dans votre dossier de données). Les éléments que les gestionnaires de mots de passe marquent comme masqués sont ignorés.</translation>
    </message>
    <message>
        <source>Clear history (%1)</source>
        <translation>Effacer l’historique (%1)</translation>
    </message>
</context>
<context>
    <name>CustomActionRun</name>
    <message>
        <source>Running “%1”…</source>
        <translation>« %1 » en cours…</translation>
    </message>
    <message>
        <source>“%1” failed (exit %2)</source>
        <translation>« %1 » a échoué (code %2)</translation>
    </message>
    <message>
        <source>“%1” finished</source>
        <translation>« %1 » terminé</translation>
    </message>
    <message numerus="yes">
        <source>“%1” finished (%n new)</source>
        <translation>
            <numerusform>« %1 » terminé (%n nouveau)</numerusform>
            <numerusform>« %1 » terminé (%n nouveaux)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” stopped</source>
        <translation>« %1 » arrêté</translation>
    </message>
</context>
<context>
    <name>DragAllHandle</name>
    <message>
        <source>Drag all</source>
        <translation>Tout faire glisser</translation>
    </message>
    <message>
        <source>Drag all (or selected) items out at once</source>
        <translation>Faire glisser tous les éléments (ou la sélection) d’un coup</translation>
    </message>
</context>
<context>
    <name>DrawerDropTarget</name>
    <message>
        <source>Couldn’t add that</source>
        <translation>Impossible d’ajouter cela</translation>
    </message>
</context>
<context>
    <name>DrawerEntries</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
</context>
<context>
    <name>DrawerModel</name>
    <message>
        <source>Moving…</source>
        <translation>Déplacement…</translation>
    </message>
    <message>
        <source>Copying…</source>
        <translation>Copie…</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message>
        <source>Pick a folder to open under your shelf</source>
        <translation>Choisissez un dossier à ouvrir sous votre étagère</translation>
    </message>
    <message>
        <source>Choose a Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Moving 1 item…</source>
        <translation>Déplacement d’un élément…</translation>
    </message>
    <message numerus="yes">
        <source>Moving %n items…</source>
        <translation>
            <numerusform>Déplacement de %n élément…</numerusform>
            <numerusform>Déplacement de %n éléments…</numerusform>
        </translation>
    </message>
    <message>
        <source>Copying 1 item…</source>
        <translation>Copie d’un élément…</translation>
    </message>
    <message numerus="yes">
        <source>Copying %n items…</source>
        <translation>
            <numerusform>Copie de %n élément…</numerusform>
            <numerusform>Copie de %n éléments…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DrawerView</name>
    <message>
        <source>Lumbrel Drawer</source>
        <translation>Tiroir Lumbrel</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Ouvrir dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Close the folder</source>
        <translation>Fermer le dossier</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>Choisir un autre dossier…</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>This folder isn’t answering</source>
        <translation>Ce dossier ne répond pas</translation>
    </message>
    <message>
        <source>Its disk or network share doesn’t respond. Pick another one from the menu above.</source>
        <translation>Son disque ou son partage réseau ne répond pas. Choisissez-en un autre dans le menu ci-dessus.</translation>
    </message>
    <message>
        <source>This folder isn’t available</source>
        <translation>Ce dossier n’est pas disponible</translation>
    </message>
    <message>
        <source>Pick another one from the menu above.</source>
        <translation>Choisissez-en un autre dans le menu ci-dessus.</translation>
    </message>
    <message>
        <source>This folder is empty</source>
        <translation>Ce dossier est vide</translation>
    </message>
    <message>
        <source>Drop files here to put them in it.</source>
        <translation>Déposez des fichiers ici pour les y mettre.</translation>
    </message>
    <message>
        <source>Let go to move here</source>
        <translation>Relâchez pour déplacer ici</translation>
    </message>
    <message>
        <source>Let go to copy here  ·  hold Shift to move</source>
        <translation>Relâchez pour copier ici  ·  maintenez Maj pour déplacer</translation>
    </message>
    <message>
        <source>Drop to copy here  ·  hold Shift to move</source>
        <translation>Déposez pour copier ici  ·  maintenez Maj pour déplacer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>FileTransfer</name>
    <message numerus="yes">
        <source>Moved %n to %1</source>
        <translation>
            <numerusform>%n déplacé dans %1</numerusform>
            <numerusform>%n déplacés dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %n to %1</source>
        <translation>
            <numerusform>%n copié dans %1</numerusform>
            <numerusform>%n copiés dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n déjà présent</numerusform>
            <numerusform>%n déjà présents</numerusform>
        </translation>
    </message>
    <message>
        <source>Already in %1</source>
        <translation>Déjà dans %1</translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t move %n</source>
        <translation>
            <numerusform>Impossible de déplacer %n élément</numerusform>
            <numerusform>Impossible de déplacer %n éléments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t copy %n</source>
        <translation>
            <numerusform>Impossible de copier %n élément</numerusform>
            <numerusform>Impossible de copier %n éléments</numerusform>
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
            <numerusform>%n laissé sur place (modifié entre-temps)</numerusform>
            <numerusform>%n laissés sur place (modifiés entre-temps)</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
</context>
<context>
    <name>FloatingPanel</name>
    <message>
        <source>Lumbrel Shelf</source>
        <translation>Étagère Lumbrel</translation>
    </message>
</context>
<context>
    <name>GeneralPrefs</name>
    <message>
        <source>Launch at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Open a shelf when I shake the cursor while dragging</source>
        <translation>Ouvrir une étagère quand je secoue le pointeur en faisant glisser</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Élevée</translation>
    </message>
    <message>
        <source>Shake sensitivity</source>
        <translation>Sensibilité à la secousse</translation>
    </message>
    <message>
        <source>Open the shelf</source>
        <translation>Ouvrir l’étagère</translation>
    </message>
    <message>
        <source>Shelf size: %1</source>
        <translation>Taille de l’étagère : %1</translation>
    </message>
    <message>
        <source>Shelf size</source>
        <translation>Taille de l’étagère</translation>
    </message>
    <message>
        <source>Close an unused shelf</source>
        <translation>Fermer une étagère inutilisée</translation>
    </message>
    <message>
        <source>Global shortcut Ctrl+Alt+Space shows/hides shelves</source>
        <translation>Le raccourci global Ctrl+Alt+Espace affiche ou masque les étagères</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Choose the quick destination folder</source>
        <translation>Choisir le dossier de destination rapide</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Clear the quick destination folder</source>
        <translation>Effacer le dossier de destination rapide</translation>
    </message>
    <message>
        <source>Quick destination folder</source>
        <translation>Dossier de destination rapide</translation>
    </message>
    <message>
        <source>When set, shelf items get a “Send to &lt;folder&gt;” action. Point it at a synced folder (Nextcloud, Dropbox, a network share) to “upload”.</source>
        <translation>S’il est défini, les éléments des étagères reçoivent une action « Envoyer vers &lt;dossier&gt; ». Choisissez un dossier synchronisé (Nextcloud, Dropbox, un partage réseau) pour « téléverser ».</translation>
    </message>
    <message>
        <source>Opens after about 3 shakes.</source>
        <translation>S’ouvre après environ 3 secousses.</translation>
    </message>
    <message>
        <source>Opens after 2 to 3 short shakes.</source>
        <translation>S’ouvre après 2 à 3 petites secousses.</translation>
    </message>
    <message>
        <source>Opens after about 2 short shakes.</source>
        <translation>S’ouvre après environ 2 petites secousses.</translation>
    </message>
    <message>
        <source>As soon as I let go</source>
        <translation>Dès que je relâche</translation>
    </message>
    <message>
        <source>After 3 seconds</source>
        <translation>Après 3 secondes</translation>
    </message>
    <message>
        <source>After 10 seconds</source>
        <translation>Après 10 secondes</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non défini</translation>
    </message>
    <message>
        <source>Couldn’t change the autostart entry: </source>
        <translation>Impossible de modifier l’entrée de démarrage automatique : </translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Taken by another program</source>
        <translation>Déjà pris par un autre programme</translation>
    </message>
    <message>
        <source>Copy the Command “%1”</source>
        <translation>Copier la commande « %1 »</translation>
    </message>
    <message>
        <source>Choose a Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
</context>
<context>
    <name>GlobalHotKey</name>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>key %1</source>
        <translation>touche %1</translation>
    </message>
</context>
<context>
    <name>ImageProcessing</name>
    <message>
        <source>Processing 1 image…</source>
        <translation>Traitement d’une image…</translation>
    </message>
    <message numerus="yes">
        <source>Processing %n images…</source>
        <translation>
            <numerusform>Traitement de %n image…</numerusform>
            <numerusform>Traitement de %n images…</numerusform>
        </translation>
    </message>
    <message>
        <source>Image processing failed</source>
        <translation>Échec du traitement d’image</translation>
    </message>
    <message>
        <source>Created 1 image</source>
        <translation>1 image créée</translation>
    </message>
    <message numerus="yes">
        <source>Created %n images</source>
        <translation>
            <numerusform>%n image créée</numerusform>
            <numerusform>%n images créées</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InfoPages</name>
    <message>
        <source>About the app</source>
        <translation>À propos de l’application</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>Privacy (GDPR)</source>
        <translation>Confidentialité (RGPD)</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Droits d’auteur</translation>
    </message>
    <message>
        <source>Legal Notices</source>
        <translation>Mentions légales</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>About Lumbrel</source>
        <translation>À propos de Lumbrel</translation>
    </message>
    <message>
        <source>Page text</source>
        <translation>Texte de la page</translation>
    </message>
</context>
<context>
    <name>ItemGrid</name>
    <message>
        <source>Items on this shelf</source>
        <translation>Éléments de cette étagère</translation>
    </message>
</context>
<context>
    <name>JobStrip</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks…</source>
        <translation>
            <numerusform>%n tâche…</numerusform>
            <numerusform>%n tâches…</numerusform>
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
        <translation>Lumbrel offre à vos fichiers un endroit où attendre pendant que vous les déplacez. Commencez à faire glisser un fichier, secouez le pointeur, et une étagère apparaît ; déposez-y le fichier, allez là où il doit aller, puis faites-le glisser à nouveau. Les étagères acceptent aussi du texte et des liens, se souviennent de ce que vous avez copié et présentent le contenu d’un dossier dans un tiroir.

## Où le trouver

Lumbrel se trouve dans la zone de notification de votre tableau de bord. Son menu ouvre de nouvelles étagères, affiche l’historique du presse-papiers et mène aux préférences. **Ctrl+Alt+Espace** affiche ou masque toutes les étagères.

## Logiciel libre

Lumbrel est un logiciel libre sous licence publique générale GNU, version 3 ou toute version ultérieure. Vous pouvez l’utiliser, l’étudier, le partager et le modifier ; voir *Droits d’auteur* et *Mentions légales*.</translation>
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
        <translation># Conditions d’utilisation

Lumbrel vous est concédé sous la **licence publique générale GNU, version 3 ou (à votre choix) toute version ultérieure** (GPL-3.0-or-later). Ce sont les seules conditions : il n’y a ni compte, ni inscription, ni rien d’autre à accepter.

## L’utiliser

Vous pouvez exécuter Lumbrel dans n’importe quel but, sur autant d’ordinateurs que vous le souhaitez.

## Le partager et le modifier

Vous pouvez en donner des copies et modifier le programme. Lorsque vous transmettez Lumbrel ou une version modifiée, la GPL vous demande de transmettre son code source sous la même licence. Le texte complet se trouve dans le fichier LICENSE fourni avec le programme, et à l’adresse &lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.

## Aucune garantie

Lumbrel est distribué dans l’espoir qu’il sera utile, mais **sans aucune garantie** ; sans même la garantie implicite de qualité marchande ou d’adéquation à un usage particulier. Les étagères contiennent des références à vos fichiers, et les actions que vous lancez depuis une étagère (copier, déplacer, compresser, vos propres commandes) modifient des fichiers sur votre disque : sauvegardez ce qui compte.</translation>
    </message>
    <message>
        <source>The only connection Lumbrel makes on its own is the **update check**: now and then it downloads the small file at %1 to learn of a newer version. That request carries no identifier and no data of yours; like any web request it shows the server your network address.</source>
        <translation>La seule connexion que Lumbrel établit de lui-même est la **recherche de mises à jour** : de temps en temps, il télécharge le petit fichier situé à %1 pour savoir s’il existe une version plus récente. Cette requête ne contient aucun identifiant ni aucune de vos données ; comme toute requête web, elle indique votre adresse réseau au serveur.</translation>
    </message>
    <message>
        <source># Privacy (GDPR)

Lumbrel runs entirely on your computer. It has no account, no analytics and no advertising, and it sends nothing about you or your files anywhere.

## The network

</source>
        <translation># Confidentialité (RGPD)

Lumbrel fonctionne entièrement sur votre ordinateur. Il n’a ni compte, ni statistiques d’usage, ni publicité, et n’envoie rien sur vous ou vos fichiers nulle part.

## Le réseau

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

## Ce qui reste sur votre ordinateur

• L’**historique du presse-papiers** reste uniquement en mémoire et disparaît quand Lumbrel quitte ; les images copiées sont mises en cache sous forme de fichiers dans votre dossier de données (~/.local/share/Lumbrel) jusqu’à ce qu’elles sortent de l’historique. Les éléments que les gestionnaires de mots de passe marquent comme masqués ne sont jamais enregistrés.
• Les **étagères** sont enregistrées dans votre dossier de données pour revenir après un redémarrage.
• Les **préférences** sont conservées dans ~/.config/Lumbrel/Lumbrel.conf, et le lancement à l’ouverture de session est le fichier ~/.config/autostart/lumbrel.desktop.

## Partage

Lorsque vous choisissez d’envoyer ou de partager des éléments, Lumbrel les confie au programme que vous avez choisi (votre messagerie, KDE Connect) et à rien d’autre. Vos actions personnalisées exécutent les commandes que vous avez écrites.

## Vos droits

Comme aucune donnée personnelle ne nous parvient, nous ne détenons rien que vous auriez à demander, corriger ou faire supprimer. Tout ce que Lumbrel conserve se trouve dans les dossiers ci-dessus, sous votre contrôle.</translation>
    </message>
    <message>
        <source># Copyright

Copyright © the Lumbrel authors.

This program is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version.

This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for more details.

You should have received a copy of the GNU General Public License along with this program (the file LICENSE). If not, see &lt;https://www.gnu.org/licenses/&gt;.

## Symbols

The symbols in Lumbrel&apos;s menus and windows are drawn for Lumbrel and are part of it, under the same licence. File and folder icons come from your desktop&apos;s icon theme.</source>
        <translation># Droits d’auteur

Copyright © les auteurs de Lumbrel.

Ce programme est un logiciel libre : vous pouvez le redistribuer et/ou le modifier selon les termes de la licence publique générale GNU telle que publiée par la Free Software Foundation, soit la version 3 de la licence, soit (à votre choix) toute version ultérieure.

Ce programme est distribué dans l’espoir qu’il sera utile, mais SANS AUCUNE GARANTIE ; sans même la garantie implicite de QUALITÉ MARCHANDE ou d’ADÉQUATION À UN USAGE PARTICULIER. Voir la licence publique générale GNU pour plus de détails.

Vous devriez avoir reçu une copie de la licence publique générale GNU avec ce programme (le fichier LICENSE). Sinon, voir &lt;https://www.gnu.org/licenses/&gt;.

## Symboles

Les symboles des menus et fenêtres de Lumbrel sont dessinés pour Lumbrel et en font partie, sous la même licence. Les icônes de fichiers et de dossiers proviennent du thème d’icônes de votre bureau.</translation>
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
        <translation># Mentions légales

Lumbrel repose sur des logiciels libres. Les bibliothèques qu’il utilise, et leurs licences :

## Cadre applicatif

• **Qt 6** (Core, Gui, Widgets, Network, D-Bus): GNU LGPL 3.0, ou GPL 2.0 ou 3.0 — &lt;https://www.qt.io/licensing/&gt;
• **libxcb** et les bibliothèques X11 (libX11, libXau, libXdmcp, xcb-util-keysyms): MIT/X11 licence
• **D-Bus** (libdbus): Academic Free License 2.1 ou GNU GPL 2.0 ou ultérieure
• **GLib**: GNU LGPL 2.1 ou ultérieure
• **FreeType**: FreeType License ou GNU GPL 2.0; **HarfBuzz**: MIT (Old MIT); **Fontconfig**: MIT licence
• **ICU**: Unicode License; **PCRE2**: BSD 3-Clause; **double-conversion**: BSD 3-Clause; **md4c**: MIT licence

## Images et archives

• **libvips**: GNU LGPL 2.1 ou ultérieure
• **libheif**: GNU LGPL 3.0 ou ultérieure, avec **libde265** (GNU LGPL 3.0 ou ultérieure) et **x265** (GNU GPL 2.0 ou ultérieure), **libaom** et **dav1d** (BSD 2-Clause)
• **libjpeg-turbo**: IJG License et BSD 3-Clause; **libpng**: libpng License; **libwebp**: BSD 3-Clause; **libtiff**: libtiff License; **OpenJPEG**: BSD 2-Clause
• **Little CMS**: MIT licence; **libexif**: GNU LGPL 2.1 ou ultérieure; **librsvg**: GNU LGPL 2.1 ou ultérieure; **Poppler**: GNU GPL 2.0 ou 3.0; **cgif**: MIT licence; **libimagequant**: GNU GPL 3.0 ou ultérieure; **FFTW**: GNU GPL 2.0 ou ultérieure; **ORC**: BSD 2-Clause
• **libdeflate**: MIT licence
• **zlib**: zlib License; **liblzma**: domaine public (0BSD); **bzip2**: bzip2 License; **LZ4**: BSD 2-Clause; **Brotli**: MIT licence

## L’ensemble

Lumbrel lui-même est sous GPL-3.0-or-later, compatible avec chacune des licences ci-dessus. Les mentions de droits d’auteur et les textes complets des licences de ces bibliothèques sont fournis avec votre système, dans /usr/share/doc/&lt;paquet&gt;/copyright.</translation>
    </message>
    <message>
        <source>This copy of Lumbrel has no update feed configured, so it **never connects to the network** on its own. New versions come from your system&apos;s package manager, with its other updates.</source>
        <translation>Aucun flux de mises à jour n’est configuré pour cette copie de Lumbrel : elle **ne se connecte donc jamais d’elle-même au réseau**. Les nouvelles versions arrivent par le gestionnaire de paquets de votre système, avec ses autres mises à jour.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Some settings could not be read</source>
        <translation>Certains réglages n’ont pas pu être lus</translation>
    </message>
    <message>
        <source>The settings that could be read are kept. The settings file as it was is kept as “%1”.</source>
        <translation>Les réglages lisibles sont conservés. Le fichier de réglages tel qu’il était est conservé sous « %1 ».</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>New Shelf</source>
        <translation>Nouvelle étagère</translation>
    </message>
    <message>
        <source>New Shelf from Clipboard</source>
        <translation>Nouvelle étagère depuis le presse-papiers</translation>
    </message>
    <message>
        <source>Reopen Closed Shelf</source>
        <translation>Rouvrir l’étagère fermée</translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation>Historique du presse-papiers</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Nothing copied yet</source>
        <translation>Rien n’a encore été copié</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>About, Terms &amp; Privacy</source>
        <translation>À propos, conditions et confidentialité</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>Comment ça marche</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Update available: version %1</source>
        <translation>Mise à jour disponible : version %1</translation>
    </message>
    <message>
        <source>Show / Hide Shelves</source>
        <translation>Afficher / masquer les étagères</translation>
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
        <translation>Afficher ou masquer les étagères de Lumbrel</translation>
    </message>
</context>
<context>
    <name>Prefs</name>
    <message>
        <source>Right of the pointer</source>
        <translation>À droite du pointeur</translation>
    </message>
    <message>
        <source>Left of the pointer</source>
        <translation>À gauche du pointeur</translation>
    </message>
    <message>
        <source>Above the pointer</source>
        <translation>Au-dessus du pointeur</translation>
    </message>
    <message>
        <source>Below the pointer</source>
        <translation>Sous le pointeur</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Petite</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SessionNote</name>
    <message>
        <source>Under Wayland, Ctrl+Alt+Space works only while a Lumbrel or X11 window is focused; to use it everywhere, give the command “%1” a shortcut in your desktop’s keyboard settings.</source>
        <translation>Sous Wayland, Ctrl+Alt+Espace ne fonctionne que lorsqu’une fenêtre de Lumbrel ou une fenêtre X11 a le focus ; pour l’utiliser partout, associez un raccourci à la commande « %1 » dans les réglages du clavier de votre bureau.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icon: bring your shelves back with Ctrl+Alt+Space or the command “%1”.</source>
        <translation>Ce bureau n’affiche pas d’icône dans la zone de notification : rappelez vos étagères avec Ctrl+Alt+Espace ou la commande « %1 ».</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Lumbrel Preferences</source>
        <translation>Préférences de Lumbrel</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Presse-papiers</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message>
        <source>Couldn’t add that: %1</source>
        <translation>Impossible d’ajouter cela : %1</translation>
    </message>
    <message>
        <source>That image is no longer available</source>
        <translation>Cette image n’est plus disponible</translation>
    </message>
    <message>
        <source>Couldn’t add a file: its name is not valid UTF-8</source>
        <translation>Impossible d’ajouter un fichier : son nom n’est pas en UTF-8 valide</translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t add %n files: their names are not valid UTF-8</source>
        <translation>
            <numerusform>Impossible d’ajouter %n fichier : son nom n’est pas en UTF-8 valide</numerusform>
            <numerusform>Impossible d’ajouter %n fichiers : leurs noms ne sont pas en UTF-8 valide</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShelfActions</name>
    <message>
        <source>Copied 1 item to %1</source>
        <translation>1 élément copié dans %1</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items to %1</source>
        <translation>
            <numerusform>%n élément copié dans %1</numerusform>
            <numerusform>%n éléments copiés dans %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>Déplacement…</translation>
    </message>
    <message>
        <source>Copy Here</source>
        <translation>Copier ici</translation>
    </message>
    <message>
        <source>Move Here</source>
        <translation>Déplacer ici</translation>
    </message>
    <message>
        <source>Zipping…</source>
        <translation>Compression…</translation>
    </message>
    <message>
        <source>Zip failed</source>
        <translation>Échec de la compression</translation>
    </message>
    <message>
        <source>Created %1</source>
        <translation>%1 créé</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>the question</comment>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>A renamed copy replaces this item on the shelf. The original file is untouched.</source>
        <translation>Une copie renommée remplace cet élément sur l’étagère. Le fichier d’origine n’est pas modifié.</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>the button</comment>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Rename failed: %1</source>
        <translation>Échec du renommage : %1</translation>
    </message>
    <message>
        <source>Copied 1 item</source>
        <translation>1 élément copié</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items</source>
        <translation>
            <numerusform>%n élément copié</numerusform>
            <numerusform>%n éléments copiés</numerusform>
        </translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Sharing failed</source>
        <translation>Échec du partage</translation>
    </message>
    <message>
        <source>Sending is unavailable for these items</source>
        <translation>L’envoi n’est pas disponible pour ces éléments</translation>
    </message>
    <message>
        <source>Copy to Folder</source>
        <translation>Copier dans un dossier</translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <translation>Déplacer dans un dossier</translation>
    </message>
    <message>
        <source>Not renamed: the name is empty</source>
        <translation>Pas renommé : le nom est vide</translation>
    </message>
    <message>
        <source>Not renamed: a name can’t contain “/”</source>
        <translation>Pas renommé : un nom ne peut pas contenir « / »</translation>
    </message>
    <message>
        <source>Not renamed: a name can’t contain a null character</source>
        <translation>Pas renommé : un nom ne peut pas contenir de caractère nul</translation>
    </message>
    <message>
        <source>Not renamed: “%1” is not a file name</source>
        <translation>Pas renommé : « %1 » n’est pas un nom de fichier</translation>
    </message>
    <message>
        <source>. </source>
        <comment>between two sentences</comment>
        <translation>. </translation>
    </message>
    <message>
        <source>Install KDE Connect and pair a phone to send files</source>
        <translation>Installez KDE Connect et associez un téléphone pour envoyer des fichiers</translation>
    </message>
    <message>
        <source>Copying 1 item…</source>
        <translation>Copie d’un élément…</translation>
    </message>
    <message numerus="yes">
        <source>Copying %n items…</source>
        <translation>
            <numerusform>Copie de %n élément…</numerusform>
            <numerusform>Copie de %n éléments…</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Moving 1 item…</source>
        <translation>Déplacement d’un élément…</translation>
    </message>
    <message numerus="yes">
        <source>Moving %n items…</source>
        <translation>
            <numerusform>Déplacement de %n élément…</numerusform>
            <numerusform>Déplacement de %n éléments…</numerusform>
        </translation>
    </message>
    <message>
        <source>Zip stopped</source>
        <translation>Compression arrêtée</translation>
    </message>
    <message>
        <source>Zipping 1 item…</source>
        <translation>Compression d’un élément…</translation>
    </message>
    <message numerus="yes">
        <source>Zipping %n items…</source>
        <translation>
            <numerusform>Compression de %n élément…</numerusform>
            <numerusform>Compression de %n éléments…</numerusform>
        </translation>
    </message>
    <message>
        <source>Rename stopped</source>
        <translation>Renommage arrêté</translation>
    </message>
    <message>
        <source>Renaming “%1”…</source>
        <translation>Renommage de « %1 »…</translation>
    </message>
    <message>
        <source>Image processing stopped</source>
        <translation>Traitement d’images arrêté</translation>
    </message>
    <message>
        <source>Rename failed: the name is too long (at most %1 bytes)</source>
        <translation>Échec du renommage : le nom est trop long (%1 octets au plus)</translation>
    </message>
</context>
<context>
    <name>ShelfItemModel</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
</context>
<context>
    <name>ShelfPaste</name>
    <message>
        <source>Couldn’t add that: it is larger than %1 MB</source>
        <translation>Impossible d’ajouter cela : la taille dépasse %1 Mo</translation>
    </message>
</context>
<context>
    <name>ShelfView</name>
    <message>
        <source>Files, photos, text or links.</source>
        <translation>Fichiers, photos, texte ou liens.</translation>
    </message>
    <message>
        <source>Files, photos, text or links. They wait here until you drag them where you want.</source>
        <translation>Fichiers, photos, texte ou liens. Ils attendent ici jusqu’à ce que vous les fassiez glisser là où vous voulez.</translation>
    </message>
    <message>
        <source>Close this shelf (your files are not deleted)</source>
        <translation>Fermer cette étagère (vos fichiers ne sont pas supprimés)</translation>
    </message>
    <message>
        <source>Add what you last copied</source>
        <translation>Ajouter ce que vous avez copié en dernier</translation>
    </message>
    <message>
        <source>New shelf</source>
        <translation>Nouvelle étagère</translation>
    </message>
    <message>
        <source>Changed your mind? Just let go, or press Esc.</source>
        <translation>Vous changez d’avis ? Relâchez, ou appuyez sur Échap.</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Partager…</translation>
    </message>
    <message>
        <source>Send everything (or just the selected items) to your phone or another device</source>
        <translation>Envoyer tout (ou seulement la sélection) vers votre téléphone ou un autre appareil</translation>
    </message>
    <message>
        <source>Compress into a zip file</source>
        <translation>Compresser dans un fichier zip</translation>
    </message>
    <message>
        <source>More actions</source>
        <translation>Plus d’actions</translation>
    </message>
    <message>
        <source>Take the selected items off the shelf (files are not deleted)</source>
        <translation>Retirer la sélection de l’étagère (les fichiers ne sont pas supprimés)</translation>
    </message>
    <message>
        <source>Empty this shelf (files are not deleted)</source>
        <translation>Vider cette étagère (les fichiers ne sont pas supprimés)</translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation>Étagère</translation>
    </message>
    <message>
        <source>Shelf · %1</source>
        <translation>Étagère · %1</translation>
    </message>
    <message>
        <source>Shelf, empty</source>
        <translation>Étagère, vide</translation>
    </message>
    <message numerus="yes">
        <source>Shelf · %n items</source>
        <translation>
            <numerusform>Étagère · %n élément</numerusform>
            <numerusform>Étagère · %n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>Close the folder</source>
        <translation>Fermer le dossier</translation>
    </message>
    <message>
        <source>Open a folder under this shelf</source>
        <translation>Ouvrir un dossier sous cette étagère</translation>
    </message>
    <message>
        <source>Let go to add</source>
        <translation>Relâchez pour ajouter</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>Déposez des fichiers ici</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>Tout envoyer</translation>
    </message>
    <message>
        <source>Send %1</source>
        <translation>Envoyer %1</translation>
    </message>
    <message>
        <source>Nothing to share with on this computer</source>
        <translation>Rien avec quoi partager sur cet ordinateur</translation>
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
        <translation>Veuillez mettre Lumbrel à jour pour continuer à l’utiliser</translation>
    </message>
    <message>
        <source>Get the new version</source>
        <translation>Obtenir la nouvelle version</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>1. Click Download and save the package.
2. Quit Lumbrel.
3. Install the package with your software installer.
4. Open Lumbrel again from your applications menu.</source>
        <translation>1. Cliquez sur Télécharger et enregistrez le paquet.
2. Quittez Lumbrel.
3. Installez le paquet avec votre installateur de logiciels.
4. Rouvrez Lumbrel depuis le menu des applications.</translation>
    </message>
    <message>
        <source>Couldn’t check for updates</source>
        <translation>Impossible de rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Check your internet connection and try again.</source>
        <translation>Vérifiez votre connexion Internet et réessayez.</translation>
    </message>
    <message>
        <source>You’re up to date</source>
        <translation>Vous êtes à jour</translation>
    </message>
    <message>
        <source>Lumbrel %1 is the newest version.</source>
        <translation>Lumbrel %1 est la version la plus récente.</translation>
    </message>
    <message>
        <source>Please update Lumbrel</source>
        <translation>Veuillez mettre Lumbrel à jour</translation>
    </message>
    <message>
        <source>This version is too old to keep using. Version %1 is ready.

%2</source>
        <translation>Cette version est trop ancienne pour continuer à l’utiliser. La version %1 est prête.

%2</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>Lumbrel %1 is available</source>
        <translation>Lumbrel %1 est disponible</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>this version is too old to keep using; please update Lumbrel to version %1 first</source>
        <translation>cette version est trop ancienne pour être encore utilisée ; mettez d’abord Lumbrel à jour vers la version %1</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Welcome to Lumbrel</source>
        <translation>Bienvenue dans Lumbrel</translation>
    </message>
    <message>
        <source>A place to park files while you move them</source>
        <translation>Un endroit où poser vos fichiers pendant que vous les déplacez</translation>
    </message>
    <message>
        <source>1. Drag a file and shake it</source>
        <translation>1. Faites glisser un fichier et secouez-le</translation>
    </message>
    <message>
        <source>Start dragging any file, then wiggle the mouse left and right. A shelf appears.</source>
        <translation>Commencez à faire glisser un fichier, puis agitez la souris de gauche à droite. Une étagère apparaît.</translation>
    </message>
    <message>
        <source>2. Drop it on the shelf</source>
        <translation>2. Déposez-le sur l’étagère</translation>
    </message>
    <message>
        <source>Add as many as you like, from different folders or apps.</source>
        <translation>Ajoutez-en autant que vous voulez, depuis différents dossiers ou applications.</translation>
    </message>
    <message>
        <source>3. Drag it out where you want it</source>
        <translation>3. Faites-le glisser là où vous le voulez</translation>
    </message>
    <message>
        <source>Open the folder, email or chat and drag from the shelf. Use the stack button to drag everything at once.</source>
        <translation>Ouvrez le dossier, l’e-mail ou la discussion et faites glisser depuis l’étagère. Le bouton pile fait tout glisser d’un coup.</translation>
    </message>
    <message>
        <source>Show or hide your shelves any time</source>
        <translation>Affichez ou masquez vos étagères à tout moment</translation>
    </message>
    <message>
        <source>Press Ctrl + Alt + Space, or click the tray icon in your panel.</source>
        <translation>Appuyez sur Ctrl + Alt + Espace, ou cliquez sur l’icône dans la zone de notification de votre tableau de bord.</translation>
    </message>
    <message>
        <source>No permissions to set up</source>
        <translation>Aucune autorisation à configurer</translation>
    </message>
    <message>
        <source>Open Lumbrel when I log in</source>
        <translation>Ouvrir Lumbrel à l’ouverture de session</translation>
    </message>
    <message>
        <source>Try it</source>
        <translation>Essayer</translation>
    </message>
    <message>
        <source>Copy the Command “%1”</source>
        <translation>Copier la commande « %1 »</translation>
    </message>
    <message>
        <source>Lumbrel needs no special permissions.</source>
        <translation>Lumbrel n’a besoin d’aucune autorisation particulière.</translation>
    </message>
</context>
<context>
    <name>X11DropContents</name>
    <message>
        <source>the program it came from is gone</source>
        <translation>le programme d’origine n’est plus là</translation>
    </message>
    <message>
        <source>the file name it offered is not usable</source>
        <translation>le nom de fichier proposé est inutilisable</translation>
    </message>
    <message>
        <source>the program it came from did not save it</source>
        <translation>le programme d’origine ne l’a pas enregistré</translation>
    </message>
    <message>
        <source>no data came with it</source>
        <translation>aucune donnée ne l’accompagnait</translation>
    </message>
    <message>
        <source>the program it came from could not save it</source>
        <translation>le programme d’origine n’a pas pu l’enregistrer</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>il dépasse %1 Mo</translation>
    </message>
</context>
<context>
    <name>XdgAutostart</name>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 est un dossier.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n’est pas un dossier.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
</context>
</TS>
