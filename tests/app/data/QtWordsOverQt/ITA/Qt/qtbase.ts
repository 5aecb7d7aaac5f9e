<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- An Italian supplement to Qt's words that also carries a word Qt's own catalogue has ("Back",
     which Qt calls "Indietro"): the program must keep Qt's. -->
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Cartella</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Back</source>
        <translation>Torna</translation>
    </message>
</context>
</TS>
