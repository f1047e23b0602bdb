# quorvin_soname(VAR library): the name the dynamic loader knows library by ("libical.so.3"), for
# the libraries the program loads on first use instead of linking them.
function(quorvin_soname var library)
    get_filename_component(real "${library}" REALPATH)
    get_filename_component(name "${real}" NAME)
    if(name MATCHES "^(.+\\.so\\.[0-9]+)")
        set(name "${CMAKE_MATCH_1}")
    endif()
    set(${var} "${name}" PARENT_SCOPE)
endfunction()
