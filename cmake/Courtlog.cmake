# One subsystem = one folder under src/ = one library target.
# Sources are collected from the folder (and its sub-folders), so adding a unit needs no edit here.
# A subsystem whose folder holds no source yet is skipped; its dependants link what exists below it.
set(COURTLOG_ALL_TARGETS "")
# Our own code builds without a warning: a warning fails the build.
set(COURTLOG_WARNINGS -Wall -Wextra -Werror)

# Unity builds. A library's sources are compiled a batch at a time, each batch one unit that includes
# them in turn: the compiled header is loaded, and the inline functions and templates the sources
# share are compiled, once per batch instead of once per source. The model's seventeen sources take a
# third of the compiler's time they take one by one, and batches of sixteen a fifth less again than
# batches of eight. The sources of a library therefore keep their file-local names apart: a helper two
# of them need is declared once where both reach it. COURTLOG_UNITY=OFF compiles every source on its
# own, which rebuilds less after an edit to one of them.
option(COURTLOG_UNITY "Compile each library's sources in unity batches" ON)

# Precompiled headers. Most of a translation unit's compile time goes on the Qt headers it includes,
# read again by every one of about a thousand units (a test program spends some 5 s on <QTest> alone).
# The Qt and standard headers most of the tree includes are compiled once for each level of Qt a
# library stands on, and once for each kind of test program; our own headers stay out, so a change
# to one of them rebuilds only the units that include it.
option(COURTLOG_PRECOMPILE "Precompile the Qt and standard headers the sources share" ON)
set(COURTLOG_PCH_CORE
    <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QIODevice> <QList> <QObject> <QPointer> <QString>
    <QStringList> <QVariant> <algorithm> <array> <cmath> <functional> <limits> <memory> <optional>
    <vector>)
set(COURTLOG_PCH_GUI ${COURTLOG_PCH_CORE} <QColor> <QFont> <QImage> <QKeyEvent> <QMouseEvent> <QPainter>)
set(COURTLOG_PCH_WIDGETS ${COURTLOG_PCH_GUI} <QApplication> <QHBoxLayout> <QLabel> <QLineEdit> <QTimer>
    <QVBoxLayout> <QWidget>)
set(COURTLOG_PCH_TEST <QTest> <QBuffer> <QRegularExpression> <QSignalSpy> <QTemporaryDir>)

# A library takes the headers of its Qt level (Core, Gui or Widgets, from what it stands on) and
# shares them with the libraries of the same level: the lowest one of a level compiles them, the
# others reuse its compiled header, which their flags agree with.
function(courtlog_precompile_subsystem target layers)
  if(NOT COURTLOG_PRECOMPILE)
    return()
  endif()
  if("controls" IN_LIST layers)
    set(level WIDGETS)
  elseif("core" IN_LIST layers)
    set(level GUI)
  else()
    set(level CORE)
  endif()
  get_property(donor GLOBAL PROPERTY COURTLOG_PCH_DONOR_${level})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE ${COURTLOG_PCH_${level}})
    set_property(GLOBAL PROPERTY COURTLOG_PCH_DONOR_${level} ${target})
  endif()
endfunction()

# The Qt modules among Gui, Widgets and Network that a target reaches through what it links.
function(courtlog_linked_qt_modules target out)
  set(seen "")
  set(pending ${target})
  set(found "")
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t MATCHES "^Qt6::(Gui|Widgets|Network)$")
      list(APPEND found ${CMAKE_MATCH_1})
    endif()
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(t STREQUAL target)
      get_target_property(own ${t} LINK_LIBRARIES)
      list(APPEND libs ${own})
    endif()
    foreach(lib IN LISTS libs)
      # link-only entries carry no compile flags
      if(lib AND NOT lib MATCHES "^\\$<" AND NOT lib MATCHES "-NOTFOUND$")
        list(APPEND pending ${lib})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every test program includes <QTest>, whose content depends on the Qt modules the program links
