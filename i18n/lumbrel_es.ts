<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ActionMenu</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Cambiar nombre…</translation>
    </message>
    <message>
        <source>Copy to Folder…</source>
        <translation>Copiar a una carpeta…</translation>
    </message>
    <message>
        <source>Move to Folder…</source>
        <translation>Mover a una carpeta…</translation>
    </message>
    <message>
        <source>Send to “%1”</source>
        <translation>Enviar a «%1»</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Convert to PNG</source>
        <translation>Convertir a PNG</translation>
    </message>
    <message>
        <source>Convert to JPEG</source>
        <translation>Convertir a JPEG</translation>
    </message>
    <message>
        <source>Convert to HEIC</source>
        <translation>Convertir a HEIC</translation>
    </message>
    <message>
        <source>Resize to %1 px</source>
        <translation>Redimensionar a %1 px</translation>
    </message>
    <message>
        <source>Custom Actions</source>
        <translation>Acciones propias</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>ActionsPrefs</name>
    <message>
        <source>Custom actions appear under “Custom Actions” in a shelf&apos;s menu. The command runs in zsh: selected files are $@ (or $1, $2…), and any file written to $LUMBRIN_OUT is added back to the shelf.</source>
        <translation>Las acciones propias aparecen en «Acciones propias» en el menú de una bandeja. El comando se ejecuta en zsh: los archivos seleccionados son $@ (o $1, $2…), y todo archivo escrito en $LUMBRIN_OUT se añade de nuevo a la bandeja.</translation>
    </message>
    <message>
        <source>Add Action</source>
        <translation>Añadir acción</translation>
    </message>
    <message>
        <source>New Action</source>
        <translation>Acción nueva</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Name of action %1</source>
        <translation>Nombre de la acción %1</translation>
    </message>
    <message>
        <source>zsh command</source>
        <translation>Comando de zsh</translation>
    </message>
    <message>
        <source>Command of action %1</source>
        <translation>Comando de la acción %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove the selected actions</source>
        <translation>Quitar las acciones seleccionadas</translation>
    </message>
    <message>
        <source>Select action %1</source>
        <translation>Seleccionar la acción %1</translation>
    </message>
</context>
<context>
    <name>ClipEntry</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Image %1×%2</source>
        <translation>Imagen %1×%2</translation>
    </message>
</context>
<context>
    <name>ClipRow</name>
    <message>
        <source>Click to copy again</source>
        <translation>Haz clic para volver a copiar</translation>
    </message>
    <message>
        <source>Put on a new shelf</source>
        <translation>Poner en una bandeja nueva</translation>
    </message>
</context>
<context>
    <name>ClipboardPrefs</name>
    <message>
        <source>Keep clipboard history</source>
        <translation>Guardar el historial del portapapeles</translation>
    </message>
    <message>
        <source>Number of items to remember</source>
        <translation>Número de elementos que recordar</translation>
    </message>
    <message>
        <source>Remember last </source>
        <translation>Recordar los últimos </translation>
    </message>
    <message>
        <source> items</source>
        <translation> elementos</translation>
    </message>
    <message>
        <source>History lives in memory only (copied images are cached in your data folder). Items flagged as concealed by password managers are skipped.</source>
        <translation>El historial solo vive en la memoria (las imágenes copiadas se guardan en caché en tu carpeta de datos). Se omiten los elementos que los gestores de contraseñas marcan como ocultos.</translation>
    </message>
    <message>
        <source>Clear history (%1)</source>
        <translation>Borrar el historial (%1)</translation>
    </message>
</context>
<context>
    <name>CustomActionRun</name>
    <message>
        <source>Running “%1”…</source>
        <translation>Ejecutando «%1»…</translation>
    </message>
    <message>
        <source>“%1” failed (exit %2)</source>
        <translation>«%1» ha fallado (código %2)</translation>
    </message>
    <message>
        <source>“%1” finished</source>
        <translation>«%1» ha terminado</translation>
    </message>
    <message numerus="yes">
        <source>“%1” finished (%n new)</source>
        <translation>
            <numerusform>«%1» ha terminado (%n nuevo)</numerusform>
            <numerusform>«%1» ha terminado (%n nuevos)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” stopped</source>
        <translation>«%1» detenido</translation>
    </message>
</context>
<context>
    <name>DragAllHandle</name>
    <message>
        <source>Drag all</source>
        <translation>Arrastrar todo</translation>
    </message>
    <message>
        <source>Drag all (or selected) items out at once</source>
        <translation>Arrastrar todos los elementos (o los seleccionados) a la vez</translation>
    </message>
</context>
<context>
    <name>DrawerDropTarget</name>
    <message>
        <source>Couldn’t add that</source>
        <translation>No se pudo añadir</translation>
    </message>
</context>
<context>
    <name>DrawerEntries</name>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
