#pragma once

#include "controls/style/ButtonStylesAttributes.h"

// The two colour families: a button in any named colour, filled ("Normal") or outlined ("Outline"),
// its caption black on a light colour and white on a dark one. "Basic-Colors" takes the colour
// identifiers ("clBlue", "clBtnFace", "clAliceblue"...) then "clNull"; "SVG-Colors" the SVG colour
// keywords ("Aliceblue"...) then "Null". A null colour paints black.
class TColorButtonStyles : public IStyledButtonAttributes {
public:
    void UpdateAttributes(const QString& family, const QString& buttonClass, const QString& appearance,
                          TStyledButtonAttributes& normal, TStyledButtonAttributes& pressed,
                          TStyledButtonAttributes& selected, TStyledButtonAttributes& hot,
                          TStyledButtonAttributes& disabled) override;
    TButtonAppearances GetButtonAppearances() const override;

protected:
    // The colour a class names; black for the null class and for a name the family lacks.
    virtual TColor ClassColor(const QString& buttonClass) const = 0;
};

class TBasicColorButtonStyles : public TColorButtonStyles {
public:
    QString GetStyleFamilyName() const override;
    TButtonClasses GetButtonClasses() const override;
    void GetStyleByModalResult(int modalResult, QString& buttonClass, QString& appearance) const override;

protected:
    TColor ClassColor(const QString& buttonClass) const override;
};

class TSVGColorButtonStyles : public TColorButtonStyles {
public:
    QString GetStyleFamilyName() const override;
    TButtonClasses GetButtonClasses() const override;
    void GetStyleByModalResult(int modalResult, QString& buttonClass, QString& appearance) const override;

protected:
    TColor ClassColor(const QString& buttonClass) const override;
};
