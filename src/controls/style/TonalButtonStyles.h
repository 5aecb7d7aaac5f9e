#pragma once

#include "controls/style/ButtonStylesAttributes.h"

#include <vector>

// The "Tonal-Light" and "Tonal-Dark" families: flat tonal buttons for light and for dark windows, in
// four appearances ("Flat", "Raised", "Basic" with no face, "Stroked" with a coloured border).
class TTonalButtonStyles : public IStyledButtonAttributes {
public:
    void UpdateAttributes(const QString& family, const QString& buttonClass, const QString& appearance,
                          TStyledButtonAttributes& normal, TStyledButtonAttributes& pressed,
                          TStyledButtonAttributes& selected, TStyledButtonAttributes& hot,
                          TStyledButtonAttributes& disabled) override;
    TButtonAppearances GetButtonAppearances() const override;

protected:
    struct TonalClass {
        const char* name;
        const char* face;
        const char* caption;
        // coloured classes write their colour on an empty face; the others keep their caption colour
        bool coloured;
    };
    virtual bool IsDark() const = 0;
    virtual const std::vector<TonalClass>& Classes() const = 0;
    TButtonClasses classNames() const;
};

class TTonalButtonStyleLight : public TTonalButtonStyles {
public:
    QString GetStyleFamilyName() const override;
    TButtonClasses GetButtonClasses() const override { return classNames(); }
    void GetStyleByModalResult(int modalResult, QString& buttonClass, QString& appearance) const override;

protected:
    bool IsDark() const override { return false; }
    const std::vector<TonalClass>& Classes() const override;
};

class TTonalButtonStyleDark : public TTonalButtonStyles {
public:
    QString GetStyleFamilyName() const override;
    TButtonClasses GetButtonClasses() const override { return classNames(); }
    void GetStyleByModalResult(int modalResult, QString& buttonClass, QString& appearance) const override;

protected:
    bool IsDark() const override { return true; }
    const std::vector<TonalClass>& Classes() const override;
};
