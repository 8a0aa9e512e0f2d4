// Shape and arrowhead identifiers: a long counter owned by the library.
#pragma once

// A value greater than every id handed out or registered.
long oglNewId();
// Raises the counter past id, so later new ids are greater.
void oglRegisterId(long id);
