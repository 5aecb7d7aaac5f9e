/*
 * Keeps the translations of an application in datasets: TCDSTranslator holds a row for each
 * component and property with original, translation and status, and TCDSTrxRepository is a
 * dictionary of single lines that translators fill and consult. OpenCDS loads the rows and sets
 * the unique index, while DoAfterOpen caches the field pointers that the row methods use and
 * InternalClose clears them, so those methods need an open dataset. A status is stored as one
 * character whose position in a string is its enum number. Saving recounts the rows for the
 * statistics comment, which ParseStatistics reads back.
 */
#include "core/NVTrxDataSets.h"

#include "core/NVStrUtils.h"
#include "platform/db/Field.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace {

// The position of a character is the number of its status in TAppTrxStatus: "*" stands at 2, where
// tsTradotto is. Reordering the string or the enum would give the rows of existing files another
// meaning.
const QString kTrxStatusChars = QStringLiteral("!?*@0");
// The same rule for TReposTrxStatus. There is no "0", since ignored texts are not stored in a
// repository.
const QString kReposStatusChars = QStringLiteral("!?*@");

// Blanks and control characters removed at both ends.
QString TrimText(const QString& text) {
    // Differs from QString::trimmed at both edges of the rule: control characters go as well,
    // while a no-break space, being above the blank, stays.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1) <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Blanks and control characters removed at the end.
QString TrimRightText(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) <= u' ')
        --end;
    return text.left(end);
}

// The lines of a text broken by CR LF; a text that ends with CR LF has an empty last line, so that
// joining the lines with CR LF gives the text back.
QStringList SplitLines(const QString& text) {
    return text.split(QStringLiteral("\r\n"));
}

// The lines of a text whose every line is ended by CR LF, or which is one line.
QStringList TextLines(const QString& text) {
    QStringList lines = SplitLines(text);
    // "A" and "B", each ended by CR LF, split into "A", "B" and an empty text, and the last is
    // dropped. The test on the size keeps an empty text as one empty line.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Cut first and trimmed after, so the result fits the 250 characters of OriginalStr and
// TranslationStr. Both the refresh before a post and the check before a save compare with this
// same form.
QString ShortText(const QString& text) {
    return TrimText(text.left(250));
}

QString Counter(const QString& name, int value) {
    return name + u'=' + QString::number(value);
}

// Keeps the current row and the controls of a dataset across a walk over all its rows.
// With allRows, the walk sees the rows a filter hides, and the filter is back afterwards.
class TRowWalk {
public:
    // The bookmark is taken while the filter is still on, so it marks a row the user could see.
    // m_filtered is true only if this object switches the filter off, and so the destructor does
    // not turn on one that was off.
    explicit TRowWalk(TDataSet& ds, bool allRows = false)
        : m_ds(ds), m_mark(ds.GetBookmark()), m_filtered(allRows && ds.Filtered()) {
        m_ds.DisableControls();
        if (m_filtered) m_ds.SetFiltered(false);
    }
    ~TRowWalk() {
        try {
            // The filter comes back before the row, since switching it can move the current row. A
            // row deleted during the walk has no valid bookmark and is not sought.
            if (m_filtered) m_ds.SetFiltered(true);
            if (m_ds.BookmarkValid(m_mark)) m_ds.GotoBookmark(m_mark);
        } catch (...) {
            // the row or the filter could not come back: the walk's own outcome is what counts
        }
        m_ds.EnableControls();
    }

private:
    TDataSet& m_ds;
    TBookmark m_mark;
    bool m_filtered;
};

} // namespace

// ---------------------------------------------------------------------------------------------

QString TTrxMemoField::GetText(bool displayText) const {
    // Only the display text is shortened: the text for editing, and fields with an OnGetText
    // handler, go through the base.
    if (!displayText || OnGetText) return TMemoField::GetText(displayText);
    // Fits a memo of several lines into one grid line: "A" and "B" on two lines show as "A | B".
    // The cut comes after the replacement, so at most 250 characters and the dots are shown.
    QString text = AsString().replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    if (text.size() > 250) text = text.left(250) + QStringLiteral("...");
    return text;
}

// ---------------------------------------------------------------------------------------------

