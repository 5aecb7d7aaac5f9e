# The charts of the analysis and of the game flow, and their print preview.
find_package(Qt6 REQUIRED COMPONENTS Charts PrintSupport)
target_link_libraries(${target} PUBLIC Qt6::Charts Qt6::PrintSupport)
# Workbooks and office packages are zip archives of XML parts (libzip, libxml2); PDF pages are
# stamped with PoDoFo and their QR codes encoded with libqrencode (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(COURTLOG_REPORTS_LIBS REQUIRED IMPORTED_TARGET libzip libxml-2.0 libpodofo libqrencode)
target_link_libraries(${target} PRIVATE PkgConfig::COURTLOG_REPORTS_LIBS)
