// The output-mode pen style.
#include "shapes/OutputMode.h"

int32_t AX_DashStyle = AX_DashStyleScreen;
