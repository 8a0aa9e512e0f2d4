// Program entry: hands control to the application object.
#include "app/App.h"

#include <wx/init.h>

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
