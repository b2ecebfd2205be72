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
  corvel_standin_type corvel_standin_bool corvel_standin_error corvel_standin_error_key
  corvel_standin_dictionary_apply_f corvel_standin_array_apply_f
  corvel_standin_connection_set_event_handler_f)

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
    # is linked (a program cannot interpose on them), so the loader looks none of them up.
    # No object whose address is its identity is exported (the stand-in hands out its
    # shared objects through calls), so nothing needs to stay preemptible.
    target_link_options(${target} PRIVATE "LINKER:-Bsymbolic")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
endfunction()