</context>
<context>
    <name>DrawerModel</name>
    <message>
        <source>Moving…</source>
        <translation>Moviendo…</translation>
    </message>
    <message>
        <source>Copying…</source>
        <translation>Copiando…</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Pick a folder to open under your shelf</source>
        <translation>Elige una carpeta para abrirla bajo tu bandeja</translation>
    </message>
    <message>
        <source>Choose a Folder</source>
        <translation>Elegir una carpeta</translation>
    </message>
    <message>
        <source>Moving 1 item…</source>
        <translation>Moviendo 1 elemento…</translation>
    </message>
    <message numerus="yes">
        <source>Moving %n items…</source>
        <translation>
            <numerusform>Moviendo %n elemento…</numerusform>
            <numerusform>Moviendo %n elementos…</numerusform>
        </translation>
    </message>
    <message>
        <source>Copying 1 item…</source>
        <translation>Copiando 1 elemento…</translation>
    </message>
    <message numerus="yes">
        <source>Copying %n items…</source>
        <translation>
            <numerusform>Copiando %n elemento…</numerusform>
            <numerusform>Copiando %n elementos…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DrawerView</name>
    <message>
        <source>Lumbrel Drawer</source>
        <translation>Cajón de Lumbrel</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Abrir en el gestor de archivos</translation>
    </message>
    <message>
        <source>Close the folder</source>
        <translation>Cerrar la carpeta</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>Elegir otra carpeta…</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>This folder isn’t answering</source>
        <translation>Esta carpeta no responde</translation>
    </message>
    <message>
        <source>Its disk or network share doesn’t respond. Pick another one from the menu above.</source>
        <translation>Su disco o su carpeta compartida en red no responde. Elige otra en el menú de arriba.</translation>
    </message>
    <message>
        <source>This folder isn’t available</source>
        <translation>Esta carpeta no está disponible</translation>
    </message>
    <message>
        <source>Pick another one from the menu above.</source>
        <translation>Elige otra en el menú de arriba.</translation>
    </message>
    <message>
        <source>This folder is empty</source>
        <translation>Esta carpeta está vacía</translation>
    </message>
    <message>
        <source>Drop files here to put them in it.</source>
        <translation>Suelta archivos aquí para meterlos en ella.</translation>
    </message>
    <message>
        <source>Let go to move here</source>
        <translation>Suelta para mover aquí</translation>
    </message>
    <message>
        <source>Let go to copy here  ·  hold Shift to move</source>
        <translation>Suelta para copiar aquí  ·  mantén Mayús para mover</translation>
    </message>
    <message>
        <source>Drop to copy here  ·  hold Shift to move</source>
        <translation>Suelta para copiar aquí  ·  mantén Mayús para mover</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
</context>
<context>
    <name>FileTransfer</name>
    <message numerus="yes">
        <source>Moved %n to %1</source>
        <translation>
            <numerusform>%n movido a %1</numerusform>
            <numerusform>%n movidos a %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %n to %1</source>
        <translation>
            <numerusform>%n copiado a %1</numerusform>
            <numerusform>%n copiados a %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n ya estaba</numerusform>
            <numerusform>%n ya estaban</numerusform>
        </translation>
    </message>
    <message>
        <source>Already in %1</source>
        <translation>Ya está en %1</translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t move %n</source>
        <translation>
            <numerusform>No se pudo mover %n</numerusform>
            <numerusform>No se pudieron mover %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t copy %n</source>
        <translation>
            <numerusform>No se pudo copiar %n</numerusform>
            <numerusform>No se pudieron copiar %n</numerusform>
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
            <numerusform>%n se quedó (cambió entretanto)</numerusform>
            <numerusform>%n se quedaron (cambiaron entretanto)</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
</context>
<context>
    <name>FloatingPanel</name>
    <message>
        <source>Lumbrel Shelf</source>
        <translation>Bandeja de Lumbrel</translation>
    </message>
