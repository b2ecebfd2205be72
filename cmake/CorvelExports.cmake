# What the shared library exports: its interface and nothing else. The export macro
# CORVEL_API already hides everything of the library's own that is not marked; the
# linker's export list also keeps back what the standard library's headers make
# visible (weak template instantiations, such as std::string and hash-table members,
# and their function-local statics), which would otherwise be exported and bound by
# every program that loads the library.
#
# The interface, as mangled-name patterns: functions of the docopt and corvel
# namespaces (const members: _ZNK) and the type information and vtables of the
# exception types. Elsewhere than on Apple systems the library also holds the platform
# stand-in, and exports the C calls that the XPC and dispatch headers make inline; its
# calls for tests (corvel_standin_retain_count and the like) stay hidden.
set(CORVEL_EXPORT_PATTERNS
  _ZN6docopt* _ZNK6docopt* _ZTIN6docopt* _ZTSN6docopt* _ZTVN6docopt*
  _ZN6corvel* _ZNK6corvel*)
set(CORVEL_STANDIN_EXPORT_PATTERNS
  xpc_* dispatch_walltime
  corvel_standin_type_* corvel_standin_bool_true corvel_standin_bool_false
  corvel_standin_error_connection_interrupted corvel_standin_error_connection_invalid
  corvel_standin_error_termination_imminent corvel_standin_error_key_description
  corvel_standin_dictionary_apply_f corvel_standin_array_apply_f
  corvel_standin_connection_set_event_handler_f)

# The stand-in's objects whose addresses are compared (XPC_TYPE_*, XPC_BOOL_*, the error
# constants and key): data that programs may copy into themselves.
set(CORVEL_STANDIN_DATA_PATTERNS
  corvel_standin_type_* corvel_standin_bool_true corvel_standin_bool_false
  corvel_standin_error_connection_interrupted corvel_standin_error_connection_invalid
  corvel_standin_error_termination_imminent corvel_standin_error_key_description)

function(corvel_export_interface target)
  if(APPLE)
    # ld64's exported-symbols list: the C names with their leading underscore.
    list(TRANSFORM CORVEL_EXPORT_PATTERNS PREPEND "_" OUTPUT_VARIABLE names)
    list(JOIN names "\n" text)
    set(file ${PROJECT_BINARY_DIR}/corvel.exported_symbols)
    file(WRITE ${file} "${text}\n")
    target_link_options(${target} PRIVATE "LINKER:-exported_symbols_list,${file}")
  else()
    set(names ${CORVEL_EXPORT_PATTERNS})
    if(TARGET corvel_platform)
      list(APPEND names ${CORVEL_STANDIN_EXPORT_PATTERNS})
    endif()
    list(JOIN names ";\n    " text)
    set(file ${PROJECT_BINARY_DIR}/corvel.map)
    file(WRITE ${file} "{\n  global:\n    ${text};\n  local: *;\n};\n")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${file}")
    # The library's references to its own exports bind to its own definitions when it
    # is linked (a program cannot interpose on them), so the loader looks none of them up:
    # about half of the symbol look-ups that loading libcorvel cost. Only the stand-in's
    # type and constant objects stay preemptible, in the dynamic list: a program built
    # without -fPIE copies them into itself, and their addresses are their identity, so
    # the library must use the program's copies.
    list(JOIN CORVEL_STANDIN_DATA_PATTERNS ";\n  " data)
    set(list_file ${PROJECT_BINARY_DIR}/corvel.dynamic_list)
    file(WRITE ${list_file} "{\n  ${data};\n};\n")
    target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${list_file}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list_file})
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
endfunction()
