# Builds the manual page from its template and the generated OPTIONS section.
#   cmake -DTEMPLATE=... -DOPTIONS=... -DOUTPUT=... -DPROJECT_VERSION=... -P assemble_man_page.cmake
file(READ ${OPTIONS} VEXAL_MAN_OPTIONS)
string(STRIP "${VEXAL_MAN_OPTIONS}" VEXAL_MAN_OPTIONS)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