TCDSTranslator::TCDSTranslator(QObject* parent) : TTrxClientDataSet(parent) {
    // These columns are what a new dataset is created from when the file does not exist, and
    // DoAfterOpen looks them up by the same names. The two 250 character columns hold shortened
    // copies of the memos.
    auto& defs = FieldDefs();
    defs.Add(QStringLiteral("Type"), ftString, 2, true);
    defs.Add(QStringLiteral("ComponentName"), ftString, 100, true);
    defs.Add(QStringLiteral("PropertyName"), ftString, 100, true);
    defs.Add(QStringLiteral("OriginalValue"), ftMemo, 0, true);
    defs.Add(QStringLiteral("Translation"), ftMemo);
    defs.Add(QStringLiteral("Status"), ftString, 1, true);
    defs.Add(QStringLiteral("Deleted"), ftBoolean, 0, true);
    defs.Add(QStringLiteral("ClassName"), ftString, 50);
    defs.Add(QStringLiteral("OriginalStr"), ftString, 250);
    defs.Add(QStringLiteral("TranslationStr"), ftString, 250);
}

// The translator is returned closed, with language and file name set: the caller still has to call
// OpenCDS. Without a parent it belongs to the caller.
TCDSTranslator* TCDSTranslator::CreateCDSTranslator(QObject* parent, TAppLanguage translateLang,
                                                    const QString& fileName) {
    auto* result = new TCDSTranslator(parent);
    result->SetTranslateLang(translateLang);
    result->SetFileName(NVStrUtils::ReplaceChar(u'\\', u'/', fileName));
    return result;
}

std::unique_ptr<TField> TCDSTranslator::CreateFieldOfType(TFieldType type) {
    // Memo columns get the field class that shows them on one line; other types stay with the
    // base.
    if (type == ftMemo || type == ftFmtMemo || type == ftWideMemo)
        return std::make_unique<TTrxMemoField>(type);
    return TTrxClientDataSet::CreateFieldOfType(type);
}

void TCDSTranslator::OpenCDS() {
    TTrxClientDataSet::OpenCDS();
    // One row for each pair of component and property. The index is set up at each opening, after
    // the rows are there, and FindTranslation locates by the same two columns.
    AddIndex(QStringLiteral("PK"), QStringLiteral("ComponentName;PropertyName"), ixPrimary | ixUnique);
    SetIndexName(QStringLiteral("PK"));
    First();
}

void TCDSTranslator::DoAfterOpen() {
    TrxField = FieldByName(QStringLiteral("Translation"));
    OrigValueField = FieldByName(QStringLiteral("OriginalValue"));
    TypeField = FieldByName(QStringLiteral("Type"));
    StatusField = FieldByName(QStringLiteral("Status"));
    CompNameField = FieldByName(QStringLiteral("ComponentName"));
    PropNameField = FieldByName(QStringLiteral("PropertyName"));
    DeletedField = FieldByName(QStringLiteral("Deleted"));
    ClassNameField = FieldByName(QStringLiteral("ClassName"));
    OrigStrField = FieldByName(QStringLiteral("OriginalStr"));
    TrxStrField = FieldByName(QStringLiteral("TranslationStr"));
    for (TField* hidden : {OrigStrField, TrxStrField, StatusField, TypeField})
        hidden->SetVisible(false);
    // Each change of the translation moves the status with it: "!" when it becomes empty, "*"
    // otherwise. Code that wants another status must therefore write Status after Translation, as
    // SetRecordStatus does.
    TrxField->OnChange = [this](TField* field) {
        StatusField->SetAsString(QString(kTrxStatusChars.at(field->AsString().isEmpty() ? 0 : 2)));
    };
    // The base step comes last, so that whatever it calls finds the pointers and the status rule
    // in place.
    TTrxClientDataSet::DoAfterOpen();
}

void TCDSTranslator::InternalClose() {
    // The base closes first, while the pointers are still set; clearing them afterwards keeps a
    // closed dataset from offering fields of the last opening.
    TTrxClientDataSet::InternalClose();
    TrxField = OrigValueField = TypeField = StatusField = CompNameField = PropNameField = DeletedField =
        ClassNameField = OrigStrField = TrxStrField = nullptr;
}

void TCDSTranslator::DoBeforePost() {
    const QString original = ShortText(OrigValueField->AsString());
    const QString translation = ShortText(TrxField->AsString());
    // Brings the shortened copies in line with the memos at each post, and writes them only when
    // they differ.
    if (OrigStrField->AsString() != original || TrxStrField->AsString() != translation) {
        OrigStrField->SetAsString(original);
        TrxStrField->SetAsString(translation);
    }
    TTrxClientDataSet::DoBeforePost();
}

