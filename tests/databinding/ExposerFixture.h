/*
 * Puts model objects in front of an exposer and gives tests the means to build, read and break
 * them. RegisterThing() has to run before the metadata-backed attributes and published properties
 * of TExpThing are used; AddThing() then grows a tree of things under an owner, and TTestExposer
 * hands the chosen object to its base class through GetSubject(). Reads and writes of a property
 * go through the get and set lambdas stored in its PropertyInfo, which reach an attribute, a plain
 * member or a constant. Disposals are noted in one log shared by all things.
 */
#pragma once

// What the exposer tests share: an exposer whose subject the test hands over, a small team of players
// of the game model, and a class of our own ("TExpThing") publishing one property of every kind the
// field definitions tell apart, over attributes with the metadata that steers them.

#include "model/ModelFixture.h"

#include "databinding/exposers/VaultExposer.h"
#include "databinding/exposers/VaultExposerBuffers.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultContainer.h"
#include "platform/Exceptions.h"
#include "platform/db/FieldClasses.h"

#include <QStringList>
#include <QTest>

#include <functional>

// An exposer on a subject given by the test.
class TTestExposer : public TVaultCustomExposer {
public:
    explicit TTestExposer(TObject* subject = nullptr, QObject* parent = nullptr)
        : TVaultCustomExposer(parent), m_subject(subject) {
        setObjectName(QStringLiteral("exTest"));
    }
    // Closing here, while the object is still a TTestExposer, keeps the GetSubject() override
    // reachable. Once the base destructor runs, virtual calls no longer arrive in this class.
    ~TTestExposer() override { Close(); }
    using TVaultCustomExposer::CursorRecNo;

protected:
    TObject* GetSubject() override { return m_subject; }

private:
    // Borrowed: nothing in this class deletes it, so the test must keep the subject alive for as
    // long as the exposer is open. May be null, which is the constructor's default.
    TObject* m_subject;
};

// Every kind of published property over attributes: their hooks write into a log the tests read.
class TExpThing : public TVaultObject {
    COURTLOG_CLASSINFO(TExpThing)
public:
    // One list for the whole program, created on first use. Nothing here empties it, so a test
    // that compares its content must clear it first or it also sees entries of earlier tests.
    static QStringList& Log() {
        static QStringList log;
        return log;
    }
    QString Name() const { return AttributeByName(QStringLiteral("Name"))->AsString(); }
    void SetName(const QString& value) { AttributeByName(QStringLiteral("Name"))->SetAsString(value); }
    // A plain member behind a property: no attribute keeps its old value.
    QString label;
    // Counts the runs of its setter (a setter with side effects).
    int counterSets = 0;
    int counter = 0;
    // While true, reading the property "Fragile" of this object throws an EConvertError; other
    // objects are unaffected.
    bool failReading = false;

protected:
    TExpThing() = default;
    // Name() reads an attribute, so this relies on the attributes still being there when the hook
    // is called.
    void BeforeDispose() override { Log() << QStringLiteral("dispose %1").arg(Name()); }
};

