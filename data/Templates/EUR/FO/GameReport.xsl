<?xml version="1.0" encoding="UTF-8"?>
<!-- The game report on A4 pages, dates as day/month/year, labels in English. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../../Common/FO/GameReport.xsl"/>
</xsl:stylesheet>
