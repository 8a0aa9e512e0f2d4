// Program entry: hands control to the application object.
#include "app/App.h"

wxIMPLEMENT_APP(AX_App);
