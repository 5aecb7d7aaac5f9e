/*
 * Turns query text into a tree of nodes and back. Reader and writer wrap each node in before and
 * after hooks and call the node's own ReadObject or WriteObject, which can handle children through
 * ReadFirstOf and WriteChild. Choices are made by looking ahead: the reader's position is saved,
 * tokens are tried, and the position is restored. Each node owns its children and points back to
 * its owner, so destruction has to keep both sides in step. Operators are matched against a table
 * of read and written forms.
 */
#include "persistence/query/VaultCommand.h"

#include "persistence/stream/VaultUtils.h"

#include <QBuffer>

#include <algorithm>
#include <array>

// --- reader and writer ---

void TVaultOQLReader::ReadObject(TVaultOQLObject* object) {
    if (!object) return;
    // Nodes read their children through this same method, so the limit bounds the recursion. The
    // check comes before the count is raised, so a refusal leaves the depth as it was.
    if (m_depth >= kMaxNestingDepth) throw EVaultError(QStringLiteral("Command nested too deeply"));
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        // Runs also when reading throws, so the reader's depth stays balanced.
        ~Level() { --depth; }
    } level(m_depth);
    BeforeReadObject(object);
    InternalReadObject(object);
    AfterReadObject(object);
}

// The token is consumed whether it matches or not; a caller that must stay in place uses
// NextIsKeyword or its own mark.
bool TVaultOQLReader::ReadKeyword(const QString& keyword) {
    return VaultUtils::VaultSameText(ReadToken(), keyword, true);
}

bool TVaultOQLReader::NextIsKeyword(const QString& keyword) {
    const Mark mark = Save();
    const bool result = ReadKeyword(keyword);
    Restore(mark);
    return result;
}

void TVaultOQLReader::AfterReadObject(TVaultOQLObject*) {}

void TVaultOQLReader::BeforeReadObject(TVaultOQLObject*) {}

void TVaultOQLReader::InternalReadObject(TVaultOQLObject* object) {
    object->ReadObject(*this);
}

void TVaultOQLWriter::WriteObject(const TVaultOQLObject* object) {
    if (!object) return;
    BeforeWriteObject(object);
    InternalWriteObject(object);
    AfterWriteObject(object);
}

void TVaultOQLWriter::WriteKeyword(const QString& keyword) {
    BeforeWriteKeyword(keyword);
    InternalWriteKeyword(keyword);
    AfterWriteKeyword(keyword);
}

void TVaultOQLWriter::WriteSpace(int count) {
    for (int i = 0; i < count; ++i)
        WriteChar(u' ');
}

void TVaultOQLWriter::AfterWriteKeyword(const QString&) {}

void TVaultOQLWriter::AfterWriteObject(const TVaultOQLObject*) {}

void TVaultOQLWriter::BeforeWriteKeyword(const QString&) {}

void TVaultOQLWriter::BeforeWriteObject(const TVaultOQLObject*) {}

void TVaultOQLWriter::InternalWriteKeyword(const QString& keyword) {
    WriteString(keyword);
    // The space keeps the next word from running into the keyword.
    WriteSpace(1);
}

void TVaultOQLWriter::InternalWriteObject(const TVaultOQLObject* object) {
    object->WriteObject(*this);
}

// --- node ---

TVaultOQLObject::TVaultOQLObject(TVaultOQLObject* owner) : m_owner(owner) {}

TVaultOQLObject::~TVaultOQLObject() {
    // Done while m_objects is still a whole list, because each child's destructor searches it.
    // Left to the member's own destruction, the children would search a list that is already being
    // torn down.
    FreeObjects();
    if (!m_owner) return;
    // Freed by someone other than its owner: the owner's hold on it goes without freeing it again.
    auto& siblings = m_owner->m_objects;
    const auto held = std::find_if(
        siblings.begin(), siblings.end(),
        [this](const std::unique_ptr<TVaultOQLObject>& sibling) { return sibling.get() == this; });
    if (held == siblings.end()) return;
    static_cast<void>(held->release());
    siblings.erase(held);
}

// Frees from last to first and looks at the list afresh on each turn, so no iterator is held
// across a child's destructor.
void TVaultOQLObject::FreeObjects() {
    while (!m_objects.empty()) {
        // Out of the list before it goes, so its destructor finds nothing of it left to release.
        const std::unique_ptr<TVaultOQLObject> child = std::move(m_objects.back());
        m_objects.pop_back();
    }
}

