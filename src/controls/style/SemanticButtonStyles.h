#pragma once

#include "controls/style/ButtonStylesAttributes.h"

// The "Semantic" family: buttons coloured by what they mean ("Primary", "Success", "Danger"...),
// filled ("Normal") or outlined ("Outline").
class TSemanticButtonStyles : public IStyledButtonAttributes {
public:
    void UpdateAttributes(const QString& family, const QString& buttonClass, const QString& appearance,
                          TStyledButtonAttributes& normal, TStyledButtonAttributes& pressed,
                          TStyledButtonAttributes& selected, TStyledButtonAttributes& hot,
                          TStyledButtonAttributes& disabled) override;
    QString GetStyleFamilyName() const override;
    TButtonClasses GetButtonClasses() const override;
    TButtonAppearances GetButtonAppearances() const override;
    void GetStyleByModalResult(int modalResult, QString& buttonClass, QString& appearance) const override;
};