void TCDSTranslator::SaveReformatXMLUTF8(bool force) {
    if (Active()) {
        TRowWalk walk(*this);
        const bool filtered = Filtered();
        // Rows hidden by a status filter must be checked and cleaned up as well.
        SetFiltered(false);
        First();
        while (!Eof()) {
            if (NVMultiLanguage::GetCollectMode() && DeletedField->AsBoolean()) {
                // After a delete the next row has become the current one, so the loop goes on
                // without Next, which would skip it.
                Delete();
                continue;
            }
            // Only rows with outdated short texts are edited. A walk that finds none takes no lock
            // and logs no change, so a save without force can still find nothing to write.
            if (OrigStrField->AsString() != ShortText(OrigValueField->AsString()) ||
                TrxStrField->AsString() != ShortText(TrxField->AsString())) {
                Edit();
                Post(); // the short texts are refreshed before every post
            }
            Next();
        }
        SetFiltered(filtered);
    }
    TTrxClientDataSet::SaveReformatXMLUTF8(force);
}

TAppTrxStatus TCDSTranslator::RecordStatus() const {
    const QString status = StatusField->AsString();
    // An empty or unknown character counts as still to be translated.
    const qsizetype at = status.isEmpty() ? -1 : kTrxStatusChars.indexOf(status.at(0));
    return at < 0 ? tsDaTradurre : TAppTrxStatus(at);
}

void TCDSTranslator::SetRecordStatus(TAppTrxStatus status) {
    SetRecordStatus(status, std::nullopt, std::nullopt);
}

void TCDSTranslator::SetRecordStatus(TAppTrxStatus status, const std::optional<QString>& original,
                                     const std::optional<QString>& translation) {
    // If the row is already being edited, the caller keeps charge of it: nothing is posted or
    // cancelled here. Otherwise the edit is opened, posted and, on an error, cancelled in this
    // method.
    const bool started = State() != dsEdit && State() != dsInsert;
    if (started) Edit();
    try {
        if (original) OrigValueField->SetAsString(*original);
        if (translation)
            TrxField->SetAsString(*translation);
        else if (status == tsTradotto && TrxField->AsString().isEmpty())
            TrxField->SetAsString(OrigValueField->AsString());
        else if (status == tsDaTradurre && !TrxField->AsString().isEmpty())
            TrxField->SetAsString(QString());
        // Must follow the translation, whose OnChange has just set "*" or "!". Storing an
        // automatic translation passes through "*" and ends as "@" by this line.
        StatusField->SetAsString(QString(kTrxStatusChars.at(int(status))));
        if (started) Post();
    } catch (...) {
        if (started) Cancel();
        throw;
    }
}

void TCDSTranslator::SetActiveFilter(const TTrxStatusSet& value) {
    if (value == m_activeFilter) return;
    m_activeFilter = value;
    if (value.empty()) {
        SetFiltered(false);
        return;
    }
    // The set with tsDaTradurre and tsDaVerificare gives "Status='!' or Status='?'".
    QStringList conditions;
    for (TAppTrxStatus status : value) // a std::set walks in status order
        conditions << QStringLiteral("Status='%1'").arg(kTrxStatusChars.at(int(status)));
    SetFilter(conditions.join(QStringLiteral(" or ")));
    SetFiltered(true);
}

double TCDSTranslator::PercTranslated() const {
    // The test for zero also covers an empty dataset, where the division would be by zero. 25
    // translated out of 200 give 12.5.
    return TotMsgTranslated() == 0 ? 0.0 : TotMsgTranslated() * 100.0 / m_totMessages;
}

void TCDSTranslator::ReadStatistics() {
    // Neither filter nor current row is kept: the count ends unfiltered on the first row.
    // m_activeFilter is emptied together with the filter, or SetActiveFilter would take the next
    // equal set for one already applied and return early.
    SetFiltered(false);
    m_activeFilter.clear();
    m_totMessages = RecordCount();
    m_msgTranslated = m_msgAutoTranslated = m_msgToVerify = m_msgToIgnore = 0;
    First();
    while (!Eof()) {
        switch (RecordStatus()) {
        case tsDaVerificare:
            ++m_msgToVerify;
            break;
        case tsTradotto:
            ++m_msgTranslated;
            break;
        case tsAutoTradotto:
            ++m_msgAutoTranslated;
            break;
        case tsDaIgnorare:
            ++m_msgToIgnore;
            break;
        // Has no counter of its own: these rows are what is left of the total. With 10 rows and
        // counters of 4, 1, 2 and 0, three are still to be translated.
        case tsDaTradurre:
            break;
        }
        Next();
    }
    First();
}

