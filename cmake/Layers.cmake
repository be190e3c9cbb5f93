# The layers, lowest first. A library may link and include only libraries
# on a lower layer; libraries on one layer stay out of each other's way.
set(ORVANE_LAYERS
  "base" "platform domain net" "vault nlp i18n db" "ipc" "boot" "lock" "archive" "ai"
  "commands" "sync" "bridge" "shell")

function(orvane_layer_of lib out)
  set(rank 0)
  foreach(layer IN LISTS ORVANE_LAYERS)
    string(REPLACE " " ";" members "${layer}")
    if(lib IN_LIST members)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Fails the configure when a library target links one that is not on a lower
# layer. Call once, after every library is defined.
function(orvane_check_link_layers)
  foreach(layer IN LISTS ORVANE_LAYERS)
    string(REPLACE " " ";" members "${layer}")
    foreach(lib IN LISTS members)
      if(NOT TARGET orvane_${lib})
        continue()
      endif()
      orvane_layer_of(${lib} own)
      get_target_property(deps orvane_${lib} LINK_LIBRARIES)
      foreach(dep IN LISTS deps)
        if(dep MATCHES "^orvane_(.+)$")
          orvane_layer_of(${CMAKE_MATCH_1} theirs)
          if(theirs GREATER_EQUAL 0 AND NOT theirs LESS own)
            message(FATAL_ERROR "orvane_${lib} links ${dep}, which is not on a lower layer (cmake/Layers.cmake)")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
