# One subsystem = one folder under src/ = one library target.
# Sources are collected from the folder (and its sub-folders), so adding a unit needs no edit here.
# A subsystem whose folder holds no source yet is skipped; its dependants link what exists below it.
set(COURTLOG_ALL_TARGETS "")

function(courtlog_subsystem folder target)
  set(deps "")
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep} OR dep MATCHES "::")
      list(APPEND deps ${dep})
    elseif(DEFINED COURTLOG_DEPS_${dep})
      # the named subsystem is not built yet: take what it would have linked
      list(APPEND deps ${COURTLOG_DEPS_${dep}})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  set(COURTLOG_DEPS_${target} ${deps} PARENT_SCOPE)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.h
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.qrc)
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$|\\.qrc$")
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    return()
  endif()

  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${deps})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/${folder}/extra.cmake)
    include(${CMAKE_SOURCE_DIR}/src/${folder}/extra.cmake)
  endif()
  set(COURTLOG_DEPS_${target} ${target} PARENT_SCOPE)
  set(COURTLOG_ALL_TARGETS ${COURTLOG_ALL_TARGETS} ${target} PARENT_SCOPE)
endfunction()

# What every test program runs with: no display, one locale, sanitizer reports that fail the test.
set(COURTLOG_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Every tst_*.cpp in tests/<folder>/ is one Qt Test program, run by CTest.
function(courtlog_tests folder)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
  set(libs "")
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib} OR lib MATCHES "::")
      list(APPEND libs ${lib})
    endif()
  endforeach()
  foreach(t IN LISTS tests)
    get_filename_component(name ${t} NAME_WE)
    set(exe ${folder}_${name})
    add_executable(${exe} ${t})
    target_link_libraries(${exe} PRIVATE ${libs} Qt6::Test)
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${exe} PRIVATE -Wall -Wextra)
    target_compile_definitions(${exe} PRIVATE COURTLOG_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data")
    add_test(NAME ${folder}/${name} COMMAND ${exe})
    set_tests_properties(${folder}/${name} PROPERTIES ENVIRONMENT "${COURTLOG_TEST_ENVIRONMENT}")
  endforeach()
endfunction()
