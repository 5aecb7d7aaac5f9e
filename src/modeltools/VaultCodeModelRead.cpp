// How each node reads itself: a shallow grammar that recognises the declarations the model
// needs and steps over everything else token by token.
#include "modeltools/VaultCodeModel.h"
#include "modeltools/VaultCodeReader.h"

namespace {
// Local routines nest far less deeply than this in any real unit; deeper text is refused
// rather than allowed to exhaust the stack.
constexpr int kMaxRoutineNesting = 256;

// Pascal keywords are matched without regard to case, so "BEGIN" and "begin" are the same word
// here.
bool SameText(const QString& a, const char16_t* b) {
    return a.compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

bool IsRoutineWord(const QString& token) {
    return SameText(token, u"procedure") || SameText(token, u"function") || SameText(token, u"constructor") ||
           SameText(token, u"destructor");
}

// The lines of a declaration's text without the blanks around them, the empty ones left out: the
// same declaration reads to the same lines at any indentation and with either line end.
QStringList DeclarationLines(const QString& text) {
    QStringList lines;
    // Trimming also takes off the "\r" of a Windows line end: "(\r\n  X: 0;\r\n\r\n)" gives the
    // three lines "(", "X: 0;" and ")".
    for (QStringView line : QStringView(text).split(u'\n'))
        if (const QStringView trimmed = line.trimmed(); !trimmed.isEmpty()) lines.append(trimmed.toString());
    return lines;
}

// Whether the next token is "=" (consumed).
bool ReadEquals(TVaultCodeReader& reader) {
    return reader.ReadToken() == u"=";
}

// Steps from a "[" just read to its matching "]", counting nested brackets; stops at the end.
void SkipBrackets(TVaultCodeReader& reader) {
    // Starts at 1 for the bracket already read. In "[A([1])]" the inner pair takes the count to 2
    // and back to 1, and the last "]" brings it to 0.
    int depth = 1;
    while (depth > 0 && !reader.Finished()) {
        const QString token = reader.ReadToken();
        if (token == u"[")
            ++depth;
        else if (token == u"]")
            --depth;
    }
}

// Restores the reader's position when it goes out of scope.
struct PositionGuard {
    // Must stay declared before position, whose initial value is read through it when the guard is
    // made.
    TVaultCodeReader& reader;
    TVaultTextPos position = reader.Position();
    ~PositionGuard() { reader.SetPosition(position); }
};

// The token is returned before the guard is destroyed, so the caller has the word while the reader
// stands where it was.
QString PeekToken(TVaultCodeReader& reader) {
    PositionGuard guard{reader};
    return reader.ReadToken();
}

// Whether the token just read opens a local type declaration that "end" closes: a record, a
// class (not "class of", a forward "class;" nor "class(Base);"), an old-style object.
bool OpensTypeBlock(TVaultCodeReader& reader, const QString& token, const QString& previous) {
    if (SameText(token, u"record")) return true;
    // The words "class" and "object" open a block only where a type is being defined. In "class
    // procedure Foo" no "=" stands before the word, so nothing is opened.
    const bool declared = previous == u"=" || SameText(previous, u"packed");
    if (SameText(token, u"object")) return declared;
    if (!SameText(token, u"class") || !declared) return false;
    PositionGuard guard{reader};
    QString next = reader.ReadToken();
    // For "TFoo = class(TBar);" the parentheses are passed and the ";" behind them shows that no
    // "end" will follow; in "TFoo = class(TBar) X: Integer; end;" the next token is "X" and the
    // block is open.
    if (next == u"(") {
        reader.ReadNext(QStringLiteral(")"), false);
        next = reader.ReadToken();
    }
    return next != u";" && !SameText(next, u"of");
}

// Steps over a routine's body, from after its heading to after the statement that ends it.
void SkipRoutineBody(TVaultCodeReader& reader, int nesting) {
    if (nesting > kMaxRoutineNesting) reader.ErrorMessage(QStringLiteral("Routines nested too deeply"));
    // Depth 0 means that the code of the routine has not begun yet, which is the place where local
    // types and local routines are declared.
    int depth = 0;     // begin, try, case and asm blocks of the code
    int typeDepth = 0; // local record, class and object declarations
    QString previous;
    while (!reader.Finished()) {
        const QString token = reader.ReadToken();
        if (token.isEmpty()) break;
        if (typeDepth > 0) {
            // Inside a local type only its own "end" counts: a variant part's "case" and the
            // headings of a local class's methods open nothing.
            if (SameText(token, u"end"))
                --typeDepth;
            else if (OpensTypeBlock(reader, token, previous))
                ++typeDepth;
        } else if (depth == 0 && (SameText(token, u"procedure") || SameText(token, u"function")) &&
                   previous != u"=" && previous != u":") {
            // Only words before the routine's own code get here, and not after "=" or ":", where
            // they begin a procedural type such as "TProc = procedure" and have no body. The start
            // is taken before the peek reads another token.
            const TVaultTextPos headingStart = reader.TokenPos();
            const QString name = PeekToken(reader);
            // An identifier must follow for this to be a heading. In "reference to procedure(X:
            // Integer)" a "(" follows, and the word is passed like other tokens.
            if (!name.isEmpty() && (name.at(0).isLetter() || name.at(0) == u'_')) {
                // Goes back to the keyword, because the prototype reads the whole heading itself.
                // It has no owner and serves just to pass the parameters and collect the flags.
                reader.SetPosition(headingStart);
                TVaultCodePrototype heading(nullptr);
                heading.Read(reader);
                // A forward heading has no body. Skipping one here would swallow the routine
                // declared after it.
                if (!heading.Flags().Contains(pfForward)) SkipRoutineBody(reader, nesting + 1);
            }
        } else if (OpensTypeBlock(reader, token, previous)) {
            ++typeDepth;
        } else if (SameText(token, u"begin") || SameText(token, u"try") || SameText(token, u"case") ||
                   SameText(token, u"asm")) {
            ++depth;
        } else if (SameText(token, u"end")) {
            // The outermost "end" is not counted down: for "begin begin end; end;" the depth goes
            // 1, 2, 1, and the last "end" finds 1 and leaves the loop. An "end" met at depth 0
            // stops the walk as well.
            if (depth <= 1) break;
            --depth;
        }
        // Kept for the next round, where the word before decides whether "class", "object" or
        // "procedure" belongs to a type.
        previous = token;
    }
    // Takes what is left of the closing statement, normally the ";" after "end", so the next
    // declaration can be read from here.
    reader.ReadStatement();
}

bool IsVisibilityWord(const QString& token) {
    return SameText(token, u"private") || SameText(token, u"protected") || SameText(token, u"public") ||
           SameText(token, u"published");
}

// Compares with the model's own names for the four visibilities, so reading follows the same
// spelling table. A word that matches none gives viDefault.
TVaultCodeVisibility VisibilityOf(const QString& token) {
    for (TVaultCodeVisibility v : {viPrivate, viProtected, viPublic, viPublished})
        if (token.compare(VaultCodeModel::VisibilityName(v), Qt::CaseInsensitive) == 0) return v;
    return viDefault;
}

// These words can follow a method's heading as statements of their own.
// TVaultCodeMethod::InternalRead() uses the list to tell them from the first word of the next
// member.
bool IsMethodDirective(const QString& token) {
    static const QStringList directives{
        QStringLiteral("message"),     QStringLiteral("inline"),     QStringLiteral("static"),
        QStringLiteral("cdecl"),       QStringLiteral("register"),   QStringLiteral("pascal"),
        QStringLiteral("platform"),    QStringLiteral("deprecated"), QStringLiteral("experimental"),
        QStringLiteral("library"),     QStringLiteral("final"),      QStringLiteral("dispid"),
        QStringLiteral("varargs"),     QStringLiteral("assembler"),  QStringLiteral("virtual"),
        QStringLiteral("dynamic"),     QStringLiteral("abstract"),   QStringLiteral("override"),
        QStringLiteral("reintroduce"), QStringLiteral("overload"),   QStringLiteral("stdcall"),
        QStringLiteral("safecall")};
    for (const QString& directive : directives)
        if (token.compare(directive, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A token followed, after blanks, by one of Followers.
bool TokenFollowedBy(TVaultCodeReader& reader, std::initializer_list<char16_t> followers) {
    // Moves the reader and does not put it back; that is left to the caller, as AtSymbol() does
    // with a guard.
    if (reader.ReadToken().isEmpty()) return false;
    reader.SkipBlanks();
    for (char16_t ch : followers)
        if (reader.NextCharIs(QChar(ch))) return true;
    return false;
}
// "a, b: Integer" declares every name with the type: Node (read as the first name) gets a sibling
// of its own class for every further name; then the statement ends the declaration.
template <class T>
void ReadFurtherNames(T& node, const QList<TVaultCodeDeclaredName>& names, TVaultCodeReader& reader) {
    QList<T*> others;
    // Starts at 1, since the first name belongs to the node itself. For "A, B, C: Integer" the
    // node is A, and B and C are created beside it. Without an owner there is no place for them.
    for (qsizetype i = 1; i < names.size() && node.Owner(); ++i) {
        auto* other = new T(node.Owner());
        other->SetName(names.at(i).Name);
        other->SetTypeName(node.TypeName());
        other->SetStartPos(names.at(i).Start);
        others.append(other);
    }
    // The siblings were created before the end of the declaration was known, so their end
    // positions are filled in after it has been read.
    reader.ReadStatement();
    for (T* other : others)
        other->SetEndPos(reader.Position());
}
} // namespace

// Returns at least one entry, even if its name is empty, so callers may use first() without a
// check. For "A, B: Integer" it gives A and B and stops in front of the ":".
QList<TVaultCodeDeclaredName> VaultCodeReadNames(TVaultCodeReader& reader) {
    QList<TVaultCodeDeclaredName> names;
    reader.SkipBlanks();
    TVaultTextPos start = reader.Position();
    names.append({reader.ReadToken(), start});
    for (;;) {
        reader.SkipBlanks();
        if (!reader.NextCharIs(u',')) break;
        reader.ReadChar();
        reader.SkipBlanks();
        // Taken after the blanks, so the recorded start is the first character of the name and not
        // the space after the comma.
        start = reader.Position();
        const QString name = reader.ReadToken();
        if (name.isEmpty()) break;
        names.append({name, start});
    }
    return names;
}

// --- symbols ---

void TVaultCodeSymbol::ReadTypeName(TVaultCodeReader& reader) {
    // Takes one token as the type and leaves the rest to the caller: of "array of Integer", the
    // words after "array" go with the statement. Without a ":" the reader returns to just behind
    // the name, blanks included.
    const TVaultTextPos afterName = reader.Position();
    reader.SkipBlanks();
    if (reader.NextCharIs(u':')) {
        reader.ReadChar();
        SetTypeName(reader.ReadToken());
    } else {
        reader.SetPosition(afterName);
    }
}

void TVaultCodeSymbol::InternalRead(TVaultCodeReader& reader) {
    SetName(reader.ReadToken());
    ReadTypeName(reader);
}

void TVaultCodeVar::InternalRead(TVaultCodeReader& reader) {
    TVaultCodeSymbol::InternalRead(reader);
    // The base class stops after the type; this step takes the remainder and the ";", so the next
    // symbol starts cleanly.
    reader.ReadStatement();
}

void TVaultCodeConst::InternalRead(TVaultCodeReader& reader) {
    SetName(reader.ReadToken());
    reader.SkipBlanks();
    if (reader.NextCharIs(u':')) {
        reader.ReadChar();
        // A constant's type is taken as text up to the "=", since it may be several tokens long:
        // "A: array[0..1] of Integer = (1, 2)" gives "array[0..1] of Integer". The text returned
        // ends with the "=", which is cut off.
        QString type = reader.ReadNext(QStringLiteral("="), false);
        type.chop(1);
        SetTypeName(type.simplified());
    } else {
        reader.ReadTokenMatching(QStringLiteral("="));
    }
    reader.SkipBlanks();
    const TVaultTextPos start = reader.Position();
    // A structured value ("(X: 0; Y: 0)") holds semicolons of its own.
    int depth = 0;
    // For "(X: 0; Y: 0);" the depth is 1 at the inner ";" and 0 again at the last one, which ends
    // the value. A stray closing bracket does not take it below 0, or no later ";" would be seen
    // at depth 0.
    while (!reader.Finished()) {
        const QString token = reader.ReadToken();
        if (token.isEmpty() || (token == u";" && depth == 0)) break;
        if (token == u"(" || token == u"[")
            ++depth;
        else if ((token == u")" || token == u"]") && depth > 0)
            --depth;
    }
    // The text is taken from the source, so spacing and comments inside the value survive. The
    // loop has already read the closing ";", which is removed if it is there; a value cut short by
    // the end of the text has none.
    QString value = reader.TextSince(start).trimmed();
    if (value.endsWith(u';')) value.chop(1);
    m_value = DeclarationLines(value).join(u'\n');
}

void TVaultCodeParameter::InternalRead(TVaultCodeReader& reader) {
    // Collects leading modifiers until another word comes, and hands that word back because it is
    // the first name.
    for (;;) {
        const QString token = reader.ReadToken();
        if (SameText(token, u"const"))
            m_options.Include(poConst);
        else if (SameText(token, u"var"))
            m_options.Include(poVar);
        else if (SameText(token, u"out"))
            m_options.Include(poOut);
        else {
            reader.UnreadToken();
            break;
        }
    }
    const QList<TVaultCodeDeclaredName> names = VaultCodeReadNames(reader);
    SetName(names.first().Name);
    ReadTypeName(reader);
    // A group ("a, b: Integer") gives every name its own parameter of the group's type.
    for (qsizetype i = 1; i < names.size() && Owner(); ++i) {
        // The siblings take the type and the modifiers as read, so "var A, B: Integer" makes B a
        // var parameter too. This has to follow ReadTypeName(), or they would get no type.
        TVaultCodeParameter* parameter = Owner()->AddParameter(names.at(i).Name, TypeName(), m_options);
        parameter->SetStartPos(names.at(i).Start);
        parameter->SetEndPos(reader.Position());
    }
}

void TVaultCodeParameters::InternalRead(TVaultCodeReader& reader) {
    reader.SkipBlanks();
    // A missing list is no error: the parameters just stay empty.
    if (!reader.NextCharIs(u'(')) return;
    reader.ReadChar();
    while (!reader.Finished()) {
        reader.SkipBlanks();
        // Checked before a parameter is created, so "()" yields an empty list and not one nameless
        // parameter.
        if (reader.NextCharIs(u')')) {
            reader.ReadChar();
            return;
        }
        // One round reads a whole group sharing a type; the parameter adds the group's other names
        // to this list itself.
        Add()->Read(reader);
        reader.SkipBlanks();
        // Default values are stepped over up to the next parameter or the end of the list.
        while (!reader.Finished()) {
            // In "(A: Integer = 5; B: string)" this passes " = 5" after the first type and stops
            // behind the ";", so the outer loop reads B; the ")" after B ends the list. It also
            // passes the rest of a type of several words.
            const QChar ch = reader.ReadChar();
            if (ch == u';') break;
            if (ch == u')') return;
        }
    }
}

// --- routines ---

bool TVaultCodePrototype::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    QString token = reader.ReadToken();
    if (SameText(token, u"class")) token = reader.ReadToken();
    if (!IsRoutineWord(token)) return false;
    const QString routineName = reader.ReadToken();
    // The name is handed out only when the caller asked for it and a routine word was found;
    // otherwise the variable keeps its value.
    if (name) *name = routineName;
    return true;
}

void TVaultCodePrototype::InternalRead(TVaultCodeReader& reader) {
    QString token = reader.ReadToken();
    if (SameText(token, u"class")) {
        m_options.Include(poClass);
        token = reader.ReadToken();
    }
    if (SameText(token, u"constructor"))
        m_options.Include(poConstructor);
    else if (SameText(token, u"destructor"))
        m_options.Include(poDestructor);
    else if (!SameText(token, u"procedure") && !SameText(token, u"function")) {
        // The word is handed back before the error is raised, so that it has not been consumed
        // when the reader reports what it expected.
        reader.UnreadToken();
        reader.ErrorExpected(QStringLiteral("procedure"), true);
    }
    QString name = reader.ReadToken();
    // A dot directly behind the name marks the body of a method, and both parts are kept as one
    // name, "TFoo.Bar". Inside a class declaration there is no dot and the name stays plain.
    if (reader.NextCharIs(u'.')) {
        reader.ReadChar();
        name += u'.' + reader.ReadToken();
    }
    SetName(name);
    reader.SkipBlanks();
    if (reader.NextCharIs(u'(')) Parameters()->Read(reader);
    reader.SkipBlanks();
    if (reader.NextCharIs(u':')) {
        reader.ReadChar();
        SetResultTypeName(reader.ReadToken());
    }
    // The heading has to be finished first, because directives such as "forward;" stand behind its
    // ";" as statements of their own. The flags collected then tell, among other things, whether a
    // body is to be expected.
    reader.ReadStatement();
    reader.ReadFlags(m_flags.Bits(), VaultCodeModel::ProcFlagNames(), QStringLiteral("pf"));
}

bool TVaultCodeProc::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TVaultCodePrototype::InternalAtInstance(reader, name);
}

void TVaultCodeProc::InternalRead(TVaultCodeReader& reader) {
    m_header->Read(reader);
    m_name = m_header->Name();
    // The body leaves nothing in the model. It is stepped over so that the reader stands at the
    // next routine and not at the first word of this one's code.
    if (HasBody()) SkipRoutineBody(reader, 0);
}

// --- types ---

bool TVaultCodeType::TypeAtInstance(TVaultCodeReader& reader, QString* name,
                                    bool (*keyword)(TVaultCodeReader&)) {
    // Tests for the common start "Name =" and leaves the rest to the keyword function. Name may be
    // set even when the result is false, since it is stored before that last test, so callers
    // should use it only after true.
    const QString typeName = reader.ReadToken();
    if (typeName.isEmpty() || !ReadEquals(reader)) return false;
    if (name) *name = typeName;
    return keyword(reader);
}

// Does the part common to the types and leaves the right-hand side to ReadDefinition(), which the
// single kinds replace. A kind that keeps its definition gets the source text behind the "=" as
// trimmed lines: "TId = Integer;" gives the name TId and the line "Integer;".
void TVaultCodeType::InternalRead(TVaultCodeReader& reader) {
    SetName(reader.ReadToken());
    reader.ReadTokenMatching(QStringLiteral("="));
    reader.SkipBlanks();
    const TVaultTextPos start = reader.Position();
    ReadDefinition(reader);
    if (KeepsDefinition()) m_definition = DeclarationLines(reader.TextSince(start));
}

void TVaultCodeType::ReadDefinition(TVaultCodeReader& reader) {
    reader.ReadStatement();
}

bool TVaultCodeRecord::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name, [](TVaultCodeReader& r) {
        QString token = r.ReadToken();
        if (SameText(token, u"packed")) token = r.ReadToken();
        return SameText(token, u"record");
    });
}

