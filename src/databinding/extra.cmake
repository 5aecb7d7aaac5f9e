# The version the program reports for its own executable (NVFileVersion), defined for that unit alone.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/fields/NVFileVersion.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             COURTLOG_VERSION="${PROJECT_VERSION}")
