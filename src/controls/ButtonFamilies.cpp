#include "controls/ButtonFamilies.h"

#include "controls/ButtonStylesAttributes.h"
#include "controls/StandardButtonStyles.h"

namespace ButtonFamilies {

void RegisterBuiltIn() {
    using ButtonStylesAttributes::RegisterButtonFamily;
    RegisterButtonFamily(std::make_shared<TButtonStandardStyles>());
}

} // namespace ButtonFamilies
