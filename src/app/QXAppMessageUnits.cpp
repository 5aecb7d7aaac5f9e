#include "app/QXAppMessageUnits.h"

#include "app/QXChartMessages.h"
#include "app/QXConfig.h"
#include "controls/FRichEditor.h"
#include "controls/FTextEditor.h"
#include "controls/NVXButtonMessages.h"
#include "databinding/NVDictionary.h"

#include <vector>

namespace QXAppMessageUnits {

std::span<const TMessageUnit> All() {
    static const std::vector<TMessageUnit> units = [] {
        const std::span<const TMessageUnit> model = QXMessageUnits::All();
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
