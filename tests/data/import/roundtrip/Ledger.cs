// A generic class whose qualified bases hold a comma in their type arguments.
public abstract class Ledger<K, V> : System.Collections.Generic.Dictionary<K, V>,
    System.Collections.Generic.IEnumerable<System.Collections.Generic.KeyValuePair<K, V>>
{
    public abstract V Lookup(K key, System.Collections.Generic.Dictionary<string, int> hints);
}