// Fills the counters from the comment of the file, so they are known without a walk over the rows.
// The names are the status characters, with "#" for the total, and must be those WriteStatistics
// uses, as a name not found reads as 0.
void TCDSTranslator::ParseStatistics(const QString& statistics) {
    m_totMessages = StatisticsValue(statistics, QStringLiteral("#"));
    m_msgTranslated = StatisticsValue(statistics, QStringLiteral("*"));
    m_msgAutoTranslated = StatisticsValue(statistics, QStringLiteral("@"));
    m_msgToVerify = StatisticsValue(statistics, QStringLiteral("?"));
    m_msgToIgnore = StatisticsValue(statistics, QStringLiteral("0"));
}

QStringList TCDSTranslator::WriteStatistics() {
    ReadStatistics();
    return {Counter(QStringLiteral("#"), m_totMessages), Counter(QStringLiteral("*"), m_msgTranslated),
            Counter(QStringLiteral("@"), m_msgAutoTranslated), Counter(QStringLiteral("?"), m_msgToVerify),
            Counter(QStringLiteral("0"), m_msgToIgnore)};
}

void TCDSTranslator::replaceStatus(TAppTrxStatus from, TAppTrxStatus to, bool saveData) {
    {
        // The inner block ends the walk, and so brings back row and controls, before the save
        // below starts its own.
        TRowWalk walk(*this);
        const bool logging = LogChanges();
        // Changes made with the log off are not in ChangeCount, which is why the save below is
        // forced. With saveData false, the caller's later save needs force as well.
        SetLogChanges(false);
        const bool filtered = Filtered();
        // Under a status filter, a row would drop out of view as soon as its status changed, and
        // the walk would lose its place.
        SetFiltered(false);
        try {
            First();
            while (!Eof()) {
                if (RecordStatus() == from) SetRecordStatus(to);
                Next();
            }
        } catch (...) {
            SetFiltered(filtered);
            SetLogChanges(logging);
            throw;
        }
        SetFiltered(filtered);
        SetLogChanges(logging);
    }
    if (saveData) SaveReformatXMLUTF8(true);
}

void TCDSTranslator::IgnoreAllUntranslated(bool saveData) {
    replaceStatus(tsDaTradurre, tsDaIgnorare, saveData);
}
void TCDSTranslator::UntranslateAllIgnored(bool saveData) {
    // Going back to tsDaTradurre also empties a translation that an ignored row still holds, by
    // the rule in SetRecordStatus.
    replaceStatus(tsDaIgnorare, tsDaTradurre, saveData);
}

bool TCDSTranslator::FindTranslation(const QString& componentName, const QString& propertyName,
                                     QString& translation) {
    translation.clear();
    // On success the dataset stays on the row found, and FindMessage goes on to read and change
    // that row.
    if (!Locate(QStringLiteral("ComponentName;PropertyName"), QVariantList{componentName, propertyName}))
        return false;
    // True means that the row exists, even if its translation is empty; callers must test the text
    // for that.
    translation = TrimRightText(TrxField->AsString());
    return true;
}

bool TCDSTranslator::FindMessage(const QString& messageId, const QString& originalMessage,
                                 const QString& defaultTranslation, QString& translation) {
    const bool found = FindTranslation(QStringLiteral("Message"), messageId, translation);
    // Outside collect mode this is a plain lookup. In collect mode the row is also brought up to
    // date with what the program passes in.
    if (!found || !NVMultiLanguage::GetCollectMode()) return found;
    // A message asked for again is in use, so its mark is taken back; SaveReformatXMLUTF8 would
    // otherwise delete the row.
    if (DeletedField->AsBoolean()) {
        Edit();
        DeletedField->SetAsBoolean(false);
        Post();
    }
    // The default given by the program replaces only an empty or an automatic translation, and an
    // empty default replaces nothing.
    const bool refresh =
        !defaultTranslation.isEmpty() && (translation.isEmpty() || RecordStatus() == tsAutoTradotto);
    const bool changedOriginal = originalMessage != OrigValueField->AsString();
    if (refresh) translation = defaultTranslation;
    if (refresh || changedOriginal)
        SetRecordStatus(changedOriginal ? tsDaVerificare : tsAutoTradotto,
                        changedOriginal ? std::optional<QString>(originalMessage) : std::nullopt,
                        refresh ? std::optional<QString>(defaultTranslation) : std::nullopt);
    return true;
}

