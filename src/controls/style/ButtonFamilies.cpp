/*
 * Registers the built-in button families and reads the class and appearance for a modal result
 * from a table the caller passes in.
 */
#include "controls/style/ButtonFamilies.h"

#include "controls/style/ButtonStylesAttributes.h"
#include "controls/style/ColorButtonStyles.h"
#include "controls/style/SemanticButtonStyles.h"
#include "controls/style/StandardButtonStyles.h"
#include "controls/style/TonalButtonStyles.h"

namespace ButtonFamilies {

// Runs from within the family registry's first use, which marks itself started beforehand; the
// registrations below re-enter that registry.
void RegisterBuiltIn() {
    using ButtonStylesAttributes::RegisterButtonFamily;
    RegisterButtonFamily(std::make_shared<TSemanticButtonStyles>());
    RegisterButtonFamily(std::make_shared<TTonalButtonStyleLight>());
    RegisterButtonFamily(std::make_shared<TTonalButtonStyleDark>());
    RegisterButtonFamily(std::make_shared<TBasicColorButtonStyles>());
    RegisterButtonFamily(std::make_shared<TSVGColorButtonStyles>());
    RegisterButtonFamily(std::make_shared<TButtonStandardStyles>());
}

void StyleByModalResult(const TModalStyles& table, int modalResult, QString& buttonClass,
                        QString& appearance) {
    // The range is checked before indexing: 14 takes the last row, while -1 and 15 both take row
    // 0.
    const TModalStyle& row = table[modalResult >= 0 && modalResult < int(table.size()) ? modalResult : 0];
    buttonClass = QString::fromLatin1(row.Class);
    appearance = QString::fromLatin1(row.Appearance);
}

// The string is static because callers receive a reference to it.
const QString& Classic() {
    static const QString name = QStringLiteral("Classic");
    return name;
}

const QString& Normal() {
    static const QString name = QStringLiteral("Normal");
    return name;
}

} // namespace ButtonFamilies
