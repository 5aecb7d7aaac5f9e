/*
 * Fills in the built-in percent macros: program paths and version, dates and times, process and
 * thread numbers, environment variables, command-line values, GUIDs and a few characters. Each
 * expander edits the text in place and leaves names it does not know, so that several can run over
 * one text in turn. Apart from environment variables and the space macro, replacement goes through
 * ReplaceMacro, which also serves the quoted "%Q%" form. Values are worked out on each call,
 * except the command-line pairs, which are collected in the constructor.
 */
#include "reports/ef/EFMacros.h"

#include "platform/SysUtils.h"
#include "reports/ef/EFStrUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QVersionNumber>

#include <unistd.h>

// ---------------------------------------------------------------- paths of the program

namespace {
// Empty while no application object exists, since Qt needs one to work out the path.
QString ApplicationFilePath() {
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

// Gives exactly the wanted number of segments, with zero for a missing one: version "2.5" gives
// "2.5" for two parts and "2.5.0" for three.
QString ApplicationVersion(int parts) {
    const QVersionNumber version = QVersionNumber::fromString(
        QCoreApplication::instance() ? QCoreApplication::applicationVersion() : QString());
    QStringList numbers;
    for (int i = 0; i < parts; ++i)
        numbers << QString::number(version.segmentAt(i));
    return numbers.join(u'.');
}
} // namespace

void TEFPathMacroExpander::InternalExpand(QString& text) {
    if (!text.contains(u'%')) return;
    const QString filePath = ApplicationFilePath();
    const QFileInfo info(filePath);
    // The folder has to end in a slash so that "%APP_PATH%data.txt" forms a full path; the root
    // folder already ends in one and must not get a second.
    QString folder = info.absolutePath();
    if (!folder.endsWith(u'/')) folder += u'/';
    ReplaceMacro(text, QStringLiteral("APP_PATH"), folder);
    ReplaceMacro(text, QStringLiteral("APP_NAME"), filePath);
    ReplaceMacro(text, QStringLiteral("APP_FILENAME"), info.fileName());
    // Cuts only the last suffix: "tool.v2.bin" gives "tool.v2".
    ReplaceMacro(text, QStringLiteral("APP_BASENAME"), info.completeBaseName());
    // Tested without the closing percent sign, this catches both version macros and saves parsing
    // the version when neither is there.
    if (text.contains(QLatin1String("%APP_VERSION"))) {
        ReplaceMacro(text, QStringLiteral("APP_VERSION"), ApplicationVersion(2));
        ReplaceMacro(text, QStringLiteral("APP_VERSION_FULL"), ApplicationVersion(3));
    }
}

// ---------------------------------------------------------------- dates, process and thread

void TEFSysMacroExpander::InternalExpand(QString& text) {
    if (!text.contains(u'%')) return;
    // the engine's patterns with the program-wide separators
    FormatSettings fs = GetFormatSettings();
    fs.DateSeparator = FormatSettings::Current().DateSeparator;
    fs.TimeSeparator = FormatSettings::Current().TimeSeparator;
    // The clock is read once, so the macros of this call agree with each other even if midnight
    // passes meanwhile.
    const TDateTime now = DateTime::Now();
    const TDateTime today = DateTime::DateOf(now);
    ReplaceMacro(text, QStringLiteral("DATE"), FormatDateTime(fs.ShortDateFormat, today, fs));
    ReplaceMacro(text, QStringLiteral("YESTERDAY"), FormatDateTime(fs.ShortDateFormat, today - 1, fs));
    ReplaceMacro(text, QStringLiteral("TOMORROW"), FormatDateTime(fs.ShortDateFormat, today + 1, fs));
    ReplaceMacro(text, QStringLiteral("TIME"), FormatDateTime(fs.ShortTimeFormat, now, fs));
    ReplaceMacro(text, QStringLiteral("DATETIME"),
                 FormatDateTime(fs.ShortDateFormat, now, fs) + u' ' +
                     FormatDateTime(fs.ShortTimeFormat, now, fs));
    ReplaceMacro(text, QStringLiteral("PROCESS_ID"), QString::number(qint64(getpid())));
    ReplaceMacro(text, QStringLiteral("THREAD_ID"), QString::number(qint64(gettid())));
}

// ---------------------------------------------------------------- environment

void TEFEnvironmentVariableMacroExpander::InternalExpand(QString& text) {
    if (!text.contains(u'%')) return;
    QString result;
    qsizetype from = 0;
    bool changed = false;
    while (true) {
        const qsizetype open = text.indexOf(u'%', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'%', open + 1);
        if (close < 0) break;
        // Percent signs are paired from left to right, and the closing sign of a pair does not
        // open the next one: in "%FOO%HOME%" with FOO unset, "%FOO%" is copied and the single sign
        // left over ends the loop.
        const QString name = text.mid(open + 1, close - open - 1);
        // An unset variable and an empty one look alike here; both leave the macro as written, so
        // that names meant for other expanders survive. A doubled percent sign gives an empty name
        // and stays too, as the "%%P1%%" marks of included files need.
        const QString value =
            name.isEmpty() ? QString() : qEnvironmentVariable(name.toLocal8Bit().constData());
        // the value is not scanned again in this pass; a text past the bound takes no more values
        if (value.isEmpty() ||
            result.size() + value.size() + (text.size() - from) > TEFMacroExpansionEngine::MaxLength)
            result += QStringView(text).mid(from, close + 1 - from);
        else {
            // The length test above also counts the characters of the macro itself, so the new
            // text cannot be longer than the sum that was tested.
            result += QStringView(text).mid(from, open - from);
            result += value;
            changed = true;
        }
        from = close + 1;
    }
    if (!changed) return;
    result += QStringView(text).mid(from);
    text = result;
}

// ---------------------------------------------------------------- command line

TEFCmdLineParamMacroExpander::TEFCmdLineParamMacroExpander()
    : TEFCmdLineParamMacroExpander(QCoreApplication::instance() ? QCoreApplication::arguments()
                                                                : QStringList()) {}

// The loop moves on by one argument, not by a pair, so a value can also serve as a name: "-a -b c"
// gives a = "-b" and b = "c". A switch in last place has no value and is left out. Only one
// leading sign is cut, so the value after "--log" is reached as "%Cmd:-log%".
TEFCmdLineParamMacroExpander::TEFCmdLineParamMacroExpander(const QStringList& arguments) {
    // "/name value" and "-name value" pairs, the program name not counted
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(u'/') || argument.startsWith(u'-'))
            m_params.emplace_back(argument.mid(1), arguments[i + 1]);
    }
}

