// A generic class whose qualified base and interface hold a comma in their type arguments.
public abstract class Ledger<K, V> extends java.util.AbstractMap<K, V> implements java.util.Map<K, V> {
    public abstract V lookup(K key, java.util.Map<String, Integer> hints);
}
