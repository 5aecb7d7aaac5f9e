# The model resource "VaultObjects.Model": a build step writes the model table (QXModelTable.cpp,
# from the attribute lists of QXSchema.h) as one object-stream record, and the library embeds it.
add_executable(courtlog_modelgen ${PROJECT_SOURCE_DIR}/tools/modelgen/ModelGen.cpp
                                 ${PROJECT_SOURCE_DIR}/src/model/QXModelTable.cpp)
target_include_directories(courtlog_modelgen PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(courtlog_modelgen PRIVATE courtlog_platform)
target_compile_options(courtlog_modelgen PRIVATE ${COURTLOG_WARNINGS})

set(courtlog_model_dir ${PROJECT_BINARY_DIR}/model)
add_custom_command(
  OUTPUT ${courtlog_model_dir}/VaultObjects.Model
  COMMAND ${CMAKE_COMMAND} -E make_directory ${courtlog_model_dir}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:courtlog_modelgen>
          ${courtlog_model_dir}/VaultObjects.Model
  DEPENDS courtlog_modelgen
  COMMENT "Writing the model resource"
  VERBATIM)
qt_add_resources(${target} courtlog_vaultmodel
  PREFIX "/"
  BASE ${courtlog_model_dir}
  FILES ${courtlog_model_dir}/VaultObjects.Model)