void TVaultCodeRecord::ReadDefinition(TVaultCodeReader& reader) {
    // Nested records close with their own "end".
    int depth = 0;
    // For "record A: record B: Integer; end; end;" the depth goes 1, 2, 1, 0 and stops at the last
    // "end". The "case" of a variant part is not counted, because it has no "end" of its own.
    while (!reader.Finished()) {
        const QString token = reader.ReadToken();
        if (token.isEmpty()) break;
        if (SameText(token, u"record"))
            ++depth;
        else if (SameText(token, u"end") && --depth <= 0)
            break;
    }
    reader.ReadEndOfStatement(false);
}

bool TVaultCodeClassRef::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name, [](TVaultCodeReader& r) {
        // A keyword that matches is consumed, so the second test looks at the word after "class".
        return AtKeyword(r, QStringLiteral("class")) && AtKeyword(r, QStringLiteral("of"));
    });
}

void TVaultCodeClassRef::ReadDefinition(TVaultCodeReader& reader) {
    reader.ReadStatement();
}

bool TVaultCodeClassForward::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name, [](TVaultCodeReader& r) {
        // Accepts the bare "class;" alone. A declaration such as "TFoo = class(TBar);" is complete
        // in itself and is read by TVaultCodeClass.
        return AtKeyword(r, QStringLiteral("class")) && r.ReadToken() == u";";
    });
}

