// The Java source scanner: ten delimiters, so "<", ">", "*" and "@" stay in words.
#include "reverse/java/JavaScan.h"

AX_JavaScan::AX_JavaScan()
{
    SetDelimiters("(),.;=[]{}");
}