</context>
<context>
    <name>GeneralPrefs</name>
    <message>
        <source>Launch at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Open a shelf when I shake the cursor while dragging</source>
        <translation>Abrir una bandeja cuando agito el puntero al arrastrar</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Shake sensitivity</source>
        <translation>Sensibilidad al agitar</translation>
    </message>
    <message>
        <source>Open the shelf</source>
        <translation>Abrir la bandeja</translation>
    </message>
    <message>
        <source>Shelf size: %1</source>
        <translation>Tamaño de la bandeja: %1</translation>
    </message>
    <message>
        <source>Shelf size</source>
        <translation>Tamaño de la bandeja</translation>
    </message>
    <message>
        <source>Close an unused shelf</source>
        <translation>Cerrar una bandeja sin usar</translation>
    </message>
    <message>
        <source>Global shortcut Ctrl+Alt+Space shows/hides shelves</source>
        <translation>El atajo global Ctrl+Alt+Espacio muestra u oculta las bandejas</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Choose the quick destination folder</source>
        <translation>Elegir la carpeta de destino rápido</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Clear the quick destination folder</source>
        <translation>Borrar la carpeta de destino rápido</translation>
    </message>
    <message>
        <source>Quick destination folder</source>
        <translation>Carpeta de destino rápido</translation>
    </message>
    <message>
        <source>When set, shelf items get a “Send to &lt;folder&gt;” action. Point it at a synced folder (Nextcloud, Dropbox, a network share) to “upload”.</source>
        <translation>Si está definida, los elementos de las bandejas reciben la acción «Enviar a &lt;carpeta&gt;». Elige una carpeta sincronizada (Nextcloud, Dropbox, una carpeta compartida en red) para «subir».</translation>
    </message>
    <message>
        <source>Opens after about 3 shakes.</source>
        <translation>Se abre tras unas 3 sacudidas.</translation>
    </message>
    <message>
        <source>Opens after 2 to 3 short shakes.</source>
        <translation>Se abre tras 2 o 3 sacudidas cortas.</translation>
    </message>
    <message>
        <source>Opens after about 2 short shakes.</source>
        <translation>Se abre tras unas 2 sacudidas cortas.</translation>
    </message>
    <message>
        <source>As soon as I let go</source>
        <translation>En cuanto suelto</translation>
    </message>
    <message>
        <source>After 3 seconds</source>
        <translation>A los 3 segundos</translation>
    </message>
    <message>
        <source>After 10 seconds</source>
        <translation>A los 10 segundos</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Sin definir</translation>
    </message>
    <message>
        <source>Couldn’t change the autostart entry: </source>
        <translation>No se pudo cambiar la entrada de inicio automático: </translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Taken by another program</source>
        <translation>Lo usa otro programa</translation>
    </message>
    <message>
        <source>Copy the Command “%1”</source>
        <translation>Copiar el comando «%1»</translation>
    </message>
    <message>
        <source>Choose a Folder</source>
        <translation>Elegir una carpeta</translation>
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
        <translation>Mayús</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>key %1</source>
        <translation>tecla %1</translation>
    </message>
</context>
<context>
    <name>ImageProcessing</name>
    <message>
        <source>Processing 1 image…</source>
        <translation>Procesando 1 imagen…</translation>
    </message>
    <message numerus="yes">
        <source>Processing %n images…</source>
        <translation>
            <numerusform>Procesando %n imagen…</numerusform>
            <numerusform>Procesando %n imágenes…</numerusform>
        </translation>
    </message>
    <message>
        <source>Image processing failed</source>
        <translation>Ha fallado el procesado de imagen</translation>
    </message>
    <message>
        <source>Created 1 image</source>
        <translation>1 imagen creada</translation>
    </message>
    <message numerus="yes">
        <source>Created %n images</source>
        <translation>
            <numerusform>%n imagen creada</numerusform>
            <numerusform>%n imágenes creadas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InfoPages</name>
    <message>
        <source>About the app</source>
        <translation>Acerca de la aplicación</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message>
        <source>Privacy (GDPR)</source>
        <translation>Privacidad (RGPD)</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Derechos de autor</translation>
    </message>
    <message>
        <source>Legal Notices</source>
        <translation>Avisos legales</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>About Lumbrel</source>
        <translation>Acerca de Lumbrel</translation>
    </message>
    <message>
        <source>Page text</source>
        <translation>Texto de la página</translation>
    </message>
</context>
<context>
    <name>ItemGrid</name>
    <message>
        <source>Items on this shelf</source>
        <translation>Elementos de esta bandeja</translation>
    </message>
</context>
<context>
    <name>JobStrip</name>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks…</source>
        <translation>
            <numerusform>%n tarea…</numerusform>
            <numerusform>%n tareas…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LegalText</name>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Lumbrel gives your files a place to wait while you move them. Start dragging a file, shake the pointer, and a shelf appears; drop the file there, go where it belongs, and drag it out again. Shelves also take text and links, remember what you copied, and hold a folder&apos;s contents in a drawer.

## Where to find it

Lumbrel lives in your panel&apos;s tray. Its menu opens new shelves, shows the clipboard history and leads to the preferences. **Ctrl+Alt+Space** shows or hides every shelf.

## Free software

Lumbrel is free software under the GNU General Public License, version 3 or any later version. You may use, study, share and change it; see *Copyright* and *Legal Notices*.</source>
        <translation>Lumbrel da a tus archivos un sitio donde esperar mientras los mueves. Empieza a arrastrar un archivo, agita el puntero y aparece una bandeja; suelta ahí el archivo, ve adonde tiene que ir y vuelve a arrastrarlo. Las bandejas también admiten texto y enlaces, recuerdan lo que has copiado y muestran el contenido de una carpeta en un cajón.