void TVaultCodeClassForward::ReadDefinition(TVaultCodeReader& reader) {
    reader.ReadStatement();
}

bool TVaultCodeInterface::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name,
                          [](TVaultCodeReader& r) { return AtKeyword(r, QStringLiteral("interface")); });
}

void TVaultCodeInterface::ReadDefinition(TVaultCodeReader& reader) {
    reader.ReadToken(); // the keyword
    QString token = reader.ReadToken();
    // A forward declaration ends at its ";".
    if (token == u";") return;
    if (token == u"(") {
        reader.ReadNext(QStringLiteral(")"), false);
        token = reader.ReadToken();
    }
    // The interface's identifier stands in brackets after the optional base and is passed as a
    // whole, so that it is not taken for a member.
    if (token == u"[") {
        SkipBrackets(reader);
        token = reader.ReadToken();
    }
    while (!reader.Finished()) {
        // Each round holds the first word of a member and drops the rest of its statement. The
        // test is stored beforehand, because the ";" after "end" must still be read before the
        // loop is left.
        const bool last = SameText(token, u"end");
        // A lone ";" is already a complete statement; reading on from it would swallow the member
        // that follows.
        if (token != u";") reader.ReadStatement();
        if (last) break;
        token = reader.ReadToken();
    }
}

bool TVaultCodeDispInterface::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name,
                          [](TVaultCodeReader& r) { return AtKeyword(r, QStringLiteral("dispinterface")); });
}

