# Compiles a file into the executable as a read-only byte array SYMBOL with
# its byte count SYMBOL_len (uint32_t). ZERO_TERMINATED appends one zero byte
# after the counted bytes, for texts handed over as C strings.
function(orv_embed OUT_SOURCES SYMBOL FILE)
  cmake_parse_arguments(ARG "ZERO_TERMINATED" "" "" ${ARGN})
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/embedded/${SYMBOL}.S)
  set(terminator "")
  set(extra 0)
  if(ARG_ZERO_TERMINATED)
    set(terminator "    .byte 0\n")
    set(extra 1)
  endif()
  if(EMSCRIPTEN)
    # The wasm assembler wants a section of its own per symbol and sizes.
    set(content
"    .section .rodata.${SYMBOL},\"\",@
    .globl ${SYMBOL}
    .p2align 4
${SYMBOL}:
    .incbin \"${FILE}\"
.L${SYMBOL}_end:
${terminator}    .size ${SYMBOL}, .L${SYMBOL}_end - ${SYMBOL} + ${extra}
    .section .rodata.${SYMBOL}_len,\"\",@
    .globl ${SYMBOL}_len
    .p2align 2
${SYMBOL}_len:
    .int32 .L${SYMBOL}_end - ${SYMBOL}
    .size ${SYMBOL}_len, 4
")
  else()
    # ELF marks the symbols as data and the stack as not executable; PE/COFF
    # keeps read-only data in .rdata and has neither.
    if(WIN32)
      set(rodata ".section .rdata,\"dr\"")
      set(type_object "")
      set(type_length "")
      set(stack_note "")
    else()
      set(rodata ".section .rodata")
      set(type_object "    .type ${SYMBOL}, @object\n")
      set(type_length "    .type ${SYMBOL}_len, @object\n")
      set(stack_note "    .section .note.GNU-stack,\"\",@progbits\n")
    endif()
    set(content
"    ${rodata}
    .balign 16
    .global ${SYMBOL}
${type_object}${SYMBOL}:
    .incbin \"${FILE}\"
${SYMBOL}_end:
${terminator}    .balign 4
    .global ${SYMBOL}_len
${type_length}${SYMBOL}_len:
    .long ${SYMBOL}_end - ${SYMBOL}
${stack_note}")
  endif()
  file(CONFIGURE OUTPUT ${asm} CONTENT "${content}")
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${FILE})
  set(${OUT_SOURCES} ${${OUT_SOURCES}} ${asm} PARENT_SCOPE)
endfunction()

# A static library TARGET holding the asset store's name table: the files
# NAMES of ORV_ASSET_DIR, compiled in, in the given order. Tests build
# libraries with other tables from the same files.
function(orv_add_asset_table TARGET)
  set(sources "")
  set(declarations "")
  set(entries "")
  foreach(name ${ARGN})
    string(MAKE_C_IDENTIFIER "asset_${name}" symbol)
    orv_embed(sources ${symbol} ${ORV_ASSET_DIR}/${name})
    string(APPEND declarations "extern \"C\" const unsigned char ${symbol}[];\nextern \"C\" const std::uint32_t ${symbol}_len;\n")
    string(APPEND entries "    {\"${name}\", ${symbol}, &${symbol}_len},\n")
  endforeach()
  list(LENGTH ARGN count)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_table.cpp)
  file(CONFIGURE OUTPUT ${table} CONTENT
"#include \"assets/EmbeddedFile.h\"

${declarations}
const EmbeddedFile embedded_files[] = {
${entries}};
const std::size_t embedded_file_count = ${count};
")
  add_library(${TARGET} OBJECT ${sources} ${table})
  target_include_directories(${TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  add_dependencies(${TARGET} images_assets models_assets)
endfunction()

# A build that embeds a native build's assets (ORV_ASSET_DIR) runs no
# generators: these names stand in for them.
function(orv_use_native_assets)
  foreach(generator images_assets models_assets tracks_assets music_assets)
    add_custom_target(${generator})
  endforeach()
endfunction()

# A static library TARGET holding FILE as the tune (embedded_music).
function(orv_add_music TARGET FILE)
  set(sources "")
  orv_embed(sources embedded_music ${FILE})
  add_library(${TARGET} OBJECT ${sources})
  add_dependencies(${TARGET} music_assets)
endfunction()
