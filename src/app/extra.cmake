# The help viewer integration reaches a running viewer through a local socket.
find_package(Qt6 REQUIRED COMPONENTS Network)
target_link_libraries(${target} PUBLIC Qt6::Network)
# The sample documents are unpacked from a zip archive with libzip (scripts/install-deps.sh). The zip
# helpers here (QXZipArchive) also serve the reports' workbook engine, which links libzip itself.
find_package(PkgConfig REQUIRED)
pkg_check_modules(COURTLOG_ZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(${target} PRIVATE PkgConfig::COURTLOG_ZIP)
# The splash pictures, drawn for the program.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/resources/splash/splash.qrc)
# The statistic keys are read by the physical key: its unshifted symbol comes from the keyboard
# layout (xkbcommon), which on X11 is the server's (xkbcommon-x11).
pkg_check_modules(COURTLOG_XKB REQUIRED IMPORTED_TARGET xkbcommon xkbcommon-x11)
target_link_libraries(${target} PRIVATE PkgConfig::COURTLOG_XKB)

# Keeps the shipped translation files of the message units of every layer in step with the messages (run by hand).
add_executable(courtlog_trxunits EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/trxunits/TrxUnits.cpp)
target_include_directories(courtlog_trxunits PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(courtlog_trxunits PRIVATE ${target})
target_compile_options(courtlog_trxunits PRIVATE ${COURTLOG_WARNINGS})
