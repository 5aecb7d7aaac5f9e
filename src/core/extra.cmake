# XSL rendering: libxslt over libxml2, from Debian's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(COURTLOG_XSLT REQUIRED IMPORTED_TARGET libxslt libxml-2.0)
target_link_libraries(${target} PRIVATE PkgConfig::COURTLOG_XSLT)