void TCDSTranslator::LoadStringsFromRepository(TCDSTrxRepository* repository) {
    if (!repository || !Active()) return;
    // the status is set here; the field's own rule (translated or not) must not interfere
    auto onChange = std::exchange(TrxField->OnChange, nullptr);
    TField* translationField = TrxField;
    try {
        TRowWalk walk(*this, true);
        First();
        while (!Eof()) {
            const TAppTrxStatus status = RecordStatus();
            // Rows translated by a person and rows to be ignored are passed over.
            if (status == tsDaTradurre || status == tsDaVerificare || status == tsAutoTradotto) {
                // SplitLines and not TextLines, because the lines are joined again below and a CR
                // LF at the end has to survive.
                QStringList lines = SplitLines(OrigValueField->AsString());
                bool anyFound = false;
                for (QString& line : lines) {
                    QString translated;
                    TReposTrxStatus translatedStatus;
                    // Each line is looked up by itself, and one that is not known keeps its
                    // original text. If only "Open" is known, as "Apri", the lines "Open" and
                    // "Foo" become "Apri" and "Foo", and the whole row is marked "@".
                    if (repository->GetTranslatedValue(line.trimmed(), translated, translatedStatus)) {
                        line = translated;
                        anyFound = true;
                    }
                }
                const QString translation = lines.join(QStringLiteral("\r\n"));
                // A row that already holds this very automatic translation is not written again,
                // which avoids a needless edit and lock.
                if (anyFound && !(status == tsAutoTradotto && TrxField->AsString() == translation))
                    SetRecordStatus(tsAutoTradotto, std::nullopt, translation);
            }
            Next();
        }
    } catch (...) {
        translationField->OnChange = std::move(onChange);
        throw;
    }
    translationField->OnChange = std::move(onChange);
}

void TCDSTranslator::GetStringsFromRepository(TReposType reposType) {
    LoadStringsFromRepository(
        NVMultiLanguage::GetTrxRepository(reposType, m_translateLang, NVMultiLanguage::GetRepositoryPath()));
}

void TCDSTranslator::SaveStringsIntoRepository(TCDSTrxRepository* repository, bool all, bool noCapitalsNames,
                                               bool saveData) {
    if (!repository || !Active()) return;
    const bool logging = repository->LogChanges();
    // The many entries stored below are not logged one by one, so the save at the end has to be
    // forced.
    repository->SetLogChanges(false);
    try {
        TRowWalk walk(*this, true);
        First();
        while (!Eof()) {
            const TAppTrxStatus status = RecordStatus();
            const QString translation = TrxField->AsString();
            // With all set, each row that is not ignored is taken, untranslated ones included;
            // without it, only those with a person's translation that is not empty.
            const bool taken = all ? status != tsDaIgnorare : status == tsTradotto && !translation.isEmpty();
            const QStringList originals = TextLines(OrigValueField->AsString());
            const QStringList translations = translation.isEmpty() ? QStringList() : TextLines(translation);
            // Line i of the translation is stored for line i of the original, so the counts must
            // agree: two lines against three leave the row out. With no translation at all, the
            // originals go in as untranslated lines.
            if (taken && (translations.isEmpty() || translations.size() == originals.size())) {
                // only a person's translation of this very text counts as made by a person
                const TReposTrxStatus made = status == tsTradotto ? rsTradotto : rsAutoTradotto;
                for (qsizetype i = 0; i < originals.size(); ++i) {
                    const QString line = originals.at(i).trimmed();
                    // No blank and no lower case letter makes a line a name here. That holds for
                    // "ID_CODE", but also for "OK" and "42".
                    const bool isName =
                        !line.contains(u' ') &&
                        std::none_of(line.cbegin(), line.cend(), [](QChar c) { return c.isLower(); });
                    if (line.isEmpty() || (noCapitalsNames && isName)) continue;
                    repository->StoreLine(
                        line, translations.isEmpty() ? QString() : translations.at(i).trimmed(), made);
                }
            }
            Next();
        }
    } catch (...) {
        repository->SetLogChanges(logging);
        throw;
    }
    repository->SetLogChanges(logging);
    if (saveData) repository->SaveReformatXMLUTF8(true);
}

