<?xml version="1.0" encoding="UTF-8"?>
<!--
  The game report: the title block, the score by quarter, the box score of each side recorded player
  by player and the two sides' shot maps (written beside the page by the export as
  "ShootingMap_<game>_<team>.jpg"). It reads only the game's teams, players and quarters, never its
  events, so a long game costs no more than a short one.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <!-- The page's texts and how it writes a date. -->
  <xsl:variable name="lang">en</xsl:variable>
  <xsl:variable name="months">January  February March    April    May      June     July     August   SeptemberOctober  November December </xsl:variable>
  <xsl:variable name="tScoreByQuarter">Score by quarter</xsl:variable>
  <xsl:variable name="tTeam">Team</xsl:variable>
  <xsl:variable name="tTotal">Total</xsl:variable>
  <xsl:variable name="tCoach">Coach</xsl:variable>
  <xsl:variable name="tPlayer">Player</xsl:variable>
  <xsl:variable name="tTotals">Team totals</xsl:variable>
  <xsl:variable name="tPercentages">Shooting</xsl:variable>
  <xsl:variable name="tTeamRebounds">Team rebounds</xsl:variable>
  <xsl:variable name="tShotMaps">Shot maps</xsl:variable>
  <xsl:variable name="tShotMapOf">Shot map of </xsl:variable>
  <xsl:variable name="tColumns">MIN PTS 2PT 3PT FT  OR  DR  REB AST STL BLK BA  TO  PF  TF  FD  EFF</xsl:variable>
  <xsl:variable name="tColumnTitles">Minutes played|Points|Two-point shots made/attempted|Three-point shots made/attempted|Free throws made/attempted|Offensive rebounds|Defensive rebounds|Total rebounds|Assists|Steals|Blocks|Shots blocked by an opponent|Turnovers|Personal fouls|Technical fouls|Fouls drawn|Efficiency|</xsl:variable>

  <xsl:template name="game-date">
    <xsl:param name="stamp"/>
    <xsl:value-of select="number(substring($stamp, 7, 2))"/>
    <xsl:text> </xsl:text>
    <xsl:value-of select="normalize-space(substring($months, (substring($stamp, 5, 2) - 1) * 9 + 1, 9))"/>
    <xsl:text> </xsl:text>
    <xsl:value-of select="substring($stamp, 1, 4)"/>
    <xsl:text>, </xsl:text>
    <xsl:value-of select="concat(substring($stamp, 9, 2), ':', substring($stamp, 11, 2))"/>
  </xsl:template>

  <!-- What follows is the same in every country's copy. -->

  <!-- The words the program gives in the scout's language, as its other exports print them: the game's
       status, and the short names of the game's periods in their order, each followed by "|". -->
  <xsl:param name="StatusText"/>
  <xsl:param name="PeriodNames"/>

  <xsl:variable name="game" select="/TQXGame"/>
  <xsl:variable name="home" select="$game/Team/TQXTeam"/>
  <xsl:variable name="away" select="$game/Opponents/TQXTeam"/>

  <xsl:template match="/">
    <xsl:text disable-output-escaping="yes">&lt;!DOCTYPE html&gt;&#10;</xsl:text>
    <html lang="{$lang}">
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title><xsl:value-of select="concat($home/Description, ' – ', $away/Description)"/></title>
        <link rel="stylesheet" href="GameReport.css"/>
      </head>
      <body>
        <main class="report">
          <xsl:call-template name="title-block"/>
          <xsl:call-template name="quarters"/>
          <xsl:apply-templates select="$home[Players/TQXPlayer]" mode="box-score"/>
          <xsl:apply-templates select="$away[Players/TQXPlayer]" mode="box-score"/>
          <xsl:call-template name="team-maps"/>
        </main>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="title-block">
    <header class="title-block">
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
        <xsl:apply-templates select="$home" mode="side"/>
        <xsl:text> </xsl:text>
        <span class="score">
          <span><xsl:value-of select="sum($home/Points)"/></span>
          <span class="dash"> – </span>
          <span><xsl:value-of select="sum($away/Points)"/></span>
        </span>
        <xsl:text> </xsl:text>
        <xsl:apply-templates select="$away" mode="side"/>
      </h1>
      <p class="when">
        <xsl:if test="string-length($game/Date_Time) &gt;= 12">
          <xsl:call-template name="game-date">
            <xsl:with-param name="stamp" select="$game/Date_Time"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:if test="$game/Place != ''">
          <xsl:if test="string-length($game/Date_Time) &gt;= 12"> · </xsl:if>
          <xsl:value-of select="$game/Place"/>
        </xsl:if>
      </p>
      <xsl:if test="$StatusText != ''">
        <p class="status"><xsl:value-of select="$StatusText"/></p>
      </xsl:if>
    </header>
  </xsl:template>

  <xsl:template match="TQXTeam" mode="side">
    <span class="side">
      <span class="team-name">
        <xsl:call-template name="swatch"/>
        <xsl:call-template name="fit">
          <xsl:with-param name="text" select="Description"/>
          <xsl:with-param name="room" select="10.5"/>
          <xsl:with-param name="letter" select="0.6"/>
        </xsl:call-template>
      </span>
      <xsl:if test="Coach != ''">
        <xsl:text> </xsl:text>
        <span class="coach">
          <xsl:call-template name="fit">
            <xsl:with-param name="text" select="concat($tCoach, ': ', Coach)"/>
            <xsl:with-param name="room" select="18"/>
          </xsl:call-template>
        </span>
      </xsl:if>
    </span>
  </xsl:template>

  <!-- The jersey's colour (a BGR number) around the number's colour, when both are plain colours. -->
  <xsl:template name="swatch">
    <!-- the document leaves a colour 0, black, out -->
    <xsl:variable name="jersey" select="sum(Jersey_Color)"/>
    <xsl:if test="$jersey &gt;= 0 and $jersey &lt; 16777216">
      <span class="swatch" aria-hidden="true">
        <xsl:attribute name="style">
          <xsl:text>background-color: </xsl:text>
          <xsl:call-template name="rgb">
            <xsl:with-param name="color" select="$jersey"/>
          </xsl:call-template>
          <xsl:text>; border-color: </xsl:text>
          <xsl:call-template name="rgb">
            <xsl:with-param name="color" select="sum(Number_Color)"/>
          </xsl:call-template>
        </xsl:attribute>
      </span>
    </xsl:if>
  </xsl:template>

  <xsl:template name="rgb">
    <xsl:param name="color"/>
    <xsl:value-of select="concat('rgb(', $color mod 256, ', ', floor($color div 256) mod 256, ', ',
                                 floor($color div 65536) mod 256, ')')"/>
  </xsl:template>

  <xsl:template name="quarters">
    <section class="quarters">
      <h2><xsl:value-of select="$tScoreByQuarter"/></h2>
      <table class="by-quarter">
        <thead>
          <tr>
            <th scope="col" class="name"><xsl:value-of select="$tTeam"/></th>
            <xsl:for-each select="$game/Quarters/TQXQuarter">
              <th scope="col">
                <xsl:variable name="name">
                  <xsl:call-template name="nth">
                    <xsl:with-param name="list" select="$PeriodNames"/>
                    <xsl:with-param name="n" select="position() - 1"/>
                  </xsl:call-template>
                </xsl:variable>
                <!-- without the program's names, the period's own description -->
                <xsl:choose>
                  <xsl:when test="$name != ''"><xsl:value-of select="$name"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="Description"/></xsl:otherwise>
                </xsl:choose>
              </th>
            </xsl:for-each>
            <th scope="col" class="total"><xsl:value-of select="$tTotal"/></th>
          </tr>
        </thead>
        <tbody>
          <tr>
            <th scope="row" class="name">
              <xsl:call-template name="fit">
                <xsl:with-param name="text" select="$home/Description"/>
                <xsl:with-param name="room" select="19"/>
              </xsl:call-template>
            </th>
            <xsl:for-each select="$game/Quarters/TQXQuarter">
              <td><xsl:value-of select="sum(Team_Partial_Points)"/></td>
            </xsl:for-each>
            <td class="total"><xsl:value-of select="sum($home/Points)"/></td>
          </tr>
          <tr>
            <th scope="row" class="name">
              <xsl:call-template name="fit">
                <xsl:with-param name="text" select="$away/Description"/>
                <xsl:with-param name="room" select="19"/>
              </xsl:call-template>
            </th>
            <xsl:for-each select="$game/Quarters/TQXQuarter">
              <td><xsl:value-of select="sum(Opponents_Partial_Points)"/></td>
            </xsl:for-each>
            <td class="total"><xsl:value-of select="sum($away/Points)"/></td>
          </tr>
        </tbody>
      </table>
    </section>
  </xsl:template>

  <xsl:template match="TQXTeam" mode="box-score">
    <section class="box-score">
      <h2>
        <xsl:call-template name="swatch"/>
        <xsl:value-of select="Description"/>
        <xsl:if test="Lable != ''">
          <xsl:text> </xsl:text>
          <span class="label"><xsl:value-of select="Lable"/></span>
        </xsl:if>
      </h2>
      <div class="table-frame">
        <table class="stats">
          <thead>
            <tr>
              <th scope="col" class="number">#</th>
              <th scope="col" class="name"><xsl:value-of select="$tPlayer"/></th>
              <xsl:call-template name="column-heads"/>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="Players/TQXPlayer">
              <tr>
                <!-- the document leaves a jersey 0 out -->
                <td class="number"><xsl:value-of select="sum(Number)"/></td>
                <th scope="row" class="name">
                  <xsl:call-template name="fit">
                    <xsl:with-param name="text" select="Description"/>
                    <xsl:with-param name="room" select="14.5"/>
                  </xsl:call-template>
                </th>
                <td><xsl:call-template name="minutes"/></td>
                <xsl:call-template name="stat-cells"/>
              </tr>
            </xsl:for-each>
          </tbody>
          <tfoot>
            <tr class="totals">
              <th scope="row" colspan="2" class="name"><xsl:value-of select="$tTotals"/></th>
              <td><xsl:call-template name="minutes"/></td>
              <xsl:call-template name="stat-cells"/>
            </tr>
            <tr class="shooting">
              <th scope="row" colspan="2" class="name"><xsl:value-of select="$tPercentages"/></th>
              <td colspan="2"></td>
              <td><xsl:call-template name="percent"><xsl:with-param name="value" select="CAvg_T2"/></xsl:call-template></td>
              <td><xsl:call-template name="percent"><xsl:with-param name="value" select="CAvg_T3"/></xsl:call-template></td>
              <td><xsl:call-template name="percent"><xsl:with-param name="value" select="CAvg_T1"/></xsl:call-template></td>
              <td colspan="12" class="note">
                <xsl:if test="sum(Tot_TeamRebs) &gt; 0">
                  <xsl:value-of select="concat($tTeamRebounds, ': ', sum(Tot_TeamRebs))"/>
                </xsl:if>
              </td>
            </tr>
          </tfoot>
        </table>
      </div>
    </section>
  </xsl:template>

  <xsl:template name="column-heads">
    <xsl:param name="i" select="0"/>
    <xsl:if test="$i &lt; 17">
      <th scope="col">
        <abbr>
          <xsl:attribute name="title">
            <xsl:call-template name="nth">
              <xsl:with-param name="list" select="$tColumnTitles"/>
              <xsl:with-param name="n" select="$i"/>
            </xsl:call-template>
          </xsl:attribute>
          <xsl:value-of select="normalize-space(substring($tColumns, $i * 4 + 1, 4))"/>
        </abbr>
      </th>
      <xsl:call-template name="column-heads">
        <xsl:with-param name="i" select="$i + 1"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The counters of a player or of a side's totals, after the minutes: every one the valuation
       weighs, so that a player's valuation can be checked by hand. -->
  <xsl:template name="stat-cells">
    <td class="points"><xsl:value-of select="sum(OK_T1) + 2 * sum(OK_T2) + 3 * sum(OK_T3)"/></td>
    <td><xsl:value-of select="concat(sum(OK_T2), '/', sum(OK_T2) + sum(KO_T2))"/></td>
    <td><xsl:value-of select="concat(sum(OK_T3), '/', sum(OK_T3) + sum(KO_T3))"/></td>
    <td><xsl:value-of select="concat(sum(OK_T1), '/', sum(OK_T1) + sum(KO_T1))"/></td>
    <td><xsl:value-of select="sum(OK_OFF)"/></td>
    <td><xsl:value-of select="sum(OK_DEF)"/></td>
    <td><xsl:value-of select="sum(Total_Rebounds)"/></td>
    <td><xsl:value-of select="sum(OK_AST)"/></td>
    <td><xsl:value-of select="sum(OK_ST)"/></td>
    <td><xsl:value-of select="sum(OK_BS)"/></td>
    <td><xsl:value-of select="sum(KO_BA)"/></td>
    <td><xsl:value-of select="sum(KO_TO)"/></td>
    <td><xsl:value-of select="sum(KO_PF)"/></td>
    <td><xsl:value-of select="sum(KO_TF)"/></td>
    <td><xsl:value-of select="sum(OK_FA)"/></td>
    <td><xsl:value-of select="sum(Score)"/></td>
  </xsl:template>

  <!-- A time of day stamp (yyyymmddhhnnsszzz) as minutes:seconds. -->
  <xsl:template name="minutes">
    <xsl:choose>
      <xsl:when test="string-length(Played_Time) &gt;= 14">
        <xsl:value-of select="concat(substring(Played_Time, 9, 2) * 60 + substring(Played_Time, 11, 2), ':',
                                     substring(Played_Time, 13, 2))"/>
      </xsl:when>
      <xsl:otherwise>–</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="percent">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="string($value) != ''"><xsl:value-of select="concat($value, '%')"/></xsl:when>
      <xsl:otherwise>–</xsl:otherwise>
    </xsl:choose>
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

  <!-- Item n (from 0) of a list of "|"-ended items. -->
  <xsl:template name="nth">
    <xsl:param name="list"/>
    <xsl:param name="n"/>
    <xsl:choose>
      <xsl:when test="$n &lt;= 0"><xsl:value-of select="substring-before($list, '|')"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="nth">
          <xsl:with-param name="list" select="substring-after($list, '|')"/>
          <xsl:with-param name="n" select="$n - 1"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A side has a picture beside the page when its shot map is in use, or else when it has a
       background or a logo the export copies in its place. -->
  <xsl:template name="team-maps">
    <xsl:variable name="homeMap" select="$home[not($game/UseShootingMap = 'FALSE') or Background != '' or Logo != '']"/>
    <xsl:variable name="awayMap" select="$away[$game/UseShootingMap_Opponents = 'TRUE' or Background != '' or Logo != '']"/>
    <xsl:if test="$homeMap | $awayMap">
      <section class="maps">
        <h2><xsl:value-of select="$tShotMaps"/></h2>
        <div class="map-row">
          <xsl:apply-templates select="$homeMap" mode="map"/>
          <xsl:apply-templates select="$awayMap" mode="map"/>
        </div>
      </section>
    </xsl:if>
  </xsl:template>

  <xsl:template match="TQXTeam" mode="map">
    <figure class="map">
      <img src="{concat('ShootingMap_', $game/IdFileName, '_', IdFileName, '.jpg')}" width="520"
           alt="{concat($tShotMapOf, Description)}"/>
      <figcaption>
        <xsl:call-template name="fit">
          <xsl:with-param name="text" select="Description"/>
          <xsl:with-param name="room" select="20"/>
          <xsl:with-param name="letter" select="0.6"/>
        </xsl:call-template>
      </figcaption>
    </figure>
  </xsl:template>
</xsl:stylesheet>
