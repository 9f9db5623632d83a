# vexal_delay_import(TARGET DLL FUNCTION...) makes TARGET, an import library
# for FUNCTION... of DLL that loads the DLL at the first call of one of them
# instead of at the program's start (MinGW's delay import, dlltool
# --output-delaylib, served by __delayLoadHelper2 of its runtime). Under Wine
# every DLL loaded at the start costs the start its own load and that of the
# DLLs it imports; the file dialogs, the folder browser, the drop and the
# shell's opening of the help are used later, if at all.
function(vexal_delay_import target dll)
    find_program(VEXAL_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool REQUIRED)
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
    set(library ${CMAKE_CURRENT_BINARY_DIR}/lib${target}.a)
    list(JOIN ARGN "\n" exports)
    file(CONFIGURE OUTPUT ${def} CONTENT "LIBRARY ${dll}\nEXPORTS\n${exports}\n" @ONLY)
    add_custom_command(
        OUTPUT ${library}
        COMMAND ${VEXAL_DLLTOOL} --input-def ${def} --dllname ${dll} --output-delaylib ${library}
        DEPENDS ${def}
        COMMENT "Delay import library for ${dll}")
    add_custom_target(${target}_library DEPENDS ${library})
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${library})
    add_dependencies(${target} ${target}_library)
endfunction()