# (QT_GUI_LIB, QT_WIDGETS_LIB, QT_NETWORK_LIB): the test programs share one compiled header per set
# of those modules, made by a target of its own in tests/ (the directory gives the test macros their
# values). Called once every test program is declared and linked.
function(courtlog_precompile_tests)
  if(NOT COURTLOG_PRECOMPILE)
    return()
  endif()
  get_property(programs GLOBAL PROPERTY COURTLOG_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    courtlog_linked_qt_modules(${program} modules)
    if("Widgets" IN_LIST modules)
      set(headers ${COURTLOG_PCH_WIDGETS})
    elseif("Gui" IN_LIST modules)
      set(headers ${COURTLOG_PCH_GUI})
    else()
      set(headers ${COURTLOG_PCH_CORE})
    endif()
    list(JOIN modules "_" kind)
    string(TOLOWER "courtlog_test_pch_core_${kind}" donor)
    string(REGEX REPLACE "_$" "" donor ${donor})
    if(NOT TARGET ${donor})
      set(unit ${CMAKE_CURRENT_BINARY_DIR}/${donor}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "// the unit that carries the shared compiled header\n")
      add_library(${donor} OBJECT ${unit})
      list(TRANSFORM modules PREPEND "Qt6::")
      target_link_libraries(${donor} PRIVATE Qt6::Test ${modules})
      target_precompile_headers(${donor} PRIVATE ${COURTLOG_PCH_TEST} ${headers})
    endif()
    target_precompile_headers(${program} REUSE_FROM ${donor})
  endforeach()
endfunction()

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

  # The folders this subsystem may include from: its own and those of everything it stands on,
  # whether built yet or not. courtlog_write_layers() hands them to the layering check.
  set(layers ${folder})
  foreach(dep IN LISTS ARGN)
    list(APPEND layers ${COURTLOG_LAYERS_${dep}})
  endforeach()
  list(REMOVE_DUPLICATES layers)
  set(COURTLOG_LAYERS_${target} ${layers} PARENT_SCOPE)
  list(JOIN layers " " allowed)
  set_property(GLOBAL APPEND PROPERTY COURTLOG_LAYER_RULES "${folder}: ${allowed}")

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.h
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.qrc)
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

  if(COURTLOG_SHARED_LIBS)
    add_library(${target} SHARED ${sources})
  else()
    add_library(${target} STATIC ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${deps})
  target_compile_options(${target} PRIVATE ${COURTLOG_WARNINGS})
  # moc reads only the subsystem's own headers: it need not wait for the libraries below to be built.
  # No "<target>_EXPORTS" macro: nothing reads it, and a macro of one library's own would keep the
  # libraries of a level from sharing their compiled header.
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF DEFINE_SYMBOL ""
                                             UNITY_BUILD ${COURTLOG_UNITY} UNITY_BUILD_BATCH_SIZE 16)
  courtlog_precompile_subsystem(${target} "${layers}")
  if(EXISTS ${PROJECT_SOURCE_DIR}/src/${folder}/extra.cmake)
    include(${PROJECT_SOURCE_DIR}/src/${folder}/extra.cmake)
  endif()
  set(COURTLOG_DEPS_${target} ${target} PARENT_SCOPE)
  set(COURTLOG_ALL_TARGETS ${COURTLOG_ALL_TARGETS} ${target} PARENT_SCOPE)
endfunction()

# A room of a subsystem large enough to group: the folder src/<folder>/<room>/, in the subsystem's
# own library. A room includes from the rooms it names and what they stand on, never from one above
# it; rooms are declared lowest first, beside their subsystem. courtlog_write_layers() hands the
# rules to the layering check.
function(courtlog_room folder room)
  set(layers ${folder}/${room})
  foreach(dep IN LISTS ARGN)
    if(NOT DEFINED COURTLOG_ROOM_LAYERS_${folder}_${dep})
      message(FATAL_ERROR "room ${folder}/${room} stands on ${dep}, which is not declared before it")
    endif()
    list(APPEND layers ${COURTLOG_ROOM_LAYERS_${folder}_${dep}})
  endforeach()
  list(REMOVE_DUPLICATES layers)
  set(COURTLOG_ROOM_LAYERS_${folder}_${room} ${layers} PARENT_SCOPE)
  list(JOIN layers " " allowed)
  set_property(GLOBAL APPEND PROPERTY COURTLOG_LAYER_RULES "${folder}/${room}: ${allowed}")
