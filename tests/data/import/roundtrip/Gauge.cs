public class Gauge
{
    private int m_level;

    public Gauge()
    {
    }

    public void Reset(int to)
    {
    }
}
