# The version the program reports for its own executable (NVFileVersion).
target_compile_definitions(${target} PRIVATE COURTLOG_VERSION="${PROJECT_VERSION}")
