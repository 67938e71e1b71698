# The hardening that Debian builds its packages with, for the builds that users install
# (Release and MinSizeRel, the package among them): checked buffer functions, stack protectors,
# position-independent executables and a read-only relocation table bound at start.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(release_configs "$<CONFIG:Release,MinSizeRel>")
add_compile_options("$<${release_configs}:-fstack-protector-strong>")
# _FORTIFY_SOURCE needs optimisation and must not meet a definition of the compiler's own.
add_compile_options("$<${release_configs}:-U_FORTIFY_SOURCE>" "$<${release_configs}:-D_FORTIFY_SOURCE=2>")
add_link_options("$<${release_configs}:LINKER:-z,relro,-z,now>")
unset(release_configs)
