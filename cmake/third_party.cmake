# The third-party libraries of the build, each as one target:
#   vexal_pcre2  PCRE2 with 16-bit code units (PCRE2_CODE_UNIT_WIDTH=16)
# This native-only form takes the system's library through pkg-config.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEXAL_SYSTEM_PCRE2_16 REQUIRED IMPORTED_TARGET libpcre2-16)
add_library(vexal_pcre2 INTERFACE)
target_link_libraries(vexal_pcre2 INTERFACE PkgConfig::VEXAL_SYSTEM_PCRE2_16)
target_compile_definitions(vexal_pcre2 INTERFACE PCRE2_CODE_UNIT_WIDTH=16)
