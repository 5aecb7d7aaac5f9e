<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"><xsl:output method="text" encoding="no-such-encoding"/><xsl:template match="/">Città</xsl:template></xsl:stylesheet>
