# Compiles a file into the executable as a read-only byte array SYMBOL with
# its byte count SYMBOL_len (uint32_t). ZERO_TERMINATED appends one zero byte
# after the counted bytes, for texts handed over as C strings.
function(orv_embed OUT_SOURCES SYMBOL FILE)
  cmake_parse_arguments(ARG "ZERO_TERMINATED" "" "" ${ARGN})
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/embedded/${SYMBOL}.S)
  set(terminator "")
  if(ARG_ZERO_TERMINATED)
    set(terminator "    .byte 0\n")
  endif()
  file(CONFIGURE OUTPUT ${asm} CONTENT
"    .section .rodata
    .balign 16
    .global ${SYMBOL}
    .type ${SYMBOL}, @object
${SYMBOL}:
    .incbin \"${FILE}\"
${SYMBOL}_end:
${terminator}    .balign 4
    .global ${SYMBOL}_len
    .type ${SYMBOL}_len, @object
${SYMBOL}_len:
    .long ${SYMBOL}_end - ${SYMBOL}
    .section .note.GNU-stack,\"\",@progbits
")
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${FILE})
  set(${OUT_SOURCES} ${${OUT_SOURCES}} ${asm} PARENT_SCOPE)
endfunction()