## Dónde encontrarlo

Lumbrel vive en la bandeja del sistema de tu panel. Su menú abre bandejas nuevas, muestra el historial del portapapeles y lleva a las preferencias. **Ctrl+Alt+Espacio** muestra u oculta todas las bandejas.

## Software libre

Lumbrel es software libre bajo la Licencia Pública General de GNU, versión 3 o cualquier versión posterior. Puedes usarlo, estudiarlo, compartirlo y modificarlo; consulta *Derechos de autor* y *Avisos legales*.</translation>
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
        <translation># Condiciones de uso

Lumbrel se te concede bajo la **Licencia Pública General de GNU, versión 3 o (a tu elección) cualquier versión posterior** (GPL-3.0-or-later). Esas son las únicas condiciones: no hay cuenta, ni registro, ni nada más que aceptar.

## Usarlo

Puedes ejecutar Lumbrel con cualquier fin, en tantos ordenadores como quieras.

## Compartirlo y modificarlo

Puedes dar copias a otras personas y modificar el programa. Cuando distribuyas Lumbrel o una versión modificada, la GPL te pide que distribuyas también su código fuente bajo la misma licencia. El texto completo está en el archivo LICENSE que acompaña al programa y en &lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.

## Sin garantía

Lumbrel se distribuye con la esperanza de que sea útil, pero **sin ninguna garantía**; ni siquiera la garantía implícita de comerciabilidad o de idoneidad para un fin determinado. Las bandejas guardan referencias a tus archivos, y las acciones que inicias desde una bandeja (copiar, mover, comprimir, tus propios comandos) cambian archivos de tu disco: haz copias de seguridad de lo que importa.</translation>
    </message>
    <message>
        <source>The only connection Lumbrel makes on its own is the **update check**: now and then it downloads the small file at %1 to learn of a newer version. That request carries no identifier and no data of yours; like any web request it shows the server your network address.</source>
        <translation>La única conexión que Lumbrel hace por su cuenta es la **búsqueda de actualizaciones**: de vez en cuando descarga el pequeño archivo de %1 para saber si hay una versión más nueva. Esa petición no lleva ningún identificador ni datos tuyos; como cualquier petición web, muestra al servidor tu dirección de red.</translation>
    </message>
    <message>
        <source># Privacy (GDPR)

Lumbrel runs entirely on your computer. It has no account, no analytics and no advertising, and it sends nothing about you or your files anywhere.

## The network

</source>
        <translation># Privacidad (RGPD)

Lumbrel funciona por completo en tu ordenador. No tiene cuenta, ni analíticas, ni publicidad, y no envía nada sobre ti ni sobre tus archivos a ninguna parte.

## La red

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

## Lo que se queda en tu ordenador

• El **historial del portapapeles** solo vive en la memoria y desaparece al salir de Lumbrel; las imágenes copiadas se guardan en caché como archivos en tu carpeta de datos (~/.local/share/Lumbrel) hasta que salen del historial. Los elementos que los gestores de contraseñas marcan como ocultos nunca se registran.
• Las **bandejas** se guardan en tu carpeta de datos para que vuelvan tras reiniciar.
• Las **preferencias** se guardan en ~/.config/Lumbrel/Lumbrel.conf, y el inicio al entrar en la sesión es el archivo ~/.config/autostart/lumbrel.desktop.

## Compartir

Cuando decides enviar o compartir elementos, Lumbrel se los entrega al programa que has elegido (tu programa de correo, KDE Connect) y a nada más. Tus acciones propias ejecutan los comandos que tú has escrito.

## Tus derechos

Como no nos llega ningún dato personal, no guardamos nada que tengas que pedir, corregir o borrar. Todo lo que guarda Lumbrel está en las carpetas de arriba, bajo tu control.</translation>
    </message>
    <message>
        <source># Copyright

Copyright © the Lumbrel authors.

This program is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version.

This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for more details.

You should have received a copy of the GNU General Public License along with this program (the file LICENSE). If not, see &lt;https://www.gnu.org/licenses/&gt;.

## Symbols

The symbols in Lumbrel&apos;s menus and windows are drawn for Lumbrel and are part of it, under the same licence. File and folder icons come from your desktop&apos;s icon theme.</source>
        <translation># Derechos de autor

Copyright © los autores de Lumbrel.

Este programa es software libre: puedes redistribuirlo y/o modificarlo según los términos de la Licencia Pública General de GNU publicada por la Free Software Foundation, ya sea la versión 3 de la licencia o (a tu elección) cualquier versión posterior.