void TVaultCodeDispInterface::ReadDefinition(TVaultCodeReader& reader) {
    // The two kinds differ in their keyword, which the shared code takes without looking at it.
    TVaultCodeInterface::ReadDefinition(reader);
}

bool TVaultCodeEnum::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name, [](TVaultCodeReader& r) { return r.ReadToken() == u"("; });
}

void TVaultCodeEnum::ReadDefinition(TVaultCodeReader& reader) {
    // The items are kept: an enumeration is written back from them.
    m_items.clear();
    reader.SkipBlanks();
    if (reader.NextCharIs(u'(')) {
        reader.ReadChar();
        // For "(a, b = 5, c)" the text up to and including ")" is read, the ")" is cut off, and
        // the items become "a", "b = 5" and "c": an explicit value stays part of its item.
        QString items = reader.ReadNext(QStringLiteral(")"), false);
        items.chop(1);
        for (const QString& item : items.split(u','))
            if (const QString name = item.trimmed(); !name.isEmpty()) m_items.append(name);
    }
    reader.ReadStatement();
}

bool TVaultCodeSet::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name,
                          [](TVaultCodeReader& r) { return AtKeyword(r, QStringLiteral("set")); });
}

void TVaultCodeSet::ReadDefinition(TVaultCodeReader& reader) {
    reader.ReadStatement();
}

