# vela_embed_file(TARGET NAME FILE): compiles FILE into TARGET as bytes and registers
# them under NAME in the resource table, so the program reads no file at run time.
function(vela_embed_file target name file)
  string(MAKE_C_IDENTIFIER "${name}" ident)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${ident}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DNAME=${name} -DIDENT=${ident}
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFileScript.cmake"
    DEPENDS "${file}" "${PROJECT_SOURCE_DIR}/cmake/EmbedFileScript.cmake"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