void TEFCmdLineParamMacroExpander::InternalExpand(QString& text) {
    if (!text.contains(QLatin1String("%Cmd:")) && !text.contains(QLatin1String("%Q%Cmd:"))) return;
    // Pairs are tried in command-line order, so the first value wins for a repeated name: it has
    // replaced the macro before the second comes up.
    for (const auto& [name, value] : m_params)
        ReplaceMacro(text, QStringLiteral("Cmd:") + name, value);
}

// ---------------------------------------------------------------- parts of dates and times

void TEFDateTimeStrMacroExpander::InternalExpand(QString& text) {
    if (!text.contains(u'%')) return;
    const FormatSettings fs = GetFormatSettings();
    const TDateTime now = DateTime::Now();
    const TDateTime today = DateTime::DateOf(now);
    auto date = [&](const char* format, TDateTime value) {
        return FormatDateTime(QString::fromLatin1(format), value, fs);
    };
    ReplaceMacro(text, QStringLiteral("YYYYMMDD_DATE"), date("yyyymmdd", today));
    ReplaceMacro(text, QStringLiteral("YYYYMMDD_YESTERDAY"), date("yyyymmdd", today - 1));
    ReplaceMacro(text, QStringLiteral("YYYYMMDD_TOMORROW"), date("yyyymmdd", today + 1));
    ReplaceMacro(text, QStringLiteral("YYMMDD_DATE"), date("yymmdd", today));
    ReplaceMacro(text, QStringLiteral("YYMMDD_YESTERDAY"), date("yymmdd", today - 1));
    ReplaceMacro(text, QStringLiteral("YYMMDD_TOMORROW"), date("yymmdd", today + 1));
    ReplaceMacro(text, QStringLiteral("MMDD_DATE"), date("mmdd", today));
    ReplaceMacro(text, QStringLiteral("DD_DATE"), date("dd", today));
    ReplaceMacro(text, QStringLiteral("MM_DATE"), date("mm", today));
    ReplaceMacro(text, QStringLiteral("YYYY_DATE"), date("yyyy", today));
    ReplaceMacro(text, QStringLiteral("WEEKDAYNAME_SHORT"), date("ddd", today));
    ReplaceMacro(text, QStringLiteral("WEEKDAYNAME_LONG"), date("dddd", today));
    const int dayOfWeek = DateTime::DayOfWeek(today);
    ReplaceMacro(text, QStringLiteral("WEEKDAYNR"), QString::number(dayOfWeek));
    // Turns a week that counts Sunday as 1 into one that counts Monday as 1: 1 gives 7, 2 gives 1
    // and 7 gives 6.
    ReplaceMacro(text, QStringLiteral("ISOWEEKDAYNR"), QString::number((dayOfWeek + 5) % 7 + 1));
    ReplaceMacro(text, QStringLiteral("HHMMSS_TIME"), date("hhnnss", now));
    ReplaceMacro(text, QStringLiteral("HHMM_TIME"), date("hhnn", now));
    ReplaceMacro(text, QStringLiteral("HH_TIME"), date("hh", now));
    // Minutes are written "nn", because "mm" is the month, as in MM_DATE above.
    ReplaceMacro(text, QStringLiteral("MM_TIME"), date("nn", now));
    ReplaceMacro(text, QStringLiteral("SS_TIME"), date("ss", now));
}

// ---------------------------------------------------------------- GUIDs

void TEFGUIDMacroExpander::InternalExpand(QString& text) {
    // Both macros end in this text, so one search rules out a text with neither.
    if (!text.contains(QLatin1String("GUID%"))) return;
    // The argument is built before ReplaceMacro can look for the name, so this test avoids
    // creating a GUID for nothing. All places of the macro in the text get the same GUID within
    // one call.
    if (text.contains(QLatin1String("%GUID%")))
        ReplaceMacro(text, QStringLiteral("GUID"), EFStrUtils::CreateGuidStr());
    if (text.contains(QLatin1String("%COMPACT_GUID%")))
        ReplaceMacro(text, QStringLiteral("COMPACT_GUID"), EFStrUtils::CreateCompactGuidStr());
}

// ---------------------------------------------------------------- characters

void TEFEntityMacroExpander::InternalExpand(QString& text) {
    if (!text.contains(u'%')) return;
    ReplaceMacro(text, QStringLiteral("TAB"), QStringLiteral("\t"));
    // "%SPACE" has no closing percent sign
    EFStrUtils::ReplaceAll(text, QStringLiteral("%Q%SPACE"), QuotedStr(QStringLiteral(" ")));
    // Has to follow the quoted form, which contains this one: done first, it would turn "%Q%SPACE"
    // into "%Q" and a blank.
    EFStrUtils::ReplaceAll(text, QStringLiteral("%SPACE"), QStringLiteral(" "));
}
