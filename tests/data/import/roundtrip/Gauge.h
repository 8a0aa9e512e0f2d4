/* Keeps one private int level behind a default constructor and Reset(int). */
class Gauge
{
public:
    Gauge();
    void Reset(int to);

private:
    int m_level;
};
