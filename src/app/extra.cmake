# The help viewer integration reaches a running viewer through a local socket.
find_package(Qt6 REQUIRED COMPONENTS Network)
target_link_libraries(${target} PUBLIC Qt6::Network)
# The sample documents are unpacked from a zip archive with libzip (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(COURTLOG_ZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(${target} PRIVATE PkgConfig::COURTLOG_ZIP)
# The splash pictures, drawn for the program.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/resources/splash/splash.qrc)
