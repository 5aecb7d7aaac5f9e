/*
 * Joins the message units of the model and six catalogues of the layers above it into one list,
 * built on the first call and shared by later ones. The returned span points into a function-local
 * static vector that is const once filled, so callers may keep it until the program's static
 * objects are destroyed.
 */
#include "app/shell/QXAppMessageUnits.h"

#include "app/shell/QXChartMessages.h"
#include "app/config/QXConfig.h"
#include "controls/editors/FRichEditor.h"
#include "controls/editors/FTextEditor.h"
#include "controls/base/NVXButtonMessages.h"
#include "databinding/fields/NVDictionary.h"

#include <vector>

namespace QXAppMessageUnits {

std::span<const TMessageUnit> All() {
    static const std::vector<TMessageUnit> units = [] {
        const std::span<const TMessageUnit> model = QXMessageUnits::All();
        // Copied, because one span can only cover both groups when they lie in one contiguous
        // block.
        std::vector<TMessageUnit> all(model.begin(), model.end());
        all.insert(all.end(), {
                                  {"NVXButtonMessages", NVXButtonMessages::MessageCatalogue},
                                  {"FTextEditor", FTextEditor::MessageCatalogue},
                                  {"FRichEditEditor", FRichEditEditor::MessageCatalogue},
                                  {"NVDictionary", NVDictionary::MessageCatalogue},
                                  {"QXConfig", QXConfig::MessageCatalogue},
                                  {"QXChartMessages", QXChartMessages::MessageCatalogue},
                              });
        return all;
    }();
    return units;
}

} // namespace QXAppMessageUnits
