# What every target of the project is compiled with.
add_library(velmorant_options INTERFACE)
target_include_directories(velmorant_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(velmorant_options INTERFACE
    -Wall -Wextra -Wshadow -Wformat=2 -Wimplicit-fallthrough -Wnon-virtual-dtor -Wold-style-cast
    # A fused multiply-add rounds differently, and samples must be the same on every host.
    -ffp-contract=off
    # Without this a 32-bit host cannot even ask the size of a large file.
    -D_FILE_OFFSET_BITS=64
    $<$<BOOL:$ENV{CI}>:-Werror>)

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(ppc|powerpc)$")
    # These three hold the 68000's working state.
    target_compile_options(velmorant_options INTERFACE -ffixed-r14 -ffixed-r15 -ffixed-r16 -Wno-psabi)
endif()

# velmorant_module(<name> SOURCES <file>... USES <module>...)
# One folder of src/ as a library. It links only what it may include.
function(velmorant_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC velmorant_options ${arg_USES})
endfunction()

# velmorant_program(<name> SOURCES <file>... USES <module>...)
# A program for the player, at the top of the build folder.
function(velmorant_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${name} ${PROJECT_SOURCE_DIR}/src/core/main.cpp ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE velmorant_options ${arg_USES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    install(TARGETS ${name})
endfunction()