bool TVaultCodeTypeDef::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name,
                          [](TVaultCodeReader& r) { return AtKeyword(r, QStringLiteral("type")); });
}

void TVaultCodeTypeDef::ReadDefinition(TVaultCodeReader& reader) {
    reader.ReadToken(); // the keyword
    // Keeps what stands behind the word "type", so "TId = type Integer;" is remembered by its
    // "Integer" part.
    m_typeDef = reader.ReadStatement().trimmed();
}

bool TVaultCodeProcType::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name, [](TVaultCodeReader& r) {
        const QString token = r.ReadToken();
        return SameText(token, u"procedure") || SameText(token, u"function");
    });
}

void TVaultCodeProcType::ReadDefinition(TVaultCodeReader& reader) {
    reader.ReadToken(); // the keyword
    reader.SkipBlanks();
    // The parameter list is passed as a whole first, because it may contain semicolons: in
    // "procedure(A: Integer; B: string) of object;" the statement would otherwise end after A.
    if (reader.NextCharIs(u'(')) reader.ReadNext(QStringLiteral(")"), false);
    reader.ReadStatement();
}

bool TVaultCodeUnknownType::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    // Takes whatever follows the "=", so it also matches the types that have a class of their own.
    // It has to be offered after those.
    return TypeAtInstance(reader, name, [](TVaultCodeReader& r) { return !r.ReadToken().isEmpty(); });
}

void TVaultCodeUnknownType::ReadDefinition(TVaultCodeReader& reader) {
    reader.ReadStatement();
}

namespace {
bool AtBracketAttribute(TVaultCodeReader& reader, QString* name) {
    reader.SkipBlanks();
    // The end of the text is tested first, so no character is asked for when none is left.
    if (reader.Finished() || reader.ReadChar() != u'[') return false;
    const QString attributeName = reader.ReadToken();
    if (name) *name = attributeName;
    return true;
}

void ReadBracketAttribute(TVaultCodeReader& reader, TVaultCodeObject& node) {
    reader.SkipBlanks();
    reader.ReadChar(); // "["
    // The name is peeked at and not read. In an empty "[]" the next token is the closing bracket,
    // and reading it here would send SkipBrackets() on in search of another.
    node.SetName(PeekToken(reader));
    SkipBrackets(reader);
}
} // namespace

