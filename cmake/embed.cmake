# Embeds a file into a target as a byte array: `extern const char NAME[]; extern const size_t NAME_size;`
# The data is pulled in with the assembler's .incbin, so large documents cost no generated source.
function(embed_file target name path)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${name}.S")
  file(WRITE "${out}.in" "\t.section .rodata\n\t.global ${name}\n\t.global ${name}_size\n\t.balign 16\n${name}:\n\t.incbin \"@EMBED_PATH@\"\n${name}_end:\n\t.byte 0\n\t.balign 8\n${name}_size:\n\t.quad ${name}_end - ${name}\n\t.section .note.GNU-stack,\"\",@progbits\n")
  set(EMBED_PATH "${path}")
  configure_file("${out}.in" "${out}" @ONLY)
  # Built by the C driver, but as assembly: the file holds directives, not C.
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${path}" LANGUAGE C
    COMPILE_OPTIONS "-x;assembler-with-cpp")
  target_sources(${target} PRIVATE "${out}")
endfunction()
