// Program entry: hands control to the application object.
#include "app/App.h"

#include <wx/init.h>

int main(int argc, char** argv)
{
    // Made here: the library's own registration would sit in a static
    // library object that nothing else pulls in.
    wxApp::SetInstance(new AX_App);
    return wxEntry(argc, argv);
}
