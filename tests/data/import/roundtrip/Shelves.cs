// A field after a comment that ends in a backslash: C# joins no lines, so
// the region after it is a directive.
public class Shelves
{
    // stored under C:\shelves\
    #region Fields
    private int m_count;
    #endregion
}
