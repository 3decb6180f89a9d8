# merlo_embed_text(OUT_VAR SYMBOL FILE): compiles the text of FILE into a C++ source that
# defines `extern const char* const SYMBOL`; the generated source is appended to OUT_VAR.
# Changing FILE re-runs the configuration.
function(merlo_embed_text OUT_VAR SYMBOL FILE)
  get_filename_component(ABS "${FILE}" ABSOLUTE)
  file(READ "${ABS}" CONTENT)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ABS}")
  set(GEN "${CMAKE_CURRENT_BINARY_DIR}/embedded/${SYMBOL}.cpp")
  file(CONFIGURE OUTPUT "${GEN}" CONTENT
"// Generated from @FILE@; do not edit.\nextern const char* const @SYMBOL@;\nconst char* const @SYMBOL@ = R\"__MERLO__(@CONTENT@)__MERLO__\";\n"
    @ONLY)
  set(${OUT_VAR} ${${OUT_VAR}} "${GEN}" PARENT_SCOPE)
endfunction()
