/*
 * Declares the tree that holds a database's structure, from the scheme through its tables down to
 * their fields and indexes, with a typed list class for each level. Owners hold their lists by
 * unique pointer and build them when first asked, while items reach upwards through the list's
 * owner. The catalog sits beside the tree: the scheme owns it, it points back to the scheme, and
 * SetCatalog() makes it fill the tables. Counts and lookups treat a list not yet built as empty.
 */
#pragma once

#include "persistence/metadata/VaultMetadata.h"
#include "platform/EnumSet.h"

#include <functional>
#include <memory>

// What a broker knows of a database's tables, fields and indexes, so that it can compare the database
// with the model and build or alter it. Catalogs, which read a database's scheme, are broker-specific.

enum class TVaultFieldOption { foRequired, foIndexed, foUnique, foPrimaryKey, foMultiLanguage };
// Tells a caller which parts of a database's structure a catalog can deliver.
enum class TVaultCatalogFeature { cfReadTableInfo, cfReadColumnInfo, cfReadIndexInfo };
// The platform's dataset index options.
enum class TIndexOption {
    ixPrimary,
    ixUnique,
    ixDescending,
    ixCaseInsensitive,
    ixExpression,
    ixNonMaintained
};

using TVaultDataTypes = EnumSet<TVaultDataType>;
using TVaultFieldOptions = EnumSet<TVaultFieldOption>;
using TVaultCatalogFeatures = EnumSet<TVaultCatalogFeature>;
using TIndexOptions = EnumSet<TIndexOption>;
using TVaultWarningEvent = std::function<void(TObject* sender, const QString& warning)>;

// Fields and indexes point back to their table, and the table list to its scheme, before those
// classes are defined.
class TVaultScheme;
class TVaultTableMetadata;
class TVaultTableMetadatas;

// One column of a table. The setters only store, so it is up to the caller to keep type and size
// in step.
class TVaultFieldMetadata : public TVaultMetadata {
    COURTLOG_CLASSINFO(TVaultFieldMetadata)
public:
    TVaultDataType DataType() const { return m_dataType; }
    void SetDataType(TVaultDataType value) { m_dataType = value; }
    // Other types a database may report for this field without it differing.
    const TVaultDataTypes& AlternateDataTypes() const { return m_alternateDataTypes; }
    // Replaces the whole set rather than adding to it. It is enough to set alternates on one side
    // of a comparison.
    void SetAlternateDataTypes(const TVaultDataTypes& value) { m_alternateDataTypes = value; }
    const TVaultFieldOptions& Options() const { return m_options; }
    void SetOptions(const TVaultFieldOptions& value) { m_options = value; }
    int Size() const { return m_size; }
    void SetSize(int value) { m_size = value; }
    // Null while the field is in no list, or in a list without a table.
    TVaultTableMetadata* TableMetadata() const;

    // The same type, or either type among the other's alternates.
    bool DataTypesEqual(const TVaultFieldMetadata* other) const;
    void Assign(const TObject* source) override;

protected:
    bool InternalEquals(const TVaultMetadata* other) const override;

private:
    // A new field is a dtInteger of size 0 without options until it is told otherwise.
    TVaultDataType m_dataType = TVaultDataType::dtInteger;
    TVaultDataTypes m_alternateDataTypes;
    TVaultFieldOptions m_options;
    int m_size = 0;
};

// One index of a table, tied to its fields by name and not by pointer, so renaming a field does
// not change the index's text.
class TVaultIndexMetadata : public TVaultMetadata {
    COURTLOG_CLASSINFO(TVaultIndexMetadata)
public:
    // Field names separated by ";".
    const QString& Fields() const { return m_fields; }
    // The text is stored as given; blanks around the names and letter case are evened out when it
    // is read.
    void SetFields(const QString& value) { m_fields = value; }
    const TIndexOptions& Options() const { return m_options; }
    void SetOptions(const TIndexOptions& value) { m_options = value; }
    TVaultTableMetadata* TableMetadata() const;

    bool IsFieldIndexed(const TVaultFieldMetadata* field) const;
    void Assign(const TObject* source) override;

protected:
    bool InternalEquals(const TVaultMetadata* other) const override;

private:
    QString m_fields;
    TIndexOptions m_options;
};

class TVaultFieldMetadatas : public TVaultMetadatas {
    COURTLOG_CLASSINFO(TVaultFieldMetadatas)
public:
    // The null default serves the class factory, which passes no owner. Fields in such a list have
    // a null TableMetadata().
    explicit TVaultFieldMetadatas(TVaultTableMetadata* owner = nullptr);
    TVaultTableMetadata* Owner() const;
    TVaultFieldMetadata* Add();
    TVaultFieldMetadata* AddFieldMetadata(const QString& name, TVaultDataType dataType, int size,
                                          const TVaultFieldOptions& options);
    TVaultFieldMetadata* Find(const QString& name) const;
    TVaultFieldMetadata* Items(int index) const;
};

class TVaultIndexMetadatas : public TVaultMetadatas {
    COURTLOG_CLASSINFO(TVaultIndexMetadatas)
public:
    explicit TVaultIndexMetadatas(TVaultTableMetadata* owner = nullptr);
    TVaultTableMetadata* Owner() const;
    TVaultIndexMetadata* Add();
    TVaultIndexMetadata* AddIndexMetadata(const QString& name, const QString& fields,
                                          const TIndexOptions& options);
    TVaultIndexMetadata* Find(const QString& name) const;
    TVaultIndexMetadata* Items(int index) const;
    // Whether any index holds the field.
    bool IsFieldIndexed(const TVaultFieldMetadata* field) const;
};

