<?xml version="1.0" encoding="UTF-8"?>
<!-- Il referto della partita su pagine A4, date giorno/mese/anno, etichette in italiano. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../../Common/FO/GameReport.xsl"/>
  <xsl:variable name="lbl-report" select="'Referto della partita'"/>
  <xsl:variable name="lbl-score-by-quarter" select="'Punteggio per quarto'"/>
  <xsl:variable name="lbl-team" select="'Squadra'"/>
  <xsl:variable name="lbl-quarter" select="'Q'"/>
  <xsl:variable name="lbl-extra" select="'TS'"/>
  <xsl:variable name="lbl-total" select="'Totale'"/>
  <xsl:variable name="lbl-fouls" select="'Falli di squadra'"/>
  <xsl:variable name="lbl-coach" select="'Allenatore'"/>
  <xsl:variable name="lbl-totals" select="'Totali squadra'"/>
  <xsl:variable name="lbl-percent" select="'Percentuali'"/>
  <xsl:variable name="lbl-team-rebounds" select="'Rimbalzi di squadra'"/>
  <xsl:variable name="lbl-starters" select="'* quintetto base'"/>
  <xsl:variable name="lbl-page" select="'Pagina'"/>
  <xsl:variable name="lbl-no" select="'N°'"/>
  <xsl:variable name="lbl-player" select="'Giocatore'"/>
  <xsl:variable name="lbl-min" select="'MIN'"/>
  <xsl:variable name="lbl-pts" select="'PT'"/>
  <xsl:variable name="lbl-2p" select="'T2'"/>
  <xsl:variable name="lbl-3p" select="'T3'"/>
  <xsl:variable name="lbl-ft" select="'TL'"/>
  <xsl:variable name="lbl-or" select="'RO'"/>
  <xsl:variable name="lbl-dr" select="'RD'"/>
  <xsl:variable name="lbl-reb" select="'RT'"/>
  <xsl:variable name="lbl-ast" select="'AS'"/>
  <xsl:variable name="lbl-stl" select="'PR'"/>
  <xsl:variable name="lbl-blk" select="'ST'"/>
  <xsl:variable name="lbl-ba" select="'SS'"/>
  <xsl:variable name="lbl-to" select="'PP'"/>
  <xsl:variable name="lbl-pf" select="'FC'"/>
  <xsl:variable name="lbl-tf" select="'FT'"/>
  <xsl:variable name="lbl-fd" select="'FS'"/>
  <xsl:variable name="lbl-eff" select="'VAL'"/>
</xsl:stylesheet>