void TCDSTranslator::PutStringsIntoRepository(TReposType reposType, bool all, bool noCapitalsNames,
                                              bool saveData) {
    SaveStringsIntoRepository(
        NVMultiLanguage::GetTrxRepository(reposType, m_translateLang, NVMultiLanguage::GetRepositoryPath()),
        all, noCapitalsNames, saveData);
}

// Answers false and leaves the output argument untouched, and SetPropValue has no effect: this
// class works on rows, not on live objects.
bool TCDSTranslator::GetPropValue(QObject*, const QString&, QString&) {
    return false;
}
void TCDSTranslator::SetPropValue(QObject*, const QString&, const QString&) {}

// ---------------------------------------------------------------------------------------------

TCDSTrxPropList::TCDSTrxPropList(QObject* parent) : TTrxClientDataSet(parent) {
    FieldDefs().Add(QStringLiteral("ComponentClassName"), ftString, 50, true);
    FieldDefs().Add(QStringLiteral("PropertyName"), ftString, 50, true);
    FieldDefs().Add(QStringLiteral("PropertyTrxKind"), ftInteger, 0, true);
}

void TCDSTrxPropList::OpenCDS() {
    TTrxClientDataSet::OpenCDS();
    // One row for each property of a component class, which makes the pair of names the key of the
    // list.
    AddIndex(QStringLiteral("PK"), QStringLiteral("ComponentClassName;PropertyName"), ixPrimary | ixUnique);
    SetIndexName(QStringLiteral("PK"));
    First();
}

void TCDSTrxPropList::DoAfterOpen() {
    m_className = FieldByName(QStringLiteral("ComponentClassName"));
    m_propName = FieldByName(QStringLiteral("PropertyName"));
    m_trxKind = FieldByName(QStringLiteral("PropertyTrxKind"));
    TTrxClientDataSet::DoAfterOpen();
}

void TCDSTrxPropList::InternalClose() {
    TTrxClientDataSet::InternalClose();
    m_className = m_propName = m_trxKind = nullptr;
}

// ---------------------------------------------------------------------------------------------

TCDSTrxRepository::TCDSTrxRepository(QObject* parent) : TTrxClientDataSet(parent) {
    // StoreLine refuses lines longer than MaxLineLength, the size of both text columns, before
    // they reach these fields.
    FieldDefs().Add(QStringLiteral("OriginalValue"), ftString, MaxLineLength, true);
    FieldDefs().Add(QStringLiteral("Translation"), ftString, MaxLineLength);
    FieldDefs().Add(QStringLiteral("Count"), ftInteger);
    FieldDefs().Add(QStringLiteral("Status"), ftString, 1, true);
    // the memory filter is applied here, on values: no text of the user becomes filter syntax
    OnFilterRecord = [this](TDataSet*, bool& accept) { accept = passesMemoryFilter(); };
    ResetFilterSpec();
}

void TCDSTrxRepository::SetFileName(TReposType reposType, TAppLanguage language, const QString& path) {
    // Indexed by the number of the TReposType value, so a new value needs its name here at the
    // same place.
    static const char* const kinds[] = {"Forms", "Units", "General"};
    m_reposType = reposType;
    m_language = language;
    m_path = NVStrUtils::NormalizePath(path);
    // For the path "C:\Trx", a language code "xx" and the first kind, the file is
    // "C:/Trx/xx/Repository/FormsTrxRepository.xml". NormalizePath has supplied the slash behind
    // the path.
    SetFileName(m_path + NVMultiLanguage::AppLanguageCode(language) + QStringLiteral("/Repository/") +
                QLatin1String(kinds[reposType]) + QStringLiteral("TrxRepository.xml"));
}

void TCDSTrxRepository::SetLanguage(TAppLanguage language) {
    if (language == m_language) return;
    m_language = language;
    Close();
}

