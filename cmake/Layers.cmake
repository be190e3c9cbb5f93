# The layers, lowest first. A library may link and include only libraries
# on a lower layer; libraries on one layer stay out of each other's way.
set(ORVANE_LAYERS
  "base" "platform domain" "vault nlp i18n db" "ipc" "boot" "lock" "archive" "ai"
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
