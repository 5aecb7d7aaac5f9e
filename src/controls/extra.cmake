# The controls are Qt widgets; every window-side library above stands on them.
find_package(Qt6 REQUIRED COMPONENTS Widgets Svg Xml PrintSupport)
target_link_libraries(${target} PUBLIC Qt6::Widgets Qt6::Svg Qt6::Xml Qt6::PrintSupport)
# The vendored icon set (scripts/vendor-icons.sh): SVG pictures, the icon font and its code points.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/resources/icons/mdi.qrc)