void TCDSTrxRepository::OpenCDS() {
    TTrxClientDataSet::OpenCDS();
    // The base has switched the log off outside collect mode. Here it is wanted in both modes, so
    // that edits count as changes and a save without force writes them.
    SetLogChanges(true);
    // Case does not matter to the key, so "Save" and "SAVE" share one entry; GetTranslatedValue
    // and StoreLine search with the same option.
    AddIndex(QStringLiteral("PK"), QStringLiteral("OriginalValue"), ixPrimary | ixUnique | ixCaseInsensitive);
    SetIndexName(QStringLiteral("PK"));
    First();
}

void TCDSTrxRepository::DoAfterOpen() {
    m_original = FieldByName(QStringLiteral("OriginalValue"));
    m_translation = FieldByName(QStringLiteral("Translation"));
    m_count = FieldByName(QStringLiteral("Count"));
    m_status = FieldByName(QStringLiteral("Status"));
    TTrxClientDataSet::DoAfterOpen();
}

void TCDSTrxRepository::InternalClose() {
    TTrxClientDataSet::InternalClose();
    m_original = m_translation = m_count = m_status = nullptr;
}

void TCDSTrxRepository::DoBeforePost() {
    // Keeps status and translation in agreement whoever edits the row: an empty translation is
    // posted as "!", and one typed into a "!" row makes it "*". Other statuses with a translation
    // stay as they are.
    if (m_translation->AsString().isEmpty())
        m_status->SetAsString(QStringLiteral("!"));
    else if (m_status->AsString() == u"!")
        m_status->SetAsString(QStringLiteral("*"));
    TTrxClientDataSet::DoBeforePost();
}

TReposTrxStatus TCDSTrxRepository::RecordStatus() const {
    const QString status = m_status->AsString();
    const qsizetype at = status.isEmpty() ? -1 : kReposStatusChars.indexOf(status.at(0));
    return at < 0 ? rsDaTradurre : TReposTrxStatus(at);
}

void TCDSTrxRepository::SetRecordStatus(TReposTrxStatus status, const std::optional<QString>& translation) {
    // Works as in TCDSTranslator: an edit already under way is left for the caller to post or
    // cancel.
    const bool started = State() != dsEdit && State() != dsInsert;
    if (started) Edit();
    try {
        if (translation)
            m_translation->SetAsString(*translation);
        else if (status == rsTradotto && m_translation->AsString().isEmpty())
            m_translation->SetAsString(m_original->AsString());
        else if (status == rsDaTradurre && !m_translation->AsString().isEmpty())
            m_translation->SetAsString(QString());
        // DoBeforePost has the last word: rsAutoTradotto on a row without a translation is posted
        // as "!".
        m_status->SetAsString(QString(kReposStatusChars.at(int(status))));
        if (started) Post();
    } catch (...) {
        if (started) Cancel();
        throw;
    }
}

bool TCDSTrxRepository::GetTranslatedValue(const QString& value, QString& translatedValue,
                                           TReposTrxStatus& translatedStatus) {
    // Both results are reset first, so after false the caller holds an empty text and
    // rsDaTradurre, not values of an earlier call.
    translatedValue.clear();
    translatedStatus = rsDaTradurre;
    if (!Active() || value.isEmpty() || !Locate(QStringLiteral("OriginalValue"), value, loCaseInsensitive))
        return false;
    const TReposTrxStatus status = RecordStatus();
    // An entry with another status than these two is treated as not found, even if it has a
    // translation. A hit is returned in its stored spelling, so "SAVE" gets the same answer as
    // "Save".
    if (m_translation->AsString().isEmpty() || (status != rsTradotto && status != rsAutoTradotto))
        return false;
    translatedValue = m_translation->AsString();
    translatedStatus = status;
    return true;
}

bool TCDSTrxRepository::StoreLine(const QString& line, const QString& translation, TReposTrxStatus status) {
    const QString original = line.trimmed();
    // a longer line would be cut by the field and then answer for texts it does not match
    if (original.isEmpty() || original.size() > MaxLineLength || translation.size() > MaxLineLength)
        return false;
    if (Locate(QStringLiteral("OriginalValue"), original, loCaseInsensitive)) {
        Edit();
    } else {
        Append();
        // A new entry starts as untranslated and uncounted, so the rules below can treat it like
        // one found by the search.
        m_status->SetAsString(QStringLiteral("!"));
        m_count->SetAsInteger(0);
    }
    // An existing entry takes over the spelling of the latest line, which can differ from the
    // stored one in case.
    m_original->SetAsString(original);
    const TReposTrxStatus held = RecordStatus();
    // An automatic translation does not replace one made by a person. If "Salva" is held as "*"
    // and "Registra" arrives as "@", "Salva" stays and only the count goes up.
    const bool keepsPersons = held == rsTradotto && status == rsAutoTradotto;
    if (!translation.isEmpty() && !keepsPersons) {
        m_translation->SetAsString(translation);
        m_status->SetAsString(QString(kReposStatusChars.at(int(status))));
    } else if (translation.isEmpty() && held != rsAutoTradotto && held != rsTradotto) {
        m_status->SetAsString(QStringLiteral("!"));
    }
    m_count->SetAsInteger(m_count->AsInteger() + 1);
    Post();
    return true;
}