// Owns both of its lists, so pointers to them, got from the methods below, end with the table.
class TVaultTableMetadata : public TVaultMetadata {
    COURTLOG_CLASSINFO(TVaultTableMetadata)
public:
    TVaultTableMetadata();
    ~TVaultTableMetadata() override;

    // This and IndexMetadatas() may create a list and so are not const. The counts and Find
    // methods below never create one.
    TVaultFieldMetadatas* FieldMetadatas();
    TVaultIndexMetadatas* IndexMetadatas();
    int FieldMetadataCount() const { return m_fieldMetadatas ? m_fieldMetadatas->Count() : 0; }
    int IndexMetadataCount() const { return m_indexMetadatas ? m_indexMetadatas->Count() : 0; }
    TVaultFieldMetadata* FindFieldMetadata(const QString& name) const;
    TVaultIndexMetadata* FindIndexMetadata(const QString& name) const;
    // The scheme whose tables this one is in; null otherwise.
    TVaultScheme* Scheme() const;

    // Replaces the fields and indexes with those of the source. A source that is not a table
    // affects the base part alone.
    void Assign(const TObject* source) override;

private:
    // Null means that nobody has asked for the list yet, so const methods must test it before use.
    std::unique_ptr<TVaultFieldMetadatas> m_fieldMetadatas;
    std::unique_ptr<TVaultIndexMetadatas> m_indexMetadatas;
};

class TVaultTableMetadatas : public TVaultMetadatas {
    COURTLOG_CLASSINFO(TVaultTableMetadatas)
public:
    // In a list without an owner, the tables' Scheme() is null.
    explicit TVaultTableMetadatas(TVaultScheme* owner = nullptr);
    TVaultScheme* Owner() const;
    TVaultTableMetadata* Add();
    TVaultTableMetadata* Find(const QString& name) const;
    TVaultTableMetadata* Items(int index) const;
};

// Reads a database's scheme for a broker.
class TVaultCatalog : public TObject {
    COURTLOG_CLASSINFO(TVaultCatalog)
public:
    // Only keeps the pointer; the catalog starts to work when it is handed to the scheme's
    // SetCatalog().
    explicit TVaultCatalog(TVaultScheme* scheme) : m_scheme(scheme) {}
    TVaultScheme* Scheme() const { return m_scheme; }
    // Callers use this public method, while catalogs override the protected GetFeatures() behind
    // it.
    TVaultCatalogFeatures Features() const { return GetFeatures(); }
    // Fills the tables from the database.
    virtual void InitTableMetadatas(TVaultTableMetadatas* tableMetadatas) = 0;

    // SetCatalog() overwrites this with its forwarding handler, so a listener belongs on the
    // scheme's OnWarning.
    TVaultWarningEvent OnWarning;

protected:
    virtual TVaultCatalogFeatures GetFeatures() const;
    // Passes a warning on to whoever listens.
    void Warning(const QString& text);

private:
    // Not owned; the scheme owns the catalog, and this is the plain pointer back.
    TVaultScheme* m_scheme;
};

class TVaultScheme : public TVaultStreamable {
    COURTLOG_CLASSINFO(TVaultScheme)
public:
    TVaultScheme();
    ~TVaultScheme() override;

    TVaultCatalog* Catalog() const { return m_catalog.get(); }
    // Frees the old catalog; the new one reports its warnings through this scheme and fills its tables.
    void SetCatalog(std::unique_ptr<TVaultCatalog> catalog);
    TVaultTableMetadatas* TableMetadatas();
    int TableMetadataCount() const { return m_tableMetadatas ? m_tableMetadatas->Count() : 0; }
    // Creates the list if it is missing, unlike FindTableMetadata(). The index is meant to lie
    // below TableMetadataCount().
    TVaultTableMetadata* TableMetadatas(int index) { return TableMetadatas()->Items(index); }
    TVaultTableMetadata* FindTableMetadata(const QString& name) const;
    TVaultStreamFormat BlobStreamFormat() const { return m_blobStreamFormat; }
    void SetBlobStreamFormat(TVaultStreamFormat value) { m_blobStreamFormat = value; }
    TVaultDataType IdDataType() const { return m_idDataType; }
    // Type and size of the Id are stored apart, so changing one leaves the other at its old value.
    void SetIdDataType(TVaultDataType value) { m_idDataType = value; }
    int IdSize() const { return m_idSize; }
    void SetIdSize(int value) { m_idSize = value; }

    // Virtual, so that a broker's scheme can choose other data types for its database.
    virtual TVaultDataType AttributeTypeToDataType(TVaultAttributeType attributeType) const;

    // Has to be set before SetCatalog() to hear the warnings of the first reading.
    TVaultWarningEvent OnWarning;

private:
    // Members are destroyed from last to first: the tables go before the catalog, and OnWarning
    // outlives both.
    std::unique_ptr<TVaultCatalog> m_catalog;
    std::unique_ptr<TVaultTableMetadatas> m_tableMetadatas;
    TVaultStreamFormat m_blobStreamFormat = TVaultStreamFormat::sfBinary;
    TVaultDataType m_idDataType = TVaultDataType::dtString;
    int m_idSize = 32;
};
