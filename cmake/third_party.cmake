# The two libraries of the regular-expression page and of the date and EXIF
# tokens, as two targets that every build (native, sanitize, fuzz, mingw)
# provides:
# - vexal_pcre2: PCRE2 for 16-bit code units (the core's text is UTF-16),
#   with Unicode and the JIT compiler; its users include <pcre2.h>, the
#   code unit width being defined by the target;
# - vexal_exif: libexif; its users include <libexif/exif-data.h> and the rest.
#
# The native builds take Debian's packages (libpcre2-dev, libexif-dev) through
# pkg-config. Debian has no MinGW builds of them, so the Windows build builds
# static libraries from Debian's source packages of the very versions that
# are installed natively (cmake/third_party_mingw.cmake): the window,
# vexal-cli and vexal-cli.exe then match alike.
set(VEXAL_PCRE2_DEV_PACKAGE libpcre2-dev)
set(VEXAL_EXIF_DEV_PACKAGE libexif-dev)
set(VEXAL_PCRE2_CODE_UNIT_WIDTH 16)

add_library(vexal_pcre2 INTERFACE)
target_compile_definitions(vexal_pcre2 INTERFACE PCRE2_CODE_UNIT_WIDTH=${VEXAL_PCRE2_CODE_UNIT_WIDTH})
add_library(vexal_exif INTERFACE)

if(CMAKE_CROSSCOMPILING)
    include(${CMAKE_CURRENT_LIST_DIR}/third_party_mingw.cmake)
    return()
endif()

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
    message(FATAL_ERROR
        "pkg-config is missing; it finds PCRE2 and libexif. Install Debian's pkg-config "
        "(scripts/ensure-packages.sh native).")
endif()

# One library through pkg-config, or a stop that names the Debian package.
function(vexal_require_pkg_config target module package)
    pkg_check_modules(${target}_PKG QUIET IMPORTED_TARGET ${module})
    if(NOT ${target}_PKG_FOUND)
        message(FATAL_ERROR
            "${module} is missing (pkg-config finds no ${module}.pc). Install Debian's "
            "${package} (scripts/ensure-packages.sh native).")
    endif()
    target_link_libraries(${target} INTERFACE PkgConfig::${target}_PKG)
    message(STATUS "${module} ${${target}_PKG_VERSION}, from ${package}")
endfunction()

vexal_require_pkg_config(vexal_pcre2 libpcre2-${VEXAL_PCRE2_CODE_UNIT_WIDTH} ${VEXAL_PCRE2_DEV_PACKAGE})
vexal_require_pkg_config(vexal_exif libexif ${VEXAL_EXIF_DEV_PACKAGE})