void TCDSTrxRepository::SetFilterSpec(const TDictFilterSpec& filter) {
    m_memoryFilter = filter;
    // Switched off and on again, so that the rows are tested anew even when a filter was already
    // active. The new values must be in m_memoryFilter before that, because passesMemoryFilter
    // reads them from there.
    SetFiltered(false);
    if (!filter.IsEmpty()) SetFiltered(true);
}

void TCDSTrxRepository::ResetFilterSpec() {
    SetFilterSpec({});
}

bool TCDSTrxRepository::passesMemoryFilter() {
    const TDictFilterSpec& wanted = m_memoryFilter;
    // The two status wishes add up: with both set, a row passes if it meets either. With neither
    // set, the status does not matter.
    if (wanted.ShowUntranslated || wanted.ShowAutoTranslated) {
        const TReposTrxStatus status = RecordStatus();
        if (!((wanted.ShowUntranslated && status == rsDaTradurre) ||
              (wanted.ShowAutoTranslated && status == rsAutoTradotto)))
            return false;
    }
    const QString original = m_original->AsString();
    if (!wanted.FromValue.isEmpty() && original.compare(wanted.FromValue, Qt::CaseInsensitive) < 0)
        return false;
    // The upper limit includes texts that begin with it. From "A" to "C" lets "Cat" through,
    // although it sorts after "C", and stops "Dog".
    if (!wanted.ToValue.isEmpty() && original.compare(wanted.ToValue, Qt::CaseInsensitive) > 0 &&
        !original.startsWith(wanted.ToValue, Qt::CaseInsensitive))
        return false;
    return true;
}

double TCDSTrxRepository::PercTranslated() const {
    // Counts only translations made by a person; automatic ones are left out. With none the answer
    // is 0, which also avoids dividing by the total of an empty repository.
    return m_msgTranslated == 0 ? 0.0 : m_msgTranslated * 100.0 / m_totMessages;
}

void TCDSTrxRepository::ReadStatistics() {
    const bool filtered = Filtered();
    // The counters cover the whole repository, so the filter is lifted before RecordCount is
    // asked. The current row is not kept: the count ends on the first row shown.
    SetFiltered(false);
    m_totMessages = RecordCount();
    m_msgTranslated = m_msgAutoTranslated = 0;
    First();
    while (!Eof()) {
        if (RecordStatus() == rsTradotto) ++m_msgTranslated;
        if (RecordStatus() == rsAutoTradotto) ++m_msgAutoTranslated;
        Next();
    }
    // the user's filter stays what it was
    SetFiltered(filtered);
    First();
}

void TCDSTrxRepository::ParseStatistics(const QString& statistics) {
    m_totMessages = StatisticsValue(statistics, QStringLiteral("#"));
    m_msgTranslated = StatisticsValue(statistics, QStringLiteral("*"));
    m_msgAutoTranslated = StatisticsValue(statistics, QStringLiteral("@"));
    const QString prefix = QStringLiteral("Lang:=");
    QString code;
    for (const QString& line : statistics.split(QStringLiteral("\r\n")))
        if (line.startsWith(prefix)) code = line.mid(prefix.size()).trimmed();
    m_language = NVMultiLanguage::LanguageCodeToAppLanguage(code);
}

QStringList TCDSTrxRepository::WriteStatistics() {
    // Recounted at each save, so the comment describes the rows being written. The "Lang:=" line
    // is what ParseStatistics takes the language from.
    ReadStatistics();
    return {Counter(QStringLiteral("#"), m_totMessages), Counter(QStringLiteral("*"), m_msgTranslated),
            Counter(QStringLiteral("@"), m_msgAutoTranslated),
            QStringLiteral("Lang:=") + NVMultiLanguage::AppLanguageCode(m_language)};
}
