#pragma once

#include "controls/icons/SVGPictoListBase.h"

// The SVG image list that keeps its own icons.
class TSVGPictoList : public TSVGPictoListBase {
    Q_OBJECT
public:
    explicit TSVGPictoList(QObject* parent = nullptr);
    ~TSVGPictoList() override;

    TSVGPictoItems* SVGPictoItems() const override { return m_items; }

    // Adds an icon and answers its index.
    int Add(const ISVGRef& svg, const QString& iconName, bool grayScale = false,
            TColor fixedColor = clDefault, TColor antiAliasColor = clBtnFace);
    int Add(const ISVGRef& svg, const QString& iconName, const QString& iconCategory, bool grayScale,
            TColor fixedColor, TColor antiAliasColor);
    // Nothing for an index out of range.
    void Delete(int index) { m_items->Delete(index); }
    // Deletes the icon called name, in any letter case.
    void Remove(const QString& name) { Delete(IndexOfName(name)); }
    void ClearIcons() override;

    // Writes every icon, drawn as enabled, into one BMP picture: a grid of ceil(sqrt(n)) columns, cells
    // of the list's size, row by row, unused cells transparent. An empty list writes nothing and
    // answers false, as does a file that cannot be written.
    bool SaveToFile(const QString& fileName) const;

protected:
    void AssignItems(const TSVGPictoListBase& source) override;

private:
    TSVGPictoItems* m_items;
};
