# A layer's Register_*_Types(): generated from the STOMP_REGISTER_COMPONENT lines of its sources,
# remade whenever one of them changes. The app calls it, so no link order can drop a type.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(stomp_type_registration target function)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(TRANSFORM sources PREPEND "${CMAKE_SOURCE_DIR}/" REGEX "^[^/]")
  set(output "${CMAKE_BINARY_DIR}/generated/${function}.cpp")
  add_custom_command(OUTPUT "${output}"
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/gen_registration.py" ${function} "${output}" ${sources}
    DEPENDS ${sources} "${CMAKE_SOURCE_DIR}/tools/gen_registration.py"
    COMMENT "Type registration of ${target}" VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
