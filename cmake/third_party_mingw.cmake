# PCRE2 and libexif for the Windows build: static libraries built, while
# this build configures, from Debian's source packages of the versions of
# the installed libpcre2-dev and libexif-dev (cmake/debian_source.cmake), so
# that vexal.exe and vexal-cli.exe run the same code as the native vexal-cli.
# Each library is built once per build folder and again only when its
# version or recipe changes (a stamp in its prefix says which it holds).
#
# PCRE2 is built by its own CMake with the build's toolchain: 16-bit code
# units only, Unicode, JIT. libexif is built by its configure (made with
# autoreconf, as Debian's tarball ships none) for the toolchain's host,
# without translations (no libintl DLL to ship).
include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)

set(vexal_third_party_dir ${CMAKE_BINARY_DIR}/third-party)
set(vexal_third_party_sources ${vexal_third_party_dir}/src)
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    set(vexal_third_party_jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
else()
    include(ProcessorCount)
    ProcessorCount(vexal_third_party_jobs)
endif()

# True (in out_var) when `prefix` already holds the build that `recipe` names.
function(vexal_prefix_holds prefix recipe out_var)
    set(holds FALSE)
    if(EXISTS ${prefix}/vexal-build.stamp)
        file(READ ${prefix}/vexal-build.stamp built)
        if(built STREQUAL recipe)
            set(holds TRUE)
        endif()
    endif()
    set(${out_var} ${holds} PARENT_SCOPE)
endfunction()

function(vexal_build_pcre2 source_dir recipe prefix)
    set(build_dir ${vexal_third_party_dir}/pcre2-build)
    file(REMOVE_RECURSE ${build_dir} ${prefix})
    set(hint "see the log; the source is ${source_dir}.")
    vexal_run_logged("Configuring PCRE2" ${vexal_third_party_dir}/pcre2-configure.log "${hint}"
        ${CMAKE_COMMAND} -S ${source_dir} -B ${build_dir} -G ${CMAKE_GENERATOR}
            -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
            -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_INSTALL_PREFIX=${prefix}
            ${recipe})
    vexal_run_logged("Building PCRE2" ${vexal_third_party_dir}/pcre2-build.log "${hint}"
        ${CMAKE_COMMAND} --build ${build_dir} --target install --parallel ${vexal_third_party_jobs})
endfunction()

function(vexal_build_libexif source_dir recipe prefix)
    set(build_dir ${vexal_third_party_dir}/libexif-build)
    file(REMOVE_RECURSE ${build_dir} ${prefix})
    file(MAKE_DIRECTORY ${build_dir})
    set(hint "see the log; the source is ${source_dir}.")
    find_program(VEXAL_AUTORECONF autoreconf)
    find_program(VEXAL_MAKE make)
    if(NOT VEXAL_AUTORECONF OR NOT VEXAL_MAKE)
        message(FATAL_ERROR "autoreconf or make is missing; they build libexif for Windows. "
                            "Install Debian's autoconf, automake, libtool, autopoint and make "
                            "(scripts/ensure-packages.sh windows).")
    endif()
    if(NOT EXISTS ${source_dir}/configure)
        vexal_run_logged("autoreconf of libexif" ${vexal_third_party_dir}/libexif-autoreconf.log
            "autoconf, automake, libtool and autopoint make libexif's configure."
            ${CMAKE_COMMAND} -E chdir ${source_dir} ${VEXAL_AUTORECONF} -fi)
    endif()
    vexal_run_logged("Configuring libexif" ${vexal_third_party_dir}/libexif-configure.log "${hint}"
        ${CMAKE_COMMAND} -E chdir ${build_dir} ${source_dir}/configure --prefix=${prefix} ${recipe})
    # Only the library and its headers: the documentation and the
    # translations are not needed.
    vexal_run_logged("Building libexif" ${vexal_third_party_dir}/libexif-build.log "${hint}"
        ${VEXAL_MAKE} -C ${build_dir}/libexif -j${vexal_third_party_jobs} install)
endfunction()

# Builds one library unless its prefix holds this very build; writes the stamp.
function(vexal_third_party_library name binary_package builder recipe out_prefix)
    vexal_debian_source(${binary_package} ${vexal_third_party_sources} source)
    set(prefix ${vexal_third_party_dir}/${name})
    set(stamp "${source_VERSION}\n${recipe}")
    vexal_prefix_holds(${prefix} "${stamp}" built)
    if(NOT built)
        message(STATUS "Building ${name} ${source_VERSION} for Windows (static)")
        cmake_language(CALL ${builder} ${source_DIR} "${recipe}" ${prefix})
        file(WRITE ${prefix}/vexal-build.stamp "${stamp}")
    endif()
    message(STATUS "${name} ${source_VERSION} (Debian's, as the installed ${binary_package}), static in ${prefix}")
    set(${out_prefix} ${prefix} PARENT_SCOPE)
endfunction()

set(vexal_pcre2_recipe
    -DBUILD_SHARED_LIBS=OFF
    -DPCRE2_BUILD_PCRE2_8=OFF
    -DPCRE2_BUILD_PCRE2_16=ON
    -DPCRE2_BUILD_PCRE2_32=OFF
    -DPCRE2_SUPPORT_UNICODE=ON
    -DPCRE2_SUPPORT_JIT=ON
    -DPCRE2_BUILD_PCRE2GREP=OFF
    -DPCRE2_BUILD_TESTS=OFF)
vexal_third_party_library(pcre2 ${VEXAL_PCRE2_DEV_PACKAGE} vexal_build_pcre2 "${vexal_pcre2_recipe}"
                          vexal_pcre2_prefix)

execute_process(COMMAND ${CMAKE_C_COMPILER} -dumpmachine OUTPUT_VARIABLE vexal_host_triplet
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(vexal_libexif_recipe
    --host=${vexal_host_triplet}
    CC=${CMAKE_C_COMPILER}
    AR=${CMAKE_AR}
    RANLIB=${CMAKE_RANLIB}
    --enable-static
    --disable-shared
    --disable-nls
    --disable-docs)
vexal_third_party_library(libexif ${VEXAL_EXIF_DEV_PACKAGE} vexal_build_libexif
                          "${vexal_libexif_recipe}" vexal_exif_prefix)

add_library(vexal_pcre2_static STATIC IMPORTED)
set_target_properties(vexal_pcre2_static PROPERTIES
    IMPORTED_LOCATION ${vexal_pcre2_prefix}/lib/libpcre2-${VEXAL_PCRE2_CODE_UNIT_WIDTH}.a
    INTERFACE_INCLUDE_DIRECTORIES ${vexal_pcre2_prefix}/include)
target_link_libraries(vexal_pcre2 INTERFACE vexal_pcre2_static)
# The static library's declarations carry no dllimport.
target_compile_definitions(vexal_pcre2 INTERFACE PCRE2_STATIC)

add_library(vexal_exif_static STATIC IMPORTED)
set_target_properties(vexal_exif_static PROPERTIES
    IMPORTED_LOCATION ${vexal_exif_prefix}/lib/libexif.a
    INTERFACE_INCLUDE_DIRECTORIES ${vexal_exif_prefix}/include)
target_link_libraries(vexal_exif INTERFACE vexal_exif_static)
