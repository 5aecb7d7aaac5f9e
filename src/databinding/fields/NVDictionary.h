#pragma once

#include "core/NVMessageCatalogue.h"
#include "databinding/fields/NVFields.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class TDataSet;
class TField;
class TNVCustomLayout;
class TStringList;

// clang-format off
#define NV_DICTIONARY_CATALOGUE(X) \
    X(MsgAttributeNotFound, "ATTRIBUTE_NOT_FOUND", u"Attributo \"%s\" di \"%s\" non trovato!", \
      u"Attribute \"%s\" of \"%s\" not found!")
// clang-format on

namespace NVDictionary {
NV_DECLARE_MESSAGE_CATALOGUE(NV_DICTIONARY_CATALOGUE);
} // namespace NVDictionary

// What a dictionary knows of one attribute and what a field shows of it: the record exchanged between
// fields and the resolver.
struct TAttributeAndFieldProperties {
    QString ClassName;
    QString AttributeName;
    TExtFieldType ExtFieldType = xftNormal;
    TExtMemoFieldType ExtMemoFieldType = mftText;
    TMultiValueContentType MultiValueContentType = mcReference;
    bool OnlyAllowed = false;
    QString TableName;
    QString FieldName;
    QString Origin;
    QString EditCaption;
    QString ColumnTitle;
    QString DisplayFormat;
    QString DisplayLabel;
    int DisplayWidth = 0;
    bool Editable = false;
    QString EditFormat;
    QString EditMask;
    QString KeyFields;
    bool Required = false;
    bool Visible = false;
    bool ForColor = false;
};

struct TDictClassInfo {
    QString TableName;
    QString ClassName;
    QString Description;
    QString Notes;
};

using TDictionaryClassEvent = std::function<void(const TDictClassInfo&)>;

// Whether a name is a class and attribute name or a physical table and column name.
enum TNameType { ntClassName, ntPhisicalName };

// The storage behind a dictionary. The program has none; a resolver added later implements every
// operation. A resolver's own constructor calls InitResolver and its destructor DoneResolver: this base
// cannot reach them while it is itself being built or torn down.
class TNVDictionaryResolver : public QObject {
    Q_OBJECT
public:
    explicit TNVDictionaryResolver(QObject* parent = nullptr) : QObject(parent) {}

    // Opens the dictionary in the folder; true when connected.
    virtual bool Connect(const QString& pathName, bool cacheDictionaryClasses) = 0;
    // True when closed.
    virtual bool Disconnect() = 0;
    virtual void InitResolver() = 0;
    virtual void DoneResolver() = 0;
    // Fills the record of one attribute; true when the dictionary knows it. extra1 and extra2 are
    // the resolver's own (the dictionary passes 0).
    virtual bool GetAttributeProperties(TAttributeAndFieldProperties& properties, const QString& className,
                                        const QString& attributeName, TNameType nameType, bool fieldNameType,
                                        int extra1, int extra2) = 0;
    // The stored layout of that code; true when there is one.
    virtual bool GetStandardLayout(const QString& className, const QString& codiceLayout,
                                   TNVCustomLayout& dictLayout) = 0;
    // layoutObj names the kind of consumer ("M" for the edit panels).
    virtual void SaveStandardLayout(const QString& className, const QString& codiceLayout,
                                    const TNVCustomLayout& dictLayout, const QString& layoutObj) = 0;
    virtual int GetHelpContext(const QString& className, const QString& propertyName) = 0;
    // Maps a class name to the dictionary's; false when the dictionary lacks the class.
    virtual bool AdjustClassName(QString& className) = 0;
    virtual void CheckPath() = 0;
    virtual QObject* GetConnectionObject() = 0;
    // Calls the handler once per class of the dictionary.
    virtual void ComputeDictClasses(const TDictionaryClassEvent& handler) = 0;
    virtual void GetDictClasses(TStringList& classList) = 0;
};

