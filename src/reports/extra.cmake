# The charts of the analysis and of the game flow, and their print preview.
find_package(Qt6 REQUIRED COMPONENTS Charts PrintSupport)
target_link_libraries(${target} PUBLIC Qt6::Charts Qt6::PrintSupport)
# Workbooks and office packages are zip archives of XML parts (libzip, libxml2); PDF pages are
# stamped with PoDoFo, their QR codes encoded with libqrencode and their streams compressed with zlib
# (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(COURTLOG_REPORTS_LIBS REQUIRED IMPORTED_TARGET libzip libxml-2.0 libpodofo libqrencode zlib)
target_link_libraries(${target} PRIVATE PkgConfig::COURTLOG_REPORTS_LIBS)

# The bridge to the office suite speaks its C++ UNO binding: the SDK's headers, the type headers that
# cppumaker makes from the suite's type libraries (all of them: it takes a second or two), and the URE
# libraries. All of it stays private to this library: no UNO header reaches our public headers.
set(COURTLOG_OFFICE_PROGRAM_DIR /usr/lib/libreoffice/program)
set(COURTLOG_OFFICE_SDK_DIR /usr/lib/libreoffice/sdk)
set(office_types_dir ${CMAKE_BINARY_DIR}/office-types)
set(office_type_libraries ${COURTLOG_OFFICE_PROGRAM_DIR}/types.rdb ${COURTLOG_OFFICE_PROGRAM_DIR}/types/offapi.rdb)
add_custom_command(
  OUTPUT ${office_types_dir}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${office_types_dir}
  COMMAND ${COURTLOG_OFFICE_SDK_DIR}/bin/cppumaker -Gc -O ${office_types_dir} ${office_type_libraries}
  COMMAND ${CMAKE_COMMAND} -E touch ${office_types_dir}/stamp
  DEPENDS ${office_type_libraries}
  COMMENT "Generating the office suite's type headers"
  VERBATIM)
add_custom_target(courtlog_office_types DEPENDS ${office_types_dir}/stamp)
add_dependencies(${target} courtlog_office_types)
target_include_directories(${target} SYSTEM PRIVATE ${office_types_dir} /usr/include/libreoffice)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/office/OfficeUnoSuite.cpp ${CMAKE_CURRENT_LIST_DIR}/office/OfficeUnoSuiteCalls.cpp
             APPEND PROPERTY COMPILE_DEFINITIONS LINUX UNX CPPU_ENV=gcc3
             COURTLOG_OFFICE_PROGRAM_DIR="${COURTLOG_OFFICE_PROGRAM_DIR}")
set(office_ure_libraries "")
foreach(lib IN ITEMS uno_cppu uno_cppuhelpergcc3 uno_sal uno_salhelpergcc3)
  find_library(COURTLOG_URE_${lib} NAMES ${lib} lib${lib}.so.3
               HINTS ${COURTLOG_OFFICE_SDK_DIR}/lib ${COURTLOG_OFFICE_PROGRAM_DIR} REQUIRED NO_DEFAULT_PATH)
  list(APPEND office_ure_libraries ${COURTLOG_URE_${lib}})
endforeach()
target_link_libraries(${target} PRIVATE ${office_ure_libraries})
# The URE libraries find their own companions beside themselves ($ORIGIN): load them from the suite's
# program folder, not through the symlinks of the SDK or of the system library folder.
target_link_options(${target} PUBLIC "LINKER:-rpath-link,${COURTLOG_OFFICE_PROGRAM_DIR}")
if(COURTLOG_SHARED_LIBS)
  set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH ${COURTLOG_OFFICE_PROGRAM_DIR})
  set_property(TARGET ${target} APPEND PROPERTY INSTALL_RPATH ${COURTLOG_OFFICE_PROGRAM_DIR})
else()
  target_link_options(${target} INTERFACE "LINKER:-rpath,${COURTLOG_OFFICE_PROGRAM_DIR}")
endif()
# The objects of the suite reached through the bridge are proxies whose virtual tables the URE builds at
# run time: UBSan's check of a call's dynamic type cannot read them and reports every call. The other
# checks stay on.
if(COURTLOG_SANITIZE OR COURTLOG_FUZZ)
  set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/office/OfficeUnoSuite.cpp ${CMAKE_CURRENT_LIST_DIR}/office/OfficeUnoSuiteCalls.cpp
               APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=vptr)
endif()

# What a program of the tests needs to speak the binding itself (a stand-in for the suite's program):
# the type headers, the definitions, the URE libraries and the sanitizers' checks, as above.
add_library(courtlog_office_uno INTERFACE)
add_dependencies(courtlog_office_uno courtlog_office_types)
target_include_directories(courtlog_office_uno SYSTEM INTERFACE ${office_types_dir} /usr/include/libreoffice)
target_compile_definitions(courtlog_office_uno INTERFACE LINUX UNX CPPU_ENV=gcc3
                           COURTLOG_OFFICE_PROGRAM_DIR="${COURTLOG_OFFICE_PROGRAM_DIR}")
target_link_libraries(courtlog_office_uno INTERFACE ${office_ure_libraries})
target_link_options(courtlog_office_uno INTERFACE "LINKER:-rpath-link,${COURTLOG_OFFICE_PROGRAM_DIR}"
                    "LINKER:-rpath,${COURTLOG_OFFICE_PROGRAM_DIR}")
if(COURTLOG_SANITIZE OR COURTLOG_FUZZ)
  target_compile_options(courtlog_office_uno INTERFACE -fno-sanitize=vptr)
endif()