bool TVaultCodeClassRttiAttribute::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return AtBracketAttribute(reader, name);
}

void TVaultCodeClassRttiAttribute::InternalRead(TVaultCodeReader& reader) {
    ReadBracketAttribute(reader, *this);
}

bool TVaultCodeMemberRttiAttribute::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return AtBracketAttribute(reader, name);
}

void TVaultCodeMemberRttiAttribute::InternalRead(TVaultCodeReader& reader) {
    ReadBracketAttribute(reader, *this);
}

// --- classes ---

bool TVaultCodeClass::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TypeAtInstance(reader, name, [](TVaultCodeReader& r) {
        if (!AtKeyword(r, QStringLiteral("class"))) return false;
        const QString next = r.ReadToken();
        // Leaves "class;" and "class of" to the nodes for forward declarations and class
        // references, so the tests exclude each other whatever their order.
        return next != u";" && !SameText(next, u"of");
    });
}

void TVaultCodeClass::InternalRead(TVaultCodeReader& reader) {
    SetName(reader.ReadToken());
    reader.ReadTokenMatching(QStringLiteral("="));
    reader.ReadTokenMatching(QStringLiteral("class"));
    reader.SkipBlanks();
    if (reader.NextCharIs(u'(')) {
        reader.ReadChar();
        const QString base = reader.ReadToken();
        // An empty "class()" has its ")" read already; looking for another would run into the
        // members.
        if (base != u")") {
            SetBaseClassName(base);
            // Passes the interfaces listed after the base: of "class(TBase, IFoo)" only TBase is
            // stored.
            reader.ReadNext(QStringLiteral(")"), false);
        }
        reader.SkipBlanks();
    }
    if (TVaultCodeMetadataInfo::AtComment(reader)) {
        // MetadataInfo() creates the node, so it is called only when such a comment is there;
        // otherwise each class read would gain an empty one.
        MetadataInfo()->Read(reader);
        reader.SkipBlanks();
    }
    // A ";" at this point, as in "TFoo = class(TBar);", closes the declaration without members and
    // without "end".
    if (reader.NextCharIs(u';')) {
        reader.ReadChar();
        return;
    }
    while (!reader.Finished()) {
        reader.SkipBlanks();
        const TVaultTextPos start = reader.Position();
        // The word is read as a test. If it is not "end" it belongs to the next division, and the
        // position is set back for it.
        if (SameText(reader.ReadToken(), u"end")) {
            reader.ReadStatement();
            break;
        }
        reader.SetPosition(start);
        if (!AtInstance(CodeNodeClassOf<TVaultCodeDivision>(), reader)) break;
        auto* division = new TVaultCodeDivision(this);
        division->Read(reader);
        // A division that consumed nothing would be tried again at the same place without end, so
        // the loop stops when the reader has not moved.
        if (reader.Position().Offset == start.Offset) break;
    }
}

bool TVaultCodeDivision::InternalAtInstance(TVaultCodeReader& reader, QString*) {
    {
        // The guard has its own block, so the position is back at the start of the word before the
        // member tests below look at the same text.
        PositionGuard guard{reader};
        const QString token = reader.ReadToken();
        if (IsVisibilityWord(token) || SameText(token, u"strict")) return true;
    }
    // Members may begin without a visibility word, straight after the class heading; they then
    // form a division of their own.
    for (const TVaultCodeNodeClass& member :
         {CodeNodeClassOf<TVaultCodeField>(), CodeNodeClassOf<TVaultCodeMethod>(),
          CodeNodeClassOf<TVaultCodeProperty>(), CodeNodeClassOf<TVaultCodeMemberRttiAttribute>()})
        if (AtInstance(member, reader)) return true;
    return false;
}

void TVaultCodeDivision::InternalRead(TVaultCodeReader& reader) {
    QString token = reader.ReadToken();
    // "strict private" and "strict protected" are the visibility that follows the word.
    if (SameText(token, u"strict")) token = reader.ReadToken();
    if (IsVisibilityWord(token))
        m_visibility = VisibilityOf(token);
    else {
        // The word read belongs to the first member, so it is handed back, and the members get the
        // default visibility.
        m_visibility = viDefault;
        reader.UnreadToken();
    }
    ReadObjects(reader,
                {CodeNodeClassOf<TVaultCodeField>(), CodeNodeClassOf<TVaultCodeMethod>(),
                 CodeNodeClassOf<TVaultCodeProperty>(), CodeNodeClassOf<TVaultCodeMemberRttiAttribute>()});
    // Done after all members are read, because one declaration can create several: "A, B: Integer"
    // adds B to the division while A is being read.
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetVisibility(m_visibility);
}

