<?xml version="1.0" encoding="UTF-8"?>
<!-- The game report on US Letter pages, dates as month/day/year, labels in English. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../../Common/FO/GameReport.xsl"/>
  <xsl:variable name="page-width" select="'8.5in'"/>
  <xsl:variable name="page-height" select="'11in'"/>
  <xsl:variable name="date-order" select="'mdy'"/>
  <xsl:variable name="lbl-no" select="'#'"/>
</xsl:stylesheet>