Este programa se distribuye con la esperanza de que sea útil, pero SIN NINGUNA GARANTÍA; ni siquiera la garantía implícita de COMERCIABILIDAD o IDONEIDAD PARA UN FIN DETERMINADO. Consulta la Licencia Pública General de GNU para más detalles.

Deberías haber recibido una copia de la Licencia Pública General de GNU junto con este programa (el archivo LICENSE). Si no es así, consulta &lt;https://www.gnu.org/licenses/&gt;.

## Símbolos

Los símbolos de los menús y ventanas de Lumbrel están dibujados para Lumbrel y forman parte de él, bajo la misma licencia. Los iconos de archivos y carpetas vienen del tema de iconos de tu escritorio.</translation>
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
        <translation># Avisos legales

Lumbrel está hecho sobre software libre. Las bibliotecas que enlaza y sus licencias:

## Marco de la aplicación

• **Qt 6** (Core, Gui, Widgets, Network, D-Bus): GNU LGPL 3.0, o GPL 2.0 o 3.0 — &lt;https://www.qt.io/licensing/&gt;
• **libxcb** y las bibliotecas de X11 (libX11, libXau, libXdmcp, xcb-util-keysyms): MIT/X11 licencia
• **D-Bus** (libdbus): Academic Free License 2.1 o GNU GPL 2.0 o posterior
• **GLib**: GNU LGPL 2.1 o posterior
• **FreeType**: FreeType License o GNU GPL 2.0; **HarfBuzz**: MIT (Old MIT); **Fontconfig**: MIT licencia
• **ICU**: Unicode License; **PCRE2**: BSD 3-Clause; **double-conversion**: BSD 3-Clause; **md4c**: MIT licencia

## Imágenes y archivos comprimidos

• **libvips**: GNU LGPL 2.1 o posterior
• **libheif**: GNU LGPL 3.0 o posterior, con **libde265** (GNU LGPL 3.0 o posterior) y **x265** (GNU GPL 2.0 o posterior), **libaom** y **dav1d** (BSD 2-Clause)
• **libjpeg-turbo**: IJG License y BSD 3-Clause; **libpng**: libpng License; **libwebp**: BSD 3-Clause; **libtiff**: libtiff License; **OpenJPEG**: BSD 2-Clause
• **Little CMS**: MIT licencia; **libexif**: GNU LGPL 2.1 o posterior; **librsvg**: GNU LGPL 2.1 o posterior; **Poppler**: GNU GPL 2.0 o 3.0; **cgif**: MIT licencia; **libimagequant**: GNU GPL 3.0 o posterior; **FFTW**: GNU GPL 2.0 o posterior; **ORC**: BSD 2-Clause
• **libdeflate**: MIT licencia
• **zlib**: zlib License; **liblzma**: dominio público (0BSD); **bzip2**: bzip2 License; **LZ4**: BSD 2-Clause; **Brotli**: MIT licencia

## El conjunto

Lumbrel en sí es GPL-3.0-or-later, compatible con cada una de las licencias anteriores. Los avisos de copyright y los textos completos de las licencias de estas bibliotecas vienen con tu sistema, en /usr/share/doc/&lt;paquete&gt;/copyright.</translation>
    </message>
    <message>
        <source>This copy of Lumbrel has no update feed configured, so it **never connects to the network** on its own. New versions come from your system&apos;s package manager, with its other updates.</source>
        <translation>Esta copia de Lumbrel no tiene configurada ninguna fuente de actualizaciones, así que **nunca se conecta a la red** por su cuenta. Las versiones nuevas llegan por el gestor de paquetes de su sistema, con sus demás actualizaciones.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Some settings could not be read</source>
        <translation>No se pudieron leer algunos ajustes</translation>
    </message>
    <message>
        <source>The settings that could be read are kept. The settings file as it was is kept as “%1”.</source>
        <translation>Se conservan los ajustes que se pudieron leer. El archivo de ajustes tal como estaba se guarda como «%1».</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>New Shelf</source>
        <translation>Bandeja nueva</translation>
    </message>
    <message>
        <source>New Shelf from Clipboard</source>
        <translation>Bandeja nueva desde el portapapeles</translation>
    </message>
    <message>
        <source>Reopen Closed Shelf</source>
        <translation>Volver a abrir la bandeja cerrada</translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation>Historial del portapapeles</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Nothing copied yet</source>
        <translation>Todavía no has copiado nada</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>About, Terms &amp; Privacy</source>
        <translation>Acerca de, condiciones y privacidad</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>Cómo funciona</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Update available: version %1</source>
        <translation>Actualización disponible: versión %1</translation>
    </message>
    <message>
        <source>Show / Hide Shelves</source>
        <translation>Mostrar / ocultar bandejas</translation>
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
        <translation>Mostrar u ocultar las bandejas de Lumbrel</translation>
    </message>
