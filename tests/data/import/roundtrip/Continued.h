// Lines that end in a backslash join the next one, as the compiler joins
// them: a line comment goes on over the next line, a word goes on across
// its line end, and blanks may stand between the backslash and the
// line end.
class Continued
{
public:
    int x; // kept under C:\temp\
    #define LIMIT 10
    int y;
    unsig\
ned count;
    long \  
    total;
    Continued make(int a, \
                   int b) const;
};
