#include "Shape.h"

#include <string>
#include <utility>

static int helper() {
    return 2;
}

int second() {
    std::string name = "second";
    std::string taken = std::move(name);
    return helper() + static_cast<int>(name.size() + taken.size());
}