</context>
<context>
    <name>Prefs</name>
    <message>
        <source>Right of the pointer</source>
        <translation>A la derecha del puntero</translation>
    </message>
    <message>
        <source>Left of the pointer</source>
        <translation>A la izquierda del puntero</translation>
    </message>
    <message>
        <source>Above the pointer</source>
        <translation>Encima del puntero</translation>
    </message>
    <message>
        <source>Below the pointer</source>
        <translation>Debajo del puntero</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeña</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mediana</translation>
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
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SessionNote</name>
    <message>
        <source>Under Wayland, Ctrl+Alt+Space works only while a Lumbrel or X11 window is focused; to use it everywhere, give the command “%1” a shortcut in your desktop’s keyboard settings.</source>
        <translation>En Wayland, Ctrl+Alt+Espacio solo funciona mientras una ventana de Lumbrel o de X11 tiene el foco; para usarlo en todas partes, asigna un atajo al comando «%1» en los ajustes de teclado de tu escritorio.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icon: bring your shelves back with Ctrl+Alt+Space or the command “%1”.</source>
        <translation>Este escritorio no muestra el icono en la bandeja del sistema: recupera tus bandejas con Ctrl+Alt+Espacio o con el comando «%1».</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Lumbrel Preferences</source>
        <translation>Preferencias de Lumbrel</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Portapapeles</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Acciones</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message>
        <source>Couldn’t add that: %1</source>
        <translation>No se pudo añadir: %1</translation>
    </message>
    <message>
        <source>That image is no longer available</source>
        <translation>Esa imagen ya no está disponible</translation>
    </message>
    <message>
        <source>Couldn’t add a file: its name is not valid UTF-8</source>
        <translation>No se pudo añadir un archivo: su nombre no es UTF-8 válido</translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t add %n files: their names are not valid UTF-8</source>
        <translation>
            <numerusform>No se pudo añadir %n archivo: su nombre no es UTF-8 válido</numerusform>
            <numerusform>No se pudieron añadir %n archivos: sus nombres no son UTF-8 válido</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShelfActions</name>
    <message>
        <source>Copied 1 item to %1</source>
        <translation>1 elemento copiado a %1</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items to %1</source>
        <translation>
            <numerusform>%n elemento copiado a %1</numerusform>
            <numerusform>%n elementos copiados a %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>Moviendo…</translation>
    </message>
    <message>
        <source>Copy Here</source>
        <translation>Copiar aquí</translation>
    </message>
    <message>
        <source>Move Here</source>
        <translation>Mover aquí</translation>
    </message>
    <message>
        <source>Zipping…</source>
        <translation>Comprimiendo…</translation>
    </message>
    <message>
        <source>Zip failed</source>
        <translation>Ha fallado la compresión</translation>
    </message>
    <message>
        <source>Created %1</source>
        <translation>%1 creado</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>the question</comment>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>A renamed copy replaces this item on the shelf. The original file is untouched.</source>
        <translation>Una copia con el nombre nuevo sustituye a este elemento en la bandeja. El archivo original no se toca.</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>the button</comment>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Rename failed: %1</source>
        <translation>No se pudo cambiar el nombre: %1</translation>
    </message>
    <message>
        <source>Copied 1 item</source>
        <translation>1 elemento copiado</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items</source>
        <translation>
            <numerusform>%n elemento copiado</numerusform>
            <numerusform>%n elementos copiados</numerusform>
        </translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Sharing failed</source>
        <translation>No se pudo compartir</translation>
    </message>
    <message>
        <source>Sending is unavailable for these items</source>
        <translation>No se pueden enviar estos elementos</translation>
    </message>
    <message>
        <source>Copy to Folder</source>
        <translation>Copiar en una carpeta</translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <translation>Mover a una carpeta</translation>
    </message>
    <message>
        <source>Not renamed: the name is empty</source>
        <translation>Sin renombrar: el nombre está vacío</translation>
    </message>
    <message>
        <source>Not renamed: a name can’t contain “/”</source>
        <translation>Sin renombrar: un nombre no puede contener «/»</translation>
    </message>
    <message>
        <source>Not renamed: a name can’t contain a null character</source>
        <translation>Sin renombrar: un nombre no puede contener un carácter nulo</translation>
    </message>
    <message>
        <source>Not renamed: “%1” is not a file name</source>
        <translation>Sin renombrar: «%1» no es un nombre de archivo</translation>
    </message>
    <message>
        <source>. </source>
        <comment>between two sentences</comment>
        <translation>. </translation>
    </message>
    <message>
        <source>Install KDE Connect and pair a phone to send files</source>
        <translation>Instale KDE Connect y vincule un teléfono para enviar archivos</translation>
    </message>
    <message>
        <source>Copying 1 item…</source>
        <translation>Copiando 1 elemento…</translation>
    </message>
    <message numerus="yes">
        <source>Copying %n items…</source>
        <translation>
            <numerusform>Copiando %n elemento…</numerusform>
            <numerusform>Copiando %n elementos…</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Moving 1 item…</source>
        <translation>Moviendo 1 elemento…</translation>
    </message>
    <message numerus="yes">
        <source>Moving %n items…</source>
        <translation>
            <numerusform>Moviendo %n elemento…</numerusform>
            <numerusform>Moviendo %n elementos…</numerusform>
        </translation>
    </message>
    <message>
        <source>Zip stopped</source>
        <translation>Compresión detenida</translation>
    </message>
    <message>
        <source>Zipping 1 item…</source>
        <translation>Comprimiendo 1 elemento…</translation>
    </message>
    <message numerus="yes">
        <source>Zipping %n items…</source>
        <translation>
            <numerusform>Comprimiendo %n elemento…</numerusform>
            <numerusform>Comprimiendo %n elementos…</numerusform>
        </translation>
    </message>
    <message>
        <source>Rename stopped</source>
        <translation>Cambio de nombre detenido</translation>
    </message>
    <message>
        <source>Renaming “%1”…</source>
        <translation>Cambiando el nombre de «%1»…</translation>
    </message>
    <message>
        <source>Image processing stopped</source>
        <translation>Procesamiento de imágenes detenido</translation>
    </message>
    <message>
        <source>Rename failed: the name is too long (at most %1 bytes)</source>
        <translation>No se pudo cambiar el nombre: el nombre es demasiado largo (%1 bytes como máximo)</translation>
    </message>
