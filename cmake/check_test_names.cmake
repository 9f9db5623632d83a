# Fails when a ctest name of the build is not one that stays the same from
# build to build: a value-parameterized case printed as its bytes ("16-byte
# object <0E-DA ...>", addresses included), or a name that two tests share
# (a filter then picks both, and their histories mix).
#
#   cmake -DBUILD_DIR=<build dir> -DCTEST=<ctest> -P cmake/check_test_names.cmake
#
# The build's tests are the CTest test "vexal_ctest_names" (tests/).
foreach(variable BUILD_DIR CTEST)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_test_names: -D${variable}=... is missing")
    endif()
endforeach()

execute_process(
    COMMAND ${CTEST} -N --test-dir ${BUILD_DIR}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "check_test_names: ctest -N failed in ${BUILD_DIR} (${status})")
endif()

# A name may hold the characters that CMake's lists take apart.
string(REPLACE ";" "<semicolon>" listing "${listing}")
string(REPLACE "[" "<open>" listing "${listing}")
string(REPLACE "]" "<close>" listing "${listing}")
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")

set(names)
set(bytes)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
    list(APPEND names "${name}")
    if(name MATCHES "[0-9]+-byte object <")
        list(APPEND bytes "${name}")
    endif()
endforeach()

list(LENGTH names count)
if(count EQUAL 0)
    message(FATAL_ERROR "check_test_names: ctest -N lists no test in ${BUILD_DIR}")
endif()

# Sorted, a shared name stands next to its twin.
set(sorted ${names})
list(SORT sorted)
set(shared)
set(previous)
foreach(name IN LISTS sorted)
    if(name STREQUAL previous)
        list(APPEND shared "${name}")
    endif()
    set(previous "${name}")
endforeach()
list(REMOVE_DUPLICATES shared)

foreach(name IN LISTS bytes)
    message("a case printed as its bytes (give its struct a PrintTo): ${name}")
endforeach()
foreach(name IN LISTS shared)
    message("a name that more than one test has: ${name}")
endforeach()
list(LENGTH bytes byte_count)
list(LENGTH shared shared_count)
if(byte_count GREATER 0 OR shared_count GREATER 0)
    message(FATAL_ERROR "check_test_names: ${byte_count} names hold bytes, "
        "${shared_count} are shared, of the ${count} tests in ${BUILD_DIR}")
endif()
message("check_test_names: the ${count} test names of ${BUILD_DIR} are all readable and distinct")
