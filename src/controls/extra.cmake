# The controls are Qt widgets; every window-side library above stands on them.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${target} PUBLIC Qt6::Widgets)