</context>
<context>
    <name>ShelfItemModel</name>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Enlace</translation>
    </message>
</context>
<context>
    <name>ShelfPaste</name>
    <message>
        <source>Couldn’t add that: it is larger than %1 MB</source>
        <translation>No se pudo añadir: ocupa más de %1 MB</translation>
    </message>
</context>
<context>
    <name>ShelfView</name>
    <message>
        <source>Files, photos, text or links.</source>
        <translation>Archivos, fotos, texto o enlaces.</translation>
    </message>
    <message>
        <source>Files, photos, text or links. They wait here until you drag them where you want.</source>
        <translation>Archivos, fotos, texto o enlaces. Esperan aquí hasta que los arrastres adonde quieras.</translation>
    </message>
    <message>
        <source>Close this shelf (your files are not deleted)</source>
        <translation>Cerrar esta bandeja (tus archivos no se borran)</translation>
    </message>
    <message>
        <source>Add what you last copied</source>
        <translation>Añadir lo último que copiaste</translation>
    </message>
    <message>
        <source>New shelf</source>
        <translation>Bandeja nueva</translation>
    </message>
    <message>
        <source>Changed your mind? Just let go, or press Esc.</source>
        <translation>¿Has cambiado de idea? Suelta o pulsa Esc.</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Compartir…</translation>
    </message>
    <message>
        <source>Send everything (or just the selected items) to your phone or another device</source>
        <translation>Enviar todo (o solo lo seleccionado) a tu teléfono o a otro dispositivo</translation>
    </message>
    <message>
        <source>Compress into a zip file</source>
        <translation>Comprimir en un archivo zip</translation>
    </message>
    <message>
        <source>More actions</source>
        <translation>Más acciones</translation>
    </message>
    <message>
        <source>Take the selected items off the shelf (files are not deleted)</source>
        <translation>Quitar de la bandeja lo seleccionado (los archivos no se borran)</translation>
    </message>
    <message>
        <source>Empty this shelf (files are not deleted)</source>
        <translation>Vaciar esta bandeja (los archivos no se borran)</translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation>Bandeja</translation>
    </message>
    <message>
        <source>Shelf · %1</source>
        <translation>Bandeja · %1</translation>
    </message>
    <message>
        <source>Shelf, empty</source>
        <translation>Bandeja, vacía</translation>
    </message>
    <message numerus="yes">
        <source>Shelf · %n items</source>
        <translation>
            <numerusform>Bandeja · %n elemento</numerusform>
            <numerusform>Bandeja · %n elementos</numerusform>
        </translation>
    </message>
    <message>
        <source>Close the folder</source>
        <translation>Cerrar la carpeta</translation>
    </message>
    <message>
        <source>Open a folder under this shelf</source>
        <translation>Abrir una carpeta bajo esta bandeja</translation>
    </message>
    <message>
        <source>Let go to add</source>
        <translation>Suelta para añadir</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>Suelta archivos aquí</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>Enviar todo</translation>
    </message>
    <message>
        <source>Send %1</source>
        <translation>Enviar %1</translation>
    </message>
    <message>
        <source>Nothing to share with on this computer</source>
        <translation>No hay con qué compartir en este ordenador</translation>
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
        <translation>Actualiza Lumbrel para seguir usándolo</translation>
    </message>
    <message>
        <source>Get the new version</source>
        <translation>Conseguir la versión nueva</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>1. Click Download and save the package.
