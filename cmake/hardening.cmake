# The hardening a Debian package's programs get, for the native (ELF) build:
# - _FORTIFY_SOURCE=2 makes glibc's string and memory functions check the
#   size of a buffer the compiler knows (memcpy becomes __memcpy_chk). It
#   needs optimization, so a Debug build (sanitize, fuzz) goes without it,
#   as glibc would warn there;
# - relro and now make the dynamic linker resolve every symbol at start and
#   turn the relocated data read-only, so that no table of function pointers
#   stays writable while the program runs.
# The .comment section (the compilers' names) is removed from the installed
# program by the install rule of cli/ (the C runtime's start files bring one
# too, so no compile option could leave it out).
set(VEXAL_FORTIFY_LEVEL 2)
add_compile_options(-U_FORTIFY_SOURCE
                    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=${VEXAL_FORTIFY_LEVEL}>)
add_link_options(-Wl,-z,relro,-z,now)
