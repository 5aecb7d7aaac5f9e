#include "Shape.h"

// Each unit keeps a file-local helper named like the other's: the two cannot be checked as one.
static int helper() {
    return 1;
}

int first() {
    int* none = 0;
    return none ? 0 : helper() + Square().Corners();
}
