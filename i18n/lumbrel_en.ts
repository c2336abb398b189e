<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ClipEntry</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CustomActionRun</name>
    <message numerus="yes">
        <source>“%1” finished (%n new)</source>
        <translation>
            <numerusform>“%1” finished (%n new)</numerusform>
            <numerusform>“%1” finished (%n new)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileTransfer</name>
    <message numerus="yes">
        <source>Moved %n to %1</source>
        <translation>
            <numerusform>Moved %n to %1</numerusform>
            <numerusform>Moved %n to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %n to %1</source>
        <translation>
            <numerusform>Copied %n to %1</numerusform>
            <numerusform>Copied %n to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n already there</numerusform>
            <numerusform>%n already there</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t move %n</source>
        <translation>
            <numerusform>Couldn’t move %n</numerusform>
            <numerusform>Couldn’t move %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t copy %n</source>
        <translation>
            <numerusform>Couldn’t copy %n</numerusform>
            <numerusform>Couldn’t copy %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImageProcessing</name>
    <message numerus="yes">
        <source>Processing %n images…</source>
        <translation>
            <numerusform>Processing %n image…</numerusform>
            <numerusform>Processing %n images…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Created %n images</source>
        <translation>
            <numerusform>Created %n image</numerusform>
            <numerusform>Created %n images</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source>Couldn’t add %n files: their names are not valid UTF-8</source>
        <translation>
            <numerusform>Couldn’t add %n file: its name is not valid UTF-8</numerusform>
            <numerusform>Couldn’t add %n files: their names are not valid UTF-8</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShelfActions</name>
    <message numerus="yes">
        <source>Copied %n items to %1</source>
        <translation>
            <numerusform>Copied %n item to %1</numerusform>
            <numerusform>Copied %n items to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items</source>
        <translation>
            <numerusform>Copied %n item</numerusform>
            <numerusform>Copied %n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShelfView</name>
    <message numerus="yes">
        <source>Shelf · %n items</source>
        <translation>
            <numerusform>Shelf · %n item</numerusform>
            <numerusform>Shelf · %n items</numerusform>
        </translation>
    </message>
</context>
</TS>