bool TVaultCodeField::InternalAtInstance(TVaultCodeReader& reader, QString*) {
    // "X: Integer" and "X, Y: Integer" qualify, while in "procedure Foo" the name is followed by
    // neither sign.
    return TokenFollowedBy(reader, {u',', u':'});
}

void TVaultCodeField::InternalRead(TVaultCodeReader& reader) {
    const QList<TVaultCodeDeclaredName> names = VaultCodeReadNames(reader);
    SetName(names.first().Name);
    // The type must be known before the further names are handled, since they copy it from this
    // field.
    m_variable->ReadTypeName(reader);
    ReadFurtherNames(*this, names, reader);
}

bool TVaultCodeMethod::InternalAtInstance(TVaultCodeReader& reader, QString* name) {
    return TVaultCodePrototype::InternalAtInstance(reader, name);
}

void TVaultCodeMethod::InternalRead(TVaultCodeReader& reader) {
    m_prototype->Read(reader);
    SetName(m_prototype->Name());
    // "message" and the directives that end the flags are stepped over with their statements, so
    // that the members after them are still read.
    for (;;) {
        // For "procedure P(var M: TMessage); message 5;" the word "message" is recognised and "5;"
        // goes with its statement. The first word that is no directive, such as "end" or the next
        // member's name, is handed back.
        const QString token = reader.ReadToken();
        if (token.isEmpty() || !IsMethodDirective(token)) {
            reader.UnreadToken();
            break;
        }
        reader.ReadStatement();
    }
}

bool TVaultCodeProperty::InternalAtInstance(TVaultCodeReader& reader, QString*) {
    return AtKeyword(reader, Identifier());
}

void TVaultCodeProperty::InternalRead(TVaultCodeReader& reader) {
    reader.ReadToken(); // the keyword
    SetName(reader.ReadToken());
    reader.SkipBlanks();
    if (reader.NextCharIs(u'[')) {
        m_isArray = true;
        reader.ReadChar();
        QString parameters = reader.ReadNext(QStringLiteral("]"), false);
        parameters.chop(1);
        m_arrayParameters = parameters.trimmed();
    }
    // The type follows a ":" also when blanks stand before it ("Items[I: Integer] : string").
    reader.SkipBlanks();
    // The type is optional: a property redeclared from a base class, as in "property Color default
    // 5;", has none, and its type name is then left alone.
    if (reader.NextCharIs(u':')) {
        reader.ReadChar();
        SetTypeName(reader.ReadToken());
    }
    while (!reader.Finished()) {
        // The specifiers may come in any sequence, and words not listed here are passed over. Only
        // the specifier is lowered in case; the names read after it keep their spelling.
        const QString token = reader.ReadToken().toLower();
        if (token.isEmpty() || token == u";") break;
        if (token == u"index")
            m_index = reader.ReadToken();
        else if (token == u"read")
            SetGetterName(reader.ReadToken());
        else if (token == u"write")
            SetSetterName(reader.ReadToken());
        else if (token == u"default")
            m_defaultValue = reader.ReadRestOfStatement().trimmed();
        else if (token == u"stored")
            m_stored = reader.ReadToken();
    }
    // A "default" behind the closing ";" is a different thing from "default 5" before it: it marks
    // the default array property, as in "property Items[I: Integer]: string read Get; default;".
    // Any other word starts the next member and is handed back.
    if (SameText(reader.ReadToken(), u"default")) {
        m_isDefault = true;
        reader.ReadEndOfStatement(true);
    } else {
        reader.UnreadToken();
    }
}

// --- paragraphs ---

void TVaultCodeParagraph::ReadKeyword(TVaultCodeReader& reader, const QString&) {
    // Takes the next word without comparing it, so a paragraph must be read only where its keyword
    // stands next.
    reader.ReadToken();
    reader.SkipBlanks();
}

void TVaultCodeUsesClause::InternalRead(TVaultCodeReader& reader) {
    ReadKeyword(reader, Identifier());
    while (!reader.Finished()) {
        reader.SkipBlanks();
        // Ends the clause before a name is asked for, so a ";" here does not raise the error for a
        // missing unit name.
        if (reader.NextCharIs(u';')) {
            reader.ReadChar();
            break;
        }
        const QString name = reader.ReadIdent(true);
        if (name.isEmpty()) reader.ErrorExpected(QStringLiteral("unit name"), false);
        auto* uses = Add(name);
        // These nodes are made by Add() and do not read themselves, so their positions are set by
        // hand. This must happen before the next token is read, as that moves the reader on.
        uses->SetStartPos(reader.TokenPos());
        uses->SetEndPos(reader.Position());
        QString token = reader.ReadToken();
        // In "Foo in 'Foo.pas'" the path is read to get past it, but it is not stored. The token
        // after it then decides whether the clause goes on.
        if (SameText(token, u"in")) {
            reader.ReadString();
            token = reader.ReadToken();
        }
        if (token == u";") break;
        if (token != u",") reader.ErrorExpected(QStringLiteral(", or ; '") + token + u'\'', false);
    }
}

