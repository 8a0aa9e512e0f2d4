class Broken
{
    int m_a;
