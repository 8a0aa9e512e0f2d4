// Starting and ending the shape library.
#pragma once

// Needs the toolkit up (call from OnInit). Safe to call again after a clean-up.
void wxOGLInitialize();
// Frees the library's drawing objects, fonts and constraint types; shapes that
// still point at them must be gone.
void wxOGLCleanUp();
