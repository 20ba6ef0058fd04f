find_program(M68K_AS m68k-linux-gnu-as REQUIRED)
find_program(M68K_LD m68k-linux-gnu-ld REQUIRED)
find_program(Z80_AS z80-unknown-coff-as REQUIRED)
find_program(Z80_LD z80-unknown-coff-ld REQUIRED)

# velmorant_cartridge(<target> SOURCE <name>.s [Z80 <driver>.z80] [INCLUDES <file>...] [OUTPUT <image>])
# Assembles a cartridge image, by default <name>.bin in the current build folder. A Z80 program is
# assembled first, for address 0; the 68000 source takes it in with .incbin "<driver>.z80.bin".
function(velmorant_cartridge target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;Z80;OUTPUT" "INCLUDES")
    cmake_path(ABSOLUTE_PATH arg_SOURCE)
    cmake_path(GET arg_SOURCE STEM name)
    cmake_path(GET arg_SOURCE PARENT_PATH folder)
    if(NOT arg_OUTPUT)
        set(arg_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.bin)
    endif()

    if(arg_Z80)
        cmake_path(ABSOLUTE_PATH arg_Z80)
        cmake_path(GET arg_Z80 FILENAME driver)
        set(driver_image ${CMAKE_CURRENT_BINARY_DIR}/${driver}.bin)
        add_custom_command(OUTPUT ${driver_image}
            COMMAND ${Z80_AS} --fatal-warnings -I ${folder} -o ${driver}.o ${arg_Z80}
            COMMAND ${Z80_LD} -Ttext=0 -e 0 --oformat binary -o ${driver_image} ${driver}.o
            DEPENDS ${arg_Z80} ${arg_INCLUDES}
            VERBATIM)
    endif()

    add_custom_command(OUTPUT ${arg_OUTPUT}
        COMMAND ${M68K_AS} -m68000 --register-prefix-optional --fatal-warnings -I ${folder}
                -o ${name}.o ${arg_SOURCE}
        COMMAND ${M68K_LD} -Ttext=0 -e 0 --oformat binary -o ${arg_OUTPUT} ${name}.o
        DEPENDS ${arg_SOURCE} ${arg_INCLUDES} ${driver_image}
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${arg_OUTPUT})
endfunction()