2. Quit Lumbrel.
3. Install the package with your software installer.
4. Open Lumbrel again from your applications menu.</source>
        <translation>1. Haz clic en Descargar y guarda el paquete.
2. Sal de Lumbrel.
3. Instala el paquete con tu instalador de software.
4. Vuelve a abrir Lumbrel desde el menú de aplicaciones.</translation>
    </message>
    <message>
        <source>Couldn’t check for updates</source>
        <translation>No se pudieron buscar actualizaciones</translation>
    </message>
    <message>
        <source>Check your internet connection and try again.</source>
        <translation>Comprueba tu conexión a internet y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>You’re up to date</source>
        <translation>Lo tienes al día</translation>
    </message>
    <message>
        <source>Lumbrel %1 is the newest version.</source>
        <translation>Lumbrel %1 es la versión más reciente.</translation>
    </message>
    <message>
        <source>Please update Lumbrel</source>
        <translation>Actualiza Lumbrel</translation>
    </message>
    <message>
        <source>This version is too old to keep using. Version %1 is ready.

%2</source>
        <translation>Esta versión es demasiado antigua para seguir usándola. La versión %1 está lista.

%2</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>Lumbrel %1 is available</source>
        <translation>Lumbrel %1 está disponible</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>this version is too old to keep using; please update Lumbrel to version %1 first</source>
        <translation>esta versión es demasiado antigua para seguir usándola; actualiza primero Lumbrel a la versión %1</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Welcome to Lumbrel</source>
        <translation>Te damos la bienvenida a Lumbrel</translation>
    </message>
    <message>
        <source>A place to park files while you move them</source>
        <translation>Un sitio donde dejar archivos mientras los mueves</translation>
    </message>
    <message>
        <source>1. Drag a file and shake it</source>
        <translation>1. Arrastra un archivo y agítalo</translation>
    </message>
    <message>
        <source>Start dragging any file, then wiggle the mouse left and right. A shelf appears.</source>
        <translation>Empieza a arrastrar cualquier archivo y mueve el ratón a izquierda y derecha. Aparece una bandeja.</translation>
    </message>
    <message>
        <source>2. Drop it on the shelf</source>
        <translation>2. Suéltalo en la bandeja</translation>
    </message>
    <message>
        <source>Add as many as you like, from different folders or apps.</source>
        <translation>Añade tantos como quieras, desde distintas carpetas o aplicaciones.</translation>
    </message>
    <message>
        <source>3. Drag it out where you want it</source>
        <translation>3. Arrástralo adonde lo quieras</translation>
    </message>
    <message>
        <source>Open the folder, email or chat and drag from the shelf. Use the stack button to drag everything at once.</source>
        <translation>Abre la carpeta, el correo o el chat y arrastra desde la bandeja. Con el botón de la pila arrastras todo a la vez.</translation>
    </message>
    <message>
        <source>Show or hide your shelves any time</source>
        <translation>Muestra u oculta tus bandejas cuando quieras</translation>
    </message>
    <message>
        <source>Press Ctrl + Alt + Space, or click the tray icon in your panel.</source>
        <translation>Pulsa Ctrl + Alt + Espacio o haz clic en el icono de la bandeja del sistema de tu panel.</translation>
    </message>
    <message>
        <source>No permissions to set up</source>
        <translation>No hay permisos que configurar</translation>
    </message>
    <message>
        <source>Open Lumbrel when I log in</source>
        <translation>Abrir Lumbrel al iniciar sesión</translation>
    </message>
    <message>
        <source>Try it</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Copy the Command “%1”</source>
        <translation>Copiar el comando «%1»</translation>
    </message>
    <message>
        <source>Lumbrel needs no special permissions.</source>
        <translation>Lumbrel no necesita permisos especiales.</translation>
    </message>
</context>
<context>
    <name>X11DropContents</name>
    <message>
        <source>the program it came from is gone</source>
        <translation>el programa del que venía ya no está</translation>
    </message>
    <message>
        <source>the file name it offered is not usable</source>
        <translation>el nombre de archivo que ofrecía no sirve</translation>
    </message>
    <message>
        <source>the program it came from did not save it</source>
        <translation>el programa del que venía no lo guardó</translation>
    </message>
    <message>
        <source>no data came with it</source>
        <translation>no venía ningún dato</translation>
    </message>
    <message>
        <source>the program it came from could not save it</source>
        <translation>el programa del que venía no pudo guardarlo</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>ocupa más de %1 MB</translation>
    </message>
</context>
<context>
    <name>XdgAutostart</name>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 es una carpeta.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 no es una carpeta.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
</context>
</TS>
