// A value type's conversions and its generic interface, as C# code writes them.
public class Money : System.IEquatable<Money>
{
    private decimal amount;

    public bool Equals(Money other)
    {
        return other != null && other.amount == amount;
    }

    public static implicit operator decimal(Money m)
    {
        return m.amount;
    }

    public static explicit operator Money(decimal d)
    {
        return new Money();
    }
}
