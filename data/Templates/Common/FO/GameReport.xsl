<?xml version="1.0" encoding="UTF-8"?>
<!--
  The game report every country's FO template builds on: it turns a game document (the XML the
  XSL-FO export writes beside the game) into XSL-FO pages: the title block with the final score, the
  score by quarter and the box score of each team recorded player by player.
  A country's stylesheet imports this one and sets the page size, the date order and the labels.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:fo="http://www.w3.org/1999/XSL/Format">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- Page and dates -->
  <xsl:variable name="page-width" select="'210mm'"/>
  <xsl:variable name="page-height" select="'297mm'"/>
  <!-- 'dmy' or 'mdy' -->
  <xsl:variable name="date-order" select="'dmy'"/>

  <!-- Labels -->
  <xsl:variable name="lbl-report" select="'Game report'"/>
  <xsl:variable name="lbl-score-by-quarter" select="'Score by quarter'"/>
  <xsl:variable name="lbl-team" select="'Team'"/>
  <xsl:variable name="lbl-quarter" select="'Q'"/>
  <xsl:variable name="lbl-extra" select="'OT'"/>
  <xsl:variable name="lbl-total" select="'Total'"/>
  <xsl:variable name="lbl-fouls" select="'Team fouls'"/>
  <xsl:variable name="lbl-coach" select="'Coach'"/>
  <xsl:variable name="lbl-totals" select="'Team totals'"/>
  <xsl:variable name="lbl-percent" select="'Percentages'"/>
  <xsl:variable name="lbl-team-rebounds" select="'Team rebounds'"/>
  <xsl:variable name="lbl-starters" select="'* starting five'"/>
  <xsl:variable name="lbl-page" select="'Page'"/>
  <xsl:variable name="lbl-no" select="'No.'"/>
  <xsl:variable name="lbl-player" select="'Player'"/>
  <xsl:variable name="lbl-min" select="'MIN'"/>
  <xsl:variable name="lbl-pts" select="'PTS'"/>
  <xsl:variable name="lbl-2p" select="'2PM-A'"/>
  <xsl:variable name="lbl-3p" select="'3PM-A'"/>
  <xsl:variable name="lbl-ft" select="'FTM-A'"/>
  <xsl:variable name="lbl-or" select="'OR'"/>
  <xsl:variable name="lbl-dr" select="'DR'"/>
  <xsl:variable name="lbl-reb" select="'REB'"/>
  <xsl:variable name="lbl-ast" select="'AST'"/>
  <xsl:variable name="lbl-stl" select="'STL'"/>
  <xsl:variable name="lbl-blk" select="'BLK'"/>
  <xsl:variable name="lbl-ba" select="'BA'"/>
  <xsl:variable name="lbl-to" select="'TO'"/>
  <xsl:variable name="lbl-pf" select="'PF'"/>
  <xsl:variable name="lbl-tf" select="'TF'"/>
  <xsl:variable name="lbl-fd" select="'FD'"/>
  <xsl:variable name="lbl-eff" select="'EFF'"/>

  <!-- Colours and type -->
  <xsl:variable name="ink" select="'#1f2933'"/>
  <xsl:variable name="accent" select="'#1d4e89'"/>
  <xsl:variable name="band" select="'#e4ebf3'"/>
  <xsl:variable name="rule" select="'#9aa5b1'"/>
  <xsl:variable name="font" select="'Liberation Sans, Helvetica, sans-serif'"/>

  <xsl:variable name="game" select="/TQXGame"/>
  <xsl:variable name="team" select="/TQXGame/Team/TQXTeam"/>
  <xsl:variable name="opponents" select="/TQXGame/Opponents/TQXTeam"/>
  <xsl:variable name="regular-quarters">
    <xsl:call-template name="number">
      <xsl:with-param name="value" select="/TQXGame/Regular_quarter_count"/>
    </xsl:call-template>
  </xsl:variable>

  <!-- A number the document leaves out when it is 0. -->
  <xsl:template name="number">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="normalize-space($value) = ''">0</xsl:when>
      <xsl:otherwise><xsl:value-of select="normalize-space($value)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The capitals a name may be written in. -->
  <xsl:variable name="capitals">ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŁŒŠŽ</xsl:variable>

  <!-- The size, in points, a name is set at in a room `room` points wide where it wraps at its blanks
       and after its hyphens: `size` when its widest piece fits, else as much smaller as that piece needs
       (a letter taken as `letter` em wide), down to 6 pt; a name is never broken inside a word. -->
  <xsl:template name="fit-size">
    <xsl:param name="text"/>
    <xsl:param name="room"/>
    <xsl:param name="size"/>
    <xsl:param name="letter" select="0.56"/>
    <xsl:variable name="widest">
      <xsl:call-template name="widest-piece">
        <xsl:with-param name="text" select="normalize-space($text)"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="fitting" select="floor(10 * $room div ($widest * $letter)) div 10"/>
    <xsl:choose>
      <xsl:when test="$widest = 0 or $fitting &gt;= $size"><xsl:value-of select="$size"/></xsl:when>
      <xsl:when test="$fitting &lt; 6">6</xsl:when>
      <xsl:otherwise><xsl:value-of select="$fitting"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The width of a piece of text in letters: a capital counts as 1.3 letters, a name written in
       capitals is wider. -->
  <xsl:template name="letters">
    <xsl:param name="text"/>
    <xsl:value-of select="string-length($text) + 0.3 * (string-length($text) - string-length(translate($text, $capitals, '')))"/>
  </xsl:template>

  <!-- The width, in letters, of the widest piece of a text a line cannot break: a word, or the part of a
       word up to and with a hyphen. -->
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
    <xsl:variable name="width">
      <xsl:call-template name="letters"><xsl:with-param name="text" select="$piece"/></xsl:call-template>
    </xsl:variable>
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

  <!-- The words of a name, each kept on one line when it fits a line of `room` letters whole: a word
       joined by hyphens ("Jean-Baptiste") breaks at them only when it is wider than its room. -->
  <xsl:template name="kept-words">
    <xsl:param name="text"/>
    <xsl:param name="room"/>
    <xsl:variable name="word" select="substring-before(concat($text, ' '), ' ')"/>
    <xsl:variable name="width">
      <xsl:call-template name="letters"><xsl:with-param name="text" select="$word"/></xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="contains($word, '-') and $width &lt;= $room">
        <fo:inline keep-together.within-line="always"><xsl:value-of select="$word"/></fo:inline>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$word"/></xsl:otherwise>
    </xsl:choose>
    <xsl:if test="contains($text, ' ')">
      <xsl:text> </xsl:text>
      <xsl:call-template name="kept-words">
        <xsl:with-param name="text" select="substring-after($text, ' ')"/>
        <xsl:with-param name="room" select="$room"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A name set to fit its room (see fit-size), its words kept whole where they fit. -->
  <xsl:template name="fitted-words">
    <xsl:param name="text"/>
    <xsl:param name="room"/>
    <xsl:param name="size"/>
    <xsl:param name="letter" select="0.56"/>
    <xsl:variable name="fitted">
      <xsl:call-template name="fit-size">
        <xsl:with-param name="text" select="$text"/>
        <xsl:with-param name="room" select="$room"/>
        <xsl:with-param name="size" select="$size"/>
        <xsl:with-param name="letter" select="$letter"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:attribute name="font-size"><xsl:value-of select="concat($fitted, 'pt')"/></xsl:attribute>
    <xsl:call-template name="kept-words">
      <xsl:with-param name="text" select="normalize-space($text)"/>
      <xsl:with-param name="room" select="$room div ($fitted * $letter)"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A name in a block of its own, set to fit its room. -->
  <xsl:template name="fitted-name">
    <xsl:param name="text"/>
    <xsl:param name="room"/>
    <xsl:param name="size"/>
    <xsl:param name="letter" select="0.56"/>
    <xsl:param name="bold" select="'normal'"/>
    <xsl:param name="align" select="'start'"/>
    <fo:block font-weight="{$bold}" text-align="{$align}" wrap-option="wrap" hyphenate="false">
      <xsl:call-template name="fitted-words">
        <xsl:with-param name="text" select="$text"/>
        <xsl:with-param name="room" select="$room"/>
        <xsl:with-param name="size" select="$size"/>
        <xsl:with-param name="letter" select="$letter"/>
      </xsl:call-template>
    </fo:block>
  </xsl:template>

  <!-- "made-attempted" of a pair of counters. -->
  <xsl:template name="made-attempted">
    <xsl:param name="made"/>
    <xsl:param name="attempted"/>
    <xsl:call-template name="number"><xsl:with-param name="value" select="$made"/></xsl:call-template>
    <xsl:text>-</xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="$attempted"/></xsl:call-template>
  </xsl:template>

  <!-- A played time stored as a date-time (YYYYMMDDHHNNSSZZZ) as total minutes and seconds; a dash for
       a player who did not play (the document leaves the time out), as every report prints it. -->
  <xsl:template name="minutes">
    <xsl:param name="time"/>
    <xsl:choose>
      <xsl:when test="string-length(normalize-space($time)) &lt; 14">–</xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="number(substring($time, 9, 2)) * 60 + number(substring($time, 11, 2))"/>
        <xsl:text>:</xsl:text>
        <xsl:value-of select="substring($time, 13, 2)"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The game's date and time (YYYYMMDDHHNNSSZZZ) in the country's order. -->
  <xsl:template name="date">
    <xsl:param name="stamp"/>
    <xsl:if test="string-length($stamp) &gt;= 12">
      <xsl:variable name="y" select="substring($stamp, 1, 4)"/>
      <xsl:variable name="m" select="substring($stamp, 5, 2)"/>
      <xsl:variable name="d" select="substring($stamp, 7, 2)"/>
      <xsl:choose>
        <xsl:when test="$date-order = 'mdy'"><xsl:value-of select="concat($m, '/', $d, '/', $y)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="concat($d, '/', $m, '/', $y)"/></xsl:otherwise>
      </xsl:choose>
      <xsl:value-of select="concat(' ', substring($stamp, 9, 2), ':', substring($stamp, 11, 2))"/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="quarter-label">
    <xsl:param name="quarter"/>
    <xsl:variable name="n">
      <xsl:call-template name="number"><xsl:with-param name="value" select="$quarter/Number"/></xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="number($n) &gt; number($regular-quarters)">
        <xsl:value-of select="concat($lbl-extra, number($n) - number($regular-quarters))"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($lbl-quarter, $n)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="/">
    <fo:root font-family="{$font}" font-size="8.5pt" color="{$ink}">
      <fo:layout-master-set>
        <fo:simple-page-master master-name="page" page-width="{$page-width}" page-height="{$page-height}"
                               margin-top="12mm" margin-bottom="10mm" margin-left="12mm" margin-right="12mm">
          <fo:region-body margin-bottom="10mm"/>
          <fo:region-after extent="7mm"/>
        </fo:simple-page-master>
      </fo:layout-master-set>
      <fo:declarations>
        <x:xmpmeta xmlns:x="adobe:ns:meta/">
          <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
            <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">
              <dc:title><xsl:value-of select="concat($lbl-report, ': ', $team/Description, ' - ', $opponents/Description)"/></dc:title>
            </rdf:Description>
          </rdf:RDF>
        </x:xmpmeta>
      </fo:declarations>
      <fo:page-sequence master-reference="page">
        <fo:static-content flow-name="xsl-region-after">
          <fo:block font-size="7pt" color="{$rule}" border-top="0.5pt solid {$rule}" padding-top="1.5mm"
                    text-align-last="justify">
            <xsl:value-of select="$game/Description"/>
            <fo:leader leader-pattern="space"/>
            <xsl:value-of select="concat($lbl-page, ' ')"/><fo:page-number/>
          </fo:block>
        </fo:static-content>
        <fo:flow flow-name="xsl-region-body">
          <xsl:call-template name="title-block"/>
          <xsl:call-template name="quarters"/>
          <xsl:call-template name="box-score">
            <xsl:with-param name="side" select="$team"/>
          </xsl:call-template>
          <xsl:if test="$game/DoubleTeam = 'TRUE'">
            <xsl:call-template name="box-score">
              <xsl:with-param name="side" select="$opponents"/>
            </xsl:call-template>
          </xsl:if>
          <fo:block font-size="7pt" color="{$rule}" space-before="2mm"><xsl:value-of select="$lbl-starters"/></fo:block>
        </fo:flow>
      </fo:page-sequence>
    </fo:root>
  </xsl:template>

  <xsl:template name="title-block">
    <fo:block font-size="8pt" color="{$accent}" font-weight="bold" letter-spacing="0.5pt">
      <xsl:value-of select="$lbl-report"/>
    </fo:block>
    <fo:table table-layout="fixed" width="100%" border-collapse="collapse" space-before="2mm">
      <fo:table-column column-width="proportional-column-width(5)"/>
      <fo:table-column column-width="proportional-column-width(3)"/>
      <fo:table-column column-width="proportional-column-width(5)"/>
      <fo:table-body>
        <fo:table-row>
          <fo:table-cell display-align="center" padding-bottom="3mm" padding-right="2mm">
            <xsl:call-template name="fitted-name">
              <xsl:with-param name="text" select="$team/Description"/>
              <xsl:with-param name="room" select="180"/>
              <xsl:with-param name="size" select="16"/>
              <xsl:with-param name="letter" select="0.68"/>
              <xsl:with-param name="bold" select="'bold'"/>
            </xsl:call-template>
          </fo:table-cell>
          <fo:table-cell display-align="center" padding-bottom="3mm">
            <fo:block font-size="24pt" font-weight="bold" text-align="center">
              <xsl:call-template name="number"><xsl:with-param name="value" select="$team/Points"/></xsl:call-template>
              <xsl:text> - </xsl:text>
              <xsl:call-template name="number"><xsl:with-param name="value" select="$opponents/Points"/></xsl:call-template>
            </fo:block>
          </fo:table-cell>
          <fo:table-cell display-align="center" padding-bottom="3mm" padding-left="2mm">
            <xsl:call-template name="fitted-name">
              <xsl:with-param name="text" select="$opponents/Description"/>
              <xsl:with-param name="room" select="180"/>
              <xsl:with-param name="size" select="16"/>
              <xsl:with-param name="letter" select="0.68"/>
              <xsl:with-param name="bold" select="'bold'"/>
              <xsl:with-param name="align" select="'end'"/>
            </xsl:call-template>
          </fo:table-cell>
        </fo:table-row>
      </fo:table-body>
    </fo:table>
    <fo:block border-top="1.5pt solid {$accent}" padding-top="1.5mm" font-size="9pt">
      <xsl:for-each select="$game/Competition[normalize-space() != ''] | $game/Season[normalize-space() != '']
                            | $game/Turn[normalize-space() != '']">
        <xsl:sort select="string-length(substring-before('Competition Season Turn', name()))" data-type="number"/>
        <xsl:if test="position() &gt; 1"><xsl:text> · </xsl:text></xsl:if>
        <xsl:value-of select="."/>
      </xsl:for-each>
    </fo:block>
    <fo:block font-size="9pt" color="#52606d">
      <xsl:call-template name="date"><xsl:with-param name="stamp" select="$game/Date_Time"/></xsl:call-template>
      <xsl:if test="normalize-space($game/Place) != ''">
        <xsl:if test="normalize-space($game/Date_Time) != ''"><xsl:text> · </xsl:text></xsl:if>
        <xsl:value-of select="$game/Place"/>
      </xsl:if>
    </fo:block>
  </xsl:template>

  <xsl:template name="section-title">
    <xsl:param name="text"/>
    <fo:block font-size="10pt" font-weight="bold" color="{$accent}" space-before="5mm" space-after="1.5mm"
              keep-with-next.within-page="always">
      <xsl:value-of select="$text"/>
    </fo:block>
  </xsl:template>

  <xsl:template name="quarters">
    <xsl:call-template name="section-title">
      <xsl:with-param name="text" select="$lbl-score-by-quarter"/>
    </xsl:call-template>
    <xsl:variable name="quarters" select="$game/Quarters/TQXQuarter"/>
    <fo:table table-layout="fixed" width="100%" border-collapse="collapse" border-bottom="0.5pt solid {$rule}">
      <fo:table-column column-width="50mm"/>
      <xsl:for-each select="$quarters">
        <fo:table-column column-width="proportional-column-width(1)"/>
      </xsl:for-each>
      <fo:table-column column-width="proportional-column-width(1.2)"/>
      <fo:table-column column-width="proportional-column-width(1.6)"/>
      <fo:table-header>
        <fo:table-row background-color="{$band}" font-weight="bold">
          <fo:table-cell padding="1mm"><fo:block><xsl:value-of select="$lbl-team"/></fo:block></fo:table-cell>
          <xsl:for-each select="$quarters">
            <fo:table-cell padding="1mm" text-align="center"><fo:block>
              <xsl:call-template name="quarter-label"><xsl:with-param name="quarter" select="."/></xsl:call-template>
            </fo:block></fo:table-cell>
          </xsl:for-each>
          <fo:table-cell padding="1mm" text-align="center"><fo:block><xsl:value-of select="$lbl-total"/></fo:block></fo:table-cell>
          <fo:table-cell padding="1mm" text-align="center"><fo:block><xsl:value-of select="$lbl-fouls"/></fo:block></fo:table-cell>
        </fo:table-row>
      </fo:table-header>
      <fo:table-body>
        <xsl:call-template name="quarter-row">
          <xsl:with-param name="name" select="$team/Description"/>
          <xsl:with-param name="points" select="'Team_Partial_Points'"/>
          <xsl:with-param name="fouls" select="'Team_Fouls'"/>
          <xsl:with-param name="total" select="$team/Points"/>
        </xsl:call-template>
        <xsl:call-template name="quarter-row">
          <xsl:with-param name="name" select="$opponents/Description"/>
          <xsl:with-param name="points" select="'Opponents_Partial_Points'"/>
          <xsl:with-param name="fouls" select="'Opponents_Fouls'"/>
          <xsl:with-param name="total" select="$opponents/Points"/>
        </xsl:call-template>
      </fo:table-body>
    </fo:table>
  </xsl:template>

  <xsl:template name="quarter-row">
    <xsl:param name="name"/>
    <xsl:param name="points"/>
    <xsl:param name="fouls"/>
    <xsl:param name="total"/>
    <xsl:variable name="quarters" select="$game/Quarters/TQXQuarter"/>
    <fo:table-row border-top="0.5pt solid {$rule}">
      <fo:table-cell padding="1mm">
        <xsl:call-template name="fitted-name">
          <xsl:with-param name="text" select="$name"/>
          <xsl:with-param name="room" select="135"/>
          <xsl:with-param name="size" select="8.5"/>
          <xsl:with-param name="letter" select="0.66"/>
          <xsl:with-param name="bold" select="'bold'"/>
        </xsl:call-template>
      </fo:table-cell>
      <xsl:for-each select="$quarters">
        <fo:table-cell padding="1mm" text-align="center"><fo:block>
          <xsl:call-template name="number"><xsl:with-param name="value" select="*[name() = $points]"/></xsl:call-template>
        </fo:block></fo:table-cell>
      </xsl:for-each>
      <fo:table-cell padding="1mm" text-align="center"><fo:block font-weight="bold">
        <xsl:call-template name="number"><xsl:with-param name="value" select="$total"/></xsl:call-template>
      </fo:block></fo:table-cell>
      <fo:table-cell padding="1mm" text-align="center"><fo:block>
        <xsl:for-each select="$quarters">
          <xsl:if test="position() &gt; 1"><xsl:text> / </xsl:text></xsl:if>
          <xsl:call-template name="number"><xsl:with-param name="value" select="*[name() = $fouls]"/></xsl:call-template>
        </xsl:for-each>
      </fo:block></fo:table-cell>
    </fo:table-row>
  </xsl:template>

  <!-- The counters of a player or of a team's totals, from the points on: every one the valuation
       weighs, so that a player's valuation can be checked by hand. -->
  <xsl:template name="counter-cells">
    <xsl:param name="of"/>
    <xsl:param name="points"/>
    <xsl:param name="bold" select="'normal'"/>
    <fo:table-cell padding="0.8mm 0.4mm" text-align="center"><fo:block font-weight="bold">
      <xsl:call-template name="number"><xsl:with-param name="value" select="$points"/></xsl:call-template>
    </fo:block></fo:table-cell>
    <fo:table-cell padding="0.8mm 0.4mm" text-align="center"><fo:block font-weight="{$bold}">
      <xsl:call-template name="made-attempted">
        <xsl:with-param name="made" select="$of/OK_T2"/><xsl:with-param name="attempted" select="$of/TOT_T2"/>
      </xsl:call-template>
    </fo:block></fo:table-cell>
    <fo:table-cell padding="0.8mm 0.4mm" text-align="center"><fo:block font-weight="{$bold}">
      <xsl:call-template name="made-attempted">
        <xsl:with-param name="made" select="$of/OK_T3"/><xsl:with-param name="attempted" select="$of/TOT_T3"/>
      </xsl:call-template>
    </fo:block></fo:table-cell>
    <fo:table-cell padding="0.8mm 0.4mm" text-align="center"><fo:block font-weight="{$bold}">
      <xsl:call-template name="made-attempted">
        <xsl:with-param name="made" select="$of/OK_T1"/><xsl:with-param name="attempted" select="$of/TOT_T1"/>
      </xsl:call-template>
    </fo:block></fo:table-cell>
    <xsl:call-template name="counters">
      <xsl:with-param name="of" select="$of"/>
      <xsl:with-param name="names" select="'OK_OFF OK_DEF Total_Rebounds OK_AST OK_ST OK_BS KO_BA KO_TO KO_PF KO_TF OK_FA Score '"/>
      <xsl:with-param name="bold" select="$bold"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A cell for each counter named in the space-separated list. -->
  <xsl:template name="counters">
    <xsl:param name="of"/>
    <xsl:param name="names"/>
    <xsl:param name="bold"/>
    <xsl:if test="normalize-space($names) != ''">
      <xsl:variable name="first" select="substring-before($names, ' ')"/>
      <fo:table-cell padding="0.8mm 0.4mm" text-align="center"><fo:block font-weight="{$bold}">
        <xsl:call-template name="number"><xsl:with-param name="value" select="$of/*[name() = $first]"/></xsl:call-template>
      </fo:block></fo:table-cell>
      <xsl:call-template name="counters">
        <xsl:with-param name="of" select="$of"/>
        <xsl:with-param name="names" select="substring-after($names, ' ')"/>
        <xsl:with-param name="bold" select="$bold"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="percent">
    <xsl:param name="value"/>
    <fo:table-cell padding="0.8mm 0.4mm" text-align="center"><fo:block>
      <xsl:if test="normalize-space($value) != ''"><xsl:value-of select="concat($value, '%')"/></xsl:if>
    </fo:block></fo:table-cell>
  </xsl:template>

  <xsl:template name="head-cell">
    <xsl:param name="text"/>
    <fo:table-cell padding="0.8mm 0.4mm" text-align="center" display-align="after">
      <fo:block><xsl:value-of select="$text"/></fo:block>
    </fo:table-cell>
  </xsl:template>

  <xsl:template name="box-score">
    <xsl:param name="side"/>
    <fo:block keep-together.within-page="always">
      <!-- the side's name and points on the left, its coach on the right, each wrapping in its own room -->
      <fo:table table-layout="fixed" width="100%" space-before="5mm" space-after="1.5mm">
        <fo:table-column column-width="proportional-column-width(3)"/>
        <fo:table-column column-width="proportional-column-width(1.8)"/>
        <fo:table-body>
          <fo:table-row>
            <fo:table-cell display-align="after" padding-right="3mm">
              <fo:block font-weight="bold" color="{$accent}" wrap-option="wrap" hyphenate="false">
                <xsl:call-template name="fitted-words">
                  <xsl:with-param name="text" select="$side/Description"/>
                  <xsl:with-param name="room" select="290"/>
                  <xsl:with-param name="size" select="10"/>
                  <xsl:with-param name="letter" select="0.68"/>
                </xsl:call-template>
                <xsl:text>  </xsl:text>
                <xsl:call-template name="number"><xsl:with-param name="value" select="$side/Points"/></xsl:call-template>
              </fo:block>
            </fo:table-cell>
            <fo:table-cell display-align="after">
              <xsl:if test="normalize-space($side/Coach) != ''">
                <xsl:call-template name="fitted-name">
                  <xsl:with-param name="text" select="concat($lbl-coach, ': ', $side/Coach)"/>
                  <xsl:with-param name="room" select="200"/>
                  <xsl:with-param name="size" select="8.5"/>
                  <xsl:with-param name="align" select="'end'"/>
                </xsl:call-template>
              </xsl:if>
              <xsl:if test="normalize-space($side/Coach) = ''"><fo:block/></xsl:if>
            </fo:table-cell>
          </fo:table-row>
        </fo:table-body>
      </fo:table>
      <fo:table table-layout="fixed" width="100%" border-collapse="collapse" border-bottom="1pt solid {$accent}">
        <fo:table-column column-width="8mm"/>
        <fo:table-column column-width="43mm"/>
        <fo:table-column column-width="proportional-column-width(1.8)"/>
        <fo:table-column column-width="proportional-column-width(1.1)"/>
        <fo:table-column column-width="proportional-column-width(1.5)"/>
        <fo:table-column column-width="proportional-column-width(1.5)"/>
        <fo:table-column column-width="proportional-column-width(1.5)"/>
        <fo:table-column column-width="proportional-column-width(1)" number-columns-repeated="12"/>
        <fo:table-header>
          <fo:table-row background-color="{$band}" font-weight="bold" font-size="7.5pt">
            <fo:table-cell padding="0.8mm" display-align="after"><fo:block><xsl:value-of select="$lbl-no"/></fo:block></fo:table-cell>
            <fo:table-cell padding="0.8mm" display-align="after"><fo:block><xsl:value-of select="$lbl-player"/></fo:block></fo:table-cell>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-min"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-pts"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-2p"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-3p"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-ft"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-or"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-dr"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-reb"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-ast"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-stl"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-blk"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-ba"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-to"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-pf"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-tf"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-fd"/></xsl:call-template>
            <xsl:call-template name="head-cell"><xsl:with-param name="text" select="$lbl-eff"/></xsl:call-template>
          </fo:table-row>
        </fo:table-header>
        <fo:table-body>
          <xsl:for-each select="$side/Players/TQXPlayer">
            <xsl:sort select="sum(Number)" data-type="number"/>
            <fo:table-row border-top="0.5pt solid {$band}">
              <xsl:if test="position() mod 2 = 0"><xsl:attribute name="background-color">#f5f7fa</xsl:attribute></xsl:if>
              <!-- a jersey 0 is printed as every other: the document leaves it out -->
              <fo:table-cell padding="0.8mm"><fo:block>
                <xsl:call-template name="number"><xsl:with-param name="value" select="Number"/></xsl:call-template>
                <xsl:if test="SF = 'TRUE'">*</xsl:if>
              </fo:block></fo:table-cell>
              <!-- a long name wraps over lines rather than being cut -->
              <fo:table-cell padding="0.8mm">
                <xsl:call-template name="fitted-name">
                  <xsl:with-param name="text" select="normalize-space(concat(PlayerSurname, ' ', PlayerName))"/>
                  <xsl:with-param name="room" select="117"/>
                  <xsl:with-param name="size" select="8.5"/>
                </xsl:call-template>
              </fo:table-cell>
              <fo:table-cell padding="0.8mm 0.4mm" text-align="center"><fo:block>
                <xsl:call-template name="minutes"><xsl:with-param name="time" select="Played_Time"/></xsl:call-template>
              </fo:block></fo:table-cell>
              <xsl:call-template name="counter-cells">
                <xsl:with-param name="of" select="."/>
                <xsl:with-param name="points" select="Total_Points"/>
              </xsl:call-template>
            </fo:table-row>
          </xsl:for-each>
          <fo:table-row border-top="1pt solid {$accent}" background-color="{$band}">
            <fo:table-cell padding="0.8mm" number-columns-spanned="2"><fo:block font-weight="bold">
              <xsl:value-of select="$lbl-totals"/>
            </fo:block></fo:table-cell>
            <fo:table-cell padding="0.8mm 0.4mm" text-align="center"><fo:block font-weight="bold">
              <xsl:call-template name="minutes"><xsl:with-param name="time" select="$side/Played_Time"/></xsl:call-template>
            </fo:block></fo:table-cell>
            <xsl:call-template name="counter-cells">
              <xsl:with-param name="of" select="$side"/>
              <xsl:with-param name="points" select="$side/Points"/>
              <xsl:with-param name="bold" select="'bold'"/>
            </xsl:call-template>
          </fo:table-row>
          <fo:table-row font-size="7.5pt">
            <fo:table-cell padding="0.8mm" number-columns-spanned="4"><fo:block>
              <xsl:value-of select="$lbl-percent"/>
            </fo:block></fo:table-cell>
            <xsl:call-template name="percent"><xsl:with-param name="value" select="$side/CAvg_T2"/></xsl:call-template>
            <xsl:call-template name="percent"><xsl:with-param name="value" select="$side/CAvg_T3"/></xsl:call-template>
            <xsl:call-template name="percent"><xsl:with-param name="value" select="$side/CAvg_T1"/></xsl:call-template>
            <fo:table-cell padding="0.8mm" number-columns-spanned="12"><fo:block>
              <xsl:if test="number($side/Tot_TeamRebs) &gt; 0">
                <xsl:value-of select="concat($lbl-team-rebounds, ': ', $side/Tot_TeamRebs)"/>
              </xsl:if>
            </fo:block></fo:table-cell>
          </fo:table-row>
        </fo:table-body>
      </fo:table>
    </fo:block>
  </xsl:template>
</xsl:stylesheet>
