# Debian's source package of an installed package, of its installed version,
# unpacked (with Debian's patches) for a build of our own.
#
# apt-get reads deb-src entries made from this machine's own apt sources
# (the same archives, updates and security included) in a private apt folder
# of the cache, so the machine's apt state is never touched and no archive is
# named here. The downloaded files stay in the cache, which outlives the
# build folders: a rebuild, or a build folder made anew, downloads nothing.
set(VEXAL_THIRD_PARTY_CACHE "${PROJECT_SOURCE_DIR}/build/third-party-cache"
    CACHE PATH "Where Debian's source packages of the libraries are kept between builds")

# Runs a command; on failure stops with `what`, the command's log and a hint.
function(vexal_run_logged what log hint)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_FILE ${log} ERROR_FILE ${log}.err)
    if(NOT result EQUAL 0)
        file(READ ${log}.err errors)
        file(READ ${log} output)
        string(LENGTH "${output}" output_length)
        if(output_length GREATER 4000)
            math(EXPR tail_start "${output_length} - 4000")
            string(SUBSTRING "${output}" ${tail_start} -1 output)
        endif()
        message(FATAL_ERROR "${what} failed (${result}); ${hint}\n${output}\n${errors}\nLog: ${log}")
    endif()
endfunction()

# The machine's apt sources as deb-src entries, in the private folder: the
# deb822 files (.sources) with their types turned to deb-src, the one-line
# entries (.list) with "deb" turned to "deb-src".
function(vexal_write_deb_src_entries apt_dir)
    set(parts ${apt_dir}/sources.list.d)
    file(REMOVE_RECURSE ${parts})
    file(MAKE_DIRECTORY ${parts})
    file(GLOB deb822_files /etc/apt/sources.list.d/*.sources)
    foreach(source_file IN LISTS deb822_files)
        file(READ ${source_file} text)
        string(REGEX REPLACE "(^|\n)Types:[^\n]*" "\\1Types: deb-src" text "${text}")
        get_filename_component(name ${source_file} NAME)
        file(WRITE ${parts}/${name} "${text}")
    endforeach()
    file(GLOB one_line_files /etc/apt/sources.list /etc/apt/sources.list.d/*.list)
    set(entries "")
    foreach(list_file IN LISTS one_line_files)
        file(STRINGS ${list_file} lines REGEX "^[ \t]*deb[ \t]")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*deb[ \t]" "deb-src " line "${line}")
            string(APPEND entries "${line}\n")
        endforeach()
    endforeach()
    file(WRITE ${parts}/machine.list "${entries}")
    if(NOT deb822_files AND entries STREQUAL "")
        message(FATAL_ERROR "This machine has no apt sources (/etc/apt/sources.list*) to take "
                            "Debian's source packages from.")
    endif()
endfunction()

# apt-get's options that put the private folder in place of the machine's
# sources, lists and archive cache. As root, apt would hand downloads to its
# sandbox user, which may not write into the cache: it downloads as the
# caller instead.
function(vexal_private_apt_options apt_dir out_var)
    set(${out_var}
        -o Dir::Etc::SourceList=${apt_dir}/sources.list
        -o Dir::Etc::SourceParts=${apt_dir}/sources.list.d
        -o Dir::State=${apt_dir}/state
        -o Dir::Cache=${apt_dir}/cache
        -o APT::Sandbox::User=root
        -o Acquire::Languages=none
        PARENT_SCOPE)
endfunction()

# Downloads the source package into the cache unless its .dsc is there.
function(vexal_download_debian_source source_package version dsc)
    set(apt_dir ${VEXAL_THIRD_PARTY_CACHE}/apt)
    set(download_dir ${VEXAL_THIRD_PARTY_CACHE}/sources)
    file(MAKE_DIRECTORY ${apt_dir}/state/lists/partial ${apt_dir}/cache/archives/partial ${download_dir})
    # Two builds of one checkout may configure at once.
    file(LOCK ${VEXAL_THIRD_PARTY_CACHE}/cache.lock GUARD FUNCTION TIMEOUT 600)
    if(EXISTS ${download_dir}/${dsc})
        return()
    endif()
    message(STATUS "Downloading Debian's source package ${source_package} ${version}")
    vexal_write_deb_src_entries(${apt_dir})
    set(log ${apt_dir}/apt-get.log)
    vexal_private_apt_options(${apt_dir} apt_options)
    vexal_run_logged("apt-get update (deb-src)" ${log} "the deb-src lists could not be read."
        apt-get -q ${apt_options} update)
    execute_process(
        COMMAND apt-get -q ${apt_options} source --download-only ${source_package}=${version}
        WORKING_DIRECTORY ${download_dir}
        RESULT_VARIABLE result OUTPUT_FILE ${log} ERROR_FILE ${log}.err)
    if(NOT result EQUAL 0 OR NOT EXISTS ${download_dir}/${dsc})
        file(READ ${log}.err errors)
        message(FATAL_ERROR
            "The apt sources hold no source package ${source_package} ${version}, the version "
            "installed here. When the archive has moved on, bring the installed package up to "
            "date (apt-get update, then apt-get install --only-upgrade of it) and configure "
            "again.\n${errors}\nLog: ${log}")
    endif()
endfunction()

# Sets <out_prefix>_DIR (the unpacked source), <out_prefix>_VERSION (Debian's
# version) and <out_prefix>_UPSTREAM_VERSION for the source package of the
# installed `binary_package`, unpacked under `work_dir`.
function(vexal_debian_source binary_package work_dir out_prefix)
    execute_process(
        COMMAND dpkg-query -W "-f=\${db:Status-Status} \${source:Package} \${source:Version}"
                ${binary_package}
        OUTPUT_VARIABLE query RESULT_VARIABLE result ERROR_QUIET)
    if(NOT result EQUAL 0 OR NOT query MATCHES "^installed ([^ ]+) ([^ ]+)$")
        message(FATAL_ERROR
            "${binary_package} is not installed. The Windows build builds its library from "
            "Debian's source package of the installed version, so that it matches the native "
            "builds. Install Debian's ${binary_package} (scripts/ensure-packages.sh windows).")
    endif()
    set(source_package ${CMAKE_MATCH_1})
    set(version ${CMAKE_MATCH_2})
    # File names carry the version without its epoch; the upstream version
    # is that without Debian's revision.
    string(REGEX REPLACE "^[0-9]+:" "" file_version "${version}")
    string(REGEX REPLACE "-[^-]*$" "" upstream_version "${file_version}")
    set(dsc ${source_package}_${file_version}.dsc)

    vexal_download_debian_source(${source_package} ${version} ${dsc})

    find_program(VEXAL_DPKG_SOURCE dpkg-source)
    if(NOT VEXAL_DPKG_SOURCE)
        message(FATAL_ERROR "dpkg-source is missing; it unpacks Debian's source packages. "
                            "Install Debian's dpkg-dev (scripts/ensure-packages.sh windows).")
    endif()
    set(source_dir ${work_dir}/${source_package}-${file_version})
    if(NOT EXISTS ${source_dir}/.vexal-unpacked)
        file(REMOVE_RECURSE ${source_dir})
        file(MAKE_DIRECTORY ${work_dir})
        vexal_run_logged("dpkg-source -x ${dsc}" ${work_dir}/${source_package}-unpack.log
            "the cached source package may be damaged: remove ${VEXAL_THIRD_PARTY_CACHE}/sources/${dsc}."
            ${VEXAL_DPKG_SOURCE} -x ${VEXAL_THIRD_PARTY_CACHE}/sources/${dsc} ${source_dir})
        file(TOUCH ${source_dir}/.vexal-unpacked)
    endif()
    set(${out_prefix}_DIR ${source_dir} PARENT_SCOPE)
    set(${out_prefix}_VERSION ${version} PARENT_SCOPE)
    set(${out_prefix}_UPSTREAM_VERSION ${upstream_version} PARENT_SCOPE)
endfunction()
