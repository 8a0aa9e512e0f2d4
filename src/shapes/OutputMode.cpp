// The output-mode pen style and the swimlanes' output height.
#include "shapes/OutputMode.h"

int32_t AX_DashStyle = AX_DashStyleScreen;

double AX_SwimlaneOutputHeight = 200.0;