namespace ExposerFixture {

// Runs the action and turns its outcome into text for a comparison. Only Exception and classes
// derived from it are caught; anything else passes through to the caller.
inline QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

// The cast is unchecked: the object must really be a TVaultObject.
inline TVaultAttribute* attr(const TObject* object, const char* name) {
    return static_cast<const TVaultObject*>(object)->AttributeByName(QString::fromLatin1(name));
}

// A published property over the attribute of the same name, read and written as the kind says.
inline PropertyInfo attributeProperty(const QString& name, PropertyKind kind) {
    // The lambdas outlive this call, so they capture name and kind by value. They look the
    // attribute up on the object passed in at each access, which lets one PropertyInfo serve all
    // instances of the class.
    PropertyInfo p;
    p.name = name;
    p.kind = kind;
    p.get = [name, kind](const TObject* o) -> QVariant {
        TVaultAttribute* a = static_cast<const TVaultObject*>(o)->AttributeByName(name);
        switch (kind) {
        case PropertyKind::Integer:
            return a->AsInteger();
        case PropertyKind::Float:
            return a->AsFloat();
        case PropertyKind::Currency:
            // Currency travels as its raw integer and not as a floating-point number; the setter's
            // FromRaw() must stay the exact counterpart.
            return QVariant::fromValue(a->AsCurrency().Raw());
        case PropertyKind::DateTime:
            return a->AsDateTime();
        case PropertyKind::Boolean:
            return a->AsBoolean();
        // Kinds without a case of their own travel as text, among them String, which the memo
        // "Notes" and the blob "Data" are registered with.
        default:
            return a->AsString();
        }
    };
    p.set = [name, kind](TObject* o, const QVariant& v) {
        TVaultAttribute* a = static_cast<TVaultObject*>(o)->AttributeByName(name);
        switch (kind) {
        case PropertyKind::Integer:
            a->SetAsInteger(v.toInt());
            break;
        case PropertyKind::Float:
            a->SetAsFloat(v.toDouble());
            break;
        case PropertyKind::Currency:
            a->SetAsCurrency(Currency::FromRaw(v.toLongLong()));
            break;
        case PropertyKind::DateTime:
            a->SetAsDateTime(v.toDouble());
            break;
        case PropertyKind::Boolean:
            // Text counts as true only when it is exactly "True": the strings "true" and "1" give
            // false, although toBool() would accept them. The type test keeps strings away from
            // toBool(), while a real bool or the number 1 still gives true through it.
            a->SetAsBoolean(v.toString() == QLatin1String("True") ||
                            (v.typeId() != QMetaType::QString && v.toBool()));
            break;
        default:
            a->SetAsString(v.toString());
        }
    };
    return p;
}

// Registers TExpThing with its metadata and properties (once).
inline void RegisterThing() {
    // The class info and the metadata model are global, so a second run would add everything
    // twice. The flag lets each test call this without caring who came first.
    static bool done = false;
    if (done) return;
    done = true;
    ClassInfo& info = ClassRegistry::Editable(TExpThing::StaticClassInfo());
    VaultMetadata::VaultRegisterClasses({&info});
    TVaultClassMetadata* metadata = VaultModelTable::AddClass(
        VaultMetadata::GlobalModel()->ClassMetadatas(),
        {"TExpThing",
         "",
         {{.name = "Name", .type = atString, .size = 10, .isIndexed = true},
          {.name = "Code", .type = atString},
          {.name = "Kind", .type = atEnum},
          {.name = "Flag", .type = atBoolean},
          {.name = "Day", .type = atDate},
          {.name = "Clock", .type = atTime},
          {.name = "When", .type = atDateTime},
          {.name = "Price", .type = atCurrency},
          {.name = "Ratio", .type = atFloat},
          {.name = "Notes", .type = atMemo},
          {.name = "Data", .type = atBlob},
          {.name = "Items", .type = atParts, .objectClassName = "TExpThing"},
          {.name = "Links", .type = atReferences, .objectClassName = "TExpThing"}}});
    // The result is used unchecked, so this name must match an entry in the table above. Display
    // width 8 and label "Thing name" differ from the size 10 and the attribute name, so a test can
    // tell which of them a field took.
    TVaultAttributeMetadata* name = metadata->MemberMap()->Find(QStringLiteral("Name"));
    name->SetDisplayWidth(8);
    name->SetDisplayLabel(QStringLiteral("Thing name"));
    name->SetValidCharsString(QStringLiteral("a..cx"));
    name->SetEditMask(QStringLiteral(">aaa;0; "));

    info.AddProperty(attributeProperty(QStringLiteral("Name"), PropertyKind::String));
    info.AddProperty(attributeProperty(QStringLiteral("Code"), PropertyKind::String));
    // The generic accessors would treat this kind as text, so both are replaced by ones that use
    // the integer value, an index into enumNames: 1 stands for "tkBig". A non-numeric text written
    // here becomes 0 through toInt().
    PropertyInfo kind = attributeProperty(QStringLiteral("Kind"), PropertyKind::Enumeration);
    kind.enumNames = {QStringLiteral("tkSmall"), QStringLiteral("tkBig")};
    kind.get = [](const TObject* o) { return QVariant(attr(o, "Kind")->AsInteger()); };
    kind.set = [](TObject* o, const QVariant& v) { attr(o, "Kind")->SetAsInteger(v.toInt()); };
    info.AddProperty(kind);
    info.AddProperty(attributeProperty(QStringLiteral("Flag"), PropertyKind::Boolean));
    info.AddProperty(attributeProperty(QStringLiteral("Day"), PropertyKind::DateTime));
    info.AddProperty(attributeProperty(QStringLiteral("Clock"), PropertyKind::DateTime));
    info.AddProperty(attributeProperty(QStringLiteral("When"), PropertyKind::DateTime));
    info.AddProperty(attributeProperty(QStringLiteral("Price"), PropertyKind::Currency));
    info.AddProperty(attributeProperty(QStringLiteral("Ratio"), PropertyKind::Float));
    info.AddProperty(attributeProperty(QStringLiteral("Notes"), PropertyKind::String));
    info.AddProperty(attributeProperty(QStringLiteral("Data"), PropertyKind::String));

    // an enumeration without metadata reads as text; one named Boolean as a Boolean
    PropertyInfo mood;
    mood.name = QStringLiteral("Mood");
    mood.kind = PropertyKind::Enumeration;
    mood.enumNames = {QStringLiteral("mdCalm"), QStringLiteral("mdWild")};
    // No attribute lies behind this one: each object reads as 1, which is "mdWild", and there is
    // no setter.
    mood.get = [](const TObject*) { return QVariant(1); };
    info.AddProperty(mood);
    PropertyInfo busy;
    busy.name = QStringLiteral("Busy");
    busy.kind = PropertyKind::Boolean;
    busy.get = [](const TObject*) { return QVariant(true); };
    info.AddProperty(busy);

    PropertyInfo big;
    big.name = QStringLiteral("Big");
    big.kind = PropertyKind::Int64;
    // 2 to the power 40 does not fit in 32 bits, so a narrowing on the way to the field shows. The
    // cast must come before the shift, since shifting a plain int that far is undefined.
    big.get = [](const TObject*) { return QVariant(qint64(1) << 40); };
    info.AddProperty(big);

    PropertyInfo label;
    label.name = QStringLiteral("Label");
    label.kind = PropertyKind::String;
    label.get = [](const TObject* o) { return QVariant(static_cast<const TExpThing*>(o)->label); };
    label.set = [](TObject* o, const QVariant& v) { static_cast<TExpThing*>(o)->label = v.toString(); };
    info.AddProperty(label);

    PropertyInfo counter;
    counter.name = QStringLiteral("Counter");
    counter.kind = PropertyKind::Integer;
    counter.get = [](const TObject* o) { return QVariant(static_cast<const TExpThing*>(o)->counter); };
    counter.set = [](TObject* o, const QVariant& v) {
        auto* thing = static_cast<TExpThing*>(o);
        // Counts calls, not changes: writing 5 twice leaves counter at 5 and counterSets at 2.
        ++thing->counterSets;
        thing->counter = v.toInt();
    };
    info.AddProperty(counter);

    // derived from Name, without a setter
    PropertyInfo shout;
    shout.name = QStringLiteral("Shout");
    shout.kind = PropertyKind::String;
    shout.get = [](const TObject* o) { return QVariant(static_cast<const TExpThing*>(o)->Name().toUpper()); };
    info.AddProperty(shout);

    PropertyInfo fragile;
    fragile.name = QStringLiteral("Fragile");
    fragile.kind = PropertyKind::Integer;
    fragile.get = [](const TObject* o) -> QVariant {
        if (static_cast<const TExpThing*>(o)->failReading)
            throw EConvertError(QStringLiteral("broken getter"));
        return 1;
    };
    // Rejects -1 by throwing, but accepts 0 and above without storing it, so a later read still
    // gives 1.
    fragile.set = [](TObject*, const QVariant& v) {
        if (v.toInt() < 0) throw EConvertError(QStringLiteral("no negatives"));
    };
    info.AddProperty(fragile);

    PropertyInfo partner;
    partner.name = QStringLiteral("Partner");
    partner.kind = PropertyKind::Object;
    partner.objectClass = [] { return &TExpThing::StaticClassInfo(); };
    // A typed null pointer, so the variant is valid and holds a TObject* instead of being empty.
    partner.get = [](const TObject*) { return QVariant::fromValue(static_cast<TObject*>(nullptr)); };
    info.AddProperty(partner);
}

// Creates a named thing in one of the owner's containers: "Items" holds parts, "Links" references.
// The name is set before Add(), so the container receives a finished thing. The smart pointer lets
// go only after Add() has returned, and so still holds the thing if an earlier step throws.
inline TExpThing* AddThing(TExpThing* owner, const QString& name, const char* container = "Items") {
    TVaultPtr<TExpThing> thing = ModelFixture::Make<TExpThing>();
    thing->SetName(name);
    owner->ContainerByName(QString::fromLatin1(container))->Add(thing.get());
    return thing.release();
}

} // namespace ExposerFixture

// The lambda is how the class info creates an instance. TExpThing's constructor is protected, so
// the lambda has to end up where the members of the class are accessible.
COURTLOG_DEFINE_CLASSINFO(TExpThing, TVaultObject, ([] { return new TExpThing; }))