void TVaultCodeTypes::InternalRead(TVaultCodeReader& reader) {
    ReadKeyword(reader, Identifier());
    // TVaultCodeUnknownType accepts any "Name =", so it stands at the end, behind the specific
    // kinds.
    ReadObjects(reader,
                {CodeNodeClassOf<TVaultCodeRecord>(), CodeNodeClassOf<TVaultCodeClassRef>(),
                 CodeNodeClassOf<TVaultCodeClassForward>(), CodeNodeClassOf<TVaultCodeClass>(),
                 CodeNodeClassOf<TVaultCodeInterface>(), CodeNodeClassOf<TVaultCodeDispInterface>(),
                 CodeNodeClassOf<TVaultCodeEnum>(), CodeNodeClassOf<TVaultCodeSet>(),
                 CodeNodeClassOf<TVaultCodeTypeDef>(), CodeNodeClassOf<TVaultCodeProcType>(),
                 CodeNodeClassOf<TVaultCodeClassRttiAttribute>(), CodeNodeClassOf<TVaultCodeUnknownType>()});
}

bool TVaultCodeSymbols::AtSymbol(TVaultCodeReader& reader) const {
    PositionGuard guard{reader};
    // "Max = 10" and "X: Integer" go on with the paragraph. A word followed by neither sign, such
    // as the "procedure" of the next declaration, ends it and stays unread.
    return TokenFollowedBy(reader, {u':', u'='});
}

void TVaultCodeSymbols::InternalRead(TVaultCodeReader& reader) {
    ReadKeyword(reader, Keyword());
    while (!reader.Finished() && AtSymbol(reader)) {
        const qint64 before = reader.Position().Offset;
        reader.SkipBlanks();
        // The derived paragraph decides which kind of symbol is created, and the symbol reads
        // itself, so this loop serves all of them.
        CreateSymbol()->Read(reader);
        if (reader.Position().Offset == before) break;
    }
}

void TVaultCodeProcs::InternalRead(TVaultCodeReader& reader) {
    ReadObjects(reader, {CodeNodeClassOf<TVaultCodeProc>()});
}

// --- sections and the module ---

void TVaultCodeSection::InternalRead(TVaultCodeReader& reader) {
    // A section without a keyword of its own starts directly with its paragraphs.
    if (!SectionKeyword().isEmpty() && !reader.Finished()) reader.ReadTokenMatching(SectionKeyword());
    while (!reader.Finished()) {
        // Reads paragraphs as long as one is recognised. What stops it is either the end of the
        // section or text the model has no node for; the latter is passed one token at a time
        // until a paragraph is recognised again.
        ReadObjects(reader, {CodeNodeClassOf<TVaultCodeUsesClause>(), CodeNodeClassOf<TVaultCodeTypes>(),
                             CodeNodeClassOf<TVaultCodeConsts>(), CodeNodeClassOf<TVaultCodeResStrings>(),
                             CodeNodeClassOf<TVaultCodeVars>(), CodeNodeClassOf<TVaultCodeProcs>()});
        reader.SkipBlanks();
        // The ending keyword is left unread, because the next section expects to read it itself.
        if (AtSectionEnd(reader)) break;
        reader.ReadToken();
    }
}

void TVaultCodeModule::InternalRead(TVaultCodeReader& reader) {
    try {
        const QString kind = reader.ReadToken();
        // An empty text gives an empty module and no error.
        if (kind.isEmpty()) return;
        // A word that is none of the three raises a plain Exception, which the handler below turns
        // into an EVaultCodeError with the reader's position.
        if (SameText(kind, u"program"))
            m_moduleType = mtProgram;
        else if (SameText(kind, u"unit"))
            m_moduleType = mtUnit;
        else if (SameText(kind, u"library"))
            m_moduleType = mtLibrary;
        else
            throw Exception(QStringLiteral("Unknown module type: ") + kind);
        SetName(reader.ReadToken());
        reader.ReadStatement();
        reader.SkipBlanks();
        if (m_moduleType == mtProgram) {
            ProgramSection()->Read(reader);
        } else if (m_moduleType == mtUnit) {
            InterfaceSection()->Read(reader);
            reader.SkipBlanks();
            // With another scope, reading ends after the interface, so errors in the
            // implementation cannot make the load fail.
            if (m_scope == scImplementation) {
                ImplementationSection()->Read(reader);
                // Both closing sections are optional. The keyword is peeked at first, because
                // asking the module for the section would create it.
                if (SameText(PeekToken(reader), u"initialization")) InitializationSection()->Read(reader);
                if (SameText(PeekToken(reader), u"finalization")) FinalizationSection()->Read(reader);
            }
        }
    } catch (const EVaultCodeError&) {
        // Raised by the reader with its place and severity (fatal inside a metadata comment),
        // which stay as they were.
        throw;
    } catch (const Exception& e) {
        // The reader still stands where reading stopped, so its position tells the user the place
        // in the source that the bare message lacks.
        throw EVaultCodeError(e.Message(), reader.Position(), reader.ErrorSeverity(), &reader);
    } catch (const std::exception& e) {
        throw EVaultCodeError(QString::fromLocal8Bit(e.what()), reader.Position(), reader.ErrorSeverity(),
                              &reader);
    }
}