const TVaultOQLObject* TVaultOQLObject::Root() const {
    const TVaultOQLObject* node = this;
    while (node->m_owner)
        node = node->m_owner;
    return node;
}

QString TVaultOQLObject::Text() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TVaultOQLWriter writer(&buffer, false);
        Write(&writer);
    }
    const QByteArray& bytes = buffer.data();
    // The buffer holds two bytes for each UTF-16 unit, so 8 bytes give 4 characters. This
    // constructor copies them, so the text outlives the buffer.
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

void TVaultOQLObject::SetText(const QString& text) {
    TVaultOQLReader reader(text);
    Read(&reader);
}

void TVaultOQLObject::Clear() {
    FreeObjects();
    InternalClear();
}

// The old content goes first, even when the reader is null or has nothing left to read; the node
// is then simply empty.
void TVaultOQLObject::Read(TVaultOQLReader* reader) {
    Clear();
    if (reader && !reader->SkipSpace()) reader->ReadObject(this);
}

void TVaultOQLObject::Write(TVaultOQLWriter* writer) const {
    if (writer) writer->WriteObject(this);
}

// A pure look-ahead: the position goes back to where it was, before the skipped space, whether the
// answer is true or false.
bool TVaultOQLObject::AtInstance(const TVaultOQLClass& nodeClass, TVaultOQLReader* reader) {
    if (!reader) return false;
    const TVaultOQLReader::Mark mark = reader->Save();
    const bool result = !reader->SkipSpace() && nodeClass.InternalAtInstance(*reader);
    reader->Restore(mark);
    return result;
}

void TVaultOQLObject::ReadObject(TVaultOQLReader&) {}

void TVaultOQLObject::WriteObject(TVaultOQLWriter&) const {}

void TVaultOQLObject::InternalClear() {}

void TVaultOQLObject::CheckIdentifier(const QString& token) const {
    if (!VaultUtils::VaultIsValidIdent(token)) VaultOQLErrors::InvalidToken(token);
}

void TVaultOQLObject::CheckToken(const QString& token, const QString& expected, bool ignoreCase) const {
    if (!VaultUtils::VaultSameText(token, expected, ignoreCase))
        VaultOQLErrors::UnexpectedToken(token, expected);
}

void TVaultOQLObject::CheckTokens(const QString& token, const QStringList& expected, bool ignoreCase) const {
    for (const QString& e : expected)
        if (VaultUtils::VaultSameText(token, e, ignoreCase)) return;
    VaultOQLErrors::UnexpectedToken(token, expected.join(u'|'));
}

// The first class that recognises the text wins, so where two would accept the same start, their
// order in the list decides. With no match the answer is null and the reader has not moved.
TVaultOQLObject* TVaultOQLObject::ReadFirstOf(TVaultOQLReader& reader,
                                              std::initializer_list<TVaultOQLClass> classes) {
    for (const TVaultOQLClass& nodeClass : classes) {
        if (AtInstance(nodeClass, &reader)) {
            // The child joins the list before it is read, so it is still owned and freed if
            // reading throws.
            TVaultOQLObject* child = m_objects.emplace_back(nodeClass.Create(this)).get();
            child->Read(&reader);
            return child;
        }
    }
    return nullptr;
}

// A null child writes nothing, not even the leading space, and the answer tells the caller so.
bool TVaultOQLObject::WriteChild(const TVaultOQLObject* child, TVaultOQLWriter& writer,
                                 bool leadingSpace) const {
    if (!child) return false;
    if (leadingSpace) writer.WriteSpace(1);
    child->Write(&writer);
    return true;
}

// --- operators ---

