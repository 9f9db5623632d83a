# The Windows programs as the release holds them: after each link, the
# program's debug information and symbols go into <program>.exe.debug beside
# it in the build folder, and the program itself is stripped of both (about
# 1.5 MB to 0.7 MB), keeping only a link (.gnu_debuglink) that a debugger
# follows to the .debug file. What the tests run and what the zip holds is
# then the same stripped program; the .debug files are never installed.
function(vexal_separate_debug_info target)
    if(NOT CMAKE_OBJCOPY)
        message(FATAL_ERROR "objcopy is missing: the toolchain's objcopy strips ${target}.")
    endif()
    set(program $<TARGET_FILE:${target}>)
    set(debug_file $<TARGET_FILE:${target}>.debug)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${debug_file}
        # Symbols too, not just the debug sections: they are most of what
        # --strip-debug would leave.
        COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug_file} ${program}
        COMMENT "Stripping ${target}, its debug information in $<TARGET_FILE_NAME:${target}>.debug"
        VERBATIM)
endfunction()
