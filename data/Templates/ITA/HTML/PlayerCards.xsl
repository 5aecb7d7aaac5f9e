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
              <span class="side">
                <xsl:call-template name="fit">
                  <xsl:with-param name="text" select="$home/Description"/>
                  <xsl:with-param name="room" select="10.5"/>
                  <xsl:with-param name="letter" select="0.6"/>
                </xsl:call-template>
              </span>
              <xsl:text> </xsl:text>
              <span class="score"><xsl:value-of select="concat(sum($home/Points), ' – ', sum($away/Points))"/></span>
              <xsl:text> </xsl:text>
              <span class="side">
                <xsl:call-template name="fit">
                  <xsl:with-param name="text" select="$away/Description"/>
                  <xsl:with-param name="room" select="10.5"/>
                  <xsl:with-param name="letter" select="0.6"/>
                </xsl:call-template>
              </span>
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
            <!-- the name heads the card over its whole width -->
            <p class="player">
              <xsl:call-template name="fit">
                <xsl:with-param name="text" select="Description"/>
                <xsl:with-param name="room" select="13.5"/>
                <xsl:with-param name="letter" select="0.6"/>
              </xsl:call-template>
            </p>
            <img class="photo" src="{PictureNoImage}" width="64" height="64" alt="{concat($tPhotoOf, Description)}"/>
            <div class="who">
              <!-- the document leaves a jersey 0 out -->
              <p class="number"><xsl:value-of select="sum(Number)"/></p>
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

  <!-- The capitals a name may be written in. -->
  <xsl:variable name="capitals">ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŁŒŠŽ</xsl:variable>

  <!-- A name printed whole in a room `room` em wide (em of its type at full size), where it wraps at its
       blanks and after its hyphens: when its widest piece is wider than the room (a letter is taken as
       `letter` em wide), the name is set smaller, down to 6 pt, rather than broken inside a word. -->
  <xsl:template name="fit">
    <xsl:param name="text"/>
    <xsl:param name="room"/>
    <xsl:param name="letter" select="0.56"/>
    <xsl:variable name="widest">
      <xsl:call-template name="widest-piece">
        <xsl:with-param name="text" select="normalize-space($text)"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="$widest * $letter &gt; $room">
      <xsl:attribute name="style">
        <xsl:value-of select="concat('font-size: max(6pt, ', floor(100 * $room div ($widest * $letter)) div 100, 'em)')"/>
      </xsl:attribute>
    </xsl:if>
    <xsl:value-of select="$text"/>
  </xsl:template>

  <!-- The width, in letters, of the widest piece of a text a line cannot break: a word, or the part of a
       word up to and with a hyphen. A capital counts as 1.3 letters: a name written in capitals is wider. -->
  <xsl:template name="widest-piece">
    <xsl:param name="text"/>
    <xsl:param name="widest" select="0"/>
    <xsl:variable name="word" select="substring-before(concat($text, ' '), ' ')"/>
    <xsl:variable name="piece">
      <xsl:choose>
        <xsl:when test="contains($word, '-')"><xsl:value-of select="concat(substring-before($word, '-'), '-')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$word"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="width"
                  select="string-length($piece) + 0.3 * (string-length($piece) - string-length(translate($piece, $capitals, '')))"/>
    <xsl:choose>
      <xsl:when test="$text = ''"><xsl:value-of select="$widest"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="widest-piece">
          <xsl:with-param name="text" select="normalize-space(substring($text, string-length($piece) + 1))"/>
          <xsl:with-param name="widest" select="$widest + ($width &gt; $widest) * ($width - $widest)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