namespace {
struct OperatorForms {
    const char* read;
    const char* written;
};
// Indexed by TVaultOQLOperatorType, so the rows must stay in the order of the enum; swapped rows
// would still compile. The two forms differ only for NOT IN, which is matched as the single word
// NOT_IN.
constexpr std::array<OperatorForms, kVaultOQLOperatorTypeCount> kOperatorForms{{
    {"=", "="},           {">", ">"},   {"<", "<"},     {"<>", "<>"},     {"><", "><"},   {"=>", "=>"},
    {">=", ">="},         {"<=", "<="}, {"=<", "=<"},   {"LIKE", "LIKE"}, {"IS", "IS"},   {"IN", "IN"},
    {"NOT_IN", "NOT IN"}, {"+", "+"},   {"-", "-"},     {"OR", "OR"},     {"XOR", "XOR"}, {"*", "*"},
    {"DIV", "DIV"},       {"/", "/"},   {"MOD", "MOD"}, {"AND", "AND"},
}};

int FindReadForm(const QString& text, TVaultOQLOperatorTypes allowed) {
    for (int t = 0; t < kVaultOQLOperatorTypeCount; ++t)
        if (allowed.Contains(TVaultOQLOperatorType(t)) &&
            text.compare(QLatin1String(kOperatorForms[t].read), Qt::CaseInsensitive) == 0)
            return t;
    return -1;
}

// With all types allowed, "<" begins "<", "<=" and "<>", while "+-" begins nothing.
bool IsPrefixOfReadForm(const QString& text, TVaultOQLOperatorTypes allowed) {
    for (int t = 0; t < kVaultOQLOperatorTypeCount; ++t)
        if (allowed.Contains(TVaultOQLOperatorType(t)) &&
            QLatin1String(kOperatorForms[t].read).startsWith(text, Qt::CaseInsensitive))
            return true;
    return false;
}

// One operator token. NOT followed by IN is the negated membership, as it is written.
QString ReadOperatorToken(TVaultOQLReader& reader, TVaultOQLOperatorTypes allowed) {
    QString token = reader.ReadToken();
    if (allowed.Contains(otNotIn) && token.compare(u"NOT", Qt::CaseInsensitive) == 0) {
        const TVaultOQLReader::Mark mark = reader.Save();
        if (reader.ReadKeyword(QStringLiteral("IN"))) return QLatin1String(kOperatorForms[otNotIn].read);
        // Without IN the reader goes back to just after NOT, and NOT itself is returned as an
        // ordinary token.
        reader.Restore(mark);
    }
    return token;
}
} // namespace

QString TVaultOQLOperator::ReadForm(TVaultOQLOperatorType type) {
    return QLatin1String(kOperatorForms[type].read);
}

QString TVaultOQLOperator::WrittenForm(TVaultOQLOperatorType type) {
    return QLatin1String(kOperatorForms[type].written);
}

// Only the first token is tested, with NOT IN counting as one; joining is left to ReadObject.
bool TVaultOQLOperator::OperatorAtInstance(TVaultOQLReader& reader, TVaultOQLOperatorTypes allowed) {
    return FindReadForm(ReadOperatorToken(reader, allowed), allowed) >= 0;
}

void TVaultOQLOperator::ReadObject(TVaultOQLReader& reader) {
    const TVaultOQLOperatorTypes allowed = AllowedTypes();
    // Tokens join while together they still begin an operator: "<" ">" is "<>", while
    // "+" "-" stays an operator followed by a sign.
    QString joined;
    QString first;
    for (;;) {
        const TVaultOQLReader::Mark mark = reader.Save();
        const QString token = ReadOperatorToken(reader, allowed);
        if (first.isNull()) first = token;
        // Each token must be an allowed operator by itself, and from the second on the joined text
        // must still begin one. For "<", ">", "5" the first two join to "<>", then "5" is no
        // operator and is put back. The first token skips the prefix test, as nothing is joined
        // yet.
        if (token.isEmpty() || FindReadForm(token, allowed) < 0 ||
            (!joined.isEmpty() && !IsPrefixOfReadForm(joined + token, allowed))) {
            reader.Restore(mark);
            break;
        }
        joined += token;
    }
    const int type = FindReadForm(joined, allowed);
    // When the very first token is refused, joined is empty, so that token is kept in first to be
    // named in the error.
    if (type < 0) VaultOQLErrors::InvalidToken(joined.isEmpty() ? first : joined);
    m_operatorType = TVaultOQLOperatorType(type);
}

// otNotIn goes out as "NOT IN", which ReadOperatorToken recognises again when the text is read
// back.
void TVaultOQLOperator::WriteObject(TVaultOQLWriter& writer) const {
    writer.WriteString(WrittenForm(m_operatorType));
}
