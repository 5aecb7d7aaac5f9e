#include "Shape.h"

int third() {
    return Square().Corners();
}