// The door to the external description of classes and attributes: field captions, formats and kinds,
// standard layouts per class and help contexts. It stores nothing itself: every answer comes from its
// resolver. One dictionary of the process may be the default, which panels, grids and exposers ask for.
class TNVDictionary : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString PathName READ PathName WRITE SetPathName)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(bool Active READ Active WRITE SetActive STORED false)
    Q_PROPERTY(bool isDefault READ isDefault WRITE SetIsDefault STORED false)
    Q_PROPERTY(TNVDictionaryResolver* DictionaryResolver READ DictionaryResolver WRITE SetDictionaryResolver)
public:
    explicit TNVDictionary(QObject* parent = nullptr);
    ~TNVDictionary() override;
    TNVDictionary(const TNVDictionary&) = delete;
    TNVDictionary& operator=(const TNVDictionary&) = delete;

    // The default dictionary of the process, or null.
    static TNVDictionary* GetDefaultDictionary();

    // The folder (with its trailing separator) of the path given; another folder disconnects first.
    const QString& PathName() const { return m_pathName; }
    void SetPathName(const QString& value);
    const QString& Version() const { return m_version; }
    void SetVersion(const QString& value) { m_version = value; }
    // The result of the last connection; setting connects (caching classes) or disconnects.
    bool Active() const { return m_active; }
    void SetActive(bool value);
    // True makes this the default dictionary; false on the default leaves none, on another changes
    // nothing.
    bool isDefault() const;
    void SetIsDefault(bool value);
    // Another resolver disconnects first. A destroyed resolver is forgotten, and with it the
    // connection it held.
    TNVDictionaryResolver* DictionaryResolver() const { return m_resolver; }
    void SetDictionaryResolver(TNVDictionaryResolver* value);

    bool Connect(bool cacheDictionaryClasses);
    // Stays active when the resolver refuses; answers whether the dictionary is closed.
    bool Disconnect();

    // Loads the properties of every field of the dataset the dictionary knows; answers how many.
    int GetFieldsProperties(TDataSet* dataSet, const QString& className, TNameType nameType,
                            bool fieldNameType);
    // Raises EComponentError "Attribute ... not found!" for an attribute the dictionary lacks.
    TAttributeAndFieldProperties GetAttributeProperties(const QString& aClassName,
                                                        const QString& aAttributeName);
    // The record of the field as it is now.
    static TAttributeAndFieldProperties InitAttributeAndFieldProperties(const TField* field);
    // Applies the record to the field, changing only what differs.
    static void UpdateFieldProperties(TField* field, const TAttributeAndFieldProperties& properties);

    // The default dictionary, active, for the class a dataset publishes as "NVClassName" (none: empty),
    // which className receives as the dictionary names it; null without a default dictionary or when
    // the dictionary lacks the class.
    static TNVDictionary* ForDataSetClass(const QObject* dataSet, QString& className);
    // The standard layout codes of a class: its grid (list) and its edit panel.
    static QString GetCodiceLayoutElencoStd(const QString& className);
    static QString GetCodiceLayoutMappaStd(const QString& className);
    // Empties dictLayout, then asks the resolver.
    bool GetStandardLayout(const QString& className, const QString& codiceLayout,
                           TNVCustomLayout& dictLayout);
    void SaveStandardLayout(const QString& className, const QString& codiceLayout,
                            const TNVCustomLayout& dictLayout, const QString& layoutObj);
    int GetHelpContext(const QString& className, const QString& propertyName);
    bool AdjustClassName(QString& className);
    void CheckPath();
    QObject* GetConnectionObject();
    void ComputeDictClasses(const TDictionaryClassEvent& handler);
    void GetDictClasses(TStringList& classList);

private:
    // The resolver; EComponentError naming the property and this component when none is set.
    TNVDictionaryResolver& resolver() const;
    void resolverDestroyed();

    QString m_pathName;
    QString m_version;
    bool m_active = false;
    QPointer<TNVDictionaryResolver> m_resolver;
    QMetaObject::Connection m_resolverWatch;
};
