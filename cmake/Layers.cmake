# The libraries in layers, lowest first. A library sees (includes and links)
# itself and the layers below it only; libraries of one layer do not see each
# other. Shared by the build and by the layering test.
set(TESSARON_LAYERS model shapelib shapes diagram "dialogs codegen reverse" app)
set(TESSARON_LIBRARIES model shapelib shapes diagram dialogs codegen reverse app)

# tessaron_layer_rank(<lib> <out>): the index of the layer that holds <lib>.
function(tessaron_layer_rank lib out)
  set(rank 0)
  foreach(layer IN LISTS TESSARON_LAYERS)
    separate_arguments(members UNIX_COMMAND "${layer}")
    if(lib IN_LIST members)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  message(FATAL_ERROR "${lib} is in no layer of TESSARON_LAYERS")
endfunction()

# Libraries that hold no drawing or window code: they may use wx value types
# (strings, colours, fonts, pens, brushes) but no device context or window,
# so they run without a display.
set(TESSARON_WINDOWLESS model codegen reverse)
# The wx headers such libraries may not include (device contexts, windows,
# controls, dialogs, the application, and the all-in-one wx/wx.h).
set(TESSARON_WINDOW_HEADERS
  "wx/(dc[a-z]*|graphics|overlay|window|toplevel|frame|dialog|panel|control|ctrl|scrolwin|[a-z]*dlg|msgdlg|listbox|listctrl|treectrl|menu|toolbar|statusbr|button|sizer|caret|cursor|app|wx)\\.h")
