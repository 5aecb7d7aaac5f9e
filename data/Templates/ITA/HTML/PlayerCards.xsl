<?xml version="1.0" encoding="UTF-8"?>
<!--
  The players' sheet: one card per player of each side recorded player by player, with the photo (or
  the placeholder the export copies beside the page), the player's line and the player's shot map
  ("ShootingMap_<game>_<team>_<player>.jpg") when the side's shot map is in use.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <!-- The page's texts. -->
  <xsl:variable name="lang">it</xsl:variable>
  <xsl:variable name="tPlayers">Giocatori</xsl:variable>
  <xsl:variable name="tPhotoOf">Foto di </xsl:variable>
  <xsl:variable name="tShotMapOf">Mappa di tiro di </xsl:variable>
  <xsl:variable name="tPoints">PT</xsl:variable>
  <xsl:variable name="tRebounds">RT</xsl:variable>
  <xsl:variable name="tAssists">AS</xsl:variable>
  <xsl:variable name="tEfficiency">VAL</xsl:variable>
  <xsl:variable name="tTwo">T2</xsl:variable>
  <xsl:variable name="tThree">T3</xsl:variable>
  <xsl:variable name="tFree">TL</xsl:variable>
  <xsl:variable name="tHeight"> cm</xsl:variable>

  <!-- What follows is the same in every country's copy. -->
  <xsl:variable name="game" select="/TQXGame"/>
  <xsl:variable name="home" select="$game/Team/TQXTeam"/>
  <xsl:variable name="away" select="$game/Opponents/TQXTeam"/>
  <!-- The characters a file name cannot hold, as the export replaces them in a player's id. -->
  <xsl:variable name="unsafe">\/:*?"&lt;&gt;|° </xsl:variable>

  <xsl:template match="/">
    <xsl:text disable-output-escaping="yes">&lt;!DOCTYPE html&gt;&#10;</xsl:text>
    <html lang="{$lang}">
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title><xsl:value-of select="concat($home/Description, ' – ', $away/Description, ' · ', $tPlayers)"/></title>
        <link rel="stylesheet" href="GameReport.css"/>
      </head>
      <body>
        <main class="report">
          <header class="title-block compact">
            <!-- the competition, season and round apart, as the game report heads them -->
            <p class="competition">
              <xsl:value-of select="$game/Competition"/>
              <xsl:if test="$game/Season != ''">
                <xsl:if test="$game/Competition != ''"> · </xsl:if>
                <xsl:value-of select="$game/Season"/>
              </xsl:if>
              <xsl:if test="$game/Turn != ''">
                <xsl:if test="$game/Competition != '' or $game/Season != ''"> · </xsl:if>
                <xsl:value-of select="$game/Turn"/>
              </xsl:if>
            </p>
            <h1 class="scoreline">
              <span><xsl:value-of select="$home/Description"/></span>
              <xsl:text> </xsl:text>
              <span class="score"><xsl:value-of select="concat(sum($home/Points), ' – ', sum($away/Points))"/></span>
              <xsl:text> </xsl:text>
              <span><xsl:value-of select="$away/Description"/></span>
            </h1>
          </header>
          <xsl:apply-templates select="$home[Players/TQXPlayer]">
            <xsl:with-param name="mapped" select="not($game/UseShootingMap = 'FALSE')"/>
          </xsl:apply-templates>
          <xsl:apply-templates select="$away[Players/TQXPlayer]">
            <xsl:with-param name="mapped" select="$game/DoubleTeam = 'TRUE' and $game/UseShootingMap_Opponents = 'TRUE'"/>
          </xsl:apply-templates>
        </main>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="TQXTeam">
    <xsl:param name="mapped"/>
    <section class="players">
      <h2><xsl:value-of select="Description"/></h2>
      <div class="cards">
        <xsl:for-each select="Players/TQXPlayer">
          <article class="card">
            <img class="photo" src="{PictureNoImage}" width="64" height="64" alt="{concat($tPhotoOf, Description)}"/>
            <div class="who">
              <p class="player">
                <span class="number"><xsl:value-of select="Number"/></span>
                <xsl:text> </xsl:text>
                <xsl:value-of select="Description"/>
              </p>
              <p class="details">
                <xsl:value-of select="Position"/>
                <xsl:if test="Position != '' and sum(Height) &gt; 0"> · </xsl:if>
                <xsl:if test="sum(Height) &gt; 0"><xsl:value-of select="concat(Height, $tHeight)"/></xsl:if>
              </p>
            </div>
            <dl class="line">
              <div><dt><xsl:value-of select="$tPoints"/></dt><dd><xsl:value-of select="sum(OK_T1) + 2 * sum(OK_T2) + 3 * sum(OK_T3)"/></dd></div>
              <div><dt><xsl:value-of select="$tRebounds"/></dt><dd><xsl:value-of select="sum(Total_Rebounds)"/></dd></div>
              <div><dt><xsl:value-of select="$tAssists"/></dt><dd><xsl:value-of select="sum(OK_AST)"/></dd></div>
              <div><dt><xsl:value-of select="$tEfficiency"/></dt><dd><xsl:value-of select="sum(Score)"/></dd></div>
            </dl>
            <p class="shots">
              <xsl:value-of select="concat($tTwo, ' ', sum(OK_T2), '/', sum(OK_T2) + sum(KO_T2), ' · ',
                                           $tThree, ' ', sum(OK_T3), '/', sum(OK_T3) + sum(KO_T3), ' · ',
                                           $tFree, ' ', sum(OK_T1), '/', sum(OK_T1) + sum(KO_T1))"/>
            </p>
            <xsl:if test="$mapped">
              <img class="map" width="220"
                   src="{concat('ShootingMap_', $game/IdFileName, '_', ../../IdFileName, '_',
                                translate(Id, $unsafe, '___________'), '.jpg')}"
                   alt="{concat($tShotMapOf, Description)}"/>
            </xsl:if>
          </article>
        </xsl:for-each>
      </div>
    </section>
  </xsl:template>
</xsl:stylesheet>
