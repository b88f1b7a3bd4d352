<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<!-- The interface texts stay in English; the product key becomes the display name. -->
<context>
    <name>MainView</name>
    <message>
        <source>Kelvaro tidradesk_tovi</source>
        <translation>Kelvaro Tidra Pro</translation>
    </message>
</context>
<context>
    <name>KVMessageBox</name>
    <message>
        <source>Kelvaro tidradesk_tovi</source>
        <translation>Kelvaro Tidra Pro</translation>
    </message>
</context>
<context>
    <name>KVStyleWidgetTitle</name>
    <message>
        <source>Kelvaro tidradesk_tovi</source>
        <translation>Kelvaro Tidra Pro</translation>
    </message>
</context>
<context>
    <name>CAbout</name>
    <message>
        <source>Kelvaro tidradesk_tovi</source>
        <translation>Kelvaro Tidra Pro</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Kelvaro tidradesk_tovi</source>
        <translation>Kelvaro Tidra Pro</translation>
    </message>
</context>
</TS>