endfunction()

# Writes the layering rules, one line "folder: folders it may include from" per subsystem and room,
# for scripts/check-layers.sh; the declarations are the only place the order is stated.
function(courtlog_write_layers file)
  get_property(rules GLOBAL PROPERTY COURTLOG_LAYER_RULES)
  list(JOIN rules "\n" text)
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}\n" @ONLY)
endfunction()

# What every test program runs with: no display, one locale, sanitizer reports that fail the test.
# Freed memory is overwritten: the sanitizer keeps a freed block out of use for a while, and Qt's own
# code, which it does not watch, would otherwise read an object deleted under it (a widget a
# translation remade) as if it were still there, where the program as it ships crashes.
set(COURTLOG_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:max_free_fill_size=4096;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# The tests that run the program as a scout gets it (label "ship"): the only ones the release build
# makes (COURTLOG_SHIP_TESTS). "folder/tst_Name" each.
set(COURTLOG_SHIP_SET app/tst_CourtlogStartup app/tst_PanelTexts app/tst_TranslatedWindows app/tst_WholeGame)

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
    set(ship FALSE)
    if("${folder}/${name}" IN_LIST COURTLOG_SHIP_SET)
      set(ship TRUE)
    endif()
    if(COURTLOG_SHIP_TESTS AND NOT ship)
      continue()
    endif()
    set(exe ${folder}_${name})
    add_executable(${exe} ${t})
    target_link_libraries(${exe} PRIVATE ${libs} Qt6::Test)
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${exe} PRIVATE ${COURTLOG_WARNINGS})
    target_compile_definitions(${exe} PRIVATE COURTLOG_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data")
    # A program with windows starts with the scripted dialog service installed: a dialog no test
    # scripted fails the test instead of waiting for a user.
    foreach(lib IN LISTS libs)
      if(TARGET courtlog_test_dialogs AND "controls" IN_LIST COURTLOG_LAYERS_${lib})
        target_link_libraries(${exe} PRIVATE courtlog_test_dialogs)
        break()
      endif()
    endforeach()
    add_test(NAME ${folder}/${name} COMMAND ${exe})
    set_tests_properties(${folder}/${name} PROPERTIES ENVIRONMENT "${COURTLOG_TEST_ENVIRONMENT}")
    if(ship)
      set_tests_properties(${folder}/${name} PROPERTIES LABELS ship)
      if(TARGET courtlog_ship_tests)
        add_dependencies(courtlog_ship_tests ${exe})
      endif()
    endif()
    courtlog_moc_included(${exe} ${t})
    set_property(GLOBAL APPEND PROPERTY COURTLOG_TEST_PROGRAMS ${exe})
  endforeach()
endfunction()

# A test program's test class lives in its one source, which includes what moc makes of it
# ("tst_X.moc"). One moc run per source makes it, with the program's own include paths and
# definitions (a test may declare slots under #ifdef) and the headers moc read as dependencies. The
# scan, compiler run and empty unit AUTOMOC would add to each of three hundred programs cost two
# seconds each, a quarter of a test's own compile.
function(courtlog_moc_included target source)
  get_filename_component(name ${source} NAME_WE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set(output ${dir}/${name}.moc)
  set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  # Without the folder moc writes to: moc would find its own last output through the source's
  # include and list it as its own dependency, a cycle the next build refuses.
  set(includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,/${target}_moc$>")
  add_custom_command(
    OUTPUT ${output}
    COMMAND Qt6::moc "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
            "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>" ${source} -o ${output}
            --output-dep-file --dep-file-path ${output}.d
    DEPENDS ${source} Qt6::moc
    DEPFILE ${output}.d
    COMMENT "Running moc on ${name}.cpp"
    COMMAND_EXPAND_LISTS VERBATIM)
  target_sources(${target} PRIVATE ${output})
  set_source_files_properties(${output} PROPERTIES HEADER_FILE_ONLY ON)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
