#include "controls/ButtonFamilies.h"

#include "controls/ButtonStylesAttributes.h"

namespace ButtonFamilies {

void RegisterBuiltIn() {}

} // namespace ButtonFamilies
